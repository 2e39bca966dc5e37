#include "EditorFixture.h"

#include <cmath>

namespace
{
using Access = VelmorEditorTestAccess;

struct Rgb
{
    double r, g, b;
};

Rgb rgb (juce::uint32 argb)
{
    return { (double) ((argb >> 16) & 0xff), (double) ((argb >> 8) & 0xff), (double) (argb & 0xff) };
}

Rgb mix (Rgb a, Rgb b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

// Source colour with the given alpha (0..255) painted over dst.
Rgb over (Rgb dst, Rgb src, double alpha)
{
    return mix (dst, src, juce::jlimit (0.0, 255.0, alpha) / 255.0);
}

double along (double px, double py, double x1, double y1, double x2, double y2)
{
    const auto vx = x2 - x1;
    const auto vy = y2 - y1;
    return juce::jlimit (0.0, 1.0, ((px - x1) * vx + (py - y1) * vy) / (vx * vx + vy * vy));
}

// The window behind everything: dark vertical gradient, warm glow from the
// top-left, cool glow from the right, sampled at a pixel centre.
Rgb background (int x, int y)
{
    const auto px = x + 0.5;
    const auto py = y + 0.5;
    auto c = mix (rgb (0xff1f1711), rgb (0xff090604), py / 710.0);

    const auto warmRadius = std::hypot (640.0, 440.0);
    c = over (c, rgb (0xffe3b04b), 41.0 * (1.0 - std::hypot (px, py) / warmRadius));

    const auto coolRadius = std::hypot (560.0, 300.0);
    c = over (c, rgb (0xffb9bcc4), 20.0 * (1.0 - std::hypot (px - 1170.0, py - 461.5) / coolRadius));
    return c;
}

// The diagonal gold over a rectangle: light, gold at 0.45, dark.
Rgb goldAt (double px, double py, juce::Rectangle<double> r)
{
    const auto t = along (px, py, r.getX(), r.getY(), r.getRight(), r.getBottom());
    return t < 0.45 ? mix (rgb (0xfff6dc8e), rgb (0xffe3b04b), t / 0.45)
                    : mix (rgb (0xffe3b04b), rgb (0xff8c6820), (t - 0.45) / 0.55);
}

Rgb vertical (juce::uint32 top, juce::uint32 bottom, juce::Rectangle<float> key, int py)
{
    return mix (rgb (top), rgb (bottom), (py + 0.5 - key.getY()) / key.getHeight());
}

class EditorPaint : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The sparkles are random, so the fixed pixels are checked without them.
        Access::sparkles (*editor)->setVisible (false);

        processor.keyboardState.noteOn (1, 62, 1.0f); // D4, white
        processor.keyboardState.noteOn (1, 61, 1.0f); // C#4, black

        image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

#ifdef VELMOR_EDITOR_PNG
        juce::File file (VELMOR_EDITOR_PNG);
        file.deleteFile();
        juce::FileOutputStream out (file);

        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (image, out);
#endif
    }

    void expectPixel (int x, int y, Rgb expected, double tolerance = 3.0)
    {
        const auto c = image.getPixelAt (x, y);
        SCOPED_TRACE (juce::String (x) + ", " + juce::String (y) + " is " + c.toDisplayString (true));
        EXPECT_EQ (c.getAlpha(), 255);
        EXPECT_NEAR (c.getRed(), expected.r, tolerance);
        EXPECT_NEAR (c.getGreen(), expected.g, tolerance);
        EXPECT_NEAR (c.getBlue(), expected.b, tolerance);
    }

    // A point inside a key, as fractions of its width and height, in window pixels.
    juce::Point<int> inKey (int note, float fx, float fy)
    {
        const auto key = keyArea (note);
        return { (int) std::floor (key.getX() + fx * key.getWidth()),
                 (int) std::floor (key.getY() + fy * key.getHeight()) };
    }

    juce::Rectangle<float> keyArea (int note)
    {
        auto& keys = Access::keyboard (*editor);
        return keys.getRectangleForKey (note) + keys.getPosition().toFloat();
    }

    juce::Image image;
};
} // namespace

TEST_F (EditorPaint, BackgroundRunsFromWarmTopToDarkBottom)
{
    ASSERT_EQ (image.getWidth(), 1170);
    ASSERT_EQ (image.getHeight(), 710);

    for (auto [x, y] : { std::pair { 3, 3 }, { 1150, 3 }, { 700, 38 }, { 400, 707 }, { 3, 600 } })
        expectPixel (x, y, background (x, y));

    // Far from both glows the bottom is the gradient's dark end.
    expectPixel (400, 707, rgb (0xff090604), 1.5);
}

TEST_F (EditorPaint, HeaderRuleIsLightGoldInTheMiddleAndFadesAtTheEnds)
{
    expectPixel (585, 40, rgb (0xfff6dc8e));
    expectPixel (11, 40, background (11, 40));
    expectPixel (1158, 40, background (1158, 40));
    expectPixel (585, 42, background (585, 42));
}

TEST_F (EditorPaint, PanelsHaveAGoldBorderAroundADarkBrownBody)
{
    const juce::Rectangle<double> osc (10, 44, 826, 132);

    // Left border column, fully covered by the 1.5 pixel gold line.
    expectPixel (10, 110, goldAt (10.5, 110.5, osc));

    // Body above the controls and right of the heading; the sheen has faded out there.
    const auto bodyAt = [] (int x, int y, juce::Rectangle<double> r)
    {
        const auto body = mix (rgb (0xff302419), rgb (0xff17110c), (y + 0.5 - r.getY()) / r.getHeight());
        const auto sheen =
            1.0 - along (x + 0.5, y + 0.5, r.getX(), r.getY(), r.getX() + 0.6 * r.getWidth(), r.getBottom());
        return over (body, rgb (0xffffffff), 18.0 * sheen);
    };
    expectPixel (700, 60, bodyAt (700, 60, osc));

    // A body pixel where the sheen still shows, in the REVERB panel.
    const juce::Rectangle<double> reverb (484, 464, 286, 132);
    expectPixel (700, 470, bodyAt (700, 470, reverb));

    // Between two panels of a row the background shows through.
    expectPixel (840, 100, background (840, 100));
}

TEST_F (EditorPaint, KeysAreCreamAndDarkBrownAndTurnGoldWhenPlayed)
{
    // Idle white key D2: cream gradient, light strip on its left.
    {
        const auto p = inKey (38, 0.6f, 0.85f);
        expectPixel (p.x, p.y, vertical (0xfffbf5e6, 0xffd6c8a4, keyArea (38), p.y));

        const auto strip = inKey (38, 0.1f, 0.85f);
        expectPixel (strip.x, strip.y,
                     over (vertical (0xfffbf5e6, 0xffd6c8a4, keyArea (38), strip.y), rgb (0xffffffff), 0x59));
    }

    // Idle black key D#2: dark brown gradient.
    {
        const auto p = inKey (39, 0.7f, 0.5f);
        expectPixel (p.x, p.y, vertical (0xff43362a, 0xff0b0806, keyArea (39), p.y));

        // Its bottom edge is dark gold.
        const auto area = keyArea (39);
        expectPixel ((int) (area.getCentreX()), (int) area.getBottom() - 1, rgb (0xff8c6820));
    }

    // Played white key D4: light gold to darkened gold.
    {
        const auto p = inKey (62, 0.6f, 0.85f);
        expectPixel (p.x, p.y, vertical (0xfff6dc8e, 0xffa88237, keyArea (62), p.y));
    }

    // Played black key C#4: light gold to a deeper darkened gold.
    {
        const auto p = inKey (61, 0.7f, 0.5f);
        expectPixel (p.x, p.y, vertical (0xfff6dc8e, 0xff9c7933, keyArea (61), p.y));
    }
}
