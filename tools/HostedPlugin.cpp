/*
 * Hosts one VST3 plug-in. load scans the file that getModuleFile picks, instantiates the first
 * class it finds, enables every bus and prepares it, then records the block size. render must stay
 * within that block size, and it feeds the plug-in block by block. The destructor releases what
 * prepareToPlay acquired.
 */
#include "HostedPlugin.h"

juce::File HostedPlugin::getModuleFile (const juce::File& bundle)
{
#if JUCE_WINDOWS
    // JUCE 7's VST3 hosting on Windows loads the DLL inside a bundle folder,
    // not the folder itself.
    if (bundle.isDirectory())
        return bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (bundle.getFileName());
#endif

    return bundle;
}

std::unique_ptr<HostedPlugin> HostedPlugin::load (const juce::File& bundle, double sampleRate,
                                                  int maximumBlockSize, juce::String& error)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<HostedPlugin> hosted (new HostedPlugin());
    hosted->formatManager.addFormat (new juce::VST3PluginFormat());

    // Index 0 is the VST3 format just added, the only one registered.
    auto* format = hosted->formatManager.getFormat (0);
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, getModuleFile (bundle).getFullPathName());

    if (found.isEmpty())
    {
        error = "no VST3 class found in " + bundle.getFullPathName();
        return nullptr;
    }

    // Only the first class in the bundle is hosted.
    hosted->description = *found.getFirst();
    hosted->instance = hosted->formatManager.createPluginInstance (hosted->description, sampleRate,
                                                                   maximumBlockSize, error);

    if (hosted->instance == nullptr)
    {
        // Keeps the promise that error is filled whenever nullptr is returned.
        if (error.isEmpty())
            error = "instantiation failed";
        return nullptr;
    }

    hosted->instance->enableAllBuses();
    hosted->instance->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    hosted->instance->prepareToPlay (sampleRate, maximumBlockSize);
    hosted->preparedBlockSize = maximumBlockSize;
    return hosted;
}

HostedPlugin::~HostedPlugin()
{
    if (instance != nullptr)
        instance->releaseResources();
}

juce::AudioBuffer<float> HostedPlugin::render (int numSamples, int blockSize, const juce::MidiBuffer& midiIn,
                                               juce::MidiBuffer* midiOut)
{
    jassert (blockSize > 0 && blockSize <= preparedBlockSize);
    // jassert does nothing in release builds, so the size is clamped as well: 1024 with 512
    // prepared becomes 512, and 0 becomes 1.
    blockSize = juce::jlimit (1, preparedBlockSize, blockSize);

    // processBlock reads and writes one buffer, so it needs the wider of the two layouts, while
    // the result keeps only the outputs.
    const auto numChannels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    juce::AudioBuffer<float> result (instance->getTotalNumOutputChannels(), numSamples);
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer blockMidi;

    // A request for 0 samples still processes one empty block, as hosts do.
    int start = 0;
    do
    {
        // For 1000 samples in blocks of 512 this gives 512 then 488; for 0 samples it gives a
        // single block of length 0.
        const auto length = juce::jmin (blockSize, numSamples - start);
        // Avoiding reallocation lets the final, shorter block reuse the storage.
        block.setSize (numChannels, length, false, false, true);
        block.clear();

        blockMidi.clear();
        // Events move to block-relative positions; an event at or past numSamples falls into no
        // block and is dropped.
        for (const auto metadata : midiIn)
            if (metadata.samplePosition >= start && metadata.samplePosition < start + length)
                blockMidi.addEvent (metadata.getMessage(), metadata.samplePosition - start);

        instance->processBlock (block, blockMidi);

        // After processBlock, blockMidi holds the plug-in's output, shifted here back to absolute
        // positions.
        if (midiOut != nullptr)
            for (const auto metadata : blockMidi)
                midiOut->addEvent (metadata.getMessage(), metadata.samplePosition + start);

        for (int channel = 0; channel < result.getNumChannels(); ++channel)
            if (length > 0)
                result.copyFrom (channel, start, block, channel, 0, length);

        start += blockSize;
    } while (start < numSamples);

    return result;
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& name) const
{
    // Names are compared as the host shows them; with duplicate names the first one wins.
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

void HostedPlugin::setParameter (const juce::String& name, float normalisedValue)
{
    // An unknown name is ignored without any error.
    if (auto* parameter = findParameter (name))
        parameter->setValueNotifyingHost (normalisedValue);
}
