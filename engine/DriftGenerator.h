#pragma once

#include "engine/FloatBits.h"
#include "engine/Random.h"

#include <cstdint>

// Slow analogue-style pitch drift: a one-pole glide (0.6 s time constant)
// toward a new random target every 50 ms. The value stays within -1..+1.
class DriftGenerator
{
public:
    DriftGenerator() noexcept { setRate (44100.0f); }

    // Advances by one sample and returns the new value.
    float next (float sampleRate) noexcept
    {
        if (! sameBits (sampleRate, rate))
            setRate (sampleRate);

        if (--countdown <= 0)
        {
            target = nextRandom (rng);
            countdown = period;
        }

        value = glide * (target - value) + value;
        return value;
    }

    // For code that steps several generators side by side: makes the rate
    // current as next would, and gives the glide and target period it sets.
    void useRate (float sampleRate) noexcept
    {
        if (! sameBits (sampleRate, rate))
            setRate (sampleRate);
    }

    float glideCoefficient() const noexcept { return glide; }
    int targetPeriod() const noexcept { return period; }

    float value = 0.0f;
    float target = 0.0f;
    int countdown = 0; // samples until the next target
    uint32_t rng = 987654321u;

private:
    // The glide coefficient and the target period depend on the rate alone, so
    // they are worked out when it changes rather than every sample.
    void setRate (float sampleRate) noexcept
    {
        rate = sampleRate;
        glide = 1.0f / (sampleRate * 0.6f);
        period = static_cast<int> (sampleRate * 0.05f);
    }

    float rate = 0.0f;
    float glide = 0.0f;
    int period = 0;
};
