#pragma once

#include "engine/DelayLine.h"

// State of the drive, chorus and delay stages, owned by the processor.
struct EffectsState
{
    float rate = 44100.0f;
    DelayLine chorusL, chorusR;
    DelayLine delayL, delayR;
    float chorusPhase = 0.0f;
    float smoothedDelay = -1.0f; // negative: the next sample takes the target at once
    float lpL = 0.0f, lpR = 0.0f;

    // Sizes and clears everything for a new sample rate; the only place the
    // lines allocate.
    void prepare (double newSampleRate);
};
