#include "editor/PresetBrowserViewport.h"

PresetBrowserViewport::PresetBrowserViewport (std::unique_ptr<PresetBrowser> browserToShow, int maximumHeight) :
    browser (*browserToShow)
{
    const auto gridWidth = browser.getWidth();
    const auto gridHeight = browser.getHeight();
    const auto scrolls = gridHeight > maximumHeight;

    setViewedComponent (browserToShow.release(), true);
    setScrollBarsShown (scrolls, false);

    // The scroll bar sits beside the grid rather than over its last column.
    setSize (gridWidth + (scrolls ? getScrollBarThickness() : 0), scrolls ? juce::jmax (0, maximumHeight) : gridHeight);

    // Open with the current preset in the middle of the view where the grid
    // allows it; the viewport keeps the position within the grid.
    if (const auto current = browser.getCurrentEntryBounds(); scrolls && ! current.isEmpty())
        setViewPosition (0, current.getCentreY() - getMaximumVisibleHeight() / 2);
}

PresetBrowserViewport::~PresetBrowserViewport() = default;
