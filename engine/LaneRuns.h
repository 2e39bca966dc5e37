#pragma once

#include "engine/FloatLanes.h"
#include "engine/WideLanes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using LaneRunFunction = void (*) (const float* in, float* out, int n) noexcept;

// A function of one float worked out over a run of floats in vectors of the
// given width (Lanes), the last, partial vector with its unused lanes at 0;
// in and out may be the same. Always inlined, so that a caller built for
// wider vectors runs it in them.
template <typename Lanes, typename Function>
__attribute__ ((always_inline)) inline void runInLanes (const float* in, float* out, int n, Function&& f) noexcept
{
    constexpr int width = (int) (sizeof (Lanes) / sizeof (float));
    int i = 0;

    for (; i + width <= n; i += width)
    {
        Lanes x;
        std::memcpy (&x, in + i, sizeof (x));
        x = f (x);
        std::memcpy (out + i, &x, sizeof (x));
    }

    if (i < n)
    {
        const auto rest = (std::size_t) (n - i) * sizeof (float);
        Lanes x {};
        std::memcpy (&x, in + i, rest);
        x = f (x);
        std::memcpy (out + i, &x, rest);
    }
}

// Whether a run of lanes gives the C library's bits on each of the inputs (bit
// patterns), as the lane functions are checked when the module loads.
template <std::size_t numInputs>
bool sameAsTheLibrary (LaneRunFunction lanes, float (*library) (float), const uint32_t (&inputs)[numInputs]) noexcept
{
    float in[numInputs], out[numInputs];
    std::memcpy (in, inputs, sizeof (in));
    lanes (in, out, (int) numInputs);

    for (std::size_t i = 0; i < numInputs; ++i)
    {
        // Read back through volatile, so that no compiler works the library's
        // value out itself (in its own way) from the constant.
        const volatile float argument = in[i];
        const auto expected = library ((float) argument);

        if (std::memcmp (&expected, &out[i], sizeof (float)) != 0)
            return false;
    }

    return true;
}

// runInLanes of a lane function (a type whose call takes and gives Float4 or
// Float8) as a function of its own: on four lanes on any x86-64, on eight in
// code built for AVX2 (to be called only where the CPU has it), and on eight
// in code built for AVX2 and FMA, for the C library's builds that fuse.
template <typename LaneFunction>
void runInFourLanes (const float* in, float* out, int n) noexcept
{
    runInLanes<Float4> (in, out, n, LaneFunction {});
}

#if defined(__x86_64__)
template <typename LaneFunction>
__attribute__ ((target ("avx2"))) void runInEightWideLanes (const float* in, float* out, int n) noexcept
{
    runInLanes<Float8> (in, out, n, LaneFunction {});
}

template <typename LaneFunction>
__attribute__ ((target ("avx2,fma"))) void runInFourLanesFused (const float* in, float* out, int n) noexcept
{
    runInLanes<Float4> (in, out, n, LaneFunction {});
}

template <typename LaneFunction>
__attribute__ ((target ("avx2,fma"))) void runInEightWideLanesFused (const float* in, float* out, int n) noexcept
{
    runInLanes<Float8> (in, out, n, LaneFunction {});
}
#else
template <typename LaneFunction>
void runInEightWideLanes (const float* in, float* out, int n) noexcept
{
    runInLanes<Float8> (in, out, n, LaneFunction {});
}
#endif

// A lane function's runs on four lanes and, where the CPU has them, eight,
// checked against the C library once, as the module loads: with a C library
// that gives other bits on the probes, the library itself runs instead. The
// Windows module always takes the lanes, so that it gives the Linux bundle's
// bits rather than its C runtime's.
struct CheckedLaneRuns
{
    template <std::size_t numProbes>
    CheckedLaneRuns (LaneRunFunction fourLanes, LaneRunFunction eightWideLanes, float (*libraryFunction) (float),
                     const uint32_t (&probes)[numProbes]) noexcept :
        four (fourLanes), eight (eightWideLanes), library (libraryFunction)
    {
#if defined(_WIN32)
        (void) probes;
        inUse = true;
#else
        inUse = sameAsTheLibrary (four, library, probes)
                && (! WideLanes::cpuHasThem() || sameAsTheLibrary (eight, library, probes));
#endif
    }

    // out[i] = library (in[i]) for n floats, bit for bit; real-time safe.
    void run (const float* in, float* out, int n) const noexcept
    {
        if (! inUse)
        {
            for (int i = 0; i < n; ++i)
                out[i] = library (in[i]);
        }
        else if (WideLanes::inUse())
        {
            eight (in, out, n);
        }
        else
        {
            four (in, out, n);
        }
    }

    LaneRunFunction four, eight;
    float (*library) (float);
    bool inUse;
};
