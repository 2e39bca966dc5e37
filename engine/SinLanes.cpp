#include "engine/SinLanes.h"

#include "engine/WideLanes.h"

#include <cstring>

namespace
{
template <bool fused, typename Lanes>
__attribute__ ((always_inline)) inline void sinRun (const float* in, float* out, int n) noexcept
{
    constexpr int width = (int) (sizeof (Lanes) / sizeof (float));
    int i = 0;

    for (; i + width <= n; i += width)
    {
        Lanes x;
        std::memcpy (&x, in + i, sizeof (x));
        x = sinLanes<fused> (x);
        std::memcpy (out + i, &x, sizeof (x));
    }

    // The rest in one more vector, its unused lanes at 0.
    if (i < n)
    {
        const auto rest = (size_t) (n - i) * sizeof (float);
        Lanes x {};
        std::memcpy (&x, in + i, rest);
        x = sinLanes<fused> (x);
        std::memcpy (out + i, &x, rest);
    }
}

using RunFunction = void (*) (const float*, float*, int) noexcept;

void sinFourLanes (const float* in, float* out, int n) noexcept
{
    sinRun<false, Float4> (in, out, n);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void sinEightWideLanes (const float* in, float* out, int n) noexcept
{
    sinRun<false, Float8> (in, out, n);
}

// The fused build runs only where the library itself runs its fused build,
// that is on CPUs with FMA and AVX2.
__attribute__ ((target ("avx2,fma"))) void sinFourLanesFused (const float* in, float* out, int n) noexcept
{
    sinRun<true, Float4> (in, out, n);
}

__attribute__ ((target ("avx2,fma"))) void sinEightWideLanesFused (const float* in, float* out, int n) noexcept
{
    sinRun<true, Float8> (in, out, n);
}

bool canRunFused() noexcept
{
    __builtin_cpu_init();
    return WideLanes::cpuHasThem() && __builtin_cpu_supports ("fma") != 0;
}
#else
void sinEightWideLanes (const float* in, float* out, int n) noexcept
{
    sinRun<false, Float8> (in, out, n);
}

bool canRunFused() noexcept
{
    return false;
}
#endif

#if ! (defined(_WIN32) && defined(__x86_64__))
// Arguments on which the library rounds its sine the other way from the exact
// value, in the voices' range, zeros and the edges of its ranges, and the ones
// on which its two builds differ (all between 53 and 120 in size): another C
// library gives other bits on most of them, and each build of this one on some.
constexpr uint32_t probeInputs[] = { 0x00000000, 0x80000000, 0x39800000, 0x3e800000, 0x3f3fffff, 0x3f400000, 0xc0fe5f1d,
                                     0xc0f198c5, 0xc0e6931a, 0xc0e56d79, 0xc0e2a13f, 0x40fe0adb, 0x40f95fac, 0x40e619a1,
                                     0x42efffff, 0x4255b0a9, 0x42a35c07, 0x42a35d44, 0x42a97360, 0x42cf5854, 0x42e87a55,
                                     0xc255b0a9, 0xc2a35c07, 0xc2a35d44, 0xc2a97360, 0xc2cf5854, 0xc2e87a55 };

bool sameAsTheLibrary (RunFunction lanes) noexcept
{
    constexpr int n = (int) (sizeof (probeInputs) / sizeof (probeInputs[0]));
    float in[n], out[n];
    std::memcpy (in, probeInputs, sizeof (in));
    lanes (in, out, n);

    for (int i = 0; i < n; ++i)
    {
        const auto expected = std::sin (in[i]);

        if (std::memcmp (&expected, &out[i], sizeof (float)) != 0)
            return false;
    }

    return true;
}
#endif

struct Choice
{
    RunFunction four = nullptr, eight = nullptr;
    bool fused = false;
};

Choice chooseLanes() noexcept
{
#if defined(_WIN32) && defined(__x86_64__)
    // The build the Linux library would take on this CPU.
    if (canRunFused())
        return { sinFourLanesFused, sinEightWideLanesFused, true };

    return { sinFourLanes, sinEightWideLanes, false };
#else
    const auto wide = WideLanes::cpuHasThem();

    if (sameAsTheLibrary (sinFourLanes) && (! wide || sameAsTheLibrary (sinEightWideLanes)))
        return { sinFourLanes, sinEightWideLanes, false };

#if defined(__x86_64__)
    if (canRunFused() && sameAsTheLibrary (sinFourLanesFused) && sameAsTheLibrary (sinEightWideLanesFused))
        return { sinFourLanesFused, sinEightWideLanesFused, true };
#endif

    return {};
#endif
}

// Checked once as the module loads, so that the audio thread only reads it.
const Choice lanes = chooseLanes();
} // namespace

void SinLanes::run (const float* in, float* out, int n) noexcept
{
    if (lanes.four == nullptr)
    {
        for (int i = 0; i < n; ++i)
            out[i] = std::sin (in[i]);
    }
    else if (WideLanes::inUse())
    {
        lanes.eight (in, out, n);
    }
    else
    {
        lanes.four (in, out, n);
    }
}

bool SinLanes::inUse() noexcept
{
    return lanes.four != nullptr;
}

bool SinLanes::fused() noexcept
{
    return lanes.fused;
}
