#include "EveryFloat.h"

#include "engine/LaneRuns.h"
#include "engine/TanhLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// The widths and instruction sets the voices run tanh with: one float, four
// lanes on any x86-64, eight where the CPU has AVX2.
// Every input in a vector beside a lane that sends the whole vector another
// way: 0.9 past the shorter way below about 0.52, 2 past the way below 1. In
// the voices, small signals share vectors with large ones all the time.
template <typename Lanes>
__attribute__ ((always_inline)) inline void tanhBeside (float other, const float* in, float* out, int n) noexcept
{
    constexpr int width = (int) (sizeof (Lanes) / sizeof (float));

    constexpr auto taken = sizeof (float) * (size_t) (width - 1);
    decltype (Lanes {} < Lanes {}) lastLane {};
    lastLane[width - 1] = -1;

    for (int i = 0; i < n; i += width - 1)
    {
        // Whole vectors read and written where the buffers have room.
        float spare[2 * width] {};
        const auto whole = i + width <= n;
        const auto* from = in + i;

        if (! whole)
            from = static_cast<const float*> (std::memcpy (spare, in + i, sizeof (float) * (size_t) (n - i)));

        Lanes x;
        std::memcpy (&x, from, sizeof (x));
        x = tanhLanes (selectLanes (lastLane, broadcast<Lanes> (other), x));

        if (whole)
            std::memcpy (out + i, &x, taken);
        else
            std::memcpy (out + i, &x, sizeof (float) * (size_t) (n - i));
    }
}

void tanhFourBesideMid (const float* in, float* out, int n) noexcept
{
    tanhBeside<Float4> (0.9f, in, out, n);
}

void tanhFourBesideLarge (const float* in, float* out, int n) noexcept
{
    tanhBeside<Float4> (2.0f, in, out, n);
}

void tanhOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = tanhOne (in[i]);
}

std::vector<everyFloat::Way> waysOnThisCpu()
{
    return everyFloat::withWideLanes ({ { "4 lanes", runInFourLanes<TanhOfLanes> },
                                        { "4 lanes beside 0.9", tanhFourBesideMid },
                                        { "4 lanes beside 2", tanhFourBesideLarge },
                                        { "one float", tanhOneByOne } },
                                      { "8 lanes, AVX2", runInEightWideLanes<TanhOfLanes> });
}

float libraryTanh (float x)
{
    return ::tanhf (x);
}
} // namespace

// Every float there is, spread over the cores: the lanes give the library's
// bits for all of them (NaNs with their payloads, infinities, zeros, subnormals).
TEST (TanhLanesTest, EqualsTheLibraryOnEveryFloat)
{
    for (const auto& m : everyFloat::mismatches (libraryTanh, waysOnThisCpu()))
        ADD_FAILURE() << everyFloat::describe ("tanh", m);
}

// The values the synth lives on, and the edges of the library's branches, one
// by one (a failure here names its input where the sweep above may not run).
TEST (TanhLanesTest, EqualsTheLibraryAtTheBranchEdges)
{
    const uint32_t edges[] = { 0x00000000, 0x80000000, 0x00000001, 0x007fffff, 0x00800000, 0x23ffffff,
                               0x24000000, 0x32800000, 0x3e317218, 0x3e8fffff, 0x3eb17218, 0x3f051592,
                               0x3eb17219, 0x3f000000, 0x3f7fffff, 0x3f800000, 0x3f851592, 0x3fb17218,
                               0x40000000, 0x41000000, 0x41afffff, 0x41b00000, 0x7f7fffff, 0x7f800000,
                               0x7f800001, 0x7fc00000, 0x7fffffff, 0xff800000, 0xffc00123 };

    std::vector<uint32_t> patterns;

    for (auto edge : edges)
        for (int64_t offset = -2; offset <= 2; ++offset)
        {
            patterns.push_back ((uint32_t) ((int64_t) edge + offset));
            patterns.push_back ((uint32_t) ((int64_t) edge + offset) ^ 0x80000000u);
        }

    for (const auto& way : waysOnThisCpu())
    {
        for (size_t i = 0; i + 8 <= patterns.size(); i += 8)
        {
            float in[8], out[8];
            std::memcpy (in, &patterns[i], sizeof (in));
            way.function (in, out, 8);

            for (int j = 0; j < 8; ++j)
            {
                const auto expected = ::tanhf (in[j]);
                EXPECT_EQ (0, std::memcmp (&expected, &out[j], sizeof (float)))
                    << way.name << ": input bits " << std::hex << patterns[i + (size_t) j];
            }
        }
    }
}
