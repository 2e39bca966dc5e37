#pragma once

#include <cstdint>
#include <cstring>

// True when two floats have the same bit pattern: a pure function of them is
// then certain to give the same result, which equality alone does not promise
// (0 and -0 compare equal, a NaN never does).
inline bool sameBits (float a, float b) noexcept
{
    uint32_t x, y;
    std::memcpy (&x, &a, sizeof (x));
    std::memcpy (&y, &b, sizeof (y));
    return x == y;
}
