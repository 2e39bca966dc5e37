#pragma once

#include <cstdint>

// Eight lanes are passed only between always-inlined functions, so the
// warning that passing them would differ with and without AVX does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// Four or eight floats operated on lane by lane, each lane with ordinary
// single-precision rounding: the same results as that many scalar operations.
// Used where several voices or oscillators are stepped side by side. Eight
// lanes are one instruction where the CPU has 256-bit vectors and two where it
// has only 128-bit ones.
using Float4 = float __attribute__ ((vector_size (16)));
using Float8 = float __attribute__ ((vector_size (32)));

// A lane mask as comparisons of floats give it: all bits set where true. It
// also holds a lane's bits or a 32-bit integer per lane.
using Mask4 = int32_t __attribute__ ((vector_size (16)));
using Mask8 = int32_t __attribute__ ((vector_size (32)));

// Unsigned 32-bit lanes, for bit arithmetic such as the voices' random generators.
using Unsigned4 = uint32_t __attribute__ ((vector_size (16)));
using Unsigned8 = uint32_t __attribute__ ((vector_size (32)));

// The unsigned lanes as wide as the given float lanes.
template <typename Lanes>
struct UnsignedLanesFor;

template <>
struct UnsignedLanesFor<Float4>
{
    using Type = Unsigned4;
};

template <>
struct UnsignedLanesFor<Float8>
{
    using Type = Unsigned8;
};

// Every lane set to the same value.
template <typename Lanes = Float4>
__attribute__ ((always_inline)) inline Lanes broadcast (float value) noexcept
{
    Lanes lanes {};

    for (int i = 0; i < (int) (sizeof (Lanes) / sizeof (float)); ++i)
        lanes[i] = value;

    return lanes;
}

// Each lane from whenTrue where the mask is set, else from whenFalse, bit for bit.
// Written as a choice rather than as bit operations, so that the compiler
// blends floats with the float unit's own instructions: a value moved to the
// integer unit and back costs a cycle or two each way along a chain of steps.
template <typename Lanes, typename Mask>
__attribute__ ((always_inline)) inline Lanes selectLanes (Mask mask, Lanes whenTrue, Lanes whenFalse) noexcept
{
    return mask ? whenTrue : whenFalse;
}

// True when the mask is set in at least one lane.
__attribute__ ((always_inline)) inline bool anyLane (Mask4 mask) noexcept
{
    using Halves = uint64_t __attribute__ ((vector_size (16)));
    const auto halves = (Halves) mask;
    return (halves[0] | halves[1]) != 0;
}

__attribute__ ((always_inline)) inline bool anyLane (Mask8 mask) noexcept
{
    using Quarters = uint64_t __attribute__ ((vector_size (32)));
    const auto quarters = (Quarters) mask;
    return ((quarters[0] | quarters[1]) | (quarters[2] | quarters[3])) != 0;
}
