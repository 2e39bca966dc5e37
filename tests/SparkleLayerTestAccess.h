/*
 * Static pass-throughs that let tests read a sparkle overlay's sparks and title area, and call its
 * timer step, respawn, bounds and title-shine painting directly.
 */
#pragma once

#include "editor/SparkleLayer.h"

// The tests' door into the overlay's sparkles and private steps.
struct SparkleLayerTestAccess
{
    static juce::Array<Sparkle>& sparks (SparkleLayer& layer) { return layer.sparks; }
    static juce::Rectangle<int> titleArea (const SparkleLayer& layer) { return layer.titleArea; }
    // One call runs one timer tick, so tests can step the animation without a running timer.
    static void step (SparkleLayer& layer) { layer.timerCallback(); }
    static void respawn (SparkleLayer& layer, Sparkle& s) { layer.respawn (s); }
    static juce::Rectangle<int> sparkleBounds (const SparkleLayer& layer, const Sparkle& s)
    {
        return layer.sparkleBounds (s);
    }
    static void paintTitleShine (const SparkleLayer& layer, juce::Graphics& g, double p)
    {
        layer.paintTitleShine (g, p);
    }
};
