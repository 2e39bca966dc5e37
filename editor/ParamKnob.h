#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A continuous parameter as a knob with its caption above and an editable
// value box below.
class ParamKnob : public juce::Component, private juce::KeyListener
{
public:
    ParamKnob (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID,
               const juce::String& caption);
    ~ParamKnob() override;

    void resized() override;
    using juce::Component::keyPressed;

    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow };
    juce::Label label;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    juce::RangedAudioParameter* parameter = nullptr;
    bool dragging = false; // between the slider's drag start and end

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamKnob)
};
