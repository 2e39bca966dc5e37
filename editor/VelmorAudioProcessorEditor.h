#pragma once

#include "engine/VelmorAudioProcessor.h"

class VelmorAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VelmorAudioProcessorEditor (VelmorAudioProcessor& processorToEdit);
    ~VelmorAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    VelmorAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorAudioProcessorEditor)
};
