/*
 * Tests the editor's look: the palette constants, the gold gradient's geometry and stops, the
 * colour table set on JUCE control ids, and font heights. Drawing is checked by rendering into
 * blank offscreen ARGB images and reading pixels back: button backgrounds for alpha, brightness
 * and outline colour, the vertical slider thumb for its width, and the title path for its bounds.
 * Because these checks read real rasterised pixels, most comparisons use tolerances or sampled
 * rows rather than exact shapes.
 */
#include "editor/TitlePath.h"
#include "editor/VelmorLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// The true argument clears the image to transparent, so any alpha read later came from the
// drawing.
juce::Image blank (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}
} // namespace

TEST (Palette, NamedColoursAreTheBrandWords)
{
    EXPECT_EQ (palette::goldLight.getARGB(), 0xfff6dc8eu);
    EXPECT_EQ (palette::goldDark.getARGB(), 0xff8c6820u);
    EXPECT_EQ (palette::whiteSoft.getARGB(), 0xfff3f4f7u);
    EXPECT_EQ (palette::textGrey.getARGB(), 0xffcfd2d9u);
    EXPECT_EQ (palette::greyMuted.getARGB(), 0xff62656du);
    EXPECT_EQ (palette::silver.getARGB(), 0xffb9bcc4u);
    EXPECT_EQ (palette::cream.getARGB(), 0xffeedfbau);
    EXPECT_EQ (palette::backgroundDark.getARGB(), 0xff120d09u);
    EXPECT_EQ (palette::gold.getARGB(), 0xffe3b04bu);
}

TEST (Palette, GoldGradientRunsCornerToCornerWithGoldAt045)
{
    // The rectangle is at x 10, y 20, width 100, height 50. The gradient should therefore run from
    // (10, 20) to (10+100, 20+50) = (110, 70), the opposite corner.
    const auto g = makeGoldGradient ({ 10.0f, 20.0f, 100.0f, 50.0f });
    EXPECT_FALSE (g.isRadial);
    EXPECT_EQ (g.point1, juce::Point<float> (10.0f, 20.0f));
    EXPECT_EQ (g.point2, juce::Point<float> (110.0f, 70.0f));
    ASSERT_EQ (g.getNumColours(), 3);
    EXPECT_EQ (g.getColour (0), palette::goldLight);
    // There are three stops: light gold at the start, plain gold at 0.45 and dark gold at the end.
    EXPECT_DOUBLE_EQ (g.getColourPosition (1), 0.45);
    EXPECT_EQ (g.getColour (1), palette::gold);
    EXPECT_EQ (g.getColour (2), palette::goldDark);
}

TEST (LookAndFeel, ColourTableDressesTheFrameworkControls)
{
    VelmorLookAndFeel lnf;
    // Each pair is a colour id and its expected ARGB; the 0x00000000 entries mean fully
    // transparent.
    const std::pair<int, juce::uint32> table[] = {
        { juce::ResizableWindow::backgroundColourId, 0xff120d09 },
        { juce::Label::textColourId, 0xffcfd2d9 },
        { juce::Slider::textBoxTextColourId, 0xffeedfba },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        { juce::Slider::thumbColourId, 0xffe3b04b },
        { juce::Slider::trackColourId, 0xffe3b04b },
        { juce::Slider::backgroundColourId, 0xff0a0705 },
        { juce::ComboBox::backgroundColourId, 0xff17110c },
        { juce::ComboBox::textColourId, 0xffeedfba },
        { juce::ComboBox::outlineColourId, 0xff8c6820 },
        { juce::ComboBox::arrowColourId, 0xffe3b04b },
        { juce::PopupMenu::backgroundColourId, 0xff17110c },
        { juce::PopupMenu::textColourId, 0xffeedfba },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xffe3b04b },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
        { juce::TextButton::buttonColourId, 0xff3d3025 },
        { juce::TextButton::textColourOffId, 0xffeedfba },
        { juce::TextButton::textColourOnId, 0xff000000 },
        { juce::TextButton::buttonOnColourId, 0xffe3b04b },
        { juce::ToggleButton::textColourId, 0xffeedfba },
        { juce::ToggleButton::tickColourId, 0xffe3b04b },
        { juce::ToggleButton::tickDisabledColourId, 0xff62656d },
    };

    for (const auto& [id, argb] : table)
        EXPECT_EQ (lnf.findColour (id).getARGB(), argb) << std::hex << id;

    // Colours the table leaves alone keep the dark scheme's values.
    juce::LookAndFeel_V4 base;
    // The ListBox background stands in for any id the table does not set; it must equal a plain
    // LookAndFeel_V4's value.
    EXPECT_EQ (lnf.findColour (juce::ListBox::backgroundColourId), base.findColour (juce::ListBox::backgroundColourId));
}

TEST (LookAndFeel, FontsFollowTheControlHeightUpToACap)
{
    VelmorLookAndFeel lnf;
    juce::TextButton button;
    juce::ComboBox box;
    // A button height of 20 gives a 12-pixel font and 30 gives 13. The combo box font, which takes
    // no height here, is also 13.
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (button, 20).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (button, 30).getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (lnf.getComboBoxFont (box).getHeight(), 13.0f);
}

TEST (LookAndFeel, DisabledButtonsDrawAtHalfAlphaAndDownBeatsHighlighted)
{
    VelmorLookAndFeel lnf;
    juce::TextButton button;
    button.setSize (80, 30);

    // Each call draws onto a new blank 80x30 image, so results from different flag combinations
    // never overlap.
    const auto draw = [&] (bool highlighted, bool down)
    {
        auto image = blank (80, 30);
        juce::Graphics g (image);
        lnf.drawButtonBackground (g, button, juce::Colour (0xff3d3025), highlighted, down);
        return image;
    };

    // Inside the body, below the top light: an enabled body is opaque.
    EXPECT_EQ (draw (false, false).getPixelAt (40, 15).getAlpha(), 255);

    button.setEnabled (false);
    // 128 is half of 255; the ±1 allows for rounding when alpha is scaled.
    EXPECT_NEAR (draw (false, false).getPixelAt (40, 15).getAlpha(), 128, 1);
    button.setEnabled (true);

    // Down and highlighted together is drawn as down.
    const auto downOnly = draw (false, true);
    const auto both = draw (true, true);
    const auto highlighted = draw (true, false);

    // This samples every third row and fifth column, 160 pixels in all. ASSERT stops at the first
    // pixel that differs.
    for (int y = 0; y < 30; y += 3)
        for (int x = 0; x < 80; x += 5)
            ASSERT_EQ (downOnly.getPixelAt (x, y).getARGB(), both.getPixelAt (x, y).getARGB());

    // At the centre, a pressed button must be darker than a merely highlighted one.
    EXPECT_LT (downOnly.getPixelAt (40, 15).getBrightness(), highlighted.getPixelAt (40, 15).getBrightness());

    // The outline is dark gold.
    const auto outline = draw (false, false).getPixelAt (0, 15);
    EXPECT_NEAR (outline.getRed(), 0x8c, 3);
    EXPECT_NEAR (outline.getGreen(), 0x68, 3);
    EXPECT_NEAR (outline.getBlue(), 0x20, 3);
}

TEST (LookAndFeel, WheelThumbIsCappedAt34Pixels)
{
    VelmorLookAndFeel lnf;
    juce::Slider slider;

    // Draws a vertical slider at position 50 of 0..100 in a width-by-100 image. It then measures
    // the first-to-last span of pixels on row 54 whose alpha is above 128.
    const auto thumbWidth = [&] (int width)
    {
        auto image = blank (width, 100);
        {
            // The Graphics is scoped so that it is destroyed before the image's pixels are read.
            juce::Graphics g (image);
            lnf.drawLinearSlider (g, 0, 0, width, 100, 50.0f, 0.0f, 100.0f, juce::Slider::LinearVertical, slider);
        }

        // Row 4 pixels below the grip line: thumb body only, plus the track in the middle.
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
        {
            if (image.getPixelAt (x, 54).getAlpha() > 128)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return last - first + 1;
    };

    // The 1.6 pixel outline adds up to two pixels to the 34 or 26 pixel body.
    const auto wide = thumbWidth (44);
    EXPECT_GE (wide, 34);
    EXPECT_LE (wide, 37);
    // A 44-pixel wheel gives the full 34-pixel body and a 30-pixel wheel gives a 26-pixel body, so
    // the spans differ by 8.
    EXPECT_EQ (wide - thumbWidth (30), 8);
    EXPECT_EQ (thumbWidth (60), wide + 0) << "the thumb stays at 34 on a wider wheel";
}

TEST (TitlePath, TitleSitsOnItsBaselineRightOfTheMargin)
{
    const auto path = makeTitlePath();
    const auto bounds = path.getBounds();
    EXPECT_FALSE (path.isEmpty());
    EXPECT_TRUE (path.isUsingNonZeroWinding());
    EXPECT_GE (bounds.getX(), 18.0f);
    EXPECT_LT (bounds.getX(), 22.0f);
    // Capitals of a 30 pixel font stand on the baseline at 36.
    EXPECT_NEAR (bounds.getBottom(), 36.0f, 1.0f);
    EXPECT_GT (bounds.getY(), 6.0f);
    EXPECT_LT (bounds.getY(), 20.0f);

    // Letter spacing widens the line.
    juce::GlyphArrangement plain;
    // The same text, in a 30-pixel bold font at x 18 on baseline 36, is laid out with no letter
    // spacing. The title path must reach at least 10 pixels further right than this plain line.
    plain.addLineOfText (juce::Font (30.0f, juce::Font::bold), "VELMOR VOL 21", 18.0f, 36.0f);
    EXPECT_GT (bounds.getRight(), plain.getBoundingBox (0, -1, true).getRight() + 10.0f);
}
