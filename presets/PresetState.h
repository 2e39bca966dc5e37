#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What every preset load, factory or user, does to the plug-in's parameter
// state beyond setting values. Any thread.
namespace PresetState
{
// Returns every parameter except "hold" to its default: a latched chord
// survives a sound change.
void resetToDefaultsExceptHold (juce::AudioProcessorValueTreeState& parameters);

// Stores where the current sound came from in the state tree.
void setPresetLabel (juce::AudioProcessorValueTreeState& parameters, const juce::String& label);

// The stored label; empty when none is stored.
juce::String getStoredPresetLabel (juce::AudioProcessorValueTreeState& parameters);
} // namespace PresetState
