#pragma once

// plugin/ is the processor, with its program operations, state block and
// audio block, and the module's entry point. It joins engine/ and presets/,
// which it may use, and opens the window only through createVelmorEditor
// (plugin/EditorFactory.h), so it includes nothing from editor/.

#include "engine/EffectsState.h"
#include "engine/HoldState.h"
#include "engine/StereoReverb.h"
#include "engine/VelmorSynthesiser.h"
#include "engine/VoiceParams.h"
#include "plugin/FiniteParameterValue.h"
#include "plugin/HeldChangeAnnouncer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <vector>

class VelmorAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int spectrumFifoSize = 4096;
    static constexpr int numVoices = 8;

    VelmorAudioProcessor();
    ~VelmorAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double hostSampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;

    // A program chosen in the plug-in's own window: selected as the host would
    // select it, then announced so that the host's program parameter follows.
    // Message thread only. The host's own choices are not announced back: it
    // knows them, and its wrapper would read the program parameter while the
    // host is still writing it.
    void selectProgram (int index);
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    // Every preset load, factory or user, starts here; "hold" is left alone.
    void resetToDefaultsExceptHold();

    // Where the current sound came from: "Bank - Name" or "Bank / Name". An
    // empty label reads as the current factory program's name.
    void setPresetLabel (const juce::String& label);
    juce::String getPresetLabel();

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState parameters;

    // Newest mono output, written by the audio thread and read by the spectrum
    // display without a lock: the write position is published after the samples.
    std::array<std::atomic<float>, spectrumFifoSize> spectrumFifo;
    std::atomic<int> spectrumWritePos { 0 };

    juce::MidiKeyboardState keyboardState;

    // -1 means nothing pending; the editor stores by exchange, the audio thread takes by exchange.
    std::atomic<int> pendingPitchBend { -1 };
    std::atomic<int> pendingModWheel { -1 };

private:
    VelmorSynthesiser synth;
    HoldState holdState;
    VoiceParams voiceParams;

public:
    std::atomic<int> currentProgram { 0 };

private:
    EffectsState effects;
    StereoReverb reverb;

public:
    std::atomic<double> sampleRate { 44100.0 };

private:
    // The parameter state's values, looked up once so that a block reads each
    // with one atomic load and no search by ID.
    struct RawParameters
    {
        FiniteParameterValue osc1Wave;
        FiniteParameterValue osc1Pw;
        FiniteParameterValue osc2Wave;
        FiniteParameterValue osc2Pw;
        FiniteParameterValue osc2Semi;
        FiniteParameterValue osc2Fine;
        FiniteParameterValue oscMix;
        FiniteParameterValue sub;
        FiniteParameterValue noise;
        FiniteParameterValue cutoff;
        FiniteParameterValue res;
        FiniteParameterValue fenv;
        FiniteParameterValue keytrack;
        FiniteParameterValue drive;
        FiniteParameterValue fourPole;
        FiniteParameterValue fa;
        FiniteParameterValue fd;
        FiniteParameterValue fs;
        FiniteParameterValue fr;
        FiniteParameterValue aa;
        FiniteParameterValue ad;
        FiniteParameterValue as;
        FiniteParameterValue ar;
        FiniteParameterValue lfoShape;
        FiniteParameterValue lfoRate;
        FiniteParameterValue lfoPitch;
        FiniteParameterValue lfoCutoff;
        FiniteParameterValue lfoPw;
        FiniteParameterValue drift;
        FiniteParameterValue level;
        FiniteParameterValue distAmt;
        FiniteParameterValue distMix;
        FiniteParameterValue chRate;
        FiniteParameterValue chDepth;
        FiniteParameterValue chMix;
        FiniteParameterValue dlySync;
        FiniteParameterValue dlyDiv;
        FiniteParameterValue dlyTime;
        FiniteParameterValue dlyFb;
        FiniteParameterValue dlyMix;
        FiniteParameterValue dlyPing;
        FiniteParameterValue rvbSize;
        FiniteParameterValue rvbDamp;
        FiniteParameterValue rvbMix;
        FiniteParameterValue hold;
    };

    // Sets the parameters from a state block; returns those it changed.
    std::vector<juce::AudioProcessorParameter*> restoreState (const void* data, int sizeInBytes);

    void cacheRawParameters();
    void updateVoiceParams() noexcept;
    // The block's values snapshot and its merged, Hold-rewritten MIDI.
    void takeBlockInputs (juce::MidiBuffer& midi, int numSamples) noexcept;
    void injectWheelMessages (juce::MidiBuffer& midi) noexcept;
    void applyHold (juce::MidiBuffer& midi) noexcept;
    void processEffects (juce::AudioBuffer<float>& buffer) noexcept;
    void captureSpectrum (const juce::AudioBuffer<float>& buffer) noexcept;

    RawParameters raw;
    HeldChangeAnnouncer heldChangeAnnouncer;

    // The Hold rewrite's output, swapped with the block's MIDI; sized up front
    // so the rewrite never allocates on the audio thread. The swap hands back the
    // host buffer's storage: where that is not the storage handed over a block
    // ago, the spare, also sized up front, takes its place.
    juce::MidiBuffer holdMidi, spareHoldMidi;
    const juce::uint8* lastHandedToHost = nullptr;
    static constexpr int holdMidiBytes = 8192;

    // Tests inspect the engine's private state through this one door.
    friend struct VelmorProcessorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorAudioProcessor)
};
