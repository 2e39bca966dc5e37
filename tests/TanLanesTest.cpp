#include "EveryFloat.h"

#include "engine/LaneRuns.h"
#include "engine/TanLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Named, so that batched with the other lane tests nothing clashes.
namespace tanLanesChecks
{
// Each width the filters' prewarp can run with: four lanes on any x86-64,
// eight where the CPU has AVX2, and the run the voices call, which chooses.
std::vector<everyFloat::Way> waysOnThisCpu()
{
    return everyFloat::withWideLanes (
        { { "4 lanes", runInFourLanes<TanOfLanes> }, { "the voices' run", TanLanes::run } },
        { "8 lanes, AVX2", runInEightWideLanes<TanOfLanes> });
}

float libraryTan (float x)
{
    return std::tan (x);
}
} // namespace tanLanesChecks

// Every float there is, spread over the cores: the lanes give the library's
// bits for all of them (beyond pi/4 by calling it). The instrumented build
// checks every 97th input.
TEST (TanLanesTest, EqualsTheLibraryOnEveryFloat)
{
    ASSERT_TRUE (TanLanes::inUse()) << "the voices would call the library instead of the lanes";

    for (const auto& m : everyFloat::mismatches (tanLanesChecks::libraryTan, tanLanesChecks::waysOnThisCpu()))
        ADD_FAILURE() << everyFloat::describe ("tan", m);
}

// The edges of the library's branches, each in every lane position beside
// ordinary arguments and in runs of every length up to two vectors and a bit
// (a failure here names its input where the sweep above may not run).
TEST (TanLanesTest, EqualsTheLibraryAtTheBranchEdges)
{
    const uint32_t edges[] = { 0x00000000, 0x00000001, 0x38ffffff, 0x39000000, 0x3f2ca13f, 0x3f2ca140,
                               0x3f490fd0, 0x3f490fda, 0x3f490fdb, 0x7f800000, 0x7fc00000 };

    for (auto edge : edges)
    {
        for (auto bits : { edge, edge ^ 0x80000000u })
        {
            for (int length = 1; length <= 19; ++length)
            {
                const auto position = length - 1;
                float in[19], out[19];

                for (int i = 0; i < length; ++i)
                    in[i] = i == position ? everyFloat::floatOf (bits) : 0.04f * (float) i - 0.3f;

                TanLanes::run (in, out, length);

                for (int i = 0; i < length; ++i)
                {
                    const auto expected = std::tan (in[i]);
                    EXPECT_EQ (0, std::memcmp (&expected, &out[i], sizeof (float)))
                        << "input bits " << std::hex << bits << " at " << std::dec << i << " of " << length;
                }
            }
        }
    }
}
