#pragma once

#include "editor/FftTables.h"
#include "plugin/VelmorAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The live spectrum of the processor's output: a 2048-point Hann-windowed
// transform of the newest samples about thirty times a second, drawn on a
// logarithmic frequency axis as a smoothed gold area with a falling peak line.
class SpectrumView : public juce::Component, private juce::Timer
{
public:
    static constexpr int numBins = FftTables::size / 2;
    static constexpr float floorDb = -96.0f;

    explicit SpectrumView (VelmorAudioProcessor& processorToShow);
    ~SpectrumView() override;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    // The background, the grid and its labels: they change only with the
    // size and the sample rate. Then the two curves and the border over them.
    void paintFace (juce::Graphics& g, float sampleRate) const;
    void paintCurves (juce::Graphics& g, float sampleRate) const;

    float freqToX (float frequency, float maxFrequency) const;
    float levelToY (float levelDb) const;

    // The level of one pixel column spanning fLow..fHigh: interpolated between
    // neighbouring bins when the column is narrower than a bin, else the
    // loudest bin inside it.
    static float bandLevel (const float* values, float fLow, float fHigh, float binHz);

    VelmorAudioProcessor* processor;
    FftTables fft;
    juce::Array<float> smoothed;
    juce::Array<float> peak;

    friend class SpectrumImageCache;
    friend struct SpectrumViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumView)
};
