// Reading and importing a bank pack of all 118 factory programs, as written by
// the instrument itself, and shapes of banks and outside documents whose cost
// once grew with the square of their size. Runs in a throw-away HOME.

#include "plugin/VelmorAudioProcessor.h"
#include "presets/BankPack.h"
#include "presets/SafeXmlParse.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
juce::File packFile;

void writeFactoryPack (const juce::File& home)
{
    VelmorAudioProcessor processor;

    for (int program = 0; program < processor.getNumPrograms(); ++program)
    {
        processor.setCurrentProgram (program);
        const auto state = UserPresetFiles::copyStateAsXml (processor.parameters);
        UserPresetFiles::saveUserPresetFile ("Factory", "Program " + juce::String (program + 1), *state);
    }

    packFile = home.getChildFile ("Factory.velmorbank");
    BankPack::writeBankPack ("Factory", packFile);
    UserBankStore::bankFolder ("Factory").deleteRecursively();
}

void readPack (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto pack = UserPresetFiles::readXmlFile (packFile);

        if (pack == nullptr || pack->getNumChildElements() != 118)
            state.SkipWithError ("the pack does not read");

        benchmark::DoNotOptimize (pack);
    }

    state.counters["pack_bytes"] = (double) packFile.getSize();
}

void importPack (benchmark::State& state)
{
    for (auto _ : state)
    {
        juce::String bank;

        if (BankPack::importPresetFile (packFile, bank) != 118)
            state.SkipWithError ("the pack does not import");

        state.PauseTiming();
        UserBankStore::bankFolder (bank).deleteRecursively();
        state.ResumeTiming();
    }
}

// The factory pack's presets again and again under new names: each new file
// once read the whole bank folder.
void importManyPresets (benchmark::State& state)
{
    const auto copies = (int) state.range (0);
    const auto factory = UserPresetFiles::readXmlFile (packFile);
    juce::XmlElement pack (*factory);
    pack.deleteAllChildElements();

    for (int i = 0; i < copies; ++i)
    {
        auto* preset = new juce::XmlElement (*factory->getChildElement (i % factory->getNumChildElements()));
        preset->setAttribute ("name", "Preset " + juce::String (i + 1));
        pack.addChildElement (preset);
    }

    const auto file = packFile.getSiblingFile ("Many.velmorbank");
    pack.writeTo (file);

    for (auto _ : state)
    {
        juce::String bank;

        if (BankPack::importPresetFile (file, bank) != copies)
            state.SkipWithError ("the pack does not import");

        state.PauseTiming();
        UserBankStore::bankFolder (bank).deleteRecursively();
        state.ResumeTiming();
    }

    file.deleteFile();
}

// A bank of many presets exported as a pack: each preset document was once
// appended by walking those before it.
void exportManyPresets (benchmark::State& state)
{
    const auto copies = (int) state.range (0);
    const auto factory = UserPresetFiles::readXmlFile (packFile);
    const auto folder = UserBankStore::bankFolder ("Export");
    folder.createDirectory();

    // Written plainly: the store's own writes wait for the disk each time.
    for (int i = 0; i < copies; ++i)
    {
        juce::XmlElement preset (*factory->getChildElement (i % factory->getNumChildElements()));
        preset.setAttribute ("name", "Preset " + juce::String (i + 1));
        std::ofstream (
            folder.getChildFile ("Preset " + juce::String (i + 1) + ".velmor").getFullPathName().toStdString())
            << preset.toString().toStdString();
    }

    const auto file = packFile.getSiblingFile ("Export.velmorbank");

    for (auto _ : state)
    {
        if (! BankPack::writeBankPack ("Export", file))
            state.SkipWithError ("the bank does not export");
    }

    if (const auto written = UserPresetFiles::readXmlFile (file);
        written == nullptr || written->getNumChildElements() != copies)
        state.SkipWithError ("the pack does not hold the bank");

    file.deleteFile();
    folder.deleteRecursively();
}

// An element with many children: each once walked those before it.
void readManyChildren (benchmark::State& state)
{
    std::string text = "<STATE>";

    for (int i = 0; i < state.range (0); ++i)
        text += "<P/>";

    text += "</STATE>";

    for (auto _ : state)
    {
        auto tree = parseXmlSafely (text.data(), text.size());

        if (tree == nullptr || tree->getNumChildElements() != state.range (0))
            state.SkipWithError ("the document does not read");

        benchmark::DoNotOptimize (tree);
    }
}

// A long name with a control character, written as a reference that is read
// through a stand-in: the text was once rebuilt a character at a time.
void readLongTextWithAControlCharacter (benchmark::State& state)
{
    const auto text = "<A b=\"&#1;" + std::string ((size_t) state.range (0), 'x') + "\"/>";

    for (auto _ : state)
    {
        auto tree = parseXmlSafely (text.data(), text.size());

        if (tree == nullptr || tree->getStringAttribute ("b").length() != state.range (0) + 1)
            state.SkipWithError ("the document does not read");

        benchmark::DoNotOptimize (tree);
    }
}
} // namespace

BENCHMARK (readPack)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (importPack)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (importManyPresets)->Arg (1000)->Arg (3000)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (exportManyPresets)->Arg (2500)->Arg (10000)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (readManyChildren)->Arg (20000)->Arg (80000)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (readLongTextWithAControlCharacter)
    ->Arg (100000)
    ->Arg (400000)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();

int main (int argc, char** argv)
{
    char pattern[] = "/tmp/velmor-bench-home-XXXXXX";

    if (::mkdtemp (pattern) == nullptr)
        return 1;

    ::setenv ("HOME", pattern, 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    const juce::File home (pattern);

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        writeFactoryPack (home);
        benchmark::Initialize (&argc, argv);

        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();

        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return result;
}
