#include "editor/SparkleLayer.h"
#include "EditorSize.h"
#include "EditorTestAccess.h"
#include "HeadlessWindow.h"
#include "SparkleLayerTestAccess.h"
#include "editor/TitlePath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using SparkleAccess = SparkleLayerTestAccess;

// Stands in for the component's image cache: it sees every area the layer asks
// to repaint, in order, and stops it there.
struct RepaintRecorder : juce::CachedComponentImage
{
    explicit RepaintRecorder (std::vector<juce::Rectangle<int>>& areasToFill) : areas (areasToFill) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        wholeRepaints++;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}

    std::vector<juce::Rectangle<int>>& areas;
    int wholeRepaints = 0;
};

// Puts every sparkle at phase 0, where it draws nothing.
void hideAll (SparkleLayer& layer)
{
    for (auto& s : SparkleAccess::sparks (layer))
        s.phase = 0.0f;
}

juce::Image renderSparkles (SparkleLayer& layer)
{
    juce::Image image (juce::Image::ARGB, editorWidth, editorHeight, true);
    juce::Graphics g (image);

    // Keep the title out of the picture; the shine depends on the clock.
    g.excludeClipRegion (SparkleAccess::titleArea (layer));
    layer.paint (g);
    return image;
}

juce::Rectangle<int> drawnArea (const juce::Image& image)
{
    juce::Rectangle<int> area;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                      : area.getUnion (juce::Rectangle<int> (x, y, 1, 1));

    return area;
}

// k = trunc (1.6 size); the square around the truncated centre is 6 + 2k wide.
juce::Rectangle<int> expectedSquare (float x, float y, float size)
{
    const auto k = (int) std::floor (1.6f * size);
    const auto xi = (int) std::floor (x);
    const auto yi = (int) std::floor (y);
    return { xi - 3 - k, yi - 3 - k, 6 + 2 * k, 6 + 2 * k };
}

TEST (SparkleLayer, StartsWithThirtySparklesAtRandomPointsOfTheirLivesAndLetsClicksThrough)
{
    SparkleLayer layer;

    bool clicksSelf = true, clicksChildren = true;
    layer.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);
    EXPECT_FALSE (layer.isOpaque());

    const auto& sparks = SparkleAccess::sparks (layer);
    ASSERT_EQ (sparks.size(), 30);

    // Width 0 at construction: x spreads as in a 1170 pixel window.
    for (const auto& s : sparks)
    {
        EXPECT_GE (s.x, 12.0f);
        EXPECT_LT (s.x, 1158.0f);
        EXPECT_GE (s.y, 6.0f);
        EXPECT_LT (s.y, 594.0f);
        EXPECT_GE (s.phase, 0.0f);
        EXPECT_LT (s.phase, 1.0f);
        EXPECT_GE (s.life, 1.2f);
        EXPECT_LT (s.life, 3.0f);
        EXPECT_GE (s.size, 5.0f);
        EXPECT_LT (s.size, 13.0f);
    }

    // Not all at the same point of life: the phases were drawn independently.
    auto distinctPhases = 0;

    for (int i = 1; i < sparks.size(); ++i)
        distinctPhases += sparks[i].phase != sparks[0].phase ? 1 : 0;

    EXPECT_GT (distinctPhases, 20);

    const auto expectedTitle = makeTitlePath().getBounds().getSmallestIntegerContainer().expanded (6);
    EXPECT_EQ (SparkleAccess::titleArea (layer), expectedTitle);
}

TEST (SparkleLayer, RespawnPlacesSparklesOverTheWindowWidthButAtLeast1170)
{
    const std::pair<int, float> widths[] = { { 0, 1158.0f }, { 800, 1158.0f }, { 1170, 1158.0f }, { 2000, 1988.0f } };

    for (const auto& [width, maxX] : widths)
    {
        SCOPED_TRACE (width);
        SparkleLayer layer;
        layer.setSize (width, editorHeight);

        Sparkle s;
        auto stars = 0;
        auto highestX = 0.0f;

        for (int i = 0; i < 2000; ++i)
        {
            s.phase = 0.7f;
            SparkleAccess::respawn (layer, s);

            ASSERT_GE (s.x, 12.0f);
            ASSERT_LT (s.x, maxX);
            ASSERT_GE (s.y, 6.0f);
            ASSERT_LT (s.y, 594.0f);
            ASSERT_EQ (s.phase, 0.0f);
            // The draw r stays below 1, but for its largest values 1.2 + r * 1.8
            // and 5 + r * 8 round to 3 and 13 in float.
            ASSERT_GE (s.life, 1.2f);
            ASSERT_LE (s.life, 3.0f);
            ASSERT_GE (s.size, 5.0f);
            ASSERT_LE (s.size, 13.0f);
            stars += s.star ? 1 : 0;
            highestX = std::max (highestX, s.x);
        }

        // 2000 draws: the range is used up to near its end, and about 40 % are stars.
        EXPECT_GT (highestX, maxX - 20.0f);
        EXPECT_NEAR (stars / 2000.0, 0.4, 0.05);
    }
}

TEST (SparkleLayer, SparkleIsInvisibleNearTheEndsOfItsLife)
{
    // b = sin (pi phase)^3 < 0.02 <=> sin (pi phase) < 0.2714 <=> phase < 0.0875 or > 0.9125.
    const std::pair<float, bool> cases[] = { { 0.0f, false }, { 0.05f, false }, { 0.085f, false }, { 0.09f, true },
                                             { 0.5f, true },  { 0.91f, true },  { 0.915f, false }, { 0.99f, false } };

    for (const auto& [phase, visible] : cases)
    {
        for (const auto star : { false, true })
        {
            SparkleLayer layer;
            hideAll (layer);

            auto& s = SparkleAccess::sparks (layer).getReference (3);
            s = { 400.5f, 300.5f, phase, 2.0f, 10.0f, star };

            const auto area = drawnArea (renderSparkles (layer));
            EXPECT_EQ (! area.isEmpty(), visible) << "phase " << phase << (star ? " star" : " gold");
        }
    }
}

TEST (SparkleLayer, BrightestAtMidLifeWithTheColourOfItsKind)
{
    SparkleLayer layer;
    hideAll (layer);

    auto& s = SparkleAccess::sparks (layer).getReference (0);

    // At phase 0.5, R = size = 10: the star's tips reach 10 pixels out, the
    // glow 15, and the centre is nearly opaque.
    for (const auto star : { false, true })
    {
        s = { 400.5f, 300.5f, 0.5f, 2.0f, 10.0f, star };
        const auto image = renderSparkles (layer);

        EXPECT_GT (image.getPixelAt (400, 300).getAlpha(), 240);
        EXPECT_GT (image.getPixelAt (400, 286).getAlpha(), 0);   // glow, 14 pixels up
        EXPECT_EQ (image.getPixelAt (400, 284).getAlpha(), 0);   // beyond the glow
        EXPECT_GT (image.getPixelAt (406, 300).getAlpha(), 150); // along the star's right arm

        // The star is drawn in the sparkle's colour: near-white for stars, light gold otherwise.
        const auto tip = image.getPixelAt (406, 300);
        const auto blueDeficit = tip.getRed() - tip.getBlue();

        if (star)
        {
            EXPECT_LT (blueDeficit, 10);
        }
        else
        {
            EXPECT_GT (blueDeficit, 50);
        }
    }
}

TEST (SparkleLayer, RepaintSquareCoversEverythingTheSparkleDraws)
{
    struct Case
    {
        float x, y, size, expectedSide;
    };

    // Side = 6 + 2 trunc (1.6 size).
    const Case cases[] = {
        { 400.5f, 300.5f, 5.0f, 22.0f },    { 400.99f, 300.99f, 5.0f, 22.0f },  { 400.0f, 300.0f, 8.0f, 30.0f },
        { 400.99f, 300.01f, 10.0f, 38.0f }, { 400.01f, 300.99f, 12.5f, 46.0f }, { 400.99f, 300.99f, 12.999f, 46.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y) + " size " + juce::String (c.size));

        SparkleLayer layer;
        hideAll (layer);
        auto& s = SparkleAccess::sparks (layer).getReference (7);
        s = { c.x, c.y, 0.5f, 2.0f, c.size, false };

        const auto square = SparkleAccess::sparkleBounds (layer, s);
        EXPECT_EQ (square, expectedSquare (c.x, c.y, c.size));
        EXPECT_EQ ((float) square.getWidth(), c.expectedSide);

        const auto drawn = drawnArea (renderSparkles (layer));
        ASSERT_FALSE (drawn.isEmpty());
        EXPECT_TRUE (square.contains (drawn)) << "drawn " << drawn.toString() << " square " << square.toString();
    }
}

TEST (SparkleLayer, StepAdvancesEverySparkleAndRepaintsOnlyItsOldAndNewSquaresAndTheTitle)
{
    SparkleLayer layer;
    layer.setBounds (0, 0, editorWidth, editorHeight);
    layer.setVisible (true);

    std::vector<juce::Rectangle<int>> areas;
    auto* recorder = new RepaintRecorder (areas);
    layer.setCachedComponentImage (recorder);

    auto& sparks = SparkleAccess::sparks (layer);

    for (auto& s : sparks)
        s.phase = 0.3f;

    // One sparkle about to end its life, one near the window corner.
    sparks.getReference (4).phase = 0.999f;
    sparks.getReference (4).life = 1.2f;
    sparks.getReference (9) = { 2.0f, 3.0f, 0.4f, 2.0f, 12.0f, true };

    const auto before = sparks;
    areas.clear();
    recorder->wholeRepaints = 0;
    SparkleAccess::step (layer);

    const auto bounds = layer.getLocalBounds();
    std::vector<juce::Rectangle<int>> expected;

    for (int i = 0; i < before.size(); ++i)
    {
        const auto& old = before[i];
        const auto& now = sparks[i];

        if (i == 4)
        {
            // 0.999 + (1/30) / 1.2 passes 1: a fresh sparkle at phase 0, elsewhere.
            EXPECT_EQ (now.phase, 0.0f);
            EXPECT_TRUE (now.x != old.x || now.y != old.y);
        }
        else
        {
            EXPECT_FLOAT_EQ (now.phase, old.phase + (1.0f / 30.0f) / old.life) << "sparkle " << i;
            EXPECT_EQ (now.x, old.x);
            EXPECT_EQ (now.y, old.y);
        }

        // Repaints are clipped to the layer; a square wholly outside it asks for nothing.
        for (const auto& square : { expectedSquare (old.x, old.y, old.size), expectedSquare (now.x, now.y, now.size) })
            if (! square.getIntersection (bounds).isEmpty())
                expected.push_back (square.getIntersection (bounds));
    }

    expected.push_back (SparkleAccess::titleArea (layer));

    EXPECT_EQ (recorder->wholeRepaints, 0);
    ASSERT_EQ (areas.size(), expected.size());

    for (size_t i = 0; i < areas.size(); ++i)
        EXPECT_EQ (areas[i], expected[i]) << "repaint " << i;

    // The corner sparkle's square is cut at the layer's edge: (2 - 3 - 19, 3 - 3 - 19, 44, 44) from (0, 0).
    EXPECT_NE (std::find (areas.begin(), areas.end(), juce::Rectangle<int> (0, 0, 24, 25)), areas.end());

    // The sparkles keep cycling: after many steps every one has been reborn.
    for (int n = 0; n < 200; ++n)
        SparkleAccess::step (layer);

    for (int i = 0; i < sparks.size(); ++i)
        EXPECT_TRUE (sparks[i].x != before[i].x || sparks[i].y != before[i].y) << "sparkle " << i;
}

TEST (SparkleLayer, TitleShineStaysInsideTheTitleOutline)
{
    SparkleLayer layer;
    const auto title = makeTitlePath();

    juce::Image mask (juce::Image::ARGB, 400, 80, true);
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillPath (title);
    }

    const auto shine = [&] (double p)
    {
        juce::Image image (juce::Image::ARGB, 400, 80, true);
        juce::Graphics g (image);
        SparkleAccess::paintTitleShine (layer, g, p);
        return image;
    };

    // Mid-sweep the band crosses the title and lights only its glyphs.
    {
        const auto image = shine (0.5);
        auto lit = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                {
                    ++lit;
                    ASSERT_GT (mask.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
                }

        EXPECT_GT (lit, 100);
    }

    // At both ends of the sweep the band lies 60 pixels beside the title: nothing shows.
    for (const auto p : { 0.0, 1.0 })
        EXPECT_TRUE (drawnArea (shine (p)).isEmpty()) << "p " << p;
}

TEST (SparkleLayer, ClickOnTheOverlayReachesTheControlBeneath)
{
    HeadlessWindow window { 400, 300 };

    juce::TextButton button ("under");
    button.setBounds (100, 100, 80, 30);
    window.addAndMakeVisible (button);

    SparkleLayer layer;
    layer.setBounds (window.getLocalBounds());
    window.addAndMakeVisible (layer);

    // Put a sparkle right on the button, fully bright.
    SparkleAccess::sparks (layer).getReference (0) = { 140.0f, 115.0f, 0.5f, 2.0f, 12.0f, true };

    auto clicks = 0;
    button.onClick = [&] { ++clicks; };

    EXPECT_EQ (window.getComponentAt (140, 115), &button);

    window.click ({ 140.0f, 115.0f });
    EXPECT_EQ (clicks, 1);

    // Where there is nothing beneath, the window itself gets the click, never the layer.
    EXPECT_EQ (window.getComponentAt (300, 250), &window);
}
TEST (SparkleLayer, InTheEditorItLiesOnTopAndClicksStillReachTheHoldButton)
{
    VelmorAudioProcessor processor;
    VelmorAudioProcessorEditor editor (processor);
    HeadlessWindow window { editorWidth, editorHeight };
    window.addAndMakeVisible (editor);

    auto* layer = dynamic_cast<SparkleLayer*> (VelmorEditorTestAccess::sparkles (editor));
    ASSERT_NE (layer, nullptr);
    EXPECT_EQ (editor.getChildComponent (editor.getNumChildComponents() - 1), layer);
    EXPECT_EQ (layer->getBounds(), editor.getLocalBounds());

    // Every sparkle right over the HOLD button (6, 636, 66, 48), fully bright.
    const juce::Point<float> holdCentre { 39.0f, 660.0f };

    for (auto& s : SparkleAccess::sparks (*layer))
        s = { holdCentre.x, holdCentre.y, 0.5f, 2.0f, 12.0f, true };

    auto* hold = processor.parameters.getRawParameterValue ("hold");
    ASSERT_EQ (hold->load(), 0.0f);

    window.click (holdCentre);
    EXPECT_EQ (hold->load(), 1.0f);

    window.click (holdCentre);
    EXPECT_EQ (hold->load(), 0.0f);
}
} // namespace
