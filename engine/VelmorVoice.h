#pragma once

#include "engine/DriftGenerator.h"
#include "engine/Envelope.h"
#include "engine/LadderFilter.h"
#include "engine/Oscillator.h"
#include "engine/VoiceParams.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// One note of the synth: LFO, two envelopes and two drift generators modulate
// two oscillators, a sub-oscillator and noise, driven through the ladder filter
// (run at twice the sample rate), a soft clipper and the amplitude envelope.
// All settings are read from the processor's shared block every sample.
class VelmorVoice : public juce::SynthesiserVoice
{
public:
    VelmorVoice (int voiceIndex, VoiceParams* params);

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    bool isPlayingChannel (int midiChannel) const override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

private:
    float renderSample() noexcept;

    VoiceParams* params;
    int voiceIndex;
    float bend = 0.0f;
    float modWheelValue = 0.0f;
    float noteSampleRate = 44100.0f;
    float velocity = 1.0f;
    int note = 60;
    Oscillator osc1;
    Oscillator osc2;
    Oscillator subOsc;
    LadderFilter filter;
    Envelope ampEnv;
    Envelope filterEnv;
    float lfoPhase = 0.0f;
    float lfoHeld = 0.0f;
    uint32_t voiceRng = 12345u;
    DriftGenerator drift1;
    DriftGenerator drift2;

    friend struct VelmorVoiceTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorVoice)
};
