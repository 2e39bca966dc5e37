#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VelmorAudioProcessor;

// Makes the plug-in window for a processor. The window lives in the layer
// above (editor/), which defines this function, so the processor opens it
// without knowing its class, as the VST3 wrapper makes the processor through
// createPluginFilter.
juce::AudioProcessorEditor* createVelmorEditor (VelmorAudioProcessor& processor);
