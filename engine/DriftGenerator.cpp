#include "engine/DriftGenerator.h"

void DriftGenerator::setRate (float sampleRate) noexcept
{
    rate = sampleRate;
    glide = 1.0f / (sampleRate * 0.6f);
    period = static_cast<int> (sampleRate * 0.05f);
}
