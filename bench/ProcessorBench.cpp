#include "engine/EffectChain.h"
#include "engine/Exp2Lanes.h"
#include "engine/SinLanes.h"
#include "engine/StereoReverb.h"
#include "engine/TanLanes.h"
#include "engine/TanhLanes.h"
#include "engine/WideLanes.h"
#include "plugin/VelmorAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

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
    oneHeldNote,
    modulatedRetriggered,
    idle,
    heldNotesAdditive,
    heldNotesSine
};

// The retriggered scene restarts its chord this often, so that envelopes,
// pitches, cutoffs and pulse widths change in every sample.
constexpr int retriggerSamples = (int) (0.15 * sampleRate);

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

    if (scene == Scene::modulatedRetriggered)
    {
        setRaw (processor, "osc1Wave", 1.0f);
        setRaw (processor, "lfoShape", 0.0f);
        setRaw (processor, "lfoRate", 5.0f);
        setRaw (processor, "lfoPitch", 0.5f);
        setRaw (processor, "lfoCutoff", 1.0f);
        setRaw (processor, "lfoPw", 0.6f);
    }

    // Two of the additive waveforms, whose partials cost the most per sample.
    if (scene == Scene::heldNotesAdditive)
    {
        setRaw (processor, "osc1Wave", 7.0f);
        setRaw (processor, "osc2Wave", 9.0f);
    }

    // The waveform the factory programs use most after the saw, the square
    // and the triangle.
    if (scene == Scene::heldNotesSine)
    {
        setRaw (processor, "osc1Wave", 3.0f);
        setRaw (processor, "osc2Wave", 3.0f);
    }

    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    const auto numBlocks = (int) (secondsRendered * sampleRate) / blockSize;

    // A C major spread over three octaves, or its middle C alone.
    const int chord[numHeldNotes] { 36, 43, 48, 52, 55, 60, 64, 67 };
    const auto numNotes = scene == Scene::idle ? 0 : (scene == Scene::oneHeldNote ? 1 : numHeldNotes);
    const auto* notes = scene == Scene::oneHeldNote ? chord + 5 : chord;

    if (scene != Scene::modulatedRetriggered)
    {
        // The notes are held for the whole run.
        for (int n = 0; n < numNotes; ++n)
            midi.addEvent (juce::MidiMessage::noteOn (1, notes[n], (juce::uint8) 100), 0);

        processor.processBlock (buffer, midi);
    }

    // Each block's time, for the worst block against the median one.
    std::vector<double> blockSeconds ((size_t) numBlocks);
    int64_t rendered = 0;

    for (auto _ : state)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            midi.clear();

            if (scene == Scene::modulatedRetriggered)
            {
                // The chord ends and starts again at every multiple of the retrigger time.
                const auto next = (rendered + retriggerSamples - 1) / retriggerSamples * retriggerSamples;

                if (next < rendered + blockSize)
                {
                    const auto offset = (int) (next - rendered);

                    for (auto n : chord)
                        midi.addEvent (juce::MidiMessage::noteOff (1, n), offset);

                    for (auto n : chord)
                        midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), offset);
                }
            }

            const auto start = std::chrono::steady_clock::now();
            processor.processBlock (buffer, midi);
            blockSeconds[(size_t) b] = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
            rendered += blockSize;
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    auto sorted = blockSeconds;
    std::nth_element (sorted.begin(), sorted.begin() + numBlocks / 2, sorted.end());
    const auto median = sorted[(size_t) numBlocks / 2];
    state.counters["worst_block_vs_median"] = *std::max_element (blockSeconds.begin(), blockSeconds.end()) / median;

    // Fraction of one core needed to keep up in real time, and the cost per
    // sample of each sounding voice.
    const auto renderedSamples = (double) numBlocks * blockSize;
    state.counters["core_percent"] =
        benchmark::Counter (renderedSamples / sampleRate / 100.0,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (scene != Scene::idle)
        state.counters["ns_per_voice_sample"] =
            benchmark::Counter (renderedSamples * numNotes / 1.0e9,
                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor under the held-note cases: only the library calls that every
// sounding voice must make in every sample whatever the code around them does:
// three tanh (two filter runs and the output), whose arguments change every
// sample. (The 2^x of the frequencies and the cutoff, and the tan, are
// skipped while their arguments repeat bit for bit, as they mostly do for
// held notes.) Each call is independent of the others, so the library runs at
// its best throughput; the arguments are smooth and spread like those of the
// default sound's held notes (median magnitude about 0.08, one in six above 0.17).
void requiredLibraryCalls (benchmark::State& state)
{
    constexpr int tableSize = 4096;
    std::array<float, tableSize> saturated {};

    for (int i = 0; i < tableSize; ++i)
    {
        const auto t = 6.2831855f * static_cast<float> (i) / static_cast<float> (tableSize);
        const auto s = std::sin (7.0f * t);
        saturated[(size_t) i] = 0.2f * s * s * s + 0.06f * std::sin (29.0f * t);
    }

    const auto numSamples = (int) (secondsRendered * sampleRate);

    for (auto _ : state)
    {
        auto sum = 0.0f;

        for (int i = 0; i < numSamples; ++i)
        {
            for (int v = 0; v < numHeldNotes; ++v)
            {
                const auto k = (size_t) ((i * numHeldNotes + v) & (tableSize - 1));
                const auto k2 = (k + 1000) & (tableSize - 1);
                const auto k3 = (k + 2000) & (tableSize - 1);
                sum += std::tanh (saturated[k]) + std::tanh (saturated[k2]) + std::tanh (saturated[k3]);
            }
        }

        benchmark::DoNotOptimize (sum);
    }

    const auto renderedSamples = (double) numSamples;
    state.counters["core_percent"] =
        benchmark::Counter (renderedSamples / sampleRate / 100.0,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns_per_voice_sample"] =
        benchmark::Counter (renderedSamples * numHeldNotes / 1.0e9,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// tanh of 4096 values spread like the voices' saturator inputs, each way the
// voices can take it: the library, its one-float copy, four lanes, and eight
// lanes in AVX2 where the CPU has them. Reported per value.
enum class TanhWay
{
    library,
    oneFloat,
    fourLanes,
    eightWideLanes
};

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void tanhEightWide (const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; i += 8)
    {
        Float8 x;
        std::memcpy (&x, in + i, sizeof (x));
        x = tanhLanes (x);
        std::memcpy (out + i, &x, sizeof (x));
    }
}
#endif

void tanhWays (benchmark::State& state, TanhWay way)
{
    constexpr int tableSize = 4096;
    alignas (32) std::array<float, tableSize> in {}, out {};

    for (int i = 0; i < tableSize; ++i)
    {
        const auto t = 6.2831855f * static_cast<float> (i) / static_cast<float> (tableSize);
        const auto s = std::sin (7.0f * t);
        in[(size_t) i] = 0.6f * s * s * s + 0.15f * std::sin (29.0f * t);
    }

    if (way == TanhWay::eightWideLanes && ! WideLanes::cpuHasThem())
    {
        state.SkipWithError ("no AVX2 on this CPU");
        return;
    }

    for (auto _ : state)
    {
        switch (way)
        {
            case TanhWay::library:
                for (int i = 0; i < tableSize; ++i)
                    out[(size_t) i] = std::tanh (in[(size_t) i]);
                break;
            case TanhWay::oneFloat:
                for (int i = 0; i < tableSize; ++i)
                    out[(size_t) i] = tanhOne (in[(size_t) i]);
                break;
            case TanhWay::fourLanes:
                for (int i = 0; i < tableSize; i += 4)
                {
                    Float4 x;
                    std::memcpy (&x, in.data() + i, sizeof (x));
                    x = tanhLanes (x);
                    std::memcpy (out.data() + i, &x, sizeof (x));
                }
                break;
            case TanhWay::eightWideLanes:
#if defined(__x86_64__)
                tanhEightWide (in.data(), out.data(), tableSize);
#endif
                break;
        }

        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    state.counters["ns_per_value"] = benchmark::Counter (
        tableSize / 1.0e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A function of 4096 arguments spread as the voices or the chorus give them:
// the library one value at a time, and the run they call (in runs as long as
// a chunk) on four lanes and, where the CPU has them, eight. Per value.
enum class LaneWay
{
    library,
    fourLanes,
    eightWideLanes
};

struct LaneFunction
{
    float (*library) (float);
    void (*run) (const float*, float*, int) noexcept;
    bool (*inUse)() noexcept;
    float (*argument) (float t); // t from 0 to 1 over the table
};

void laneFunctionWays (benchmark::State& state, LaneFunction function, LaneWay way)
{
    constexpr int tableSize = 4096;
    alignas (32) std::array<float, tableSize> in {}, out {};

    for (int i = 0; i < tableSize; ++i)
        in[(size_t) i] = function.argument (static_cast<float> (i) / static_cast<float> (tableSize));

    if (way == LaneWay::eightWideLanes && ! WideLanes::cpuHasThem())
    {
        state.SkipWithError ("no AVX2 on this CPU");
        return;
    }

    WideLanes::allow (way == LaneWay::eightWideLanes);

    for (auto _ : state)
    {
        if (way == LaneWay::library)
        {
            for (int i = 0; i < tableSize; ++i)
                out[(size_t) i] = function.library (in[(size_t) i]);
        }
        else
        {
            for (int i = 0; i < tableSize; i += 64)
                function.run (in.data() + i, out.data() + i, 64);
        }

        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    WideLanes::allow (true);

    if (! function.inUse())
        state.SetLabel ("the lanes differ from this C library: the run calls it instead");

    state.counters["ns_per_value"] = benchmark::Counter (
        tableSize / 1.0e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Pitch exponents with drift and a pitch LFO over a few octaves.
const LaneFunction exp2Function { [] (float x) { return std::exp2 (x); }, Exp2Lanes::run, Exp2Lanes::inUse,
                                  [] (float t)
                                  {
                                      const auto i = static_cast<int> (t * 4096.0f);
                                      return (static_cast<float> (36 + i % 48) + 0.3f * std::sin (81.68f * t) - 69.0f)
                                             / 12.0f;
                                  } };

// LFO phases times 2 pi, one after another over a cycle, as the chorus and
// the voices' sine LFO give them.
const LaneFunction sinFunction { [] (float x) { return std::sin (x); }, SinLanes::run, SinLanes::inUse,
                                 [] (float t) { return 6.2831855f * (t + 0.25f); } };

// The filter's prewarp under a cutoff LFO: cutoffs from 20 Hz to 0.45 times
// the rate, pi f / (2 rate).
const LaneFunction tanFunction { [] (float x) { return std::tan (x); }, TanLanes::run, TanLanes::inUse,
                                 [] (float t)
                                 {
                                     const auto hz =
                                         20.0f * std::exp2 (10.4f * (0.5f - 0.5f * std::cos (6.2831855f * t)));
                                     return std::min (hz, 21600.0f) * 3.1415927f / 96000.0f;
                                 } };

// Ten seconds of a stereo chord-like signal in 256-sample blocks through one
// stage of the effects as the held-notes scene sets them: the drive, chorus
// and delay, or the reverb, ours or the framework's (the same bits). Both
// lane widths where the CPU has the wide ones.
std::vector<float> chordSignal (int numSamples, float phaseOffset)
{
    std::vector<float> signal ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = static_cast<float> (i) / static_cast<float> (sampleRate);
        signal[(size_t) i] =
            0.2f * std::sin (6.2831855f * 130.8f * t + phaseOffset) + 0.15f * std::sin (6.2831855f * 196.0f * t);
    }

    return signal;
}

enum class EffectStage
{
    driveChorusDelay,
    reverb,
    frameworkReverb
};

void effectStage (benchmark::State& state, EffectStage stage, bool wide)
{
    if (wide && ! WideLanes::cpuHasThem())
    {
        state.SkipWithError ("no AVX2 on this CPU");
        return;
    }

    WideLanes::allow (wide);

    const auto numSamples = (int) (secondsRendered * sampleRate);
    const auto inputL = chordSignal (numSamples, 0.0f), inputR = chordSignal (numSamples, 1.0f);
    auto left = inputL, right = inputR;

    EffectsState fx;
    fx.prepare (sampleRate);
    EffectSettings settings;
    settings.distAmount = 0.5f;
    settings.chorusMix = 0.5f;
    settings.delayMix = 0.4f;
    settings.delaySamples = delayTargetSamples (true, 2, defaultTempo, sampleRate, 0.0f);

    StereoReverb reverb;
    juce::Reverb framework;
    reverb.setSampleRate (sampleRate);
    framework.setSampleRate (sampleRate);

    StereoReverb::Parameters parameters;
    parameters.wetLevel = 0.3f * 0.33f;
    parameters.dryLevel = 0.5f;
    juce::Reverb::Parameters frameworkParameters;
    frameworkParameters.wetLevel = parameters.wetLevel;
    frameworkParameters.dryLevel = parameters.dryLevel;

    for (auto _ : state)
    {
        state.PauseTiming();
        left = inputL;
        right = inputR;
        state.ResumeTiming();

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto n = std::min (blockSize, numSamples - start);

            switch (stage)
            {
                case EffectStage::driveChorusDelay:
                    processEffectsBlock (fx, left.data() + start, right.data() + start, n, settings);
                    break;
                case EffectStage::reverb:
                    reverb.setParameters (parameters);
                    reverb.processStereo (left.data() + start, right.data() + start, n);
                    break;
                case EffectStage::frameworkReverb:
                    framework.setParameters (frameworkParameters);
                    framework.processStereo (left.data() + start, right.data() + start, n);
                    break;
            }
        }

        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();
    }

    WideLanes::allow (true);

    state.counters["ns_per_sample"] = benchmark::Counter (
        numSamples / 1.0e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK_CAPTURE (renderTenSeconds, eight_held_notes_dry, Scene::heldNotes)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, eight_held_notes_all_effects, Scene::heldNotesAllEffects)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, one_held_note, Scene::oneHeldNote)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, eight_notes_modulated_retriggered, Scene::modulatedRetriggered)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, idle, Scene::idle)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, eight_held_notes_vowel_and_primes, Scene::heldNotesAdditive)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (renderTenSeconds, eight_held_notes_sine, Scene::heldNotesSine)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (tanhWays, library, TanhWay::library);
BENCHMARK_CAPTURE (tanhWays, one_float, TanhWay::oneFloat);
BENCHMARK_CAPTURE (tanhWays, four_lanes, TanhWay::fourLanes);
BENCHMARK_CAPTURE (tanhWays, eight_lanes_avx2, TanhWay::eightWideLanes);
BENCHMARK_CAPTURE (laneFunctionWays, exp2_library, exp2Function, LaneWay::library);
BENCHMARK_CAPTURE (laneFunctionWays, exp2_four_lanes, exp2Function, LaneWay::fourLanes);
BENCHMARK_CAPTURE (laneFunctionWays, exp2_eight_lanes_avx2, exp2Function, LaneWay::eightWideLanes);
BENCHMARK_CAPTURE (laneFunctionWays, sin_library, sinFunction, LaneWay::library);
BENCHMARK_CAPTURE (laneFunctionWays, sin_four_lanes, sinFunction, LaneWay::fourLanes);
BENCHMARK_CAPTURE (laneFunctionWays, sin_eight_lanes_avx2, sinFunction, LaneWay::eightWideLanes);
BENCHMARK_CAPTURE (laneFunctionWays, tan_library, tanFunction, LaneWay::library);
BENCHMARK_CAPTURE (laneFunctionWays, tan_four_lanes, tanFunction, LaneWay::fourLanes);
BENCHMARK_CAPTURE (laneFunctionWays, tan_eight_lanes_avx2, tanFunction, LaneWay::eightWideLanes);
BENCHMARK_CAPTURE (effectStage, drive_chorus_delay, EffectStage::driveChorusDelay, false)
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (effectStage, drive_chorus_delay_avx2, EffectStage::driveChorusDelay, true)
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (effectStage, reverb, EffectStage::reverb, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (effectStage, reverb_avx2, EffectStage::reverb, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (effectStage, framework_reverb, EffectStage::frameworkReverb, false)->Unit (benchmark::kMillisecond);
BENCHMARK (requiredLibraryCalls)->Unit (benchmark::kMillisecond)->UseRealTime();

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
