#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One on/off parameter as a button, or two stacked in one cell. The buttons
// carry their own texts, so there is no caption.
class ParamToggle : public juce::Component
{
public:
    ParamToggle (juce::AudioProcessorValueTreeState& parameters, const juce::String& firstID,
                 const juce::String& firstLabel, const juce::String& secondID, const juce::String& secondLabel);
    ~ParamToggle() override;

    void resized() override;

    juce::ToggleButton firstButton;
    juce::ToggleButton secondButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> firstAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> secondAttachment;
    bool hasSecond = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamToggle)
};
