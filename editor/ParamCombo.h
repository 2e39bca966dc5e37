/*
 * Shows a caption above a drop-down whose items and selection follow a choice parameter.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A choice parameter as a drop-down box under its caption.
class ParamCombo : public juce::Component
{
public:
    ParamCombo (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID,
                const juce::String& caption);
    ~ParamCombo() override;

    void resized() override;

    juce::ComboBox box;
    juce::Label label;
    // Declared after box, so it is destroyed first and never outlives the box.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamCombo)
};
