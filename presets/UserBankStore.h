#pragma once

#include <juce_core/juce_core.h>

// The user's own presets on disk: one root folder, one sub-folder per bank,
// one ".velmor" file per preset. The disk is the only state; every call looks
// its folders up again, so changes made by another instance or a file manager
// show up at once. Message thread only.
namespace UserBankStore
{
// The banks root; created (with any missing parents) on every call.
juce::File userBanksRoot();

// Turns a typed or imported bank or preset name into a folder or file name
// that stays a single entry inside its parent.
juce::String legalPresetName (const juce::String& name);

// The preset's file inside its bank folder. Creates the root, nothing else.
juce::File userPresetFile (const juce::String& bank, const juce::String& presetName);

// The bank's folder. Creates the root, nothing else.
juce::File bankFolder (const juce::String& bank);

// On-disk names of the bank folders, hidden ones included, in natural order.
juce::StringArray listUserBanks();

// On-disk names (without ".velmor") of the bank's presets, in natural order.
juce::StringArray listBankPresets (const juce::String& bank);
} // namespace UserBankStore
