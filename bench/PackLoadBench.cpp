// Reading and importing a bank pack of all 118 factory programs, as written by
// the instrument itself. Runs in a throw-away HOME.

#include "plugin/VelmorAudioProcessor.h"
#include "presets/BankPack.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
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
} // namespace

BENCHMARK (readPack)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (importPack)->Unit (benchmark::kMillisecond)->UseRealTime();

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
