#pragma once

#include "AllocationCounter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// What an AllocationCounter sees of a plain operator new and of a JUCE
// container growing. Every zero a test reads from the counter means nothing
// unless both are seen, in each executable that links the counter.
struct AllocationCounterProbe
{
    long viaNew = 0;
    long viaJuce = 0;
};

inline AllocationCounterProbe probeAllocationCounter()
{
    AllocationCounterProbe probe;

    {
        AllocationCounter counter;
        auto* volatile p = new std::vector<int> (100);
        delete p;
        probe.viaNew = counter.count();
    }

    {
        AllocationCounter counter;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
        probe.viaJuce = counter.count();
    }

    return probe;
}
