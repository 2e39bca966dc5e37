#pragma once

#include <cstdint>

// The voices' one pseudo-random generator: a 32-bit xorshift step whose low 24
// bits give a value in -1 <= v < 1. Every user keeps its own state, so voices,
// oscillators and drift generators never disturb each other's sequences.
inline float nextRandom (uint32_t& state) noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float> (state & 0xFFFFFFu) * (1.0f / 8388608.0f) - 1.0f;
}
