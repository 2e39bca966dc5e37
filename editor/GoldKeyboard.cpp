/*
 * Paints the framework keyboard's keys with vertical gradients: white keys run from cream to tan
 * and black keys from dark brown to near black, and either kind switches to a gold gradient while
 * held down. A hover only tints a white key toward gold. Each key also gets a translucent
 * highlight strip and an edge line, and white keys still show the framework's note text.
 */
#include "editor/GoldKeyboard.h"

#include "editor/VelmorLookAndFeel.h"

namespace
{
// The gradient varies only with y, so x is fixed at 0 and every row of the area gets one colour.
void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRect (area);
}
} // namespace

void GoldKeyboard::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                  bool isOver, juce::Colour lineColour, juce::Colour)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    juce::Colour top (0xfffbf5e6);
    juce::Colour bottom (0xffd6c8a4);

    if (isDown)
    {
        top = palette::goldLight;
        bottom = palette::gold.darker (0.35f);
    }
    else if (isOver)
    {
        top = top.interpolatedWith (palette::goldLight, 0.3f);
        bottom = bottom.interpolatedWith (palette::gold, 0.2f);
    }

    fillVertical (g, area, top, bottom);

    g.setColour (juce::Colour (isDown ? 0x26ffffffu : 0x59ffffffu));
    // A highlight over the left 22% of the key, fainter while pressed.
    g.fillRect (x, y, juce::jmax (0.22f * w, 0.0f), h);

    // The right edge line is at most 1 pixel wide, narrower only on a key under 1 pixel wide, so
    // it never leaves the key.
    const auto edge = juce::jmin (w, 1.0f);
    g.setColour (lineColour);
    g.fillRect (x + w - edge, y, edge, h);

    const auto text = getWhiteNoteText (midiNoteNumber);

    if (text.isNotEmpty())
    {
        g.setColour (juce::Colour (0xff6f5a30));
        // The font shrinks with key width up to a cap of 12; a 16-pixel-wide key gets 8.8.
        g.setFont (juce::Font (juce::jmin (0.55f * w, 12.0f)));
        g.drawText (text, juce::Rectangle<float> (x, y, w, juce::jmax (h - 3.0f, 0.0f)),
                    juce::Justification::centredBottom, true);
    }
}

void GoldKeyboard::drawBlackNote (int, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool, juce::Colour)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    if (isDown)
        fillVertical (g, area, palette::goldLight, palette::gold.darker (0.45f));
    else
        fillVertical (g, area, juce::Colour (0xff43362a), juce::Colour (0xff0b0806));

    g.setColour (juce::Colour (isDown ? 0x33ffffffu : 0x29ffffffu));
    // A gloss strip 20% in from the left, 22% of the width and 72% of the height, starting 2
    // pixels down.
    g.fillRect (x + 0.2f * w, y + 2.0f, 0.22f * w, 0.72f * h);

    // A gold base line at most 2 pixels tall along the key's bottom.
    const auto edge = juce::jmin (h, 2.0f);
    g.setColour (palette::goldDark);
    g.fillRect (x, y + h - edge, w, edge);
}
