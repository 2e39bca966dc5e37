#include "EveryFloat.h"
#include "GlibcCpuFeatures.h"

#include "engine/Exp2Lanes.h"
#include "engine/LaneRuns.h"
#include "engine/WideLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Named, so that batched with the other lane tests nothing clashes.
namespace exp2LanesChecks
{
// Each width the voices can run 2^x with, over n floats (n a multiple of 8 for
// the fixed widths): four lanes on any x86-64, eight where the CPU has AVX2,
// and the run the voices call, which chooses.
std::vector<everyFloat::Way> waysOnThisCpu()
{
    return everyFloat::withWideLanes (
        { { "4 lanes", runInFourLanes<Exp2OfLanes> }, { "the voices' run", Exp2Lanes::run } },
        { "8 lanes, AVX2", runInEightWideLanes<Exp2OfLanes> });
}

float libraryExp2 (float x)
{
    return std::exp2 (x);
}

using everyFloat::floatOf;
} // namespace exp2LanesChecks

// Every float there is, spread over the cores: the lanes give the library's
// bits for all of them (NaNs with their payloads, infinities, zeros, subnormal
// inputs and results). The library picks its build with or without fused
// multiply-adds by the CPU; CTest runs this once as it picks and once with the
// fused one turned off. The instrumented build checks every 97th input.
TEST (Exp2LanesTest, EqualsTheLibraryOnEveryFloat)
{
    ASSERT_TRUE (Exp2Lanes::inUse()) << "the voices would call the library instead of the lanes";

    for (const auto& m : everyFloat::mismatches (exp2LanesChecks::libraryExp2, exp2LanesChecks::waysOnThisCpu()))
        ADD_FAILURE() << everyFloat::describe ("2^x", m);
}

// The library's build in use is the one the run above is meant to prove:
// with VELMOR_EXPECTED_LIBRARY_EXP2 set ("fma" or "sse2") that one, else the
// one the CPU calls for (fused where it has FMA and AVX2).
TEST (Exp2LanesTest, TheLibraryUsesTheExpectedBuild)
{
#if defined(__GLIBC__) && defined(__x86_64__)
    EXPECT_EQ (glibcBuilds::inUse(), glibcBuilds::expected ("VELMOR_EXPECTED_LIBRARY_EXP2"));
    RecordProperty ("library_exp2f", glibcBuilds::inUse());
#else
    GTEST_SKIP() << "only glibc on x86-64 chooses between builds";
#endif
}

// Runs of every length a voice's chunk may end with, in place and not: each
// value the library's, and nothing written past the run's end.
TEST (Exp2LanesTest, RunsOfAnyLength)
{
    for (const auto wide : { false, true })
    {
        WideLanes::allow (wide);

        for (int n = 0; n <= 19; ++n)
        {
            float in[24], out[24];

            for (int i = 0; i < 24; ++i)
            {
                in[i] = -7.3f + 0.77f * (float) i;
                out[i] = -1.0f;
            }

            Exp2Lanes::run (in, out, n);

            for (int i = 0; i < 24; ++i)
            {
                const auto expected = i < n ? std::exp2 (in[i]) : -1.0f;
                EXPECT_EQ (0, std::memcmp (&expected, &out[i], sizeof (float)))
                    << "wide " << wide << ", run of " << n << ", value " << i;
            }

            Exp2Lanes::run (in, in, n);
            EXPECT_EQ (0, std::memcmp (in, out, (size_t) n * sizeof (float)))
                << "in place, wide " << wide << ", run of " << n;
            EXPECT_EQ (in[n], -7.3f + 0.77f * (float) n) << "in place, wide " << wide << ", run of " << n;
        }
    }

    WideLanes::allow (true);
}

// The edges of the library's ranges and the values the synth lives on, one by
// one in every lane position (a failure here names its input where the sweep
// above may not run).
TEST (Exp2LanesTest, EqualsTheLibraryAtTheRangeEdges)
{
    const uint32_t edges[] = { 0x00000000, 0x00000001, 0x007fffff, 0x33000000, 0x3c800000, 0x3d000000,
                               0x3f800000, 0x3fc00000, 0x42fe0000, 0x42ffffff, 0x43000000, 0x43010000,
                               0xc2fc0000, 0xc2fe0000, 0xc3000000, 0xc3150000, 0xc3160000, 0xc3160001,
                               0x7f7fffff, 0x7f800000, 0x7f800001, 0x7fc00000, 0x7fffffff };

    std::vector<float> inputs;

    for (auto edge : edges)
        for (int64_t offset = -2; offset <= 2; ++offset)
        {
            const auto pattern = (uint32_t) ((int64_t) edge + offset);
            inputs.push_back (exp2LanesChecks::floatOf (pattern));
            inputs.push_back (exp2LanesChecks::floatOf (pattern ^ 0x80000000u));
        }

    // One lane out of range among ordinary ones, in every position.
    for (int position = 0; position < 8; ++position)
        for (int i = 0; i < 8; ++i)
            inputs.push_back (i == position ? 300.0f : 0.1f * (float) i - 0.35f);

    inputs.resize ((inputs.size() + 7) / 8 * 8, 0.5f);
    std::vector<float> out (inputs.size());

    for (const auto& way : exp2LanesChecks::waysOnThisCpu())
    {
        way.function (inputs.data(), out.data(), (int) inputs.size());

        for (size_t i = 0; i < inputs.size(); ++i)
        {
            const auto expected = std::exp2 (inputs[i]);
            uint32_t pattern;
            std::memcpy (&pattern, &inputs[i], sizeof (pattern));
            EXPECT_EQ (0, std::memcmp (&expected, &out[i], sizeof (float)))
                << way.name << ": input bits " << std::hex << pattern;
        }
    }
}
