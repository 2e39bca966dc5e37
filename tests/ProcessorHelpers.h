#pragma once

#include "plugin/VelmorAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Reading and setting the processor's parameters and state from tests.
inline float valueOf (VelmorAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Sets a parameter in its own units, as an editor control or the host would.
inline void setPlain (VelmorAudioProcessor& processor, const char* id, float plain)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

inline juce::MemoryBlock stateOf (VelmorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// A host state block around the given text, framed as the framework frames it.
inline juce::MemoryBlock stateBlockWith (const juce::String& xml)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) xml.getNumBytesAsUTF8());
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Skewed ranges round-trip through the normalised value, so allow a little.
inline void expectNear (float actual, float expected, const std::string& what)
{
    EXPECT_NEAR (actual, expected, 1.0e-4f * std::max (1.0f, std::abs (expected))) << what;
}
