#pragma once

// sin x and cos x of one float, bit for bit what the C library's sinf and cosf
// give on Debian 12 (glibc 2.36) for every input: the library's algorithm
// (sysdeps/ieee754/flt-32/s_sinf.c, s_cosf.c, s_sincosf.h, sincosf_poly.h and
// s_sincosf_data.c, the constants shared with engine/SinLanes.h), worked in
// double as the library works it, one value at a time with its branches. The
// library's files carry this notice, which is kept with this derived work:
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

class SineFloat
{
public:
    // std::sin (x) and std::cos (x), bit for bit; real-time safe. (In the
    // Windows module, the bits the Linux library gives: see inUse.)
    static float sin (float x) noexcept;
    static float cos (float x) noexcept;

    // Whether sin and cos take this code rather than the library: where it
    // gives the library's bits, as checked on telling inputs when the module
    // loads (not with another C library), and always in the Windows module.
    static bool inUse() noexcept;

    // Whether they are the library's build with fused multiply-adds, which it
    // takes where the CPU has FMA and AVX2 and which rounds a few arguments
    // the other way.
    static bool fused() noexcept;
};
