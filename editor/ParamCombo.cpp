#include "editor/ParamCombo.h"

#include "editor/ControlText.h"

ParamCombo::ParamCombo (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID,
                        const juce::String& caption)
{
    setupControlLabel (label, caption);
    addAndMakeVisible (label);

    // Item IDs start at 1, so item ID = choice index + 1.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (parameterID)))
        box.addItemList (choice->choices, 1);

    addAndMakeVisible (box);

    attachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameters, parameterID, box);
}

ParamCombo::~ParamCombo() = default;

void ParamCombo::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto l = juce::jmin (h, 16);

    label.setBounds (0, 0, w, l);
    // Sits 10 pixels above the centre of the space below the caption.
    box.setBounds ((w - 84) / 2, l - 10 + (h - l - 26) / 2, 84, 26);
}
