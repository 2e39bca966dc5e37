#pragma once

#include <cstdint>

// Slow analogue-style pitch drift: a one-pole glide (0.6 s time constant)
// toward a new random target every 50 ms. The value stays within -1..+1.
class DriftGenerator
{
public:
    // Advances by one sample and returns the new value.
    float next (float sampleRate) noexcept;

    float value = 0.0f;
    float target = 0.0f;
    int countdown = 0; // samples until the next target
    uint32_t rng = 987654321u;
};
