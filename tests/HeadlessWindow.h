/*
 * HeadlessWindow puts itself on the desktop with a HeadlessPeer made by its own createNewPeer, so
 * it gets a peer without any platform window. The peer keeps only its bounds and minimised flag,
 * always reports focus, and records every repaint request in `repainted` instead of painting.
 * Tests feed mouse input through the peer's handleMouseEvent, as click does, and the peer routes
 * it to the components. The window is sized first, then added to the desktop and shown, and it
 * leaves the desktop when destroyed.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A desktop window without a native one behind it: the components inside it
// are showing, and mouse events can be fed through its peer as a platform
// window would, with no window manager or X server state involved.
class HeadlessPeer : public juce::ComponentPeer
{
public:
    HeadlessPeer (juce::Component& comp, int flags) : juce::ComponentPeer (comp, flags) {}

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    // The rectangle is stored before handleMovedOrResized is called, so the component reads the
    // new position and size from getBounds as it would after a platform move.
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override
    {
        bounds = newBounds;
        handleMovedOrResized();
    }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // Conversions use only the window's top-left: with bounds at (100, 50), local (10, 10) becomes
    // global (110, 60), and globalToLocal undoes it.
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool shouldBeMinimised) override { minimised = shouldBeMinimised; }
    bool isMinimised() const override { return minimised; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // localPos is in window coordinates, so it is tested against the bounds moved to the origin;
    // the second flag is ignored.
    bool contains (juce::Point<int> localPos, bool) const override
    {
        return bounds.withZeroOrigin().contains (localPos);
    }
    OptionalBorderSize getFrameSizeIfPresent() const override { return OptionalBorderSize { {} }; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    // Nothing is drawn, and performAnyPendingRepaintsNow does nothing, so areas keep piling up in
    // `repainted` until a test clears it.
    void repaint (const juce::Rectangle<int>& area) override { repainted.add (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    // Everything asked to be repainted since the last clear, in window coordinates.
    juce::RectangleList<int> repainted;

private:
    juce::Rectangle<int> bounds;
    bool minimised = false;
};

class HeadlessWindow : public juce::Component
{
public:
    // The size is set before addToDesktop, so the peer created there starts with these bounds.
    HeadlessWindow (int width, int height)
    {
        setSize (width, height);
        addToDesktop (0);
        setVisible (true);
    }

    ~HeadlessWindow() override { removeFromDesktop(); }

    // Valid only while the window is on the desktop; the cast holds because this class's
    // createNewPeer makes its peer.
    HeadlessPeer& peer() { return *static_cast<HeadlessPeer*> (getPeer()); }

    // A left click as the platform window reports it: press, then release.
    void click (juce::Point<float> where)
    {
        const auto time = juce::Time::currentTimeMillis();
        const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
        // The press carries the left-button modifier and the release carries none, which is how
        // the peer tells a button going down from one coming up; the release is stamped 20 ms
        // later.
        peer().handleMouseEvent (mouse, where, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 time);
        peer().handleMouseEvent (mouse, where, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, time + 20);
    }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new HeadlessPeer (*this, styleFlags); }
};
