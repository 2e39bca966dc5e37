#include "editor/SparkleLayer.h"

#include "editor/TitlePath.h"
#include "editor/VelmorLookAndFeel.h"

#include <cmath>

namespace
{
constexpr int stepPeriodMs = 33;
constexpr float stepSeconds = 1.0f / 30.0f;
constexpr int defaultWidth = 1170;
constexpr double shinePeriodSeconds = 6.5;
constexpr double shineSweepSeconds = 2.2;
constexpr float invisibleBelow = 0.02f;
} // namespace

SparkleLayer::SparkleLayer()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (false);

    titlePath = makeTitlePath();
    titleArea = titlePath.getBounds().getSmallestIntegerContainer().expanded (6);

    sparks.resize (numSparkles);

    // Start every sparkle somewhere in its life so they don't all bloom at once.
    for (auto& sparkle : sparks)
    {
        respawn (sparkle);
        sparkle.phase = rng.nextFloat();
    }

    startTimer (stepPeriodMs);
}

SparkleLayer::~SparkleLayer()
{
    stopTimer();
}

void SparkleLayer::respawn (Sparkle& sparkle)
{
    // Before the first layout the width is 0; place sparkles as in a full-size window.
    const auto width = (float) juce::jmax (getWidth(), defaultWidth);

    sparkle.x = 12.0f + rng.nextFloat() * (width - 24.0f);
    sparkle.y = 6.0f + rng.nextFloat() * 588.0f;
    sparkle.phase = 0.0f;
    sparkle.life = 1.2f + rng.nextFloat() * 1.8f;
    sparkle.size = 5.0f + rng.nextFloat() * 8.0f;
    sparkle.star = rng.nextFloat() < 0.4f;
}

juce::Rectangle<int> SparkleLayer::sparkleBounds (const Sparkle& sparkle) const
{
    const auto k = (int) (1.6f * sparkle.size);
    const auto xi = (int) sparkle.x;
    const auto yi = (int) sparkle.y;
    return { xi - 3 - k, yi - 3 - k, 6 + 2 * k, 6 + 2 * k };
}

void SparkleLayer::timerCallback()
{
    // Only the old and new square of each sparkle and the title are redrawn.
    for (auto& sparkle : sparks)
    {
        repaint (sparkleBounds (sparkle));

        sparkle.phase += stepSeconds / sparkle.life;

        if (sparkle.phase >= 1.0f)
            respawn (sparkle);

        repaint (sparkleBounds (sparkle));
    }

    // Always, so the end of a sweep is wiped within one step.
    repaint (titleArea);
}

void SparkleLayer::paintTitleShine (juce::Graphics& g, double sweepPosition) const
{
    juce::Graphics::ScopedSaveState saved (g);

    // The rectangle first: the software renderer then builds the outline's
    // clip over the title alone instead of the whole dirty region.
    if (! g.reduceClipRegion (titleArea))
        return;

    g.reduceClipRegion (titlePath);

    const auto sx = (float) ((titleArea.getWidth() + 120) * sweepPosition + (titleArea.getX() - 60));
    const auto cy = (float) (titleArea.getY() + titleArea.getHeight() / 2);

    // Slanted: the band runs along (72, -24).
    juce::ColourGradient band (juce::Colour (0x00ffffff), sx - 36.0f, cy + 12.0f, juce::Colour (0x00ffffff), sx + 36.0f,
                               cy - 12.0f, false);
    band.addColour (0.5, juce::Colour (0xe6ffffff));
    g.setGradientFill (band);
    g.fillRect (titleArea);
}

void SparkleLayer::paint (juce::Graphics& g)
{
    // The shared clock keeps the sweep in step across every open editor.
    const auto seconds = juce::Time::getMillisecondCounterHiRes() * 0.001;
    const auto sweepPosition = std::fmod (seconds, shinePeriodSeconds) / shineSweepSeconds;

    if (sweepPosition <= 1.0)
        paintTitleShine (g, sweepPosition);

    for (const auto& sparkle : sparks)
    {
        const auto s = std::sin (juce::MathConstants<float>::pi * sparkle.phase);
        const auto brightness = s * s * s;

        if (brightness < invisibleBelow)
            continue;

        // A sparkle draws only inside its repaint square; clipping to it keeps
        // each fill's work to that square however scattered the dirty region is.
        juce::Graphics::ScopedSaveState saved (g);

        if (! g.reduceClipRegion (sparkleBounds (sparkle)))
            continue;

        const auto x = sparkle.x;
        const auto y = sparkle.y;
        const auto r = (0.35f + 0.65f * brightness) * sparkle.size;
        const auto colour = sparkle.star ? palette::whiteSoft : palette::goldLight;

        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.38f * brightness), x, y, colour.withAlpha (0.0f),
                                                 x + 1.5f * r, y, true));
        g.fillEllipse (x - 1.5f * r, y - 1.5f * r, 3.0f * r, 3.0f * r);

        // Four concave sides: each curve bends through the centre.
        juce::Path star;
        star.startNewSubPath (x, y - r);
        star.quadraticTo (x, y, x + r, y);
        star.quadraticTo (x, y, x, y + r);
        star.quadraticTo (x, y, x - r, y);
        star.quadraticTo (x, y, x, y - r);
        star.closeSubPath();
        g.setColour (colour.withAlpha (0.95f * brightness));
        g.fillPath (star);

        g.setColour (juce::Colours::white.withAlpha (0.9f * brightness));
        g.fillEllipse (x - 1.3f, y - 1.3f, 2.6f, 2.6f);
    }
}
