/*
 * Binds one or two toggle buttons to on/off parameters and lays them out in one cell. An empty
 * second ID leaves the second button unattached and hidden.
 */
#include "editor/ParamToggle.h"

ParamToggle::ParamToggle (juce::AudioProcessorValueTreeState& parameters, const juce::String& firstID,
                          const juce::String& firstLabel, const juce::String& secondID,
                          const juce::String& secondLabel) :
    hasSecond (secondID.isNotEmpty())
{
    firstButton.setButtonText (firstLabel);
    addAndMakeVisible (firstButton);
    firstAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, firstID, firstButton);

    if (hasSecond)
    {
        secondButton.setButtonText (secondLabel);
        addAndMakeVisible (secondButton);
        secondAttachment =
            std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, secondID, secondButton);
    }
}

ParamToggle::~ParamToggle() = default;

void ParamToggle::resized()
{
    const auto w = getWidth();
    // The bottom 20 pixels of a switch cell stay empty.
    const auto b = juce::jmax (getHeight() - 20, 0);

    if (hasSecond)
    {
        // The two buttons split the usable height, the first giving up 2 pixels as a gap; a
        // 100-pixel cell gives b = 80, m = 40, so the first is 38 tall and the second 40.
        const auto m = b / 2;
        firstButton.setBounds (0, 0, w, juce::jmax (m - 2, 0));
        secondButton.setBounds (0, m, w, b - m);
    }
    else
    {
        // A lone button is 84 by 26, centred in the usable height.
        firstButton.setBounds ((w - 84) / 2, (b - 26) / 2, 84, 26);
    }
}
