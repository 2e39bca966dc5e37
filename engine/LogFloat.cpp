#include "engine/LogFloat.h"

#include "engine/LibraryBuild.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Named, so that batched with the other functions' sources nothing clashes.
namespace logFloatDetail
{
// 1/c and log (c) for the sixteen subintervals of [0x3f330000, 2 0x3f330000)
// in which the mantissa lies, c near each one's centre.
struct Entry
{
    double invc, logc;
};

constexpr Entry table[16] = {
    { 0x1.661ec79f8f3bep+0, -0x1.57bf7808caadep-2 }, { 0x1.571ed4aaf883dp+0, -0x1.2bef0a7c06ddbp-2 },
    { 0x1.49539f0f010bp+0, -0x1.01eae7f513a67p-2 },  { 0x1.3c995b0b80385p+0, -0x1.b31d8a68224e9p-3 },
    { 0x1.30d190c8864a5p+0, -0x1.6574f0ac07758p-3 }, { 0x1.25e227b0b8eap+0, -0x1.1aa2bc79c81p-3 },
    { 0x1.1bb4a4a1a343fp+0, -0x1.a4e76ce8c0e5ep-4 }, { 0x1.12358f08ae5bap+0, -0x1.1973c5a611cccp-4 },
    { 0x1.0953f419900a7p+0, -0x1.252f438e10c1ep-5 }, { 0x1p+0, 0x0p+0 },
    { 0x1.e608cfd9a47acp-1, 0x1.aa5aa5df25984p-5 },  { 0x1.ca4b31f026aap-1, 0x1.c5e53aa362eb4p-4 },
    { 0x1.b2036576afce6p-1, 0x1.526e57720db08p-3 },  { 0x1.9c2d163a1aa2dp-1, 0x1.bc2860d22477p-3 },
    { 0x1.886e6037841edp-1, 0x1.1058bc8a07ee1p-2 },  { 0x1.767dcf5534862p-1, 0x1.4043057b6ee09p-2 }
};

// log (x) = log1p (z/c - 1) + log (c) + k ln2 with x = 2^k z, in the
// library's steps.
template <bool fused>
__attribute__ ((always_inline)) inline float logOf (float x) noexcept
{
    constexpr double ln2 = 0x1.62e42fefa39efp-1;
    constexpr double a0 = -0x1.00ea348b88334p-2, a1 = 0x1.5575b0be00b6ap-2, a2 = -0x1.ffffef20a4123p-2;
    constexpr uint32_t off = 0x3f330000;

    uint32_t ix;
    std::memcpy (&ix, &x, sizeof (ix));

    // +0 rather than -0 in every rounding mode.
    if (ix == 0x3f800000)
        return 0.0f;

    if (ix - 0x00800000 >= 0x7f800000 - 0x00800000)
    {
        if (ix * 2 == 0)
            return -HUGE_VALF;

        if (ix == 0x7f800000)
            return x;

        // Below zero or NaN: the invalid operation's NaN, or the NaN itself.
        if ((ix & 0x80000000) != 0 || ix * 2 >= 0xff000000)
        {
            const auto difference = x - x;
            return difference / difference;
        }

        // Subnormal: scaled up, then the scale taken off the exponent.
        const auto scaled = x * 0x1p23f;
        std::memcpy (&ix, &scaled, sizeof (ix));
        ix -= 23u << 23;
    }

    const auto tmp = ix - off;
    const auto i = (tmp >> (23 - 4)) % 16;
    const auto k = (int32_t) tmp >> 23;
    const uint32_t iz = ix - (tmp & (0x1ffu << 23));
    float zf;
    std::memcpy (&zf, &iz, sizeof (zf));
    const auto z = (double) zf;

    const auto r = LibraryBuild::mulAdd<fused> (z, table[i].invc, -1.0);
    const auto y0 = LibraryBuild::mulAdd<fused> ((double) k, ln2, table[i].logc);

    const auto r2 = r * r;
    auto y = LibraryBuild::mulAdd<fused> (a1, r, a2);
    y = LibraryBuild::mulAdd<fused> (a0, r2, y);
    y = LibraryBuild::mulAdd<fused> (y, r2, y0 + r);
    return (float) y;
}

float logPlain (float x) noexcept
{
    return logOf<false> (x);
}

using LogFunction = float (*) (float) noexcept;

#if defined(__x86_64__)
// Only where the CPU has FMA, as the library's fused build.
__attribute__ ((target ("fma"))) float logFused (float x) noexcept
{
    return logOf<true> (x);
}

constexpr LogFunction logFusedIfAny = logFused;
#else
constexpr LogFunction logFusedIfAny = nullptr;
#endif

// The library's plain and fused builds agree on every float; these are
// arguments on which it misses the nearest float, which another C library may
// not, and the edges of its branches.
constexpr uint32_t probeInputs[] = { 0x3a83134d, 0x3b2c4b97, 0x3d4cd17e, 0x3d5a3c4c,
                                     0x00002447, 0x3f800000, 0x00000000, 0x7f800000 };

bool matchesTheLibrary (LogFunction f) noexcept
{
    return LibraryBuild::sameBits (
        f, [] (float x) { return std::log (x); }, probeInputs);
}

// Chosen once as the module loads, so that the audio thread only reads it.
const LogFunction chosen = LibraryBuild::choose (logPlain, logFusedIfAny, matchesTheLibrary);
} // namespace logFloatDetail

float LogFloat::of (float x) noexcept
{
    return logFloatDetail::chosen != nullptr ? logFloatDetail::chosen (x) : std::log (x);
}

bool LogFloat::inUse() noexcept
{
    return logFloatDetail::chosen != nullptr;
}
