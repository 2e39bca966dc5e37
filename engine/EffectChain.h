#pragma once

#include "engine/EffectSettings.h"
#include "engine/EffectsState.h"

#include <array>

// Quarter-note beats per "dlyDiv" choice, from "1/16" to "1 bar".
inline constexpr std::array<double, 9> delayDivisionBeats { 0.25, 1.0 / 3.0, 0.5, 0.75, 2.0 / 3.0, 1.0, 1.5, 2.0, 4.0 };

inline constexpr double defaultTempo = 120.0;
inline constexpr double minimumTempo = 30.0;
inline constexpr double maximumTempo = 300.0;

// The host's tempo limited to what the delay line can hold; a tempo that is
// not a number counts as no tempo at all.
double clampHostTempo (double bpm) noexcept;

// "dlyDiv" value to an index into delayDivisionBeats.
int delayDivisionIndex (float divisionValue) noexcept;

// Delay length in samples: tempo-synchronised (worked out in double precision)
// or free, from "dlyTime" in milliseconds.
float delayTargetSamples (bool sync, int divisionIndex, double tempo, double sampleRate, float delayTimeMs) noexcept;

// Drive, chorus and delay for one stereo sample, in place.
void processEffectsSample (EffectsState& fx, float& left, float& right, const EffectSettings& s) noexcept;

// processEffectsSample over a block of samples.
void processEffectsBlock (EffectsState& fx, float* left, float* right, int numSamples,
                          const EffectSettings& s) noexcept;
