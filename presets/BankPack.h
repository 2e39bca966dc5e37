#pragma once

#include <juce_core/juce_core.h>

// A bank pack is one ".velmorbank" file holding a whole user bank: a
// "VELMORBANK" root with the bank's "name" and "version", and one complete
// "VELMORPRESET" document per preset. This is the file work behind the
// editor's export and import; it shows nothing and never throws. Message
// thread only.
namespace BankPack
{
inline constexpr const char* packExtension = ".velmorbank";
inline constexpr const char* presetExtension = ".velmor";

// Single preset files always land in this bank.
inline constexpr const char* importBank = "Imported";

// True when a listed bank or preset name is what cleaning makes of it, so the
// store's lookup of that name leads back to the listed folder or file. Entries
// made in a file manager with other names would be looked up under another path.
bool survivesCleaning (const juce::String& listedName);

// The chosen file when its name already ends with the extension (any case),
// otherwise the chosen file with its extension replaced (or added).
juce::File withExtension (const juce::File& chosen, const juce::String& extension);

// The first of base, base + " 2", base + " 3", ... under which nothing exists
// in the banks root, base being the cleaned name. Long bases are shortened
// before the number, so every candidate is a distinct legal name and the
// search always ends.
juce::String findFreeBankName (const juce::String& base);

// Writes the bank's readable preset documents, in list order, as a pack into
// the chosen file (extension fixed). Writes nothing and returns false when no
// preset qualifies; otherwise returns whether the file was written.
bool writeBankPack (const juce::String& bank, const juce::File& chosen);

// Copies the preset's file byte for byte to the chosen file (extension
// fixed). Returns false when there is no such preset file or the copy fails.
bool exportPresetFile (const juce::String& bank, const juce::String& preset, const juce::File& chosen);

// Imports a single preset file into "Imported" or a pack into a new bank.
// Returns the number of presets written; bankOut names the receiving bank
// whenever the file was a preset or a pack, and is left alone otherwise.
int importPresetFile (const juce::File& file, juce::String& bankOut);
} // namespace BankPack
