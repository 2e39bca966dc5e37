/*
 * Sizes the chorus and delay lines for a new sample rate and resets the delay glide, the chorus
 * LFO phase and the feedback filters.
 */
#include "engine/EffectsState.h"

void EffectsState::prepare (double newSampleRate)
{
    rate = static_cast<float> (newSampleRate);

    const auto chorusSize = static_cast<int> (rate * 0.06f);
    chorusL.setSize (chorusSize);
    chorusR.setSize (chorusSize);

    const auto delaySize = static_cast<int> (rate * 8.0f);
    delayL.setSize (delaySize);
    delayR.setSize (delaySize);

    smoothedDelay = -1.0f;
    chorusPhase = 0.0f;
    lpL = lpR = 0.0f;
}
