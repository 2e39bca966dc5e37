#include "EveryFloat.h"
#include "GlibcCpuFeatures.h"

#include "engine/PowFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Named, so that batched with the other tests nothing clashes.
namespace powFloatChecks
{
// The exponent of the sweep under way; set before its threads start.
float exponent = 0.0f;

void powOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = PowFloat::of (in[i], exponent);
}

float libraryPow (float x)
{
    return std::pow (x, exponent);
}

uint32_t bitsOf (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

// Ours against the library's, the arguments read through memory so that no
// compiler works the library's value out itself; empty where the bits agree.
std::string mismatch (uint32_t xBits, uint32_t yBits)
{
    const volatile float x = everyFloat::floatOf (xBits), y = everyFloat::floatOf (yBits);
    const auto ours = PowFloat::of (x, y), theirs = std::pow ((float) x, (float) y);

    if (bitsOf (ours) == bitsOf (theirs))
        return {};

    char text[160];
    std::snprintf (text, sizeof (text), "pow (%.9g, %.9g) (bits 0x%08x, 0x%08x) is 0x%08x, the library gives 0x%08x",
                   (double) x, (double) y, xBits, yBits, bitsOf (ours), bitsOf (theirs));
    return text;
}

// splitmix64: the same pairs on every run.
uint64_t nextRandom (uint64_t& state)
{
    auto z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// Bits spread evenly over [low, high): floats spread evenly in size.
uint32_t bitsBetween (uint64_t random, float low, float high)
{
    const auto first = bitsOf (low), last = bitsOf (high);
    return first + (uint32_t) (random % (last - first));
}
} // namespace powFloatChecks

// Every float x (every 61st bit pattern for most exponents, as the CPU time
// allows), negatives, subnormals, zeros, infinities and NaNs included, to the
// exponents that matter: the waveforms' shaping and harmonic exponents, the
// parameter ranges' skews and their inverses, squares and roots, an odd
// integer that keeps a negative x's sign. CTest runs this once with the
// library's build as the CPU picks it and once with its fused build turned
// off. The instrumented build takes every 97th of those inputs.
TEST (PowFloatTest, EqualsTheLibraryForEveryXAtTheExponentsThatMatter)
{
    ASSERT_TRUE (PowFloat::inUse()) << "the waveforms would call the library instead";

    struct Sweep
    {
        float y;
        uint64_t step;
    };

    // Every x for the steepest shaping exponent; for the rest, every 61st
    // (odd, so that every pattern of low bits comes up).
    const Sweep sweeps[] = { { 0.15f, 1 }, { 2.0f, 61 }, { 0.25f, 61 },        { 6.0f, 61 },  { 3.15f, 61 },
                             { 1.1f, 61 }, { 0.3f, 61 }, { -2.0f, 61 },        { -0.3f, 61 }, { 0.13f, 61 },
                             { 0.4f, 61 }, { 2.5f, 61 }, { 1.0f / 0.13f, 61 }, { 0.5f, 61 },  { -1.0f, 61 },
                             { 3.0f, 61 }, { 0.2f, 61 }, { 1.0f / 3.0f, 61 },  { 1.0f, 61 },  { -0.5f, 61 } };

    for (const auto& sweep : sweeps)
    {
        powFloatChecks::exponent = sweep.y;
        const auto found =
            everyFloat::mismatches (powFloatChecks::libraryPow, { { "one float", powFloatChecks::powOneByOne } },
                                    everyFloat::stride() * sweep.step);

        for (const auto& m : found)
            ADD_FAILURE() << "y = " << sweep.y << ": " << everyFloat::describe ("pow", m);
    }
}

// Four million pairs of any bits at all, and four million in the sizes the
// voices and the parameter ranges work with.
TEST (PowFloatTest, EqualsTheLibraryOnRandomPairs)
{
    uint64_t state = 21;
    int failures = 0;

    for (int i = 0; i < 4'000'000 && failures < 10; ++i)
    {
        const auto random = powFloatChecks::nextRandom (state);
        const auto text = powFloatChecks::mismatch ((uint32_t) random, (uint32_t) (random >> 32));

        if (! text.empty())
        {
            ADD_FAILURE() << text;
            ++failures;
        }
    }

    for (int i = 0; i < 4'000'000 && failures < 10; ++i)
    {
        const auto x = powFloatChecks::bitsBetween (powFloatChecks::nextRandom (state), 0x1p-20f, 1024.0f);
        const auto random = powFloatChecks::nextRandom (state);
        const auto y = powFloatChecks::bitsBetween (random >> 1, 0x1p-8f, 16.0f) | (uint32_t) (random & 1) << 31;
        const auto text = powFloatChecks::mismatch (x, y);

        if (! text.empty())
        {
            ADD_FAILURE() << text;
            ++failures;
        }
    }
}

// Every pair of the library's special values and branch edges, and the pairs
// on which its two builds round apart or it misses the nearest float.
TEST (PowFloatTest, EqualsTheLibraryOnSpecialValuesAndTellingPairs)
{
    const uint32_t specials[] = {
        0x00000000, 0x80000000,                                     // zeros
        0x7f800000, 0xff800000,                                     // infinities
        0x7fc00000, 0xffc12345, 0x7fa00001, 0xff812345,             // quiet and signalling NaNs with payloads
        0x3f800000, 0xbf800000, 0x3f7fffff, 0x3f800001,             // around one
        0x00000001, 0x00400000, 0x807fffff, 0x00800000,             // subnormals and the smallest normal
        0x7f7fffff, 0xff7fffff,                                     // the largest floats
        0x40000000, 0xc0400000, 0x40400000, 0xc0000000,             // even and odd integers
        0x3f000000, 0xbf000000, 0x4b000001, 0xcb7fffff, 0x4b800000, // halves, large odd and even integers
        0x42fc0000, 0xc3160000, 0x43150000, 0x42fe0000,             // exponents near the ends of the range
        0x3e19999a, 0x40c00000, 0xbe99999a, 0x3e051eb8,             // the voices' and ranges' exponents
    };

    for (const auto x : specials)
        for (const auto y : specials)
            if (const auto text = powFloatChecks::mismatch (x, y); ! text.empty())
                ADD_FAILURE() << text;

    // Where results leave the float range, and pairs that tell builds apart.
    const uint32_t pairs[][2] = {
        { 0x40000000, 0x42fe0000 }, { 0x40000000, 0x43000000 }, { 0xc0000000, 0x42fe0000 }, { 0xc0000000, 0x43010000 },
        { 0x40000000, 0xc3150000 }, { 0x40000000, 0xc3160000 }, { 0xc0000000, 0xc3150000 }, { 0x40000000, 0xc3158000 },
        { 0x40000000, 0xc3148000 }, { 0x3f7ffffe, 0x4b7fffff }, { 0x3f800001, 0x4b7fffff }, { 0x3f800001, 0xcb7fffff },
        { 0x3f56db15, 0x40ba734e }, { 0x3f6da053, 0xc394c3c2 }, { 0x3f8a67ab, 0xc352fca0 }, { 0x3f837f54, 0x4427c754 },
        { 0x3f2cd994, 0x408a8a0c }, { 0x3fbe74f3, 0xc0181dc8 }, { 0x401604e9, 0x3f421520 }, { 0x3fd72519, 0xbec9d360 },
    };

    for (const auto& pair : pairs)
        if (const auto text = powFloatChecks::mismatch (pair[0], pair[1]); ! text.empty())
            ADD_FAILURE() << text;
}

// The library runs the build the runs above are meant to prove (with
// VELMOR_EXPECTED_LIBRARY_POW set, "fma" or "sse2", that one, else the one
// the CPU calls for), told by a pair its two builds round apart.
TEST (PowFloatTest, TheLibraryUsesTheExpectedBuild)
{
#if defined(__GLIBC__) && defined(__x86_64__)
    const auto libraryFuses = glibcBuilds::inUse() == "fma";
    EXPECT_EQ (glibcBuilds::inUse(), glibcBuilds::expected ("VELMOR_EXPECTED_LIBRARY_POW"));

    volatile auto x = everyFloat::floatOf (0x3f56db15), y = everyFloat::floatOf (0x40ba734e);
    EXPECT_EQ (powFloatChecks::bitsOf (std::pow ((float) x, (float) y)), libraryFuses ? 0x3eb8767eu : 0x3eb8767du);
#else
    GTEST_SKIP() << "only glibc on x86-64 chooses between builds";
#endif
}
