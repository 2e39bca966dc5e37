#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A user preset is the whole parameter state in one "VELMORPRESET" document:
// the root carries the preset's "name" and "version", its one child is a copy
// of the "STATE" element. Everything here runs on the message thread; file
// operations report success and never throw.
namespace UserPresetFiles
{
// The parameter state as XML, or nullptr when the state tree is invalid.
std::unique_ptr<juce::XmlElement> copyStateAsXml (juce::AudioProcessorValueTreeState& parameters);

// A new preset document holding a deep copy of the state.
std::unique_ptr<juce::XmlElement> makePresetXml (const juce::String& name, const juce::XmlElement& state);

// Writes the element as a text document, creating the parent folder first. An
// existing file is replaced whole or not at all.
bool writeXmlFile (const juce::XmlElement& element, const juce::File& file);

// Copies a file the same way: read whole first, so that a source that cannot be
// read, or that is the target itself under another name (a linked folder),
// leaves the target as it was.
bool copyFileWhole (const juce::File& source, const juce::File& target);

// Parses a whole file as XML, or gives nullptr. The document's own references
// to other files (external DTDs and entities) are never followed.
std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file);

// Writes the state as the preset's file in the bank, creating the bank folder.
bool saveUserPresetFile (const juce::String& bank, const juce::String& presetName, const juce::XmlElement& state);

// Saves the current sound; on success the label names the bank and preset.
bool saveUserPreset (juce::AudioProcessorValueTreeState& parameters, const juce::String& bank,
                     const juce::String& presetName);

// The state element of a preset document (its first child element), or
// nullptr when the root is not a preset document or holds no element.
std::unique_ptr<juce::XmlElement> stateFromPresetXml (const juce::XmlElement* root);

// Reads and applies the preset's file; false, with nothing changed, when the
// file holds no usable preset document.
bool loadUserPreset (juce::AudioProcessorValueTreeState& parameters, const juce::String& bank,
                     const juce::String& presetName);

// Returns every parameter except "hold" to its default, applies the state's
// "PARAM" values and sets the label.
void applyPresetState (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& state,
                       const juce::String& label);
} // namespace UserPresetFiles
