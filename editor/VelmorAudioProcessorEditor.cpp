#include "editor/VelmorAudioProcessorEditor.h"

VelmorAudioProcessorEditor::VelmorAudioProcessorEditor (VelmorAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), processor (processorToEdit)
{
    setResizable (false, false);
    setSize (1170, 710);
}

VelmorAudioProcessorEditor::~VelmorAudioProcessorEditor() = default;

void VelmorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff120d09));
}
