#include "EveryFloat.h"
#include "GlibcCpuFeatures.h"

#include "engine/LogFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__)
// The fused form, which the Windows module takes where the CPU has FMA but
// which this library never needs (its two builds agree on every float).
namespace logFloatDetail
{
float logFused (float x) noexcept;
}
#endif

// Named, so that batched with the other tests nothing clashes.
namespace logFloatChecks
{
void logOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = LogFloat::of (in[i]);
}

#if defined(__x86_64__)
void fusedOneByOne (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = logFloatDetail::logFused (in[i]);
}
#endif

float libraryLog (float x)
{
    return std::log (x);
}

std::vector<everyFloat::Way> ways()
{
    std::vector<everyFloat::Way> result { { "one float", logOneByOne } };

#if defined(__x86_64__)
    // Against the library's fused build, which the Windows module matches.
    if (glibcBuilds::inUse() == "fma")
        result.push_back ({ "fused form", fusedOneByOne });
#endif

    return result;
}
} // namespace logFloatChecks

// Every float there is, zeros, negatives, subnormals, infinities and NaNs
// with their payloads included, spread over the cores: the same bits as the
// library, in the form in use and (where the library fuses) in the fused
// form too. CTest runs this once with the library's build as the CPU picks it and
// once with its fused build turned off. The instrumented build checks every
// 97th input.
TEST (LogFloatTest, EqualsTheLibraryOnEveryFloat)
{
    ASSERT_TRUE (LogFloat::inUse()) << "the parameters' ranges would call the library instead";

    for (const auto& m : everyFloat::mismatches (logFloatChecks::libraryLog, logFloatChecks::ways()))
        ADD_FAILURE() << everyFloat::describe ("log", m);
}

// The library runs the build the run above is meant to prove (with
// VELMOR_EXPECTED_LIBRARY_LOG set, "fma" or "sse2", that one, else the one
// the CPU calls for). Its two builds of log give the same bits everywhere, so
// only its record of the CPU's features tells them apart.
TEST (LogFloatTest, TheLibraryUsesTheExpectedBuild)
{
#if defined(__GLIBC__) && defined(__x86_64__)
    EXPECT_EQ (glibcBuilds::inUse(), glibcBuilds::expected ("VELMOR_EXPECTED_LIBRARY_LOG"));
#else
    GTEST_SKIP() << "only glibc on x86-64 chooses between builds";
#endif
}
