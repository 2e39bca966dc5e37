#pragma once

#include "editor/ChildImageCache.h"

class SpectrumView;

// The spectrum repaints itself whole every frame, but only its curves and
// border move: its background, grid and labels are kept composed over the
// editor's background and the curves are drawn over that copy.
class SpectrumImageCache : public ChildImageCache
{
public:
    SpectrumImageCache (SpectrumView& view, juce::Component& backgroundOwner, const juce::Image& background);

    void paint (juce::Graphics& g) override;

    // The view's repaints move only the curves, which are drawn afresh anyway.
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;

private:
    void paintKept (juce::Graphics& g) override;
    void paintLive (juce::Graphics& g) override;

    SpectrumView& spectrum;
    float sampleRate = 0.0f;
    float keptSampleRate = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumImageCache)
};
