#pragma once

// x to the power y for floats, bit for bit what the C library's powf gives on
// Debian 12 (glibc 2.36) for every pair of arguments: the library's algorithm
// (sysdeps/ieee754/flt-32/e_powf.c with the tables of e_powf_log2_data.c and
// e_exp2f_data.c), in double as the library works it. The library's files
// carry this notice, which is kept with this derived work:
//
// Single-precision pow function.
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

class PowFloat
{
public:
    // std::pow (x, y) of two floats, bit for bit, zeros, negative x,
    // subnormals, infinities, NaNs, overflow and underflow included (errno is
    // left alone); real-time safe. (In the Windows module, the bits the Linux
    // library gives: see inUse.)
    static float of (float x, float y) noexcept;

    // Whether of takes this code rather than the library: where it gives the
    // library's bits, as checked on telling arguments when the module loads
    // (not with another C library), and always in the Windows module. The
    // library has a build with fused multiply-adds, chosen where the CPU has
    // FMA and AVX2, which rounds some arguments the other way; both builds
    // are here, and the one the library takes is the one used.
    static bool inUse() noexcept;
};
