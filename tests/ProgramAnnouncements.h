#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// What a host's wrapper hears of program changes: the program current when
// each announcement arrived, and whether all came on the message thread.
struct ProgramAnnouncements : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
    {
        if (! details.programChanged)
            return;

        programs.push_back (processor->getCurrentProgram());
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    }

    std::vector<int> programs;
    bool allOnMessageThread = true;
};
