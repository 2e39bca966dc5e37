#include "editor/ChildImageCache.h"

ChildImageCache::ChildImageCache (juce::Component& childToCache, juce::Component& owner,
                                  const juce::Image& ownerBackground) :
    child (childToCache), backgroundOwner (owner), background (ownerBackground)
{
}

bool ChildImageCache::coversChild (juce::Graphics& g) const
{
    return child.isVisible() && canUseCache (g);
}

juce::Rectangle<int> ChildImageCache::areaInOwner() const
{
    return backgroundOwner.getLocalArea (&child, child.getLocalBounds());
}

bool ChildImageCache::canUseCache (juce::Graphics& g) const
{
    // The image holds one pixel per editor pixel: a scaled context or a
    // transformed child is drawn afresh.
    return background.isValid() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f
           && ! child.isTransformed() && backgroundOwner.isParentOf (&child) && ! areaInOwner().isEmpty()
           && background.getBounds().contains (areaInOwner());
}

void ChildImageCache::update()
{
    const auto area = areaInOwner();

    if (upToDate && area == composedArea && background.getPixelData() == composedOver.getPixelData())
        return;

    // Composed where the window has it, in the editor's own pixels and with
    // alpha as in the window, so that the renderer rounds every edge exactly
    // as a full repaint of the window does. The whole child is drawn at once,
    // clipped to its bounds, as the window clips it.
    juce::Image scratch (juce::Image::ARGB, background.getWidth(), background.getHeight(), false,
                         juce::SoftwareImageType());
    {
        juce::Graphics g (scratch);
        g.reduceClipRegion (area);

        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setTiledImageFill (background, 0, 0, 1.0f);
            g.fillRect (area);
        }

        g.setOrigin (area.getPosition());
        paintKept (g);
    }

    // Every pixel is opaque, and an opaque copy without alpha is the cheapest
    // to lay down again.
    image = scratch.getClippedImage (area).convertedToFormat (juce::Image::RGB);
    composedArea = area;
    composedOver = background;
    upToDate = true;
}

void ChildImageCache::paint (juce::Graphics& g)
{
    if (! canUseCache (g))
    {
        child.paintEntireComponent (g, false);
        return;
    }

    update();

    {
        juce::Graphics::ScopedSaveState saved (g);

        if (g.getClipBounds() == image.getBounds())
        {
            // Redrawn whole, as the spectrum is every frame: a plain copy.
            g.setOpacity (1.0f);
            g.drawImageAt (image, 0, 0);
        }
        else
        {
            // Partly covered by small squares: an image fill of a whole-pixel
            // rectangle is laid down square by square, where drawImageAt would
            // first cut the child's outline against every one of them.
            g.setTiledImageFill (image, 0, 0, 1.0f);
            g.fillRect (image.getBounds());
        }
    }

    paintLive (g);
}

void ChildImageCache::paintKept (juce::Graphics& g)
{
    child.paintEntireComponent (g, false);
}

void ChildImageCache::paintLive (juce::Graphics&) {}

void ChildImageCache::discardKept()
{
    upToDate = false;
}

bool ChildImageCache::invalidateAll()
{
    discardKept();
    return true;
}

bool ChildImageCache::invalidate (const juce::Rectangle<int>&)
{
    // Redrawn whole, never in parts: a part would be clipped where the window
    // never clips the child, and edges there would round differently.
    discardKept();
    return true;
}

void ChildImageCache::releaseResources()
{
    image = {};
    discardKept();
}
