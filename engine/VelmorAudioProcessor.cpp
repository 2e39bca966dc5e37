/*
 * Sets up a stereo-output instrument whose state lives in a parameter tree: a synthesiser holding
 * one sound and numVoices voices that share voiceParams, plus an effect chain and a reverb. All of
 * them assume 44100 Hz until prepareToPlay hands each the host's rate. processBlock only clears
 * the block. State is saved and restored as the parameter tree's XML.
 */
#include "engine/VelmorAudioProcessor.h"

#include "editor/VelmorAudioProcessorEditor.h"
#include "engine/ParameterLayout.h"
#include "engine/VelmorSound.h"
#include "engine/VelmorVoice.h"
#include "plugin/PluginConfig.h"

VelmorAudioProcessor::VelmorAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "STATE", createParameterLayout())
{
    // The display reads silence until the audio thread first writes.
    for (auto& sample : spectrumFifo)
        sample.store (0.0f, std::memory_order_relaxed);

    // The rate assumed before prepareToPlay, matching sampleRate's starting value.
    effects.rate = 44100.0f;
    reverb.setSampleRate (44100.0);

    synth.addSound (new VelmorSound());

    // Each voice's index spreads its second oscillator's starting phase and seeds its drift.
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new VelmorVoice (i, &voiceParams));
}

VelmorAudioProcessor::~VelmorAudioProcessor() = default;

const juce::String VelmorAudioProcessor::getName() const
{
    return PluginConfig::productName;
}

void VelmorAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate.store (newSampleRate);
    synth.setCurrentPlaybackSampleRate (newSampleRate);
    effects.prepare (newSampleRate);
    reverb.setSampleRate (newSampleRate);
    // Drops any reverb tail built up at the previous rate.
    reverb.reset();
}

void VelmorAudioProcessor::releaseResources()
{
}

void VelmorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

double VelmorAudioProcessor::getTailLengthSeconds() const
{
    return PluginConfig::tailLengthSeconds;
}

bool VelmorAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VelmorAudioProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* VelmorAudioProcessor::createEditor()
{
    return new VelmorAudioProcessorEditor (*this);
}

bool VelmorAudioProcessor::hasEditor() const
{
    return true;
}

void VelmorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void VelmorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Data that is not XML, or XML with another root tag, leaves the parameters as they are.
    if (xml != nullptr && xml->hasTagName (parameters.state.getType()))
        parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

bool VelmorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only the output is checked; a stereo output is required.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
