#pragma once

#include <juce_graphics/juce_graphics.h>

// The outline of the product title as the editor paints it, in editor
// coordinates; the sparkle overlay sweeps its shine over the same outline.
juce::Path makeTitlePath();
