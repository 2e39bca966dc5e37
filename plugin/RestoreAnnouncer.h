#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

// Tells the host, from the next audio block, of the parameter values that a
// state restore made off the framework's message thread changed.
//
// The framework's VST3 wrapper tells the host nothing of a restore's changes,
// and it holds changes made off its message thread until the end of the next
// block. On Linux, while the window is closed, a host's own thread is such a
// thread: the values of a program that a host chooses just before a restore
// (Ardour does that whenever it opens a session) would reach the host after
// the restore, and the host would set them back over the restored sound.
// Announced from the block, before the wrapper sends what it holds, the
// restored values take the program's place.
class RestoreAnnouncer
{
public:
    explicit RestoreAnnouncer (const juce::Array<juce::AudioProcessorParameter*>& parametersToWatch);

    // Marks the parameters that a restore changed; call once it has returned.
    void restored (const std::vector<juce::AudioProcessorParameter*>& changed) noexcept;

    // Audio thread, at the end of a block: announces the marked parameters'
    // values through their listeners, as a change made in the block would be
    // (which takes each one's listener lock, in the one block after a
    // restore), and returns at once when none is marked.
    void announceMarked() noexcept;

private:
    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::unique_ptr<std::atomic<bool>[]> marked;
    std::atomic<bool> anyMarked { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RestoreAnnouncer)
};
