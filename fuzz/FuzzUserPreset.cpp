// Feeds arbitrary bytes to the user preset loader as the content of a
// ".velmor" file in a user bank.

#include "fuzz/FuzzHarness.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

namespace
{
constexpr const char* bankName = "Fuzz";
constexpr const char* presetName = "Case";

float holdOf (VelmorAudioProcessor& processor)
{
    return processor.parameters.getRawParameterValue ("hold")->load();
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

    // Hold is on, so a preset that managed to switch it off would show.
    processor.parameters.getParameter ("hold")->setValueNotifyingHost (1.0f);
    processor.setPresetLabel ("Before");
    const auto before = FuzzHarness::stateOf (processor);

    const auto file = UserBankStore::userPresetFile (bankName, presetName);
    file.getParentDirectory().createDirectory();

    if (! file.replaceWithData (data, size))
        FuzzHarness::fail ("cannot write the preset file");

    const auto loaded = UserPresetFiles::loadUserPreset (processor.parameters, bankName, presetName);

    if (! loaded && FuzzHarness::stateOf (processor) != before)
        FuzzHarness::fail ("a preset that did not load changed the state");

    if (loaded && processor.getPresetLabel() != "Fuzz / Case")
        FuzzHarness::fail ("a loaded preset left the wrong label");

    if (holdOf (processor) != 1.0f)
        FuzzHarness::fail ("a preset changed hold");

    FuzzHarness::checkParameters (processor);
    FuzzHarness::checkAudio (processor);
    return 0;
}
