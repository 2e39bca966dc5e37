#pragma once

#include "HostedPlugin.h"

#include <gtest/gtest.h>

// The instrument's state as it travels inside the host's VST3 state: the
// component's stream holds the instrument's own state block first.
inline juce::String componentStateText (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    const auto outer =
        juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    if (outer == nullptr || outer->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (outer->getChildByName ("IComponent")->getAllSubText());

    const auto inner =
        juce::AudioProcessor::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
    return inner != nullptr ? inner->toString (juce::XmlElement::TextFormat().singleLine()) : juce::String();
}

// Loads the built bundle through JUCE's VST3 hosting for every test, at
// 48 kHz and blocks of up to maximumBlockSize, as a DAW would.
class HostEndToEnd : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int maximumBlockSize = 4096;
    inline static const juce::File bundle { VELMOR_BUNDLE_PATH };

    void SetUp() override
    {
        ASSERT_TRUE (bundle.isDirectory()) << "bundle not built: " << bundle.getFullPathName();
        juce::String error;
        hosted = HostedPlugin::load (bundle, sampleRate, maximumBlockSize, error);
        ASSERT_NE (hosted, nullptr) << "cannot load the bundle: " << error;
    }

    void TearDown() override { hosted.reset(); }

    std::unique_ptr<HostedPlugin> hosted;
};
