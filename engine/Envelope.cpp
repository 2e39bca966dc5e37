#include "engine/Envelope.h"

#include "engine/ExpFloat.h"

#include <algorithm>
#include <cmath>

namespace
{
// Times below this act as this.
constexpr float minimumTime = 0.001f;
} // namespace

float Envelope::linearStep (float time, float sampleRate) noexcept
{
    return 1.0f / (std::max (time, minimumTime) * sampleRate);
}

float Envelope::exponentialStep (float time, float sampleRate) noexcept
{
    return 1.0f - ExpFloat::of (-4.0f / (std::max (time, minimumTime) * sampleRate));
}

int Envelope::render (float sampleRate, float* output, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Sustain sets the level to the sustain setting in every sample, Idle
        // (and an unknown stage) keeps it: either way it is fixed for the run.
        if (stage != Attack && stage != Decay && stage != Release)
        {
            if (stage == Sustain)
                level = sustain;

            std::fill (output + i, output + numSamples, level);
            return numSamples;
        }

        output[i] = next (sampleRate);

        // Idle from here on: the rest of the run is that level, unchanged.
        if (stage == Idle)
        {
            std::fill (output + i + 1, output + numSamples, level);
            return i + 1;
        }
    }

    return numSamples;
}
