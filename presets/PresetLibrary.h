#pragma once

// presets/ holds the factory table, the user banks on disk, preset files and
// bank packs, and the readers of outside XML and numbers that they share with
// the host state. It works on plain state handed to it (the parameter tree, a
// state element, a label), never on the processor, and may use engine/ and the
// framework; nothing from plugin/ or editor/.

#include <juce_core/juce_core.h>

#include <vector>

// One setting of a factory program: a parameter ID and a value in the
// parameter's own units (seconds, hertz, choice index, ...), never normalised.
struct PresetParam
{
    const char* id;
    float value;
};

// One factory program. The texts are static strings of the module; a record
// lists only what differs from the default sound.
struct FactoryPreset
{
    const char* bank;
    const char* name;
    std::vector<PresetParam> params;
};

// The 118 factory programs in program order, built on first use and shared by
// every processor instance of the module. Safe to call from any thread.
const std::vector<FactoryPreset>& getFactoryPresets();

// "Bank - Name" for a factory program, or empty for an index outside the table.
juce::String getFactoryProgramName (int index);

// The state tree property that says where the current sound came from.
inline constexpr const char* presetLabelProperty = "presetLabel";

// The editor tells factory and user presets apart by these separators.
inline constexpr const char* factoryLabelSeparator = " - ";
inline constexpr const char* userLabelSeparator = " / ";

juce::String makeFactoryPresetLabel (const juce::String& bank, const juce::String& name);
juce::String makeUserPresetLabel (const juce::String& bank, const juce::String& name);
