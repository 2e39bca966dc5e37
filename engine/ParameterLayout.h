#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

inline constexpr int numWaveforms = 30;
inline constexpr int numParameters = 45;

extern const char* const waveNames[numWaveforms];
extern const char* const lfoShapeNames[5];
extern const char* const delayDivisionNames[9];

// The parameter IDs in the order the host lists them; "hold" is last.
extern const char* const parameterIds[numParameters];

// Envelope time range whose midpoint sits at half the geometric mean of its ends.
juce::NormalisableRange<float> makeTimeRange (float start, float end);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
