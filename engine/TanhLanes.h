#pragma once

// Single-precision tanh on four or eight lanes at once (and on one float), each bit for bit
// what the C library's tanhf gives on Debian 12 (glibc 2.36) for every input.
// It is the library's algorithm (sysdeps/ieee754/flt-32/s_tanhf.c and
// s_expm1f.c), the same float operations in the same order, with the branches
// worked out in every lane and chosen per lane by masks. The library's files
// carry this notice, which is kept with this derived work:
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================

#include "engine/FloatLanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// A fused multiply-add rounds once where the library rounds twice: code that
// may fuse must not compile this.
#if defined(__FMA__) || defined(__FP_FAST_FMAF)
#error "tanhLanes must be compiled without fused multiply-add (no -mfma, no -march=native)"
#endif

namespace tanhLanesDetail
{
template <typename Lanes>
using MaskOf = decltype (Lanes {} < Lanes {});

constexpr auto ln2Hi = 6.9313812256e-01f;
constexpr auto ln2Lo = 9.0580006145e-06f;
constexpr auto invLn2 = 1.4426950216e+00f;

// The library's rational approximation of expm1 on a reduced argument x:
// returns its e, and its hxs = x * x / 2 through the second argument.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes expm1Rational (Lanes x, Lanes& hxs) noexcept
{
    constexpr auto q1 = -3.3333335072e-02f;
    constexpr auto q2 = 1.5873016091e-03f;
    constexpr auto q3 = -7.9365076090e-05f;
    constexpr auto q4 = 4.0082177293e-06f;
    constexpr auto q5 = -2.0109921195e-07f;

    const auto hfx = 0.5f * x;
    hxs = x * hfx;
    const auto r1 = 1.0f + hxs * (q1 + hxs * (q2 + hxs * (q3 + hxs * (q4 + hxs * q5))));
    const auto t = 3.0f - r1 * hfx;
    return hxs * ((r1 - t) / (6.0f - x * t));
}

// expm1 of arguments -2 < a <= 0, as tanh gives it for |x| < 1: the library
// reduces these by k ln2 with k = 0, -1, -2 or -3, which the comparisons
// below choose exactly as its rounding of a / ln2 would. The reduced argument
// is worked out for every k at once and chosen after, which gives the same
// bits as scaling ln2 by the chosen k, in fewer dependent steps.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes expm1Negative (Lanes a) noexcept
{
    using Mask = MaskOf<Lanes>;

    const auto hx = (Mask) a & 0x7fffffff;
    const auto reduced = hx > 0x3eb17218;
    const auto beyondOne = hx >= 0x3f851592;

    // invLn2 * a - 0.5f <= -3.0f, which over these arguments holds exactly
    // from this magnitude on.
    const auto beyondTwo = hx >= 0x3fddce9e;

    const auto reduce = [a](float kf, Lanes& c) __attribute__ ((always_inline))
    {
        const auto hi = a - kf * ln2Hi;
        const auto lo = kf * ln2Lo;
        const auto x = hi - lo;
        c = (hi - x) - lo;
        return x;
    };

    Lanes c0, c1, c2, c3;
    const auto x0 = reduce (0.0f, c0), x1 = reduce (-1.0f, c1), x2 = reduce (-2.0f, c2), x3 = reduce (-3.0f, c3);

    auto x = selectLanes (reduced, x1, x0);
    x = selectLanes (beyondOne, x2, x);
    x = selectLanes (beyondTwo, x3, x);
    auto c = selectLanes (reduced, c1, c0);
    c = selectLanes (beyondOne, c2, c);
    c = selectLanes (beyondTwo, c3, c);

    Lanes hxs;
    const auto e = expm1Rational (x, hxs);
    const auto ek = (x * (e - c) - c) - hxs;

    // k = -2 and -3 scale 1 - (ek - x) by 2^k through the exponent's bits.
    const auto exponentK = selectLanes (beyondTwo, Mask {} - (3 << 23), Mask {} - (2 << 23));
    const auto scaled = (Lanes) ((Mask) (1.0f - (ek - x)) + exponentK) - 1.0f;

    auto y = selectLanes (beyondOne, scaled, 0.5f * (x - ek) - 0.5f);
    y = selectLanes (reduced, y, x - (x * e - hxs));

    // Below 2^-25 the result is the argument itself.
    return y;
}

// expm1Rational for x = -2 h, as tanh's arguments below 1 arrive, in fewer
// dependent steps: each of the library's steps scaled by a power of two,
// which rounds alike at these magnitudes. hxs = 2 h^2 comes from one product
// instead of three, and the polynomial takes the coefficients times 2^n. The
// result is e itself; h^2 = hxs / 2 is given through the second argument.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes expm1RationalHalved (Lanes h, Lanes& halfHxs) noexcept
{
    constexpr auto q1 = -3.3333335072e-02f * 2.0f;
    constexpr auto q2 = 1.5873016091e-03f * 4.0f;
    constexpr auto q3 = -7.9365076090e-05f * 8.0f;
    constexpr auto q4 = 4.0082177293e-06f * 16.0f;
    constexpr auto q5 = -2.0109921195e-07f * 32.0f;

    const auto h2 = h * h;
    halfHxs = h2;
    const auto r1 = 1.0f + h2 * (q1 + h2 * (q2 + h2 * (q3 + h2 * (q4 + h2 * q5))));
    const auto t = 3.0f + r1 * h;
    return h2 * ((r1 - t) / (3.0f + h * t));
}

// expm1 (-2 m) for 0 <= m below 0x3f051592 (about 0.52), where the library
// reduces by k = 0 or -1: both results, from h = -x / 2 and c / 2 of the
// reduction, scaled as above; the k = -1 one, 0.5 (x - ek) - 0.5, from ek / 2.
template <typename Lanes>
struct Expm1Near
{
    Lanes kZero, kMinusOne;
};

template <typename Lanes>
__attribute__ ((always_inline)) inline Expm1Near<Lanes> expm1NearBoth (Lanes h, Lanes halfC) noexcept
{
    Lanes h2;
    const auto e = expm1RationalHalved (h, h2);
    const auto x = -2.0f * h, hxs = 2.0f * h2, c = -2.0f * halfC;

    // ek / 2, where ek = (x (e - c) - c) - hxs.
    const auto halfEk = (-h * (e - c) + halfC) - h2;
    return { x - (x * e - hxs), (-h - halfEk) - 0.5f };
}

// The reduction by k = -1 of a = -2 m, hi = a + ln2Hi and x = hi + ln2Lo,
// as -hi / 2 and -x / 2 (returned), with c / 2 through the second argument.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes reducedHalf (Lanes m, Lanes& halfC) noexcept
{
    const auto hi = m - 0.5f * ln2Hi;
    const auto h = hi - 0.5f * ln2Lo;
    halfC = (hi - h) - 0.5f * ln2Lo;
    return h;
}

// expm1Negative (-2 m) where every lane's m is below 0x3f051592.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes expm1NearLanes (Lanes m) noexcept
{
    using Mask = MaskOf<Lanes>;

    // a = -2 m is reduced from 0x3eb17218 on, which m is from half that.
    const auto reduced = (Mask) m > 0x3e317218;

    Lanes halfC1;
    const auto h1 = reducedHalf (m, halfC1);
    const auto results = expm1NearBoth (selectLanes (reduced, h1, m), selectLanes (reduced, halfC1, Lanes {}));

    // Below 2^-25 the k = 0 result is the argument itself, as the library's is.
    return selectLanes (reduced, results.kMinusOne, results.kZero);
}

// expm1 of the arguments tanh gives it (-2 < a < 0 or 2 <= a < 44): the
// library's argument reduction by k ln2 and its rational approximation, then
// its ways of putting the result together, chosen by k.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes expm1Lanes (Lanes a) noexcept
{
    using Mask = MaskOf<Lanes>;

    const auto bits = (Mask) a;
    const auto hx = bits & 0x7fffffff;
    const auto negative = bits < 0;

    // k: 0 up to 0.5 ln2, +-1 up to 1.5 ln2, else rounded a / ln2. With k = 0
    // the reduction below leaves the argument as it is, as the library does.
    const auto rounded = __builtin_convertvector(
        invLn2 * a + selectLanes (negative, broadcast<Lanes> (-0.5f), broadcast<Lanes> (0.5f)), Mask);
    const auto nearOne = selectLanes (negative, Mask {} - 1, Mask {} + 1);
    const auto k = (Mask) selectLanes (hx > 0x3eb17218, selectLanes (hx < 0x3f851592, nearOne, rounded), Mask {});

    const auto kf = __builtin_convertvector(k, Lanes);
    const auto hi = a - kf * ln2Hi;
    const auto lo = kf * ln2Lo;
    const auto x = hi - lo;
    const auto c = (hi - x) - lo;

    Lanes hxs;
    const auto e = expm1Rational (x, hxs);
    const auto kZero = x - (x * e - hxs);

    const auto ek = (x * (e - c) - c) - hxs;
    const auto kMinusOne = 0.5f * (x - ek) - 0.5f;

    // The other ways (tanh's arguments never give k = 1) scale by 2^k by adding
    // k to the exponent's bits: below 23 from (1 - 2^-k) - (ek - x), from 23 on
    // from (x - (ek + 2^-k)) + 1, and far out from 1 - (ek - x), less 1 after.
    const auto far = (k <= -2) | (k > 56);
    const auto twoToMinusK = (Lanes) ((0x7f - k) << 23);
    const auto low = selectLanes (far, broadcast<Lanes> (1.0f), 1.0f - twoToMinusK) - (ek - x);
    const auto high = (x - (ek + twoToMinusK)) + 1.0f;
    const auto scaled = (Lanes) ((Mask) selectLanes ((k < 23) | far, low, high) + (k << 23));

    auto y = selectLanes (far, scaled - 1.0f, scaled);
    y = selectLanes (k == -1, kMinusOne, y);
    y = selectLanes (k == 0, kZero, y);

    // Below 2^-25 the result is the argument itself.
    return selectLanes (hx < 0x33000000, a, y);
}
} // namespace tanhLanesDetail

// tanh of every lane, bit for bit the C library's tanhf of that lane. Always
// inlined, so that a caller built for wider vectors runs it in them and eight
// lanes never pass through memory between functions built for different ones.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes tanhLanes (Lanes x) noexcept
{
    using Mask = tanhLanesDetail::MaskOf<Lanes>;

    const auto bits = (Mask) x;
    const auto ix = bits & 0x7fffffff;
    const auto magnitude = (Lanes) ix;
    const auto fromOne = ix >= 0x3f800000;

    // Below 1 the library takes expm1 (-2|x|). The quick way, taken when every
    // lane is below 1 (mostly, for a voice's signals), is much shorter from
    // input to result than the way that covers every input.
    if (! anyLane (fromOne))
    {
        // The quotient is never negative, so the sign is x's own. The
        // library's own way for |x| below 2^-55, x (1 + x), and for zeros, x,
        // give these same bits. Below about 0.52, most often, every lane
        // reduces by k = 0 or -1, which has a shorter way.
        const auto t = anyLane (ix >= 0x3f051592) ? tanhLanesDetail::expm1Negative (-2.0f * magnitude)
                                                  : tanhLanesDetail::expm1NearLanes (magnitude);
        const auto z = -t / (t + 2.0f);
        return (Lanes) ((Mask) z | (bits & (Mask {} - 0x7fffffff - 1)));
    }

    // From 1 on the library takes expm1 (2|x|); lanes that saturate (or
    // are not finite) take a harmless argument instead, and when all of
    // them do, none is needed.
    const auto doubled = 2.0f * magnitude;
    const auto belowSaturation = ix < 0x41b00000;
    auto z = broadcast<Lanes> (1.0f - 1.0e-30f);

    if (anyLane (belowSaturation))
    {
        auto argument = selectLanes (fromOne, doubled, -2.0f * magnitude);
        argument = selectLanes (belowSaturation, argument, broadcast<Lanes> (1.0f));

        const auto t = tanhLanesDetail::expm1Lanes (argument);
        const auto quotient = selectLanes (fromOne, broadcast<Lanes> (2.0f), -t) / (t + 2.0f);
        z = selectLanes (belowSaturation, selectLanes (fromOne, 1.0f - quotient, quotient), z);
    }

    z = selectLanes (bits < 0, -z, z);

    auto result = selectLanes (ix < 0x24000000, x * (1.0f + x), z);
    result = selectLanes (ix == 0, x, result);

    const auto notFinite = ix >= 0x7f800000;

    if (anyLane (notFinite))
    {
        const auto reciprocal = 1.0f / x;
        result = selectLanes (notFinite, selectLanes (bits < 0, reciprocal - 1.0f, reciprocal + 1.0f), result);
    }

    return result;
}

namespace tanhLanesDetail
{
inline uint32_t bitsOf (float x) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

inline float floatOf (uint32_t bits) noexcept
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

// The library's expm1f for the arguments its tanhf gives it, branch for branch.
inline float expm1One (float x) noexcept
{
    const auto hx = bitsOf (x) & 0x7fffffffu;
    const auto negative = (bitsOf (x) & 0x80000000u) != 0;

    // Below 2^-25 the result is the argument itself.
    if (hx < 0x33000000u)
        return x;

    int k = 0;
    float c = 0.0f;

    if (hx > 0x3eb17218u)
    {
        float hi, lo;

        if (hx < 0x3f851592u)
        {
            hi = negative ? x + ln2Hi : x - ln2Hi;
            lo = negative ? -ln2Lo : ln2Lo;
            k = negative ? -1 : 1;
        }
        else
        {
            k = static_cast<int> (invLn2 * x + (negative ? -0.5f : 0.5f));
            const auto t = static_cast<float> (k);
            hi = x - t * ln2Hi;
            lo = t * ln2Lo;
        }

        x = hi - lo;
        c = (hi - x) - lo;
    }

    float hxs;
    auto e = expm1Rational (x, hxs);

    if (k == 0)
        return x - (x * e - hxs);

    e = x * (e - c) - c;
    e -= hxs;

    if (k == -1)
        return 0.5f * (x - e) - 0.5f;

    if (k == 1)
        return x < -0.25f ? -2.0f * (e - (x + 0.5f)) : 1.0f + 2.0f * (x - e);

    const auto exponentK = static_cast<uint32_t> (k) << 23;

    if (k <= -2 || k > 56)
        return floatOf (bitsOf (1.0f - (e - x)) + exponentK) - 1.0f;

    if (k < 23)
        return floatOf (bitsOf (floatOf (0x3f800000u - (0x1000000u >> k)) - (e - x)) + exponentK);

    return floatOf (bitsOf ((x - (e + floatOf (static_cast<uint32_t> (0x7f - k) << 23))) + 1.0f) + exponentK);
}
} // namespace tanhLanesDetail

// tanh of one float, branch for branch the C library's tanhf and so with its
// bits; inlined, for code that steps one voice, where a branch that goes the
// same way sample after sample costs less than working out every way.
inline float tanhOne (float x) noexcept
{
    using namespace tanhLanesDetail;

    const auto bits = bitsOf (x);
    const auto ix = bits & 0x7fffffffu;
    const auto negative = (bits & 0x80000000u) != 0;

    if (ix >= 0x7f800000u)
        return negative ? 1.0f / x - 1.0f : 1.0f / x + 1.0f;

    float z;

    if (ix < 0x41b00000u)
    {
        if (ix == 0)
            return x;

        if (ix < 0x24000000u)
            return x * (1.0f + x);

        // The sign cleared in the float registers rather than through the
        // integer bits, which would put two moves on the value's path.
        const auto magnitude = std::fabs (x);

        if (ix >= 0x3f800000u)
        {
            const auto t = expm1One (2.0f * magnitude);
            z = 1.0f - 2.0f / (t + 2.0f);
        }
        else
        {
            float t;

            if (ix <= 0x3e317218u)
            {
                t = expm1NearBoth (magnitude, 0.0f).kZero;
            }
            else if (ix < 0x3f051592u)
            {
                float halfC;
                const auto h = reducedHalf (magnitude, halfC);
                t = expm1NearBoth (h, halfC).kMinusOne;
            }
            else
            {
                t = expm1One (-2.0f * magnitude);
            }

            z = -t / (t + 2.0f);
        }
    }
    else
    {
        z = 1.0f - 1.0e-30f;
    }

    return negative ? -z : z;
}

// tanhLanes as a type, for runs of it (engine/LaneRuns.h).
struct TanhOfLanes
{
    template <typename Lanes>
    __attribute__ ((always_inline)) Lanes operator() (Lanes x) const noexcept
    {
        return tanhLanes (x);
    }
};
