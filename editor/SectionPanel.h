#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// One titled panel of the editor: which row it sits in, which controls it
// frames, and where resized() put it for paint() to draw.
struct SectionPanel
{
    juce::String title;
    int row = 0;
    std::vector<juce::Component*> controls;
    juce::Rectangle<int> bounds;
    int stretch = 0; // 0: as wide as its controls; -1: takes the rest of its row
};
