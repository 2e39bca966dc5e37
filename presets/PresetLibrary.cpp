#include "presets/PresetLibrary.h"

juce::String getFactoryProgramName (int index)
{
    const auto& presets = getFactoryPresets();

    // Negative or too-large indices return an empty name instead of reading past the table.
    if (index < 0 || index >= (int) presets.size())
        return {};

    const auto& preset = presets[(size_t) index];
    // The name uses the factory label format, so bank "Pads" and name "Warm" give "Pads - Warm".
    return makeFactoryPresetLabel (preset.bank, preset.name);
}

juce::String makeFactoryPresetLabel (const juce::String& bank, const juce::String& name)
{
    return bank + factoryLabelSeparator + name;
}

juce::String makeUserPresetLabel (const juce::String& bank, const juce::String& name)
{
    return bank + userLabelSeparator + name;
}
