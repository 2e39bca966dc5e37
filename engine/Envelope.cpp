#include "engine/Envelope.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float minimumTime = 0.001f;

float exponentialStep (float time, float sampleRate) noexcept
{
    return 1.0f - std::exp (-4.0f / (std::max (time, minimumTime) * sampleRate));
}
} // namespace

float Envelope::next (float sampleRate) noexcept
{
    switch (stage)
    {
        case Attack:
            // Linear from wherever the level was, so a retrigger does not click.
            level = 1.0f / (std::max (attack, minimumTime) * sampleRate) + level;

            if (level >= 1.0f)
            {
                level = 1.0f;
                stage = Decay;
            }
            break;

        case Decay:
            level = exponentialStep (decay, sampleRate) * (sustain - level) + level;

            if (level - sustain < 0.0005f)
            {
                level = sustain;
                stage = Sustain;
            }
            break;

        case Sustain:
            level = sustain;
            break;

        case Release:
            level = level - exponentialStep (release, sampleRate) * level;

            if (level < 0.0001f)
            {
                stage = Idle;
                level = 0.0f;
            }
            break;

        default:
            break;
    }

    return level;
}
