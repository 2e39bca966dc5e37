/*
 * Reads the number at the start of a text: it skips leading blanks and one sign, accepts nan and
 * inf in any case, then scans a decimal mantissa and an optional exponent and hands just that span
 * to std::from_chars. Text without a digit reads as zero, and an out-of-range value becomes
 * infinity or zero according to its decimal magnitude. readLeadingNumberAsFloat narrows the result
 * to float.
 */
#include "engine/TextNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
bool isBlank (char c) noexcept
{
    // Space, or tab through carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool startsWithWord (std::string_view text, std::string_view word) noexcept
{
    if (text.size() < word.size())
        return false;

    // Setting bit 0x20 lowers an ASCII capital, so word must be lower case; "INF" and "Inf" both
    // match "inf".
    for (size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != word[i])
            return false;

    return true;
}
} // namespace

double readLeadingNumber (std::string_view text) noexcept
{
    size_t i = 0;

    while (i < text.size() && isBlank (text[i]))
        ++i;

    bool negative = false;

    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';

    const auto rest = text.substr (i);

    if (startsWithWord (rest, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    if (startsWithWord (rest, "inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // The mantissa: digits with at most one point; its decimal magnitude (the
    // power of ten of its first significant digit) tells an overflow from an
    // underflow when the whole is out of range.
    size_t end = 0;
    long magnitude = 0;
    bool anyDigit = false, seenPoint = false, seenSignificant = false;

    for (; end < rest.size(); ++end)
    {
        const auto c = rest[end];

        if (isDigit (c))
        {
            anyDigit = true;

            if (c != '0')
                seenSignificant = true;

            // Example: "0.003" leaves magnitude at -2, for the two zeros after the point, and
            // "12.5" gives 2.
            if (! seenPoint && seenSignificant)
                ++magnitude;
            else if (seenPoint && ! seenSignificant)
                --magnitude;
        }
        else if (c == '.' && ! seenPoint)
        {
            seenPoint = true;
        }
        else
        {
            break;
        }
    }

    if (! anyDigit)
        return 0.0;

    // An exponent counts only with at least one digit.
    long exponent = 0;

    if (end < rest.size() && (rest[end] == 'e' || rest[end] == 'E'))
    {
        auto e = end + 1;
        bool negativeExponent = false;

        if (e < rest.size() && (rest[e] == '-' || rest[e] == '+'))
            negativeExponent = rest[e++] == '-';

        // Without a digit, "e" or "e-" stays outside the parsed span, so "2e" reads as 2.
        if (e < rest.size() && isDigit (rest[e]))
        {
            for (; e < rest.size() && isDigit (rest[e]); ++e)
                exponent = std::min (exponent * 10 + (rest[e] - '0'), 1000000L);

            exponent = negativeExponent ? -exponent : exponent;
            end = e;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars (rest.data(), rest.data() + end, value, std::chars_format::general);

    if (result.ec == std::errc::result_out_of_range)
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;

    return negative ? -value : value;
}

float readLeadingNumberAsFloat (std::string_view text) noexcept
{
    const auto value = readLeadingNumber (text);

    if (std::isnan (value))
        return std::numeric_limits<float>::quiet_NaN();

    // Clamping turns an infinity into the largest finite float of the same sign.
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) std::clamp (value, -largest, largest);
}
