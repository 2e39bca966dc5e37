#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The platform's message queue, pumped by hand: the tests have no dispatch
// loop of their own and modal loops are switched off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Runs what has been posted so far: async calls, async updates, command
// messages, the modal manager's result callbacks and deletions.
inline void pumpMessages()
{
    for (int i = 0; i < 200 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}
