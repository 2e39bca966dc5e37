#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps a child of the editor as it looks in the window: the editor's
// unchanging background with the child drawn over it. Overlays that repaint
// small areas many times a second then copy these pixels instead of drawing
// the child again; the child's own repaints mark the copy out of date.
class ChildImageCache : public juce::CachedComponentImage
{
public:
    // background: the editor's whole background at one pixel per editor
    // pixel, as its paint lays it down under the child. backgroundOwner: the editor.
    ChildImageCache (juce::Component& child, juce::Component& backgroundOwner, const juce::Image& background);

    // True when painting the child into g lays down its whole area opaquely,
    // so that what the editor drew beneath it there is never seen.
    bool coversChild (juce::Graphics& g) const;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

protected:
    // What the image keeps over the background: by default the whole child.
    virtual void paintKept (juce::Graphics& g);

    // What is drawn over the kept image on every paint: by default nothing.
    virtual void paintLive (juce::Graphics& g);

    void discardKept();

    juce::Component& child;

private:
    bool canUseCache (juce::Graphics& g) const;
    juce::Rectangle<int> areaInOwner() const;
    void update();

    juce::Component& backgroundOwner;
    const juce::Image& background;

    juce::Image image;
    bool upToDate = false;

    // What the pixels in image were composed from; holding the background
    // keeps a newer one from ever being taken for it.
    juce::Rectangle<int> composedArea;
    juce::Image composedOver;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChildImageCache)
};
