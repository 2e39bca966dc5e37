#include "engine/DriftGenerator.h"

#include "engine/Random.h"

float DriftGenerator::next (float sampleRate) noexcept
{
    if (--countdown <= 0)
    {
        target = nextRandom (rng);
        countdown = static_cast<int> (sampleRate * 0.05f);
    }

    value = (1.0f / (sampleRate * 0.6f)) * (target - value) + value;
    return value;
}
