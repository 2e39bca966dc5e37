/*
 * Precomputes the fixed tables for a radix-2 FFT of size points: a periodic Hann window, the
 * bit-reversal permutation, cosine and negated-sine twiddle factors for half the size, and an
 * amplitude scale.
 */
#include "editor/FftTables.h"

FftTables::FftTables()
{
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;
    constexpr auto step = twoPi * (1.0f / (float) size);

    window.resize (size);
    re.resize (size);
    im.resize (size);
    cosTable.resize (size / 2);
    negSinTable.resize (size / 2);
    bitReverse.resize (size);

    double windowSum = 0.0;

    for (int i = 0; i < size; ++i)
    {
        // Periodic Hann: the window repeats seamlessly every 2048 samples.
        const auto w = 0.5f - 0.5f * std::cos ((float) i * step);
        window.set (i, w);
        windowSum += (double) w;

        int reversed = 0;

        // Reverses the low order bits of i. With order 3, index 1 (001) maps to 4 (100).
        for (int bit = 0; bit < order; ++bit)
            if ((i >> bit) & 1)
                reversed |= 1 << (order - 1 - bit);

        bitReverse.set (i, reversed);
    }

    for (int j = 0; j < size / 2; ++j)
    {
        // The angles are computed in double and stored as float; only j below size/2 is needed for
        // the butterflies.
        const auto angle = twoPi * (double) j / (double) size;
        cosTable.set (j, (float) std::cos (angle));
        negSinTable.set (j, (float) -std::sin (angle));
    }

    // A periodic Hann window sums to size/2, so norm equals 4/size. A sine of amplitude A then
    // gives a bin magnitude times norm of about A.
    norm = (float) (2.0 / windowSum);
}
