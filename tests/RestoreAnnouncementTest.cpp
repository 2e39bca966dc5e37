/*
 * Checks that when a state is restored off the message thread, the next block, processed or
 * bypassed, announces each restored parameter's normalised value to listeners, and that the block
 * after that announces nothing. A restore on the message thread leaves the block with nothing to
 * announce. A value set again after the restore is announced in place of the restored one.
 */
#include "ProcessorHelpers.h"
#include "plugin/VelmorAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

// A host that restores a state on a thread other than the message thread (as
// a Linux host does while the window is closed) hears of the restored values
// from the next block, which the framework's wrapper passes on to it.
namespace
{
// The parameter changes the processor announces, by parameter index.
struct Announcements : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // A later announcement for the same index overwrites the earlier one, so the map holds
        // only the last value per parameter.
        heard[index] = value;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, float> heard;
};

void renderBlock (VelmorAudioProcessor& processor, bool bypassed = false)
{
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    if (bypassed)
        processor.processBlockBypassed (buffer, midi);
    else
        processor.processBlock (buffer, midi);
}

int indexOf (VelmorAudioProcessor& processor, const char* id)
{
    return processor.parameters.getParameter (id)->getParameterIndex();
}

float normalised (VelmorAudioProcessor& processor, const char* id, float plain)
{
    // Listeners receive normalised values, so each expected plain value is converted through that
    // parameter's own range.
    return processor.parameters.getParameter (id)->convertTo0to1 (plain);
}
} // namespace

TEST (RestoreAnnouncement, TheBlockAfterARestoreOffTheMessageThreadAnnouncesWhatItChanged)
{
    struct Case
    {
        const char* name;
        bool onAThreadOfItsOwn, bypassed;
        std::function<void (VelmorAudioProcessor&)> afterRestore;
        std::map<const char*, float> expected;
    };

    const Case cases[] = {
        { "a thread of its own", true, false, {}, { { "cutoff", 200.0f }, { "sub", 0.4f } } },
        { "a thread of its own, the block bypassed", true, true, {}, { { "cutoff", 200.0f }, { "sub", 0.4f } } },
        { "a thread of its own, the cutoff set again before the block",
          true,
          false,
          [] (VelmorAudioProcessor& p) { setPlain (p, "cutoff", 5000.0f); },
          { { "cutoff", 5000.0f }, { "sub", 0.4f } } },
        { "the message thread", false, false, {}, {} },
    };

    const auto state =
        stateBlockWith ("<STATE><PARAM id=\"cutoff\" value=\"200\"/><PARAM id=\"sub\" value=\"0.4\"/></STATE>");

    for (const auto& c : cases)
    {
        VelmorAudioProcessor processor;
        processor.prepareToPlay (48000.0, 64);
        // Starts the cutoff away from 200, so the restore is a real change.
        setPlain (processor, "cutoff", 3000.0f);

        if (c.onAThreadOfItsOwn)
        {
            std::thread host ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });
            // Joined before anything else, so the restore has finished before the block runs.
            host.join();
        }
        else
        {
            processor.setStateInformation (state.getData(), (int) state.getSize());
        }

        if (c.afterRestore)
            c.afterRestore (processor);

        Announcements announcements;
        // Attached only after the restore and any later change, so the map records only what the
        // block itself announces; a change made through setPlain cannot reach it directly.
        processor.addListener (&announcements);
        renderBlock (processor, c.bypassed);

        std::map<int, float> expected;

        for (const auto& [id, plain] : c.expected)
            expected[indexOf (processor, id)] = normalised (processor, id, plain);

        EXPECT_EQ (announcements.heard, expected) << c.name;

        // Once is enough.
        announcements.heard.clear();
        renderBlock (processor);
        EXPECT_TRUE (announcements.heard.empty()) << c.name;

        processor.removeListener (&announcements);
    }
}
