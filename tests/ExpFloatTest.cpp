#include "EveryFloat.h"
#include "GlibcCpuFeatures.h"

#include "engine/ExpFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Named, so that batched with the other lane tests nothing clashes.
namespace expFloatChecks
{
void expOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = ExpFloat::of (in[i]);
}

float libraryExp (float x)
{
    return std::exp (x);
}
} // namespace expFloatChecks

// Every float there is, spread over the cores: the same bits as the library
// (beyond 88 in size by calling it). The library picks its build with or
// without fused multiply-adds by the CPU; CTest runs this once as it picks
// and once with the fused one turned off. The instrumented build checks every
// 97th input.
TEST (ExpFloatTest, EqualsTheLibraryOnEveryFloat)
{
    ASSERT_TRUE (ExpFloat::inUse()) << "the envelopes would call the library instead";

    for (const auto& m :
         everyFloat::mismatches (expFloatChecks::libraryExp, { { "one float", expFloatChecks::expOneByOne } }))
        ADD_FAILURE() << everyFloat::describe ("exp", m);
}

// The library runs the build the run above is meant to prove (with
// VELMOR_EXPECTED_LIBRARY_EXP set, "fma" or "sse2", that one, else the one
// the CPU calls for), told by an argument its two builds round apart.
TEST (ExpFloatTest, TheLibraryUsesTheExpectedBuild)
{
#if defined(__GLIBC__) && defined(__x86_64__)
    const auto libraryFuses = glibcBuilds::inUse() == "fma";
    EXPECT_EQ (glibcBuilds::inUse(), glibcBuilds::expected ("VELMOR_EXPECTED_LIBRARY_EXP"));

    // Through memory, so that the compiler cannot work it out itself.
    volatile auto argument = everyFloat::floatOf (0x4202422f);
    const auto result = std::exp ((float) argument);
    uint32_t bits;
    std::memcpy (&bits, &result, sizeof (bits));
    EXPECT_EQ (bits, libraryFuses ? 0x56fc9f1cu : 0x56fc9f1bu);
#else
    GTEST_SKIP() << "only glibc on x86-64 chooses between builds";
#endif
}
