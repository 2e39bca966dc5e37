#include "engine/PowFloat.h"

#include "engine/Exp2Lanes.h"
#include "engine/LibraryBuild.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Named, so that batched with the other functions' sources nothing clashes.
namespace powFloatDetail
{
// 1/c and log2 (c) for the sixteen subintervals of [0x3f330000, 2 0x3f330000)
// in which the mantissa lies, c near each one's centre.
struct Entry
{
    double invc, log2c;
};

constexpr Entry table[16] = {
    { 0x1.661ec79f8f3bep+0, -0x1.efec65b963019p-2 }, { 0x1.571ed4aaf883dp+0, -0x1.b0b6832d4fca4p-2 },
    { 0x1.49539f0f010bp+0, -0x1.7418b0a1fb77bp-2 },  { 0x1.3c995b0b80385p+0, -0x1.39de91a6dcf7bp-2 },
    { 0x1.30d190c8864a5p+0, -0x1.01d9bf3f2b631p-2 }, { 0x1.25e227b0b8eap+0, -0x1.97c1d1b3b7afp-3 },
    { 0x1.1bb4a4a1a343fp+0, -0x1.2f9e393af3c9fp-3 }, { 0x1.12358f08ae5bap+0, -0x1.960cbbf788d5cp-4 },
    { 0x1.0953f419900a7p+0, -0x1.a6f9db6475fcep-5 }, { 0x1p+0, 0x0p+0 },
    { 0x1.e608cfd9a47acp-1, 0x1.338ca9f24f53dp-4 },  { 0x1.ca4b31f026aap-1, 0x1.476a9543891bap-3 },
    { 0x1.b2036576afce6p-1, 0x1.e840b4ac4e4d2p-3 },  { 0x1.9c2d163a1aa2dp-1, 0x1.40645f0c6651cp-2 },
    { 0x1.886e6037841edp-1, 0x1.88e9c2c1b9ff8p-2 },  { 0x1.767dcf5534862p-1, 0x1.ce0a44eb17bccp-2 }
};

// Sets the result's sign through the 2^x table's exponent bits.
constexpr uint32_t signBias = 1u << (5 + 11);

// log2 (x) = log1p (z/c - 1)/ln2 + log2 (c) + k with x = 2^k z, for the bits
// of a positive x, a subnormal one already normalised to a negative exponent.
template <bool fused>
__attribute__ ((always_inline)) inline double log2Of (uint32_t ix) noexcept
{
    constexpr double a0 = 0x1.27616c9496e0bp-2, a1 = -0x1.71969a075c67ap-2, a2 = 0x1.ec70a6ca7baddp-2,
                     a3 = -0x1.7154748bef6c8p-1, a4 = 0x1.71547652ab82bp0;
    constexpr uint32_t off = 0x3f330000;

    const auto tmp = ix - off;
    const auto i = (tmp >> (23 - 4)) % 16;
    const auto top = tmp & 0xff800000;
    const uint32_t iz = ix - top;
    const auto k = (int32_t) top >> 23;
    float zf;
    std::memcpy (&zf, &iz, sizeof (zf));
    const auto z = (double) zf;

    const auto r = LibraryBuild::mulAdd<fused> (z, table[i].invc, -1.0);
    const auto y0 = table[i].log2c + (double) k;

    const auto r2 = r * r;
    auto y = LibraryBuild::mulAdd<fused> (a0, r, a1);
    const auto p = LibraryBuild::mulAdd<fused> (a2, r, a3);
    const auto r4 = r2 * r2;
    auto q = LibraryBuild::mulAdd<fused> (a4, r, y0);
    q = LibraryBuild::mulAdd<fused> (p, r2, q);
    y = LibraryBuild::mulAdd<fused> (y, r4, q);
    return y;
}

// 2^x for x in [-1021, 1023], its sign set by signBias: 2^(k/32) 2^r with
// x = k/32 + r, the first factor from the 2^x table, the second a cubic in r.
template <bool fused>
__attribute__ ((always_inline)) inline double exp2Of (double xd, uint32_t bias) noexcept
{
    constexpr double shift = 0x1.8p+52 / 32;
    constexpr double c0 = 0x1.c6af84b912394p-5, c1 = 0x1.ebfce50fac4f3p-3, c2 = 0x1.62e42ff0c52d6p-1;

    auto kd = xd + shift;
    uint64_t ki;
    std::memcpy (&ki, &kd, sizeof (ki));
    kd -= shift;
    const auto r = xd - kd;

    auto t = exp2LanesDetail::table[ki % 32];
    t += (ki + bias) << (52 - 5);
    double s;
    std::memcpy (&s, &t, sizeof (s));

    const auto z = LibraryBuild::mulAdd<fused> (c0, r, c1);
    const auto r2 = r * r;
    auto y = LibraryBuild::mulAdd<fused> (c2, r, 1.0);
    y = LibraryBuild::mulAdd<fused> (z, r2, y);
    return y * s;
}

// 0 where not an integer, 1 where odd, 2 where even, for the bits of a
// finite y other than zero.
inline int integerKind (uint32_t iy) noexcept
{
    const auto e = (int) (iy >> 23 & 0xff);

    if (e < 0x7f)
        return 0;

    if (e > 0x7f + 23)
        return 2;

    if ((iy & ((1u << (0x7f + 23 - e)) - 1)) != 0)
        return 0;

    if ((iy & (1u << (0x7f + 23 - e))) != 0)
        return 1;

    return 2;
}

// Zero, infinite or NaN.
inline bool zeroInfNaN (uint32_t i) noexcept
{
    return 2 * i - 1 >= 2u * 0x7f800000 - 1;
}

inline bool signalling (uint32_t i) noexcept
{
    return ((i ^ 0x00400000) & 0x7fffffff) > 0x7fc00000;
}

// The library's overflow and underflow results, with the sign the bias
// gives: y squared, worked out at run time as the library does.
inline float beyondRange (uint32_t bias, float y) noexcept
{
    const volatile float magnitude = y;
    return (bias != 0 ? -magnitude : magnitude) * magnitude;
}

template <bool fused>
__attribute__ ((always_inline)) inline float powOf (float x, float y) noexcept
{
    uint32_t bias = 0, ix, iy;
    std::memcpy (&ix, &x, sizeof (ix));
    std::memcpy (&iy, &y, sizeof (iy));

    // x below 2^-126 in size, or infinite or NaN, or y zero, infinite or NaN.
    if (ix - 0x00800000 >= 0x7f800000 - 0x00800000 || zeroInfNaN (iy))
    {
        if (zeroInfNaN (iy))
        {
            if (2 * iy == 0)
                return signalling (ix) ? x + y : 1.0f;

            if (ix == 0x3f800000)
                return signalling (iy) ? x + y : 1.0f;

            if (2 * ix > 2u * 0x7f800000 || 2 * iy > 2u * 0x7f800000)
                return x + y;

            if (2 * ix == 2 * 0x3f800000)
                return 1.0f;

            // |x| < 1 and y = inf, or |x| > 1 and y = -inf.
            if ((2 * ix < 2 * 0x3f800000) == ((iy & 0x80000000) == 0))
                return 0.0f;

            return y * y;
        }

        if (zeroInfNaN (ix))
        {
            auto x2 = x * x;

            if ((ix & 0x80000000) != 0 && integerKind (iy) == 1)
                x2 = -x2;

            return (iy & 0x80000000) != 0 ? 1 / x2 : x2;
        }

        // x and y finite and not zero.
        if ((ix & 0x80000000) != 0)
        {
            const auto kind = integerKind (iy);

            // A negative x to a power that is not an integer: the invalid
            // operation's NaN.
            if (kind == 0)
            {
                const auto difference = x - x;
                return difference / difference;
            }

            if (kind == 1)
                bias = signBias;

            ix &= 0x7fffffff;
        }

        // Subnormal: scaled up, then the scale taken off the exponent, which
        // becomes negative.
        if (ix < 0x00800000)
        {
            const auto scaled = x * 0x1p23f;
            std::memcpy (&ix, &scaled, sizeof (ix));
            ix &= 0x7fffffff;
            ix -= 23u << 23;
        }
    }

    const auto logx = log2Of<fused> (ix);
    const auto ylogx = (double) y * logx;
    uint64_t bits;
    std::memcpy (&bits, &ylogx, sizeof (bits));

    // |y log2 x| >= 126.
    if ((bits >> 47 & 0xffff) >= 0x80bf)
    {
        // Above the largest float even once rounded.
        if (ylogx > 0x1.fffffffd1d571p+6)
            return beyondRange (bias, 0x1p97f);

        // Just above the largest float: overflows only where rounding goes
        // away from zero.
        if (ylogx > 0x1.fffffffa3aae2p+6)
        {
            const volatile float tiny = 0x1p-25f;

            if ((bias == 0 && 1.0f + tiny != 1.0f) || (bias != 0 && -1.0f - tiny != -1.0f))
                return beyondRange (bias, 0x1p97f);
        }

        if (ylogx <= -150.0)
            return beyondRange (bias, 0x1p-95f);

        if (ylogx < -149.0)
            return beyondRange (bias, 0x1.4p-75f);
    }

    return (float) exp2Of<fused> (ylogx, bias);
}

float powPlain (float x, float y) noexcept
{
    return powOf<false> (x, y);
}

using PowFunction = float (*) (float, float) noexcept;

#if defined(__x86_64__)
// Only where the CPU has FMA, as the library's fused build.
__attribute__ ((target ("fma"))) float powFused (float x, float y) noexcept
{
    return powOf<true> (x, y);
}

constexpr PowFunction powFusedIfAny = powFused;
#else
constexpr PowFunction powFusedIfAny = nullptr;
#endif

// Pairs (x, y) as bits: three the library's builds round apart (the second
// where the fused one is nearer, the others where the plain one is), pairs
// on which the library misses the nearest float, which another C library may
// not, and the edges of its branches: a negative x to an odd power, a
// subnormal x, a zero to a negative power, an overflow.
constexpr uint32_t probePairs[][2] = {
    { 0x3f56db15, 0x40ba734e }, { 0x3f6da053, 0xc394c3c2 }, { 0x3f8a67ab, 0xc352fca0 }, { 0x3f2cd994, 0x408a8a0c },
    { 0x3fbe74f3, 0xc0181dc8 }, { 0x401604e9, 0x3f421520 }, { 0x3fd72519, 0xbec9d360 }, { 0xc0000000, 0x40400000 },
    { 0x00000400, 0x3f000000 }, { 0x00000000, 0xbf800000 }, { 0x7f000000, 0x40000000 }
};

bool matchesTheLibrary (PowFunction f) noexcept
{
    return LibraryBuild::sameBitsOfPairs (
        f, [] (float x, float y) { return std::pow (x, y); }, probePairs);
}

// Chosen once as the module loads, so that the audio thread only reads it.
const PowFunction chosen = LibraryBuild::choose (powPlain, powFusedIfAny, matchesTheLibrary);
} // namespace powFloatDetail

float PowFloat::of (float x, float y) noexcept
{
    return powFloatDetail::chosen != nullptr ? powFloatDetail::chosen (x, y) : std::pow (x, y);
}

bool PowFloat::inUse() noexcept
{
    return powFloatDetail::chosen != nullptr;
}
