#include "engine/Exp2Lanes.h"

#include "engine/WideLanes.h"

#include <cstring>

namespace
{
template <typename Lanes>
__attribute__ ((always_inline)) inline void exp2Run (const float* in, float* out, int n) noexcept
{
    constexpr int width = (int) (sizeof (Lanes) / sizeof (float));
    int i = 0;

    for (; i + width <= n; i += width)
    {
        Lanes x;
        std::memcpy (&x, in + i, sizeof (x));
        x = exp2Lanes (x);
        std::memcpy (out + i, &x, sizeof (x));
    }

    // The rest in one more vector, its unused lanes at 0.
    if (i < n)
    {
        const auto rest = (size_t) (n - i) * sizeof (float);
        Lanes x {};
        std::memcpy (&x, in + i, rest);
        x = exp2Lanes (x);
        std::memcpy (out + i, &x, rest);
    }
}

void exp2FourLanes (const float* in, float* out, int n) noexcept
{
    exp2Run<Float4> (in, out, n);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void exp2EightWideLanes (const float* in, float* out, int n) noexcept
{
    exp2Run<Float8> (in, out, n);
}
#else
void exp2EightWideLanes (const float* in, float* out, int n) noexcept
{
    exp2Run<Float8> (in, out, n);
}
#endif

#if ! defined(_WIN32)
// Inputs on which the library rounds 2^x the other way from its exact value,
// in the voices' range, with ordinary ones and the edges of its ranges: another
// C library, even a closer one, gives other bits on most of them.
constexpr uint32_t probeInputs[] = { 0x00000000, 0x3f800000, 0xbf8a067f, 0x3f8dad2f, 0x3f8e54a6, 0x3f92e8e7, 0x3f9d77b5,
                                     0x3fa37627, 0xbfb6cfff, 0xbfbf455b, 0xbfc9671d, 0xbff10479, 0x4010b0e3, 0x40174f02,
                                     0x40189626, 0xc02372d8, 0xc04c6eb6, 0x405a94a0, 0xc06275fe, 0xc069086e, 0x406cb6e8,
                                     0x4084c429, 0x3d4ccccd, 0xc2fc0000, 0xc2ff0000, 0x42fe0000 };

bool sameAsTheLibrary (void (*lanes) (const float*, float*, int) noexcept) noexcept
{
    constexpr int n = (int) (sizeof (probeInputs) / sizeof (probeInputs[0]));
    float in[n], out[n];
    std::memcpy (in, probeInputs, sizeof (in));
    lanes (in, out, n);

    for (int i = 0; i < n; ++i)
    {
        const auto expected = std::exp2 (in[i]);

        if (std::memcmp (&expected, &out[i], sizeof (float)) != 0)
            return false;
    }

    return true;
}
#endif

// Checked once as the module loads, so that the audio thread only reads it.
#if defined(_WIN32)
const bool lanesMatch = true;
#else
const bool lanesMatch =
    sameAsTheLibrary (exp2FourLanes) && (! WideLanes::cpuHasThem() || sameAsTheLibrary (exp2EightWideLanes));
#endif
} // namespace

void Exp2Lanes::run (const float* in, float* out, int n) noexcept
{
    if (! lanesMatch)
    {
        for (int i = 0; i < n; ++i)
            out[i] = std::exp2 (in[i]);
    }
    else if (WideLanes::inUse())
    {
        exp2EightWideLanes (in, out, n);
    }
    else
    {
        exp2FourLanes (in, out, n);
    }
}

bool Exp2Lanes::inUse() noexcept
{
    return lanesMatch;
}
