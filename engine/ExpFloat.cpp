#include "engine/ExpFloat.h"

#include "engine/Exp2Lanes.h"
#include "engine/LibraryBuild.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// e^x = 2^(k/32) 2^(r/32) with x 32/ln2 = k + r; the first factor from the
// 2^x table, the second from a cubic in r, in the library's steps.
template <bool fused>
__attribute__ ((always_inline)) inline float expOf (float x) noexcept
{
    constexpr double invLn2Scaled = 0x1.71547652b82fep+0 * 32;
    constexpr double shift = 0x1.8p+52;
    constexpr double c0 = 0x1.c6af84b912394p-5 / 32 / 32 / 32;
    constexpr double c1 = 0x1.ebfce50fac4f3p-3 / 32 / 32;
    constexpr double c2 = 0x1.62e42ff0c52d6p-1 / 32;

    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));

    // |x| >= 88, infinities and NaNs take the library's own branches (and set
    // errno as it does); the voices never give it such values.
    if (((bits >> 20) & 0x7ff) >= 0x42b)
        return std::exp (x);

    const auto xd = (double) x;
    auto kd = LibraryBuild::mulAdd<fused> (invLn2Scaled, xd, shift);
    uint64_t ki;
    std::memcpy (&ki, &kd, sizeof (ki));
    kd -= shift;
    const auto r = LibraryBuild::mulAdd<fused> (invLn2Scaled, xd, -kd);

    auto t = exp2LanesDetail::table[ki % 32] + (ki << 47);
    double s;
    std::memcpy (&s, &t, sizeof (s));

    const auto z = LibraryBuild::mulAdd<fused> (c0, r, c1);
    const auto r2 = r * r;
    auto y = LibraryBuild::mulAdd<fused> (c2, r, 1.0);
    y = LibraryBuild::mulAdd<fused> (z, r2, y);
    return (float) (y * s);
}

float expPlain (float x) noexcept
{
    return expOf<false> (x);
}

using ExpFunction = float (*) (float) noexcept;

#if defined(__x86_64__)
// Only where the CPU has FMA, as the library's fused build.
__attribute__ ((target ("fma"))) float expFused (float x) noexcept
{
    return expOf<true> (x);
}

constexpr ExpFunction expFusedIfAny = expFused;
#else
constexpr ExpFunction expFusedIfAny = nullptr;
#endif

// The two arguments the library's builds round differently, and arguments
// on which the library misses the nearest float, which another C library may
// not: telling whether, and which, build of this library is in use.
constexpr uint32_t expProbeInputs[] = { 0x4202422f, 0xc27c65d9, 0xb9830831, 0xbccb75ad, 0xbe643bbb, 0xc03c433f,
                                        0x3c040c29, 0x3ec5bfad, 0x416423fc, 0x00000000, 0x80000000, 0x42affffe };

bool expMatchesTheLibrary (ExpFunction f) noexcept
{
    return LibraryBuild::sameBits (
        f, [] (float x) { return std::exp (x); }, expProbeInputs);
}

// Chosen once as the module loads, so that the audio thread only reads it.
const ExpFunction chosen = LibraryBuild::choose (expPlain, expFusedIfAny, expMatchesTheLibrary);
} // namespace

float ExpFloat::of (float x) noexcept
{
    return chosen != nullptr ? chosen (x) : std::exp (x);
}

bool ExpFloat::inUse() noexcept
{
    return chosen != nullptr;
}
