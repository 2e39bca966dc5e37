#pragma once

#include <string_view>

// Reads numbers from outside text (host states, preset files, typed values)
// without the framework's conversion, which overflows on long exponents. Reads
// like it otherwise: leading white space, a sign, then the longest decimal
// number ("12", "-0.5", ".5", "5.", "1e-3") and nothing after it; "nan" and
// "inf" (any case) as such; no number at all as 0. Values beyond a double's
// range read as infinity or zero.
double readLeadingNumber (std::string_view text) noexcept;

// The same for a value headed for a float: infinities and values beyond a
// float's range land on the largest float of their sign; NaN stays NaN.
float readLeadingNumberAsFloat (std::string_view text) noexcept;
