#include "engine/SinLanes.h"

#include "engine/LaneRuns.h"
#include "engine/LibraryBuild.h"
#include "engine/WideLanes.h"

namespace
{
#if ! (defined(_WIN32) && defined(__x86_64__))
// Arguments on which the library rounds its sine the other way from the exact
// value, in the voices' range, zeros and the edges of its ranges, and the ones
// on which its two builds differ (all between 53 and 120 in size): another C
// library gives other bits on most of them, and each build of this one on some.
constexpr uint32_t sinProbeInputs[] = { 0x00000000, 0x80000000, 0x39800000, 0x3e800000, 0x3f3fffff, 0x3f400000,
                                        0xc0fe5f1d, 0xc0f198c5, 0xc0e6931a, 0xc0e56d79, 0xc0e2a13f, 0x40fe0adb,
                                        0x40f95fac, 0x40e619a1, 0x42efffff, 0x4255b0a9, 0x42a35c07, 0x42a35d44,
                                        0x42a97360, 0x42cf5854, 0x42e87a55, 0xc255b0a9, 0xc2a35c07, 0xc2a35d44,
                                        0xc2a97360, 0xc2cf5854, 0xc2e87a55 };

float librarySin (float x)
{
    return std::sin (x);
}
#endif

struct Choice
{
    LaneRunFunction four = nullptr, eight = nullptr;
    bool fused = false;
};

Choice chooseLanes() noexcept
{
#if defined(_WIN32) && defined(__x86_64__)
    // The build the Linux library would take on this CPU.
    if (LibraryBuild::fusedOnThisCpu())
        return { runInFourLanesFused<SinOfLanes<true>>, runInEightWideLanesFused<SinOfLanes<true>>, true };

    return { runInFourLanes<SinOfLanes<false>>, runInEightWideLanes<SinOfLanes<false>>, false };
#else
    const auto wide = WideLanes::cpuHasThem();

    if (sameAsTheLibrary (runInFourLanes<SinOfLanes<false>>, librarySin, sinProbeInputs)
        && (! wide || sameAsTheLibrary (runInEightWideLanes<SinOfLanes<false>>, librarySin, sinProbeInputs)))
        return { runInFourLanes<SinOfLanes<false>>, runInEightWideLanes<SinOfLanes<false>>, false };

#if defined(__x86_64__)
    if (LibraryBuild::fusedOnThisCpu()
        && sameAsTheLibrary (runInFourLanesFused<SinOfLanes<true>>, librarySin, sinProbeInputs)
        && sameAsTheLibrary (runInEightWideLanesFused<SinOfLanes<true>>, librarySin, sinProbeInputs))
        return { runInFourLanesFused<SinOfLanes<true>>, runInEightWideLanesFused<SinOfLanes<true>>, true };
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
