#include "engine/Envelope.h"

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
    return 1.0f - std::exp (-4.0f / (std::max (time, minimumTime) * sampleRate));
}
