#include "engine/VelmorAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr double secondsRendered = 10.0;
constexpr int numHeldNotes = 8;

enum class Scene
{
    heldNotes,
    heldNotesAllEffects,
    idle
};

void setRaw (VelmorAudioProcessor& p, const char* id, float value)
{
    p.parameters.getRawParameterValue (id)->store (value);
}

void renderTenSeconds (benchmark::State& state, Scene scene)
{
    VelmorAudioProcessor processor;

    if (scene == Scene::heldNotesAllEffects)
    {
        setRaw (processor, "distAmt", 0.5f);
        setRaw (processor, "chMix", 0.5f);
        setRaw (processor, "dlyMix", 0.4f);
        setRaw (processor, "rvbMix", 0.3f);
    }

    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    const auto numBlocks = (int) (secondsRendered * sampleRate) / blockSize;

    if (scene != Scene::idle)
    {
        // A C major spread over three octaves; the notes are held for the whole run.
        const int notes[numHeldNotes] { 36, 43, 48, 52, 55, 60, 64, 67 };
        for (auto n : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), 0);
        processor.processBlock (buffer, midi);
    }

    for (auto _ : state)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            midi.clear();
            processor.processBlock (buffer, midi);
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    // Fraction of one core needed to keep up in real time, and the cost per
    // sample of each sounding voice.
    const auto renderedSamples = (double) numBlocks * blockSize;
    state.counters["core_percent"] =
        benchmark::Counter (renderedSamples / sampleRate / 100.0,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (scene != Scene::idle)
        state.counters["ns_per_voice_sample"] =
            benchmark::Counter (renderedSamples * numHeldNotes / 1.0e9,
                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK_CAPTURE (renderTenSeconds, eight_held_notes_dry, Scene::heldNotes)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, eight_held_notes_all_effects, Scene::heldNotesAllEffects)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, idle, Scene::idle)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
