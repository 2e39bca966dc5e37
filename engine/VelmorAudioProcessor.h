#pragma once

#include "engine/EffectsState.h"
#include "engine/HoldState.h"
#include "engine/VoiceParams.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>

class VelmorAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int spectrumFifoSize = 4096;
    static constexpr int numVoices = 8;

    VelmorAudioProcessor();
    ~VelmorAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double newSampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    // Every preset load, factory or user, starts here; "hold" is left alone.
    void resetToDefaultsExceptHold();

    // Where the current sound came from: "Bank - Name" or "Bank / Name". An
    // empty label reads as the current factory program's name.
    void setPresetLabel (const juce::String& label);
    juce::String getPresetLabel() const;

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
    juce::Synthesiser synth;
    HoldState holdState;
    VoiceParams voiceParams;

public:
    int currentProgram = 0;

private:
    EffectsState effects;
    juce::Reverb reverb;

public:
    std::atomic<double> sampleRate { 44100.0 };

private:
    // Tests inspect the engine's private state through this one door.
    friend struct VelmorProcessorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorAudioProcessor)
};
