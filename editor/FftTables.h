#pragma once

#include <juce_core/juce_core.h>

// Everything the spectrum's 2048-point transform needs, computed once so that
// an analysis step only reads tables and works in place.
struct FftTables
{
    static constexpr int size = 2048;
    static constexpr int order = 11;

    FftTables();

    juce::Array<float> window;
    juce::Array<float> re;
    juce::Array<float> im;
    juce::Array<float> cosTable;
    juce::Array<float> negSinTable;
    juce::Array<int> bitReverse;

    // Scales a windowed full-scale sine on a bin centre to a magnitude of 1.
    float norm = 1.0f;
};
