#include "presets/UserBankStore.h"

#include <string>

namespace UserBankStore
{
namespace
{
constexpr const char* presetExtension = ".velmor";
constexpr int maxNameLength = 64;

// Linux and macOS allow 255 bytes in a file name, which 64 characters of four
// bytes each (emoji) exceed once the extension is added.
constexpr size_t maxNameBytes = 255 - std::char_traits<char>::length (presetExtension);

// The first 64 characters, fewer where they would not fit into a file name,
// with white space trimmed from the end.
juce::String cutToLength (const juce::String& name)
{
    auto cut = name.substring (0, maxNameLength);

    while (cut.getNumBytesAsUTF8() > maxNameBytes)
        cut = cut.dropLastCharacters (1);

    return cut.trimEnd();
}

bool isEmptyOrDotsOnly (const juce::String& name)
{
    return name.isEmpty() || name.containsOnly (".");
}

// getChildFile() reads a leading '~' as the home folder on POSIX systems, so
// a bank named "~" would resolve outside the store. Names are always literal.
juce::File literalChild (const juce::File& folder, const juce::String& name)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
}

// Windows opens a device, not a file, for these names with any extension
// ("NUL.velmor" is the null device), so a preset or bank may never take one.
bool isReservedDeviceName (const juce::String& name)
{
    static const juce::StringArray devices { "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                             "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                             "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return devices.contains (stem, true);
}

// The mark goes right after the device name, so that cleaning the result
// again finds a stem that is no longer reserved ("Con.Brio" -> "Con_.Brio").
juce::String withDeviceNameMarked (const juce::String& name)
{
    const auto stemLength = name.upToFirstOccurrenceOf (".", false, false).trimEnd().length();
    const auto marked = name.substring (0, stemLength) + "_" + name.substring (stemLength);
    return cutToLength (marked);
}

juce::StringArray sortedNaturally (juce::StringArray names)
{
    names.sortNatural();
    return names;
}
} // namespace

juce::File userBanksRoot()
{
    const auto root = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                          .getChildFile ("VELMOR VOL 21")
                          .getChildFile ("Banks");
    root.createDirectory();
    return root;
}

juce::String legalPresetName (const juce::String& name)
{
    const auto cleaned = juce::File::createLegalFileName (name.trim()).trim();

    if (isEmptyOrDotsOnly (cleaned))
        return "Untitled";

    // Trimmed again after the cut, so that cleaning a cleaned name changes
    // nothing: a name listed from disk must lead back to the same file. The cut
    // must not leave a bare run of dots either (some file systems drop
    // trailing dots, which would leave "." or "..").
    const auto cut = cutToLength (cleaned);

    if (isEmptyOrDotsOnly (cut))
        return "Untitled";

    if (isReservedDeviceName (cut))
        return withDeviceNameMarked (cut);

    return cut;
}

juce::File bankFolder (const juce::String& bank)
{
    return literalChild (userBanksRoot(), legalPresetName (bank));
}

juce::File userPresetFile (const juce::String& bank, const juce::String& presetName)
{
    const auto folder = bankFolder (bank);
    const auto name = legalPresetName (presetName);
    const auto file = literalChild (folder, name + presetExtension);

    if (file.exists() || ! folder.isDirectory())
        return file;

    // Presets list with ".velmor" in any case, as on Windows, where "d.VELMOR"
    // is the file "d.velmor" names. Where the file system tells cases apart, the
    // preset listed from it is found under its own name. The other cases are
    // tried one by one rather than by reading the folder, which would make an
    // import of many presets into one bank read it once per preset.
    const juce::String extension (presetExtension);

    for (int upper = 1; upper < (1 << (extension.length() - 1)); ++upper)
    {
        auto other = name + ".";

        for (int i = 1; i < extension.length(); ++i)
        {
            const auto letter = extension.substring (i, i + 1);
            other += ((upper >> (i - 1)) & 1) != 0 ? letter.toUpperCase() : letter;
        }

        if (const auto variant = literalChild (folder, other); variant.existsAsFile())
            return variant;
    }

    return file;
}

juce::StringArray listUserBanks()
{
    juce::StringArray names;

    for (const auto& folder : userBanksRoot().findChildFiles (juce::File::findDirectories, false, "*"))
        names.add (folder.getFileName());

    return sortedNaturally (names);
}

juce::StringArray listBankPresets (const juce::String& bank)
{
    juce::StringArray names;

    // The framework's wildcard follows the file system's case rule; presets
    // match ".velmor" in any case everywhere.
    for (const auto& file : bankFolder (bank).findChildFiles (juce::File::findFiles, false, "*"))
        if (file.getFileName().matchesWildcard (juce::String ("*") + presetExtension, true))
            names.add (file.getFileNameWithoutExtension());

    return sortedNaturally (names);
}
} // namespace UserBankStore
