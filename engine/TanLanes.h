#pragma once

// Single-precision tangent on four or eight lanes at once, for arguments of at
// most pi/4 in magnitude (as the filter's prewarp gives), each bit for bit what
// the C library's tanf gives on Debian 12 (glibc 2.36). It is the library's
// kernel (sysdeps/ieee754/flt-32/k_tanf.c, reached from s_tanf.c without a
// reduction), the same float operations in the same order, with its branches
// worked out in every lane and chosen per lane by masks; larger arguments go
// to the library. The library's files carry this notice, which is kept with
// this derived work:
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

// A fused multiply-add rounds once where the library rounds twice: code that
// may fuse must not compile this.
#if defined(__FMA__) || defined(__FP_FAST_FMAF)
#error "tanLanes must be compiled without fused multiply-add (no -mfma, no -march=native)"
#endif

// tan x of every lane, bit for bit the C library's tanf of that lane. Always
// inlined, so that a caller built for wider vectors runs it in them.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes tanLanes (Lanes x) noexcept
{
    using Mask = decltype (Lanes {} < Lanes {});
    constexpr int numLanes = (int) (sizeof (Lanes) / sizeof (float));

    const auto bits = (Mask) x;
    const auto ix = bits & 0x7fffffff;

    // Beyond pi/4 (and for infinities and NaNs) the library reduces the
    // argument first; the voices never ask for that.
    const auto reduced = ix > 0x3f490fda;

    if (anyLane (reduced))
    {
        Lanes result {};

        for (int i = 0; i < numLanes; ++i)
            result[i] = std::tan (x[i]);

        return result;
    }

    constexpr float t0 = 3.3333334327e-01f, t1 = 1.3333334029e-01f, t2 = 5.3968254477e-02f;
    constexpr float t3 = 2.1869488060e-02f, t4 = 8.8632395491e-03f, t5 = 3.5920790397e-03f;
    constexpr float t6 = 1.4562094584e-03f, t7 = 5.8804126456e-04f, t8 = 2.4646313977e-04f;
    constexpr float t9 = 7.8179444245e-05f, t10 = 7.1407252108e-05f, t11 = -1.8558637748e-05f;
    constexpr float t12 = 2.5907305826e-05f;
    constexpr float pio4 = 7.8539812565e-01f, pio4lo = 3.7748947079e-08f;

    // From 0.6744 on, the library works with pi/4 - |x| instead; near pi/4
    // that is so small that a line gives the result.
    const auto negative = bits < 0;
    const auto far = ix >= 0x3f2ca140;
    const auto folded = (pio4 - selectLanes (negative, -x, x)) + pio4lo;
    const auto nearQuarter = (Mask) folded & 0x7fffffff;
    const auto a = selectLanes (far, folded, x);

    // The library adds its second argument, 0 here, where written below.
    const auto y = Lanes {};
    const auto z = a * a;
    const auto w = z * z;
    const auto r = t1 + w * (t3 + w * (t5 + w * (t7 + w * (t9 + w * t11))));
    const auto v = z * (t2 + w * (t4 + w * (t6 + w * (t8 + w * (t10 + w * t12)))));
    const auto s = z * a;
    auto q = y + z * (s * (r + v) + y);
    q += t0 * s;
    const auto sum = a + q;

    auto farResult = 1.0f - 2.0f * (a - (sum * sum / (sum + 1.0f) - q));
    farResult = selectLanes (nearQuarter < 0x39000000, 1.0f - 2.0f * folded, farResult);
    farResult = selectLanes (negative, -farResult, farResult);

    // Below 2^-13 the result is the argument itself.
    auto result = selectLanes (far, farResult, sum);
    return selectLanes (ix < 0x39000000, x, result);
}

// tan x for runs of floats, through the lanes where they give the C library's
// bits, else through the library itself.
class TanLanes
{
public:
    // out[i] = std::tan (in[i]) for n floats, bit for bit; in and out may be
    // the same. Real-time safe. (In the Windows module, the lanes' bits: see inUse.)
    static void run (const float* in, float* out, int n) noexcept;

    // Whether run takes the lanes: where they give the C library's bits, as
    // checked on a few telling inputs when the module loads (not with another
    // C library), and always in the Windows module, whose C runtime works the
    // tangent out its own way: there the lanes give the Linux bundle's bits.
    static bool inUse() noexcept;
};

// tanLanes as a type, for runs of it (engine/LaneRuns.h).
struct TanOfLanes
{
    template <typename Lanes>
    __attribute__ ((always_inline)) Lanes operator() (Lanes x) const noexcept
    {
        return tanLanes (x);
    }
};
