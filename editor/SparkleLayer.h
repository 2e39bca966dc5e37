#pragma once

#include "editor/Sparkle.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A transparent layer over the whole editor: thirty sparkles that fade in and
// out and reappear elsewhere, and a shine that sweeps across the title every
// few seconds. It never takes a click, so the controls beneath stay usable.
class SparkleLayer : public juce::Component, private juce::Timer
{
public:
    static constexpr int numSparkles = 30;

    SparkleLayer();
    ~SparkleLayer() override;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    void respawn (Sparkle& sparkle);
    juce::Rectangle<int> sparkleBounds (const Sparkle& sparkle) const;

    // The bright band across the title at sweepPosition 0..1 of its pass.
    void paintTitleShine (juce::Graphics& g, double sweepPosition) const;

    juce::Array<Sparkle> sparks;
    juce::Random rng;
    juce::Path titlePath;
    juce::Rectangle<int> titleArea;

    friend struct SparkleLayerTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SparkleLayer)
};
