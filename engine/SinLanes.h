#pragma once

// Single-precision sine on four or eight lanes at once, each bit for bit what
// the C library's sinf gives on Debian 12 (glibc 2.36) for every input. It is
// the library's algorithm (sysdeps/ieee754/flt-32/s_sinf.c, s_sincosf.h,
// sincosf_poly.h and s_sincosf_data.c), worked in double as the library works
// it, the same operations in the same order, for every lane side by side, with
// both of its branches taken and the right one kept. The library's files carry
// this notice, which is kept with this derived work:
//
// Compute sine of argument.
// Copyright (C) 2018-2022 Free Software Foundation, Inc.
// This file is part of the GNU C Library.
//
// The GNU C Library is free software; you can redistribute it and/or
// modify it under the terms of the GNU Lesser General Public
// License as published by the Free Software Foundation; either
// version 2.1 of the License, or (at your option) any later version.
//
// The GNU C Library is distributed in the hope that it will be useful,
// but WITHOUT ANY WARRANTY; without even the implied warranty of
// MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the GNU
// Lesser General Public License for more details.
//
// You should have received a copy of the GNU Lesser General Public
// License along with the GNU C Library; if not, see
// <https://www.gnu.org/licenses/>.

#include "engine/FloatLanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__clang__)
#include <immintrin.h> // declares the fused multiply-add built-in used below
#endif

// The library has two builds of this code: a plain one and one with fused
// multiply-adds, chosen where the CPU has FMA and AVX2. They round a few
// arguments the other way, so both are here: the plain one in plain
// arithmetic, the fused one with each multiply-add the library's compiler
// fused spelled out. Code that may fuse on its own must not compile this.
#if defined(__FMA__) || defined(__FP_FAST_FMA)
#error "sinLanes must be compiled without fused multiply-add (no -mfma, no -march=native)"
#endif

namespace sinLanesDetail
{
// Doubles, as many as the float lanes.
template <typename Lanes>
struct DoubleLanesFor;

template <>
struct DoubleLanesFor<Float4>
{
    using Doubles = double __attribute__ ((vector_size (32)));
};

template <>
struct DoubleLanesFor<Float8>
{
    using Doubles = double __attribute__ ((vector_size (64)));
};

// 2/pi scaled by 2^24, so that the quadrant lands in bits 24 and up, and pi/2.
constexpr double halfPiInverse = 0x1.45F306DC9C883p+23;
constexpr double halfPi = 0x1.921FB54442D18p0;

// Cosine polynomial (negated with the sign in quadrants 2 and 3) and sine polynomial.
constexpr double c0 = 0x1p0;
constexpr double c1 = -0x1.ffffffd0c621cp-2;
constexpr double c2 = 0x1.55553e1068f19p-5;
constexpr double c3 = -0x1.6c087e89a359dp-10;
constexpr double c4 = 0x1.99343027bf8c3p-16;
constexpr double s1 = -0x1.555545995a603p-3;
constexpr double s2 = 0x1.1107605230bc4p-7;
constexpr double s3 = -0x1.994eb3774cf24p-13;

// The top 12 bits (sign cleared) of 2^-12, pi/4 and 120: below the first the
// sine is the argument, below the second no reduction is needed, and from the
// third on the library reduces with its long table of 2/pi.
constexpr int32_t tinyTop = 0x398;
constexpr int32_t quarterPiTop = 0x3f4;
constexpr int32_t largeTop = 0x42f;

// a b + c, rounded once in the fused build and twice in the plain one.
template <bool fused, typename Doubles>
__attribute__ ((always_inline)) inline Doubles mulAdd (Doubles a, Doubles b, Doubles c) noexcept
{
    if constexpr (fused)
    {
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__clang__)
        // In four-double pieces, as the instruction takes them; expanded only
        // in code built for FMA, where this is inlined.
        using Four = double __attribute__ ((vector_size (32)));

        if constexpr (sizeof (Doubles) == sizeof (Four))
        {
            return (Doubles) __builtin_ia32_vfmaddpd256 ((Four) a, (Four) b, (Four) c);
        }
        else
        {
            const auto low = __builtin_ia32_vfmaddpd256 (__builtin_shufflevector (a, a, 0, 1, 2, 3),
                                                         __builtin_shufflevector (b, b, 0, 1, 2, 3),
                                                         __builtin_shufflevector (c, c, 0, 1, 2, 3));
            const auto high = __builtin_ia32_vfmaddpd256 (__builtin_shufflevector (a, a, 4, 5, 6, 7),
                                                          __builtin_shufflevector (b, b, 4, 5, 6, 7),
                                                          __builtin_shufflevector (c, c, 4, 5, 6, 7));
            return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7);
        }
#else
        Doubles result;

        for (int i = 0; i < (int) (sizeof (Doubles) / sizeof (double)); ++i)
            result[i] = __builtin_fma (a[i], b[i], c[i]);

        return result;
#endif
    }
    else
    {
        return a * b + c;
    }
}

} // namespace sinLanesDetail

// sin x of every lane, bit for bit the C library's sinf of that lane in its
// plain build (fused = false) or its build with fused multiply-adds (fused =
// true, to be inlined only into code built for FMA). Always inlined, so that a
// caller built for wider vectors runs it in them.
template <bool fused, typename Lanes>
__attribute__ ((always_inline)) inline Lanes sinLanes (Lanes y) noexcept
{
    using namespace sinLanesDetail;
    using Doubles = typename DoubleLanesFor<Lanes>::Doubles;
    using Mask = decltype (Lanes {} < Lanes {});
    constexpr int numLanes = (int) (sizeof (Lanes) / sizeof (float));

    const auto top = ((Mask) y >> 20) & 0x7ff;
    const auto large = top >= largeTop;

    // |y| < pi/4 needs no reduction; the one below gives quadrant 0 and leaves
    // such arguments as they are, so every lane takes it. Large ones and
    // infinities and NaNs are kept out of the conversions to integers.
    auto x = __builtin_convertvector(selectLanes (large, Lanes {}, y), Doubles);
    const auto r = x * halfPiInverse;
    const auto n = (__builtin_convertvector(r, Mask) + 0x800000) >> 24;
    const auto nd = __builtin_convertvector(n, Doubles);

    if constexpr (fused)
        x = mulAdd<true> (-nd, halfPi - Doubles {}, x);
    else
        x = x - nd * halfPi;

    // Quadrants 2 and 3 negate the argument of the sine and the cosine
    // polynomial (multiplying by -1 is exact); odd ones take the cosine.
    const auto sign = __builtin_convertvector(1 - (n & 2), Doubles);
    x = x * sign;
    const auto x2 = x * x;

    const auto sine = [&]() __attribute__ ((always_inline))
    {
        const auto x3 = x * x2;
        const auto high = mulAdd<fused> (x2, s3 - Doubles {}, s2 - Doubles {});
        const auto x7 = x3 * x2;
        const auto low = mulAdd<fused> (x3, s1 - Doubles {}, x);
        return __builtin_convertvector(mulAdd<fused> (x7, high, low), Lanes);
    };

    const auto cosine = [&]() __attribute__ ((always_inline))
    {
        const auto x4 = x2 * x2;
        const auto high = mulAdd<fused> (x2, c4 * sign, c3 * sign);
        const auto low = mulAdd<fused> (x2, c1 * sign, c0 * sign);
        const auto x6 = x4 * x2;
        const auto mid = mulAdd<fused> (x4, c2 * sign, low);
        return __builtin_convertvector(mulAdd<fused> (x6, high, mid), Lanes);
    };

    // Neighbouring phases mostly share a quadrant, so one of the two is often
    // all that is needed. Rounding to float before choosing gives the same as
    // choosing first.
    const auto odd = (n & 1) != 0;
    Lanes result;

    if (! anyLane (odd))
        result = sine();
    else if (! anyLane (~odd))
        result = cosine();
    else
        result = selectLanes (odd, cosine(), sine());

    result = selectLanes (top < tinyTop, y, result);

    // |y| >= 120, infinities and NaNs take the library's own branches (and set
    // errno as it does); the voices never give it such values.
    if (anyLane (large))
        for (int i = 0; i < numLanes; ++i)
            if (large[i] != 0)
                result[i] = std::sin (y[i]);

    return result;
}

// sin x for runs of floats, through the lanes where they give the C library's
// bits, else through the library itself.
class SinLanes
{
public:
    // out[i] = std::sin (in[i]) for n floats, bit for bit; in and out may be
    // the same. Real-time safe. (In the Windows module, the lanes' bits: see inUse.)
    static void run (const float* in, float* out, int n) noexcept;

    // Whether run takes the lanes: where they give the C library's bits, as
    // checked on a few telling inputs when the module loads (not with another
    // C library), and always in the Windows module, whose C runtime works
    // sin out its own way: there the lanes give the bits the Linux bundle
    // gives on the same CPU.
    static bool inUse() noexcept;

    // Whether they are the library's build with fused multiply-adds.
    static bool fused() noexcept;
};

// sinLanes as a type, for runs of it (engine/LaneRuns.h).
template <bool fused>
struct SinOfLanes
{
    template <typename Lanes>
    __attribute__ ((always_inline)) Lanes operator() (Lanes x) const noexcept
    {
        return sinLanes<fused> (x);
    }
};
