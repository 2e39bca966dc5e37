#pragma once

// glibc's own record of which CPU features it runs with, which tells which of
// its builds of a function it calls.
#if defined(__GLIBC__) && defined(__x86_64__)
// The header spells its results with C's boolean type, which clang's C++ lacks.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

#include <cstdlib>
#include <string>

namespace glibcBuilds
{
// "fma" where glibc runs its builds with fused multiply-adds (where the CPU
// has FMA and AVX2, unless GLIBC_TUNABLES turned them off), else "sse2".
inline std::string inUse()
{
#if defined(__GLIBC__) && defined(__x86_64__)
    return CPU_FEATURE_ACTIVE (FMA) && CPU_FEATURE_ACTIVE (AVX2) ? "fma" : "sse2";
#else
    return "sse2";
#endif
}

// The build a test run is meant to prove: the one the environment variable
// names ("fma" or "sse2") where set, else the one the CPU calls for.
inline std::string expected (const char* variable)
{
    if (const auto* named = std::getenv (variable))
        return named;

#if defined(__x86_64__)
    return __builtin_cpu_supports ("fma") && __builtin_cpu_supports ("avx2") ? "fma" : "sse2";
#else
    return "sse2";
#endif
}
} // namespace glibcBuilds
