/*
 * Moves user presets between the bank store and single files. Export either writes a bank's preset
 * documents into one pack or copies one preset file byte for byte. Import reads a file and picks a
 * path by its root tag: a lone preset is saved into the import bank, while a pack's child presets
 * are saved into a newly found free bank name. Bank and preset names listed by the store are
 * checked with survivesCleaning before their paths are used. All reading, parsing and writing goes
 * through UserPresetFiles, and all paths come from UserBankStore.
 */
#include "presets/BankPack.h"

#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <memory>
#include <vector>

namespace BankPack
{
namespace
{
constexpr const char* packTag = "VELMORBANK";
constexpr const char* presetTag = "VELMORPRESET";
constexpr const char* packVersion = "1";
constexpr int maxNameLength = 64;

bool hasTag (const juce::XmlElement& element, const char* tag)
{
    return element.getTagName().equalsIgnoreCase (tag);
}

// The document's own name when it carries one (even an empty one), else the
// file's name without its extension.
juce::String nameOrFileName (const juce::XmlElement& element, const juce::File& file)
{
    return element.hasAttribute ("name") ? element.getStringAttribute ("name") : file.getFileNameWithoutExtension();
}

// The stem is shortened and the number never is, so the result stays within maxNameLength: a
// 64-character stem with number 2 keeps its first 62 characters before " 2", while "Pads" with 3
// gives "Pads 3".
juce::String numberedCandidate (const juce::String& stem, int number)
{
    const auto suffix = " " + juce::String (number);
    return stem.substring (0, maxNameLength - suffix.length()) + suffix;
}

int importPreset (const juce::XmlElement& root, const juce::File& file, juce::String& bankOut)
{
    // Set before parsing, so a preset file that fails to parse still reports the import bank, with
    // 0 written.
    bankOut = importBank;

    const auto state = UserPresetFiles::stateFromPresetXml (&root);

    if (state == nullptr)
        return 0;

    return UserPresetFiles::saveUserPresetFile (importBank, nameOrFileName (root, file), *state) ? 1 : 0;
}

int importPack (const juce::XmlElement& root, const juce::File& file, juce::String& bankOut)
{
    // The bank is chosen and reported before any child is read, so a pack with no usable preset
    // still names a bank and returns 0.
    const auto bank = findFreeBankName (nameOrFileName (root, file));
    bankOut = bank;

    int written = 0;

    // Only direct children are visited; children with other tags, or whose state cannot be built,
    // are skipped without counting.
    for (auto* child : root.getChildIterator())
    {
        if (! hasTag (*child, presetTag))
            continue;

        const auto state = UserPresetFiles::stateFromPresetXml (child);

        if (state == nullptr)
            continue;

        // Unnamed presets are numbered by what has been written so far.
        const auto next = written + 1;
        // A named child saved and then an unnamed one gives "Preset 2"; a failed save leaves the
        // count as it was, so the next unnamed child reuses that number.
        const auto name =
            child->hasAttribute ("name") ? child->getStringAttribute ("name") : "Preset " + juce::String (next);

        if (UserPresetFiles::saveUserPresetFile (bank, name, *state))
            written = next;
    }

    return written;
}
} // namespace

bool survivesCleaning (const juce::String& listedName)
{
    return listedName.isNotEmpty() && UserBankStore::legalPresetName (listedName) == listedName;
}

juce::File withExtension (const juce::File& chosen, const juce::String& extension)
{
    const auto fileName = chosen.getFileName();

    if (fileName.endsWithIgnoreCase (extension))
        return chosen;

    const auto lastDot = fileName.lastIndexOfChar ('.');
    // Only the part after the last dot is replaced: "pads.txt" becomes "pads.velmorbank", and
    // "pads" gains the extension.
    const auto stem = lastDot >= 0 ? fileName.substring (0, lastDot) : fileName;

    // Built as text: the framework would read a name starting with '~' as a
    // home folder and leave the chosen folder.
    return juce::File (chosen.getParentDirectory().getFullPathName() + juce::File::getSeparatorString() + stem
                       + extension);
}

juce::String findFreeBankName (const juce::String& base)
{
    const auto stem = UserBankStore::legalPresetName (base);

    if (! UserBankStore::bankFolder (stem).exists())
        return stem;

    // Only folder existence is tested: with "Pads" and "Pads 2" present, the result is "Pads 3".
    for (int number = 2;; ++number)
    {
        const auto candidate = numberedCandidate (stem, number);

        if (! UserBankStore::bankFolder (candidate).exists())
            return candidate;
    }
}

bool writeBankPack (const juce::String& bank, const juce::File& chosen)
{
    juce::XmlElement pack (packTag);
    pack.setAttribute ("name", bank);
    pack.setAttribute ("version", packVersion);

    // A bank name that fails the check adds no children, so the pack stays empty and nothing is
    // written.
    if (survivesCleaning (bank))
    {
        // The framework appends a child by walking the children before it;
        // prepended from the last, each document costs one step.
        std::vector<std::unique_ptr<juce::XmlElement>> documents;

        for (const auto& name : UserBankStore::listBankPresets (bank))
        {
            if (! survivesCleaning (name))
                continue;

            auto document = UserPresetFiles::readXmlFile (UserBankStore::userPresetFile (bank, name));

            if (document != nullptr && hasTag (*document, presetTag))
                documents.push_back (std::move (document));
        }

        // Prepending C, then B, then A yields A, B, C, which is the list order; release hands each
        // document to the pack, which owns it from then on.
        for (auto document = documents.rbegin(); document != documents.rend(); ++document)
            pack.prependChildElement (document->release());
    }

    if (pack.getNumChildElements() == 0)
        return false;

    return UserPresetFiles::writeXmlFile (pack, withExtension (chosen, packExtension));
}

bool exportPresetFile (const juce::String& bank, const juce::String& preset, const juce::File& chosen)
{
    if (! survivesCleaning (bank) || ! survivesCleaning (preset))
        return false;

    const auto source = UserBankStore::userPresetFile (bank, preset);

    if (! source.existsAsFile())
        return false;

    return UserPresetFiles::copyFileWhole (source, withExtension (chosen, presetExtension));
}

int importPresetFile (const juce::File& file, juce::String& bankOut)
{
    const auto root = UserPresetFiles::readXmlFile (file);

    if (root == nullptr)
        return 0;

    // Tags compare ignoring case. Any other root returns 0 and leaves bankOut unchanged.
    if (hasTag (*root, presetTag))
        return importPreset (*root, file, bankOut);

    if (hasTag (*root, packTag))
        return importPack (*root, file, bankOut);

    return 0;
}
} // namespace BankPack
