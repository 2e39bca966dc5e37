#pragma once

// Single-precision 2^x on four or eight lanes at once, each bit for bit what
// the C library's exp2f gives on Debian 12 (glibc 2.36) for every input. It is
// the library's algorithm (sysdeps/ieee754/flt-32/e_exp2f.c and
// e_exp2f_data.c), worked in double as the library works it, the same
// operations in the same order, for every lane side by side. The library's
// files carry this notice, which is kept with this derived work:
//
// Single-precision 2^x function.
// Copyright (C) 2017-2022 Free Software Foundation, Inc.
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

// The library also has a build of this code with fused multiply-adds, chosen
// where the CPU has them; it gives the same bits for every float, so the one
// without them serves for both. Code that may fuse must not compile this.
#if defined(__FMA__) || defined(__FP_FAST_FMA)
#error "exp2Lanes must be compiled without fused multiply-add (no -mfma, no -march=native)"
#endif

namespace exp2LanesDetail
{
// Doubles and their bits, as many as the float lanes.
template <typename Lanes>
struct DoubleLanesFor;

template <>
struct DoubleLanesFor<Float4>
{
    using Doubles = double __attribute__ ((vector_size (32)));
    using Bits = uint64_t __attribute__ ((vector_size (32)));
};

template <>
struct DoubleLanesFor<Float8>
{
    using Doubles = double __attribute__ ((vector_size (64)));
    using Bits = uint64_t __attribute__ ((vector_size (64)));
};

// 2^(i/32) as bits, less i << 47, so that adding k << 47 for k = 32 m + i
// gives 2^(k/32).
alignas (64) inline constexpr uint64_t table[32] = {
    0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51, 0x3fef72b83c7d517b,
    0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1, 0x3fef06fe0a31b715, 0x3feef1a7373aa9cb,
    0x3feedea64c123422, 0x3feece086061892d, 0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429,
    0x3feea47eb03a5585, 0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
    0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d, 0x3feee89f995ad3ad,
    0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069, 0x3fef5818dcfba487, 0x3fef7c97337b9b5f,
    0x3fefa4afa2a490da, 0x3fefd0765b6e4540
};

// Adding this rounds x to a multiple of 1/32 and leaves 32 x in the low bits.
constexpr double shift = 0x1.8p+52 / 32;
constexpr double c0 = 0x1.c6af84b912394p-5;
constexpr double c1 = 0x1.ebfce50fac4f3p-3;
constexpr double c2 = 0x1.62e42ff0c52d6p-1;
} // namespace exp2LanesDetail

// 2^x of every lane, bit for bit the C library's exp2f of that lane. Always
// inlined, so that a caller built for wider vectors runs it in them.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes exp2Lanes (Lanes x) noexcept
{
    using namespace exp2LanesDetail;
    using Doubles = typename DoubleLanesFor<Lanes>::Doubles;
    using Bits = typename DoubleLanesFor<Lanes>::Bits;
    using Mask = decltype (Lanes {} < Lanes {});
    constexpr int numLanes = (int) (sizeof (Lanes) / sizeof (float));

    // x = k/32 + r with r in [-1/64, 1/64].
    const auto xd = __builtin_convertvector(x, Doubles);
    auto kd = xd + shift;
    const auto ki = (Bits) kd;
    kd -= shift;
    const auto r = xd - kd;

    // 2^x = 2^(k/32) 2^r, the second from a cubic.
    Bits t {};

    for (int i = 0; i < numLanes; ++i)
        t[i] = table[ki[i] % 32];

    t += ki << 47;
    const auto s = (Doubles) t;
    const auto z = c0 * r + c1;
    const auto r2 = r * r;
    auto y = c2 * r + 1.0;
    y = z * r2 + y;
    y = y * s;
    auto result = __builtin_convertvector(y, Lanes);

    // |x| >= 128, infinities and NaNs take the library's own branches (and set
    // errno as it does); the voices never give it such values.
    const auto special = (((Mask) x >> 20) & 0x7ff) >= 0x430;

    if (anyLane (special))
        for (int i = 0; i < numLanes; ++i)
            if (special[i] != 0)
                result[i] = std::exp2 (x[i]);

    return result;
}

// 2^x for runs of floats, through the lanes where they give the C library's
// bits, else through the library itself.
class Exp2Lanes
{
public:
    // out[i] = std::exp2 (in[i]) for n floats, bit for bit; in and out may be
    // the same. Real-time safe. (In the Windows module, the lanes' bits: see inUse.)
    static void run (const float* in, float* out, int n) noexcept;

    // Whether run takes the lanes: where they give the C library's bits, as
    // checked on a few telling inputs when the module loads (not with another
    // C library), and always in the Windows module, whose C runtime works
    // 2^x out its own way: there the lanes give the Linux bundle's bits.
    static bool inUse() noexcept;
};

// exp2Lanes as a type, for runs of it (engine/LaneRuns.h).
struct Exp2OfLanes
{
    template <typename Lanes>
    __attribute__ ((always_inline)) Lanes operator() (Lanes x) const noexcept
    {
        return exp2Lanes (x);
    }
};
