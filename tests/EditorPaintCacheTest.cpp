#include "EditorFixture.h"
#include "EditorSize.h"
#include "SparkleLayerTestAccess.h"
#include "SpectrumViewTestAccess.h"

#include <cmath>

// The editor keeps its background, its panel controls and the spectrum's face
// as images and copies from them when the overlays repaint small areas. Every
// pixel a repaint lays down must be the pixel that drawing the whole window
// afresh, with no image kept anywhere, puts there.
namespace
{
using Access = VelmorEditorTestAccess;

// What the window held before a repaint; a repaint must leave it outside the
// areas it was asked to redraw.
constexpr juce::uint32 stale = 0xff3a7d1c;

class EditorPaintCache : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The sparkles are drawn afresh every frame and depend on the clock;
        // what lies beneath them is what is checked here.
        Access::sparkles (*editor)->setVisible (false);

        // A spectrum with a body and a peak line above it.
        auto& view = spectrumView();
        auto& smoothed = SpectrumViewTestAccess::smoothed (view);
        auto& peak = SpectrumViewTestAccess::peak (view);

        for (int k = 0; k < smoothed.size(); ++k)
        {
            const auto bump = std::exp (-std::pow ((std::log ((float) k + 1.0f) - 3.5f) / 0.9f, 2.0f));
            smoothed.set (k, -90.0f + 70.0f * bump + 6.0f * std::sin ((float) k * 0.7f));
            peak.set (k, smoothed[k] + 4.0f);
        }
    }

    SpectrumView& spectrumView() { return *dynamic_cast<SpectrumView*> (Access::spectrum (*editor)); }

    // The whole window drawn afresh, as a first full repaint draws it, with
    // every child drawn by its own paint code and nothing taken from a kept
    // image: the editor's background, then each visible child in its bounds.
    juce::Image drawnAfresh (float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (editorWidth * scale),
                           juce::roundToInt (editorHeight * scale), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));

        {
            juce::Graphics::ScopedSaveState saved (g);
            Access::paintBackground (*editor, g);
        }

        for (auto* child : editor->getChildren())
        {
            if (! child->isVisible())
                continue;

            juce::Graphics::ScopedSaveState saved (g);

            if (g.reduceClipRegion (child->getBounds()))
            {
                g.setOrigin (child->getPosition());
                child->paintEntireComponent (g, false);
            }
        }

        return image;
    }

    // A repaint as the window's peer does it: into an image that covers only
    // the bounds of the dirty areas, the origin moved so that window
    // coordinates land in it, clipped to the dirty areas. What is drawn live
    // (the spectrum's curves) rounds its edges a little differently at every
    // origin, as it always has; those repaints go into a whole-window image.
    static juce::Image repaint (juce::Component& window, const juce::RectangleList<int>& dirty,
                                juce::Image::PixelFormat format, bool movedOrigin = false)
    {
        const auto bounds = movedOrigin ? dirty.getBounds() : window.getLocalBounds();
        juce::Image image (format, bounds.getWidth(), bounds.getHeight(), false, juce::SoftwareImageType());
        image.clear (image.getBounds(), juce::Colour (stale));

        auto clip = dirty;
        clip.offsetAll (-bounds.getX(), -bounds.getY());
        juce::LowLevelGraphicsSoftwareRenderer context (image, -bounds.getPosition(), clip);
        juce::Graphics g (context);
        window.paintEntireComponent (g, true);
        return image;
    }

    // The bottom strip keeps no image: its children draw themselves on every
    // repaint. There the renderer may round an edge pixel one step apart when
    // the dirty area cuts through the child's top rows (a gradient or a
    // fractional key edge met by a clip one row high), so one step is allowed.
    juce::RectangleList<int> drawnLive() const
    {
        juce::RectangleList<int> live;

        for (auto* child : editor->getChildren())
            if (child->isVisible() && child->getCachedComponentImage() == nullptr)
                live.add (child->getBounds());

        return live;
    }

    static bool withinOneStep (juce::Colour a, juce::Colour b)
    {
        const auto near = [] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= 1; };
        return near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) && near (a.getBlue(), b.getBlue())
               && near (a.getAlpha(), b.getAlpha());
    }

    // Every pixel inside the dirty areas as drawn afresh, every other pixel untouched.
    void expectRepaintShows (const juce::Image& repainted, const juce::RectangleList<int>& dirty,
                             const juce::Image& afresh, bool movedOrigin = false) const
    {
        const auto bounds = movedOrigin ? dirty.getBounds() : juce::Rectangle<int> (editorWidth, editorHeight);
        const auto live = drawnLive();
        const juce::Image::BitmapData got (repainted, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData want (afresh, juce::Image::BitmapData::readOnly);
        int wrong = 0;
        juce::String first;

        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
        {
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
            {
                const auto shown = got.getPixelColour (x - bounds.getX(), y - bounds.getY());
                const auto inDirty = dirty.containsPoint ({ x, y });
                const auto expected = inDirty ? want.getPixelColour (x, y) : juce::Colour (stale);
                const auto right =
                    shown == expected || (inDirty && live.containsPoint ({ x, y }) && withinOneStep (shown, expected));

                if (! right && wrong++ == 0)
                    first = juce::String (x) + ", " + juce::String (y) + " is "
                            + juce::String::toHexString (shown.getARGB()) + ", drawn afresh "
                            + juce::String::toHexString (expected.getARGB());
            }
        }

        EXPECT_EQ (wrong, 0) << "first: " << first;
    }

    // The areas the overlay asks to repaint on one step: every sparkle's square
    // before and after it moves on, and the title's area.
    juce::RectangleList<int> overlayStep()
    {
        auto& layer = *dynamic_cast<SparkleLayer*> (Access::sparkles (*editor));
        juce::RectangleList<int> dirty;

        for (const auto& s : SparkleLayerTestAccess::sparks (layer))
            dirty.add (SparkleLayerTestAccess::sparkleBounds (layer, s));

        SparkleLayerTestAccess::step (layer);

        for (const auto& s : SparkleLayerTestAccess::sparks (layer))
            dirty.add (SparkleLayerTestAccess::sparkleBounds (layer, s));

        dirty.add (SparkleLayerTestAccess::titleArea (layer));
        dirty.clipTo (editor->getLocalBounds());
        return dirty;
    }

    // One frame of the open window: the overlay's step, and the spectrum,
    // which asks for its whole area on every step while it shows.
    juce::RectangleList<int> frame()
    {
        auto dirty = overlayStep();
        dirty.add (spectrumView().getBounds());
        return dirty;
    }
};
} // namespace

TEST_F (EditorPaintCache, RepaintsUnderTheOverlaysShowTheWindowAsDrawnAfresh)
{
    const auto afresh = drawnAfresh();

    // Many steps, so that squares land on knobs, boxes, switches, buttons,
    // panel frames and the gaps between them; into both kinds of window image.
    for (int step = 0; step < 24; ++step)
    {
        SCOPED_TRACE ("step " + juce::String (step));
        const auto format = step % 2 == 0 ? juce::Image::ARGB : juce::Image::RGB;
        const auto dirty = frame();
        expectRepaintShows (repaint (*editor, dirty, format), dirty, afresh);

        // Away from the spectrum's curves, also into an image of the dirty
        // bounds alone, as the window's peer paints.
        auto kept = dirty;
        kept.subtract (spectrumView().getBounds());

        if (! kept.isEmpty())
            expectRepaintShows (repaint (*editor, kept, format, true), kept, afresh, true);
    }
}

TEST_F (EditorPaintCache, SquaresReachingIntoTheBottomStripShowItAsDrawnAfresh)
{
    const auto afresh = drawnAfresh();
    const auto top = Access::keyboard (*editor).getY();

    // A sparkle's square that ends one or two rows into the keyboard, on key
    // edges and across the wheels and HOLD.
    for (const auto& square :
         { juce::Rectangle<int> (1027, top - 19, 10, 20), juce::Rectangle<int> (536, top - 16, 28, 17),
           juce::Rectangle<int> (738, top - 19, 32, 20), juce::Rectangle<int> (1137, top - 4, 19, 5),
           juce::Rectangle<int> (4, top - 10, 180, 12) })
    {
        SCOPED_TRACE (square.toString());
        const juce::RectangleList<int> dirty (square);
        expectRepaintShows (repaint (*editor, dirty, juce::Image::ARGB), dirty, afresh);
    }
}

TEST_F (EditorPaintCache, WholeWindowRepaintShowsTheWindowAsDrawnAfresh)
{
    const juce::RectangleList<int> all (editor->getLocalBounds());

    // The first repaint fills the kept images, the second copies from them.
    for (int pass = 0; pass < 2; ++pass)
        expectRepaintShows (repaint (*editor, all, juce::Image::ARGB), all, drawnAfresh());
}

TEST_F (EditorPaintCache, ControlsThatChangeAreDrawnAgain)
{
    const juce::RectangleList<int> all (editor->getLocalBounds());
    repaint (*editor, all, juce::Image::ARGB);

    // The preset name changes; a knob, a choice box and a switch move.
    editor->stepProgram (1);
    setValue ("cutoff", 250.0f);
    setValue ("osc1Wave", 2.0f);
    setValue ("fourPole", valueOf ("fourPole") > 0.5f ? 0.0f : 1.0f);

    // On the message thread the attachments move the controls at once.
    ASSERT_FLOAT_EQ ((float) knob ("FILTER", "Cutoff").slider.getValue(), 250.0f);

    const auto afresh = drawnAfresh();

    for (int step = 0; step < 6; ++step)
    {
        const auto dirty = frame();
        expectRepaintShows (repaint (*editor, dirty, juce::Image::ARGB), dirty, afresh);
    }

    expectRepaintShows (repaint (*editor, all, juce::Image::ARGB), all, afresh);
}

TEST_F (EditorPaintCache, HiddenMovedAndTranslucentControlsShowWhatLiesBeneath)
{
    const juce::RectangleList<int> all (editor->getLocalBounds());
    repaint (*editor, all, juce::Image::ARGB);

    auto& hidden = *Access::ownedControls (*editor)[0];
    auto& moved = *Access::ownedControls (*editor)[10];
    auto& translucent = *Access::ownedControls (*editor)[20];

    // Hidden: the panel beneath shows. Moved: drawn over the background at
    // its new place. Translucent: blended over the background, never copied.
    hidden.setVisible (false);
    moved.setTopLeftPosition (moved.getPosition() + juce::Point<int> (7, 3));
    translucent.setAlpha (0.5f);

    expectRepaintShows (repaint (*editor, all, juce::Image::ARGB), all, drawnAfresh());
}

TEST_F (EditorPaintCache, SpectrumFaceFollowsTheSampleRate)
{
    const juce::RectangleList<int> spectrumArea (spectrumView().getBounds());
    repaint (*editor, spectrumArea, juce::Image::ARGB);

    // At 16 kHz the 10 kHz line and label go and the others move.
    processor.sampleRate.store (16000.0);
    expectRepaintShows (repaint (*editor, spectrumArea, juce::Image::ARGB), spectrumArea, drawnAfresh());

    processor.sampleRate.store (48000.0);
    expectRepaintShows (repaint (*editor, spectrumArea, juce::Image::ARGB), spectrumArea, drawnAfresh());
}

TEST_F (EditorPaintCache, ScaledWindowIsDrawnAfresh)
{
    // On a display with 1.5 device pixels per editor pixel no kept image fits;
    // the window shows what the paint code draws at that scale.
    const auto scale = 1.5f;
    repaint (*editor, juce::RectangleList<int> (editor->getLocalBounds()), juce::Image::ARGB);

    juce::Image scaled (juce::Image::ARGB, juce::roundToInt (editorWidth * scale),
                        juce::roundToInt (editorHeight * scale), true, juce::SoftwareImageType());
    {
        juce::Graphics g (scaled);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paintEntireComponent (g, true);
    }

    const auto afresh = drawnAfresh (scale);
    const juce::Image::BitmapData got (scaled, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData want (afresh, juce::Image::BitmapData::readOnly);
    int wrong = 0;

    for (int y = 0; y < scaled.getHeight(); ++y)
        for (int x = 0; x < scaled.getWidth(); ++x)
            wrong += got.getPixelColour (x, y) != want.getPixelColour (x, y) ? 1 : 0;

    EXPECT_EQ (wrong, 0);
}
