#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace
{
// Reference xorshift step in 64-bit arithmetic, masked back to 32 bits after
// every left shift.
uint64_t referenceStep (uint64_t s)
{
    s = (s ^ (s << 13)) & 0xFFFFFFFFull;
    s = s ^ (s >> 17);
    s = (s ^ (s << 5)) & 0xFFFFFFFFull;
    return s;
}

double referenceValue (uint64_t s)
{
    return static_cast<double> (s & 0xFFFFFFull) / 8388608.0 - 1.0;
}
} // namespace

TEST (Random, FirstStepFromOneIsTheTextbookXorshiftValue)
{
    uint32_t state = 1;
    const auto v = nextRandom (state);

    // 1 ^ (1 << 13) = 8193; >> 17 adds nothing; 8193 ^ (8193 << 5) = 270369.
    EXPECT_EQ (state, 270369u);
    EXPECT_EQ (v, static_cast<float> (270369.0 / 8388608.0 - 1.0));
}

TEST (Random, SequencesFromTheVoiceOscillatorAndDriftSeedsMatchTheReference)
{
    for (const uint64_t seed : { 12345ull, 2654435769ull, 987654321ull, 0xFFFFFFFFull })
    {
        auto state = static_cast<uint32_t> (seed);
        auto reference = seed;

        for (int i = 0; i < 1000; ++i)
        {
            reference = referenceStep (reference);
            const auto v = nextRandom (state);

            ASSERT_EQ (state, static_cast<uint32_t> (reference)) << "seed " << seed << " step " << i;
            // The value is exact in single precision: 24 bits scaled by a power of two, minus 1.
            ASSERT_EQ (static_cast<double> (v), referenceValue (reference)) << "seed " << seed << " step " << i;
        }
    }
}

TEST (Random, ValuesStayWithinMinusOneInclusiveToOneExclusive)
{
    uint32_t state = 12345;
    auto lowest = 1.0f;
    auto highest = -1.0f;
    auto sum = 0.0;
    constexpr int count = 200000;

    for (int i = 0; i < count; ++i)
    {
        const auto v = nextRandom (state);
        ASSERT_GE (v, -1.0f);
        ASSERT_LT (v, 1.0f);
        lowest = std::min (lowest, v);
        highest = std::max (highest, v);
        sum += v;
    }

    // Uniform over the whole range, centred on 0.
    EXPECT_LT (lowest, -0.99f);
    EXPECT_GT (highest, 0.99f);
    EXPECT_NEAR (sum / count, 0.0, 0.01);
}
