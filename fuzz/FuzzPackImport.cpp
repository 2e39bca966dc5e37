// Feeds arbitrary bytes to the import of a bank pack or single preset file,
// then loads every preset the import wrote.

#include "fuzz/FuzzHarness.h"
#include "presets/BankPack.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

namespace
{
bool isInside (const juce::File& file, const juce::File& folder)
{
    return file == folder || file.isAChildOf (folder);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHarness::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = FuzzHarness::processor();
    FuzzHarness::reset (processor);

    // Every input starts from an empty store, so a crash replays from its file.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    auto banksRoot = UserBankStore::userBanksRoot();
    banksRoot.deleteRecursively();
    banksRoot = UserBankStore::userBanksRoot();

    const auto incoming = home.getChildFile ("incoming");
    incoming.createDirectory();
    const auto file = incoming.getChildFile ("Winter Pads.velmorbank");

    if (! file.replaceWithData (data, size))
        FuzzHarness::fail ("cannot write the input file");

    juce::String bank;
    const auto written = BankPack::importPresetFile (file, bank);

    if (written < 0)
        FuzzHarness::fail ("negative preset count");

    // The import writes into the banks root and nowhere else.
    for (const auto& f : home.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        if (! isInside (f, banksRoot) && ! isInside (f, incoming) && ! banksRoot.isAChildOf (f))
            FuzzHarness::fail ("the import wrote outside the banks root");

    const auto banks = UserBankStore::listUserBanks();

    if (written == 0)
    {
        if (! banks.isEmpty())
            FuzzHarness::fail ("an import that wrote nothing made a bank");

        return 0;
    }

    if (banks.size() != 1 || bank.isEmpty() || ! UserBankStore::bankFolder (bank).isDirectory())
        FuzzHarness::fail ("presets written, but not into one bank named by the import");

    const auto presets = UserBankStore::listBankPresets (bank);

    if (presets.isEmpty() || presets.size() > written)
        FuzzHarness::fail ("the bank does not hold what the import counted");

    // What the import wrote must load as a preset.
    for (const auto& preset : presets)
    {
        if (! UserPresetFiles::loadUserPreset (processor.parameters, bank, preset))
            FuzzHarness::fail ("an imported preset does not load");

        FuzzHarness::checkParameters (processor);
    }

    FuzzHarness::checkAudio (processor);
    return 0;
}
