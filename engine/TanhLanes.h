#pragma once

// Single-precision tanh on four or eight lanes at once, each lane bit for bit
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

// expm1 of arguments -1.5 ln2 < a <= 0, where the library reduces by k ln2
// with k = 0 or -1 only.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes expm1NearZero (Lanes a) noexcept
{
    using Mask = MaskOf<Lanes>;

    const auto hx = (Mask) a & 0x7fffffff;
    const auto reduced = hx > 0x3eb17218;
    const auto hi = selectLanes (reduced, a + ln2Hi, a);
    const auto lo = selectLanes (reduced, broadcast<Lanes> (-ln2Lo), Lanes {});
    const auto x = hi - lo;
    const auto c = (hi - x) - lo;

    Lanes hxs;
    const auto e = expm1Rational (x, hxs);
    const auto ek = (x * (e - c) - c) - hxs;
    const auto y = selectLanes (reduced, 0.5f * (x - ek) - 0.5f, x - (x * e - hxs));

    // Below 2^-25 the result is the argument itself.
    return selectLanes (hx < 0x33000000, a, y);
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

    // Below 1 the library takes expm1 (-2|x|). Up to |x| = 1.5 ln2 / 2 that
    // reduces by at most one ln2: the quick way, taken when every lane allows
    // it (mostly, for a voice's signals), is much shorter from input to result.
    const auto doubled = 2.0f * magnitude;
    Lanes z;

    if (! anyLane ((Mask) doubled >= 0x3f851592))
    {
        const auto t = tanhLanesDetail::expm1NearZero (-2.0f * magnitude);
        z = -t / (t + 2.0f);
    }
    else
    {
        // From 1 on the library takes expm1 (2|x|); lanes that saturate (or
        // are not finite) take a harmless argument instead.
        const auto belowSaturation = ix < 0x41b00000;
        auto argument = selectLanes (fromOne, doubled, -2.0f * magnitude);
        argument = selectLanes (belowSaturation, argument, broadcast<Lanes> (1.0f));

        const auto t = tanhLanesDetail::expm1Lanes (argument);
        const auto quotient = selectLanes (fromOne, broadcast<Lanes> (2.0f), -t) / (t + 2.0f);
        z = selectLanes (fromOne, 1.0f - quotient, quotient);
        z = selectLanes (belowSaturation, z, broadcast<Lanes> (1.0f - 1.0e-30f));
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
