#include "EveryFloat.h"
#include "GlibcCpuFeatures.h"

#include "engine/LaneRuns.h"
#include "engine/SinLanes.h"
#include "engine/WideLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Named, so that batched with the other lane tests nothing clashes.
namespace sinLanesChecks
{
bool cpuFuses()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports ("fma") && __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}

// Whether the library runs its fused build, as it reports it.
bool libraryFuses()
{
    return glibcBuilds::inUse() == "fma";
}

// Each width the voices can run the sine with in the build the library uses
// (n a multiple of 8 for the fixed widths), and the run the voices call.
std::vector<everyFloat::Way> waysOfTheLibrarysBuild()
{
    std::vector<everyFloat::Way> ways { { "the voices' run", SinLanes::run } };

#if defined(__x86_64__)
    if (libraryFuses())
    {
        ways.push_back ({ "4 lanes, fused", runInFourLanesFused<SinOfLanes<true>> });
        ways.push_back ({ "8 lanes, fused", runInEightWideLanesFused<SinOfLanes<true>> });
        return ways;
    }

    if (__builtin_cpu_supports ("avx2"))
        ways.push_back ({ "8 lanes, AVX2", runInEightWideLanes<SinOfLanes<false>> });
#endif

    ways.push_back ({ "4 lanes", runInFourLanes<SinOfLanes<false>> });
    return ways;
}

float librarySin (float x)
{
    return std::sin (x);
}

using everyFloat::floatOf;

// The arguments on which the library's two builds give different bits.
constexpr uint32_t buildsDiffer[] = { 0x4255b0a9, 0x42a35c07, 0x42a35d44, 0x42a97360, 0x42cf5854, 0x42e87a55 };
} // namespace sinLanesChecks

// Every float there is, spread over the cores: the lanes give the library's
// bits for all of them (NaNs, infinities, zeros, subnormals, and the large
// arguments the lanes hand back to the library). The library picks its build
// with or without fused multiply-adds by the CPU; CTest runs this once as it
// picks and once with the fused one turned off. The instrumented build checks
// every 97th input.
TEST (SinLanesTest, EqualsTheLibraryOnEveryFloat)
{
    ASSERT_TRUE (SinLanes::inUse()) << "the voices would call the library instead of the lanes";

    for (const auto& m : everyFloat::mismatches (sinLanesChecks::librarySin, sinLanesChecks::waysOfTheLibrarysBuild()))
        ADD_FAILURE() << everyFloat::describe ("sin", m);
}

// The run uses the build the library uses (with VELMOR_EXPECTED_LIBRARY_SIN
// set, "fma" or "sse2", that one, else the one the CPU calls for), and the
// inputs it was chosen on tell the two apart: the other build gives other bits
// on some of them, and the same bits everywhere else in the voices' range.
TEST (SinLanesTest, ChoosesTheLibrarysBuild)
{
#if defined(__GLIBC__) && defined(__x86_64__)
    EXPECT_EQ (glibcBuilds::inUse(), glibcBuilds::expected ("VELMOR_EXPECTED_LIBRARY_SIN"));
    EXPECT_EQ (SinLanes::fused(), sinLanesChecks::libraryFuses());
    RecordProperty ("library_sinf", sinLanesChecks::libraryFuses() ? "fma" : "sse2");

    if (! sinLanesChecks::cpuFuses())
        GTEST_SKIP() << "this CPU runs only the plain build";

    // Each signed argument on which the builds differ, then the voices' range in steps.
    std::vector<float> inputs;

    for (auto bits : sinLanesChecks::buildsDiffer)
    {
        inputs.push_back (sinLanesChecks::floatOf (bits));
        inputs.push_back (sinLanesChecks::floatOf (bits ^ 0x80000000u));
    }

    const auto numDiffering = inputs.size();

    for (float x = -16.0f; x < 16.0f; x += 0.0078125f * 0.37f)
        inputs.push_back (x);

    inputs.resize ((inputs.size() + 7) / 8 * 8, 0.5f);
    std::vector<float> plain (inputs.size()), fused (inputs.size());
    runInFourLanes<SinOfLanes<false>> (inputs.data(), plain.data(), (int) inputs.size());
    runInFourLanesFused<SinOfLanes<true>> (inputs.data(), fused.data(), (int) inputs.size());

    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const auto same = std::memcmp (&plain[i], &fused[i], sizeof (float)) == 0;
        EXPECT_EQ (same, i >= numDiffering) << "sin " << inputs[i] << ": plain " << plain[i] << ", fused " << fused[i];
    }
#else
    GTEST_SKIP() << "only glibc on x86-64 chooses between builds";
#endif
}

// Runs of every length a voice's chunk may end with, in place and not, with a
// large argument among ordinary ones in every position: each value the
// library's, and nothing written past the run's end.
TEST (SinLanesTest, RunsOfAnyLength)
{
    for (const auto wide : { false, true })
    {
        WideLanes::allow (wide);

        for (int n = 0; n <= 19; ++n)
        {
            for (int large = -1; large < n; ++large)
            {
                float in[24], out[24];

                for (int i = 0; i < 24; ++i)
                {
                    in[i] = i == large ? 1000.5f : -7.3f + 0.77f * (float) i;
                    out[i] = -1.0f;
                }

                SinLanes::run (in, out, n);

                for (int i = 0; i < 24; ++i)
                {
                    const auto expected = i < n ? std::sin (in[i]) : -1.0f;
                    EXPECT_EQ (0, std::memcmp (&expected, &out[i], sizeof (float)))
                        << "wide " << wide << ", run of " << n << ", value " << i << ", large at " << large;
                }

                const auto after = in[n];
                SinLanes::run (in, in, n);
                EXPECT_EQ (0, std::memcmp (in, out, (size_t) n * sizeof (float)))
                    << "in place, wide " << wide << ", run of " << n;
                EXPECT_EQ (in[n], after) << "in place, wide " << wide << ", run of " << n;
            }
        }
    }

    WideLanes::allow (true);
}
