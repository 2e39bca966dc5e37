/*
 * Exposes the processor's private synthesiser, hold state, voice settings, effects state and
 * reverb to tests by reference. It also runs the private effects stage on a given buffer.
 */
#pragma once

#include "plugin/VelmorAudioProcessor.h"

// The tests' one door into the processor's private engine state.
struct VelmorProcessorTestAccess
{
    static juce::Synthesiser& synth (VelmorAudioProcessor& p) { return p.synth; }
    static HoldState& holdState (VelmorAudioProcessor& p) { return p.holdState; }
    static VoiceParams& voiceParams (VelmorAudioProcessor& p) { return p.voiceParams; }
    static EffectsState& effects (VelmorAudioProcessor& p) { return p.effects; }
    static StereoReverb& reverb (VelmorAudioProcessor& p) { return p.reverb; }
    static void processEffects (VelmorAudioProcessor& p, juce::AudioBuffer<float>& buffer)
    {
        p.processEffects (buffer);
    }
};
