#pragma once

#include <cstdint>
#include <cstring>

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
bool sameAsTheLibrary (void (*lanes) (const float*, float*, int) noexcept, float (*library) (float),
                       const uint32_t (&inputs)[numInputs]) noexcept
{
    float in[numInputs], out[numInputs];
    std::memcpy (in, inputs, sizeof (in));
    lanes (in, out, (int) numInputs);

    for (std::size_t i = 0; i < numInputs; ++i)
    {
        const auto expected = library (in[i]);

        if (std::memcmp (&expected, &out[i], sizeof (float)) != 0)
            return false;
    }

    return true;
}
