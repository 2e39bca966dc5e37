#pragma once

#include <cstdint>

// Four floats operated on lane by lane, each lane with ordinary single-precision
// rounding: the same results as four scalar operations, in one instruction.
// Used where several voices or oscillators are stepped side by side.
using Float4 = float __attribute__ ((vector_size (16)));

// A lane mask as comparisons of Float4 give it: all bits set where true.
using Mask4 = int32_t __attribute__ ((vector_size (16)));

// Every lane set to the same value.
inline Float4 broadcast (float value) noexcept
{
    return Float4 { value, value, value, value };
}

// Each lane from whenTrue where the mask is set, else from whenFalse, bit for bit.
inline Float4 selectLanes (Mask4 mask, Float4 whenTrue, Float4 whenFalse) noexcept
{
    return (Float4) (((Mask4) whenTrue & mask) | ((Mask4) whenFalse & ~mask));
}

// True when the mask is set in at least one lane.
inline bool anyLane (Mask4 mask) noexcept
{
    using Halves = uint64_t __attribute__ ((vector_size (16)));
    const auto halves = (Halves) mask;
    return (halves[0] | halves[1]) != 0;
}
