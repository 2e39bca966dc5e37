#include "EveryFloat.h"
#include "GlibcCpuFeatures.h"

#include "engine/FloatBits.h"
#include "engine/SineFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

// Named, so that batched with the other lane tests nothing clashes.
namespace sineFloatChecks
{
void sinOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = SineFloat::sin (in[i]);
}

void cosOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = SineFloat::cos (in[i]);
}

float librarySin (float x)
{
    return std::sin (x);
}

float libraryCos (float x)
{
    return std::cos (x);
}
} // namespace sineFloatChecks

// Every float there is, spread over the cores, through both functions: the
// same bits as the library (beyond 120 in size by calling it). The library
// picks its build with or without fused multiply-adds by the CPU; CTest runs
// this once as it picks and once with the fused one turned off. The
// instrumented build checks every 97th input.
TEST (SineFloatTest, EqualsTheLibraryOnEveryFloat)
{
    using namespace sineFloatChecks;
    ASSERT_TRUE (SineFloat::inUse()) << "the oscillators would call the library instead";

    for (const auto& m : everyFloat::mismatches (librarySin, { { "one float", sinOneByOne } }))
        ADD_FAILURE() << everyFloat::describe ("sin", m);

    for (const auto& m : everyFloat::mismatches (libraryCos, { { "one float", cosOneByOne } }))
        ADD_FAILURE() << everyFloat::describe ("cos", m);
}

// The library runs the build the run above is meant to prove (with
// VELMOR_EXPECTED_LIBRARY_SINCOS set, "fma" or "sse2", that one, else the one
// the CPU calls for), told by an argument of each function its two builds
// round apart; this code took the same build.
TEST (SineFloatTest, TheLibraryUsesTheExpectedBuild)
{
#if defined(__GLIBC__) && defined(__x86_64__)
    using namespace sineFloatChecks;
    const auto libraryFuses = glibcBuilds::inUse() == "fma";
    EXPECT_EQ (glibcBuilds::inUse(), glibcBuilds::expected ("VELMOR_EXPECTED_LIBRARY_SINCOS"));
    EXPECT_EQ (SineFloat::fused(), libraryFuses);

    struct Case
    {
        const char* name;
        float (*library) (float);
        float (*ours) (float) noexcept;
        uint32_t argument;
        float plain, fused;
    };

    const Case cases[] = { { "sin", librarySin, SineFloat::sin, 0x4255b0a9, -0x1.fa115p-7f, -0x1.fa1152p-7f },
                           { "cos", libraryCos, SineFloat::cos, 0x418a3adb, -0x1.69eedep-16f, -0x1.69eeep-16f } };

    for (const auto& c : cases)
    {
        // Through memory, so that the compiler cannot work it out itself.
        volatile auto argument = everyFloat::floatOf (c.argument);
        const auto expected = libraryFuses ? c.fused : c.plain;
        const auto theirs = c.library ((float) argument);
        EXPECT_TRUE (sameBits (theirs, expected)) << c.name << ": the library gives " << theirs;
        EXPECT_TRUE (sameBits (c.ours ((float) argument), expected)) << c.name;
    }
#else
    GTEST_SKIP() << "only glibc on x86-64 chooses between builds";
#endif
}
