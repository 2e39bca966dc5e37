#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One plug-in loaded from a VST3 bundle through JUCE's VST3 hosting, the way
// a DAW loads it: scan the bundle, instantiate the component, prepare, and
// pull audio block by block.
class HostedPlugin
{
public:
    // Returns nullptr and fills error when the bundle can't be scanned or
    // instantiated. Like a DAW, prepares for blocks of up to maximumBlockSize.
    static std::unique_ptr<HostedPlugin> load (const juce::File& bundle, double sampleRate, int maximumBlockSize,
                                               juce::String& error);

    ~HostedPlugin();

    // What a host on this platform is given to load: the bundle itself, or on
    // Windows the 64-bit DLL inside it.
    static juce::File getModuleFile (const juce::File& bundle);

    const juce::PluginDescription& getDescription() const noexcept { return description; }
    juce::AudioPluginInstance& getInstance() noexcept { return *instance; }

    // Renders numSamples in blocks of blockSize (at most the prepared maximum). Events of midiIn are placed at
    // their absolute sample positions; whatever the plug-in leaves in its MIDI
    // buffer is collected into midiOut (if given) at absolute positions.
    juce::AudioBuffer<float> render (int numSamples, int blockSize, const juce::MidiBuffer& midiIn = {},
                                     juce::MidiBuffer* midiOut = nullptr);

    // Finds a parameter by the name the host shows, or nullptr.
    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;

    // Sets a parameter the way host automation does: a normalised value.
    void setParameter (const juce::String& name, float normalisedValue);

private:
    HostedPlugin() = default;

    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    int preparedBlockSize = 0;
};
