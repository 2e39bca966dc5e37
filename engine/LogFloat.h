#pragma once

// The natural logarithm of one float, bit for bit what the C library's logf
// gives on Debian 12 (glibc 2.36) for every input: the library's algorithm
// (sysdeps/ieee754/flt-32/e_logf.c with the table of e_logf_data.c), in
// double as the library works it. The library's files carry this notice,
// which is kept with this derived work:
//
// Single-precision log function.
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

class LogFloat
{
public:
    // std::log (x), bit for bit, zeros, negatives, infinities and NaNs
    // included (errno is left alone); real-time safe. (In the Windows module,
    // the bits the Linux library gives: see inUse.)
    static float of (float x) noexcept;

    // Whether of takes this code rather than the library: where it gives the
    // library's bits, as checked on telling inputs when the module loads (not
    // with another C library), and always in the Windows module. The library
    // has a build with fused multiply-adds, chosen where the CPU has FMA and
    // AVX2, which rounds some arguments the other way; both builds are here,
    // and the one the library takes is the one used.
    static bool inUse() noexcept;
};
