/*
 * Builds the title's outline from one line of bold, spaced glyphs on baseline 36; non-zero winding
 * fills overlapping contours solid.
 */
#include "editor/TitlePath.h"

juce::Path makeTitlePath()
{
    const auto font = juce::Font (30.0f, juce::Font::bold).withExtraKerningFactor (0.12f);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "VELMOR VOL 21", 18.0f, 36.0f);

    juce::Path path;
    path.setUsingNonZeroWinding (true);
    glyphs.createPath (path);
    return path;
}
