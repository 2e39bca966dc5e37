/*
 * Static pass-throughs that let tests run one spectrum step through the timer callback, reach the
 * smoothed and peak arrays, and call the axis mappings and band-level helper.
 */
#pragma once

#include "editor/SpectrumView.h"

// The tests' door into the spectrum's levels, steps and axis helpers.
struct SpectrumViewTestAccess
{
    static void step (SpectrumView& view) { view.timerCallback(); }
    // Returned by reference, so a test can preset levels before a step.
    static juce::Array<float>& smoothed (SpectrumView& view) { return view.smoothed; }
    static juce::Array<float>& peak (SpectrumView& view) { return view.peak; }
    static float freqToX (const SpectrumView& view, float f, float fmax) { return view.freqToX (f, fmax); }
    static float levelToY (const SpectrumView& view, float v) { return view.levelToY (v); }
    static float bandLevel (const float* values, float fLow, float fHigh, float binHz)
    {
        return SpectrumView::bandLevel (values, fLow, fHigh, binHz);
    }
};
