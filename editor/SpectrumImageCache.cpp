/*
 * Splits the spectrum's painting for the base image cache: paintKept draws the face and paintLive
 * the curves and border, both from one sample rate read per paint, and a change of rate discards
 * what was kept.
 */
#include "editor/SpectrumImageCache.h"

#include "editor/SpectrumView.h"

SpectrumImageCache::SpectrumImageCache (SpectrumView& view, juce::Component& owner,
                                        const juce::Image& ownerBackground) :
    ChildImageCache (view, owner, ownerBackground), spectrum (view)
{
}

void SpectrumImageCache::paint (juce::Graphics& g)
{
    // Read once per paint, as the view's own paint does; the face follows it.
    sampleRate = (float) spectrum.processor->sampleRate.load();

    // The face's grid and labels depend on the sample rate, so a new rate must drop the kept copy
    // before the base class paints with it.
    if (sampleRate != keptSampleRate)
    {
        discardKept();
        keptSampleRate = sampleRate;
    }

    ChildImageCache::paint (g);
}

bool SpectrumImageCache::invalidateAll()
{
    return true;
}

bool SpectrumImageCache::invalidate (const juce::Rectangle<int>&)
{
    return true;
}

void SpectrumImageCache::paintKept (juce::Graphics& g)
{
    spectrum.paintFace (g, sampleRate);
}

void SpectrumImageCache::paintLive (juce::Graphics& g)
{
    spectrum.paintCurves (g, sampleRate);
}
