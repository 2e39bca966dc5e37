#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

// Tells the host, from the next audio block, of the parameter values that a
// state restore or a program change made off the framework's message thread.
//
// The framework's VST3 wrapper tells the host nothing of a restore's changes,
// and it holds changes made off its message thread until the end of the next
// block. On Linux, while the window is closed, a host's own thread is such a
// thread: the values of a program that a host chooses would reach the host
// only after whatever came next, a restore (Ardour chooses a program just
// before it whenever it opens a session) or an edit of the host's own, and the
// host would set them back over it. Announced from the block, before the
// wrapper sends what it holds, the current values take the held ones' place.
class HeldChangeAnnouncer
{
public:
    explicit HeldChangeAnnouncer (const juce::Array<juce::AudioProcessorParameter*>& parametersToWatch);

    // Marks the parameters that a restore or a program change set; call once
    // it has returned.
    void markChanged (const std::vector<juce::AudioProcessorParameter*>& changed) noexcept;
    void markAll() noexcept;

    // Audio thread, at the end of a block: announces the marked parameters'
    // values through their listeners, as a change made in the block would be
    // (which takes each one's listener lock, in the one block after a
    // marked change), and returns at once when none is marked.
    void announceMarked() noexcept;

private:
    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::unique_ptr<std::atomic<bool>[]> marked;
    std::atomic<bool> anyMarked { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeldChangeAnnouncer)
};
