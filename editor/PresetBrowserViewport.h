#pragma once

#include "editor/PresetBrowser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The preset browser as it opens in the window: when its grid is taller than
// the room it gets, the grid scrolls vertically instead of running off the
// window's edge, and it opens scrolled to the current preset. A grid that fits
// shows as it is, without a scroll bar.
class PresetBrowserViewport : public juce::Viewport
{
public:
    PresetBrowserViewport (std::unique_ptr<PresetBrowser> browser, int maximumHeight);
    ~PresetBrowserViewport() override;

    PresetBrowser& getBrowser() const noexcept { return browser; }

private:
    PresetBrowser& browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserViewport)
};
