#include "engine/VelmorVoice.h"

#include "engine/EnvelopeLanes.h"
#include "engine/Exp2Lanes.h"
#include "engine/FloatBits.h"
#include "engine/FloatLanes.h"
#include "engine/FloatPi.h"
#include "engine/LaneRows.h"
#include "engine/OscillatorLanes.h"
#include "engine/Random.h"
#include "engine/SinLanes.h"
#include "engine/TanLanes.h"
#include "engine/TanhLanes.h"
#include "engine/VelmorSound.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
// Used when a note starts before the host has given a rate, so that nothing
// divides by zero; the processor itself assumes this rate until it is prepared.
constexpr float fallbackSampleRate = 44100.0f;

// The LFO's values for a run of phases (and S&H values), the shape chosen once.
void lfoValues (int shape, const float* phase, const float* held, float* out, int n) noexcept
{
    switch (shape)
    {
        case 0:
            for (int i = 0; i < n; ++i)
                out[i] = twoPi * phase[i];

            SinLanes::run (out, out, n);
            break;
        case 1:
            for (int i = 0; i < n; ++i)
                out[i] = 4.0f * std::abs (phase[i] - 0.5f) - 1.0f;
            break;
        case 2:
            for (int i = 0; i < n; ++i)
                out[i] = phase[i] < 0.5f ? 1.0f : -1.0f;
            break;
        case 3:
            for (int i = 0; i < n; ++i)
                out[i] = 2.0f * phase[i] - 1.0f;
            break;
        case 4:
            for (int i = 0; i < n; ++i)
                out[i] = held[i];
            break;
        default:
            for (int i = 0; i < n; ++i)
                out[i] = 0.0f;
            break;
    }
}

void copyEnvelopeSettings (Envelope& env, float attack, float decay, float sustain, float release) noexcept
{
    env.attack = attack;
    env.decay = decay;
    env.sustain = sustain;
    env.release = release;
}
} // namespace

VelmorVoice::VelmorVoice (int index, VoiceParams* settings) : params (settings), voiceIndex (index)
{
    // The cache starts out holding the result for its initial inputs.
    auto& c = cutoffCache;
    coefficientRun (&c.exponent, c.cutoff, c.rate, &c.coeff, 1);
}

bool VelmorVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<VelmorSound*> (sound) != nullptr;
}

void VelmorVoice::startNote (int midiNoteNumber, float newVelocity, juce::SynthesiserSound*,
                             int currentPitchWheelPosition)
{
    note = midiNoteNumber;
    velocity = newVelocity;

    osc1.phase = 0.0f;
    subOsc.phase = 0.0f;
    lfoPhase = 0.0f;

    bend = static_cast<float> (currentPitchWheelPosition - 8192) / 8192.0f;

    const auto rate = static_cast<float> (getSampleRate());
    noteSampleRate = (rate > 0.0f && std::isfinite (rate)) ? rate : fallbackSampleRate;

    // Spreads the second oscillator's start across voices so stacked notes don't phase.
    osc2.phase = static_cast<float> (voiceIndex % 7) * 0.13f;

    // Seeds depend on voice and note, so each voice drifts its own way but a
    // note replayed on the same voice drifts the same way again.
    const auto d = static_cast<uint32_t> (voiceIndex) * 1013904226u;
    drift1.rng = static_cast<uint32_t> (note) * 906844735u + d - 1640531534u;
    drift2.rng = static_cast<uint32_t> (note) * 349612873u + d + 1013904227u;

    filter.reset();

    const auto& p = *params;
    copyEnvelopeSettings (ampEnv, p.aa, p.ad, p.as, p.ar);
    copyEnvelopeSettings (filterEnv, p.fa, p.fd, p.fs, p.fr);

    // Levels are kept: a filter envelope still releasing rises from where it is.
    ampEnv.stage = Envelope::Attack;
    filterEnv.stage = Envelope::Attack;
}

void VelmorVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        for (auto* env : { &ampEnv, &filterEnv })
            if (env->stage != Envelope::Idle)
                env->stage = Envelope::Release;

        return;
    }

    for (auto* env : { &ampEnv, &filterEnv })
    {
        env->stage = Envelope::Idle;
        env->level = 0.0f;
    }

    clearCurrentNote();
}

bool VelmorVoice::isReleasing() const noexcept
{
    return isVoiceActive() && ampEnv.stage == Envelope::Release;
}

void VelmorVoice::pitchWheelMoved (int newPitchWheelValue)
{
    bend = static_cast<float> (newPitchWheelValue - 8192) / 8192.0f;
}

void VelmorVoice::controllerMoved (int controllerNumber, int newControllerValue)
{
    if (controllerNumber == 1)
        modWheelValue = static_cast<float> (newControllerValue) / 127.0f;
}

// The Hold rewrite keeps one latch per note number, whatever the channel, and
// forgets every latched note on any channel's all-notes-off; the on-screen
// wheels send on channel 1. So a sounding voice answers to every channel:
// otherwise a note from another channel could outlive its ending, or never bend.
bool VelmorVoice::isPlayingChannel (int) const
{
    return isVoiceActive();
}

void VelmorVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    auto* self = this;
    renderVoices (&self, 1, outputBuffer, startSample, numSamples);
}

void VelmorVoice::renderVoices (VelmorVoice* const* voices, int numVoices, juce::AudioBuffer<float>& outputBuffer,
                                int startSample, int numSamples)
{
    if (numSamples <= 0)
        return;

    for (int first = 0; first < numVoices; first += maxVoicesTogether)
    {
        // A voice whose amplitude envelope is idle renders nothing and keeps its state.
        std::array<VelmorVoice*, maxVoicesTogether> active {};
        int numActive = 0;

        for (int v = first; v < std::min (numVoices, first + maxVoicesTogether); ++v)
        {
            if (voices[v]->ampEnv.stage != Envelope::Idle)
            {
                voices[v]->prepareBlock();
                active[(size_t) numActive++] = voices[v];
            }
        }

        if (numActive == 0)
            continue;

        const auto numChannels = outputBuffer.getNumChannels();
        auto* const* channels = outputBuffer.getArrayOfWritePointers();
        auto* const* channelsEnd = channels + numChannels;

        for (int done = 0; done < numSamples && numActive > 0; done += chunkSize)
        {
            const auto length = std::min (chunkSize, numSamples - done);
            auto fullLength = true;

            if (numActive > 1)
                startChunksSideBySide (active.data(), numActive, length);
            else
                active[0]->startChunk (length);

            for (int v = 0; v < numActive; ++v)
                fullLength = fullLength && active[(size_t) v]->chunkCount == length;

            if (fullLength && numActive > 1)
                stepSourcesSideBySide (active.data(), numActive, length);
            else
                for (int v = 0; v < numActive; ++v)
                    active[(size_t) v]->stepSources();

            for (int v = 0; v < numActive; ++v)
                active[(size_t) v]->modulateChunk();

            // Voices side by side on the saw, the square or the triangle step their
            // oscillators and mix inside the filter's loop, and so does a
            // lone voice in its one-float loop.
            const auto sideBySide = fullLength && numActive > 1;
            const auto mixInPlace = sideBySide && mixesInPlace (active.data(), numActive);
            const auto loneMix = numActive == 1 && mixesInPlace (active.data(), 1);

            if (! mixInPlace)
            {
                for (int v = 0; v < numActive; ++v)
                    active[(size_t) v]->pitchChunk();

                if (! loneMix)
                    renderOscillators (active.data(), numActive, fullLength);
            }

            for (int v = 0; v < numActive; ++v)
            {
                if (! mixInPlace && ! loneMix)
                    active[(size_t) v]->mixChunk();

                active[(size_t) v]->cutoffChunk();
            }

            // One voice alone runs faster one float at a time: its filter is a
            // single chain of dependent steps, along which the one-float tanh's
            // branches are shorter than working out every way in lanes.
            if (sideBySide)
                filterChunk (active.data(), numActive, channels, channelsEnd, startSample + done, length, mixInPlace);
            else
                filterChunkOneByOne (active.data(), numActive, channels, channelsEnd, startSample + done, loneMix);

            // A voice whose amplitude envelope reached Idle releases its note; the
            // rest of the block stays untouched by it.
            int kept = 0;

            for (int v = 0; v < numActive; ++v)
            {
                auto* voice = active[(size_t) v];

                if (voice->chunkEndsNote)
                    voice->clearCurrentNote();
                else
                    active[(size_t) kept++] = voice;
            }

            numActive = kept;
        }
    }
}

namespace
{
// The filters and output stages of up to eight voices over one chunk, one
// voice per lane: the inputs sample by sample across the voices, and the
// filters' state. Lanes past the voices in use hold zeros.
struct FilterRun
{
    static constexpr int lanes = 8;
    static constexpr int maxLength = 64;

    alignas (32) float input[maxLength][lanes];
    alignas (32) float coeff[maxLength][lanes];
    alignas (32) float amp[maxLength][lanes];
    alignas (32) float out[maxLength][lanes];
    alignas (32) float s1[lanes], s2[lanes], s3[lanes], s4[lanes], lastOut[lanes];
    alignas (32) float feedback[lanes], outputGain[lanes], level[lanes];
    alignas (32) int32_t fourPole[lanes];
    int length;
};

template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes loadLanes (const float* source) noexcept
{
    Lanes lanes;
    std::memcpy (&lanes, source, sizeof (lanes));
    return lanes;
}

template <typename Lanes>
__attribute__ ((always_inline)) inline void storeLanes (float* destination, Lanes lanes) noexcept
{
    std::memcpy (destination, &lanes, sizeof (lanes));
}

// A kernel (a type whose step<Lanes, numVectors> runs a side-by-side run) on
// up to four voices in one 128-bit vector, up to eight in two of them or,
// where the CPU has AVX2, in one 256-bit vector.
template <typename Kernel, typename Run>
void stepFourLanes (Run& run) noexcept
{
    Kernel::template step<Float4, 1> (run);
}

template <typename Kernel, typename Run>
void stepEightLanes (Run& run) noexcept
{
    Kernel::template step<Float4, 2> (run);
}

#if defined(__x86_64__)
template <typename Kernel, typename Run>
__attribute__ ((target ("avx2"))) void stepEightWideLanes (Run& run) noexcept
{
    Kernel::template step<Float8, 1> (run);
}
#endif

template <typename Kernel, typename Run>
void stepSideBySide (Run& run, int numLanes) noexcept
{
    if (numLanes == 4)
        stepFourLanes<Kernel> (run);
#if defined(__x86_64__)
    else if (WideLanes::inUse())
        stepEightWideLanes<Kernel> (run);
#endif
    else
        stepEightLanes<Kernel> (run);
}

// The run in vectors of the given width, numVectors of them side by side. The
// output saturator of one sample and the first filter run of the next depend
// only on the sample's second run, not on each other, so they are interleaved
// and their tanh overlap. Every lane takes exactly its own voice's steps in
// its own order. Inlined into each caller, so that a caller built for wider
// vectors runs all of it in them.
// The filter inputs of a run as mixChunk stored them.
template <typename Lanes>
struct StoredInputs
{
    __attribute__ ((always_inline)) void begin (const FilterRun&, std::size_t) noexcept {}
    __attribute__ ((always_inline)) void end (std::size_t) noexcept {}

    __attribute__ ((always_inline)) Lanes next (const FilterRun& run, int i, std::size_t lane) noexcept
    {
        return loadLanes<Lanes> (run.input[i] + lane);
    }
};

template <typename Lanes, std::size_t numVectors, typename Inputs>
__attribute__ ((always_inline)) inline void filterLanes (FilterRun& run, Inputs (&inputs)[numVectors]) noexcept
{
    using Mask = decltype (Lanes {} < Lanes {});
    constexpr auto width = sizeof (Lanes) / sizeof (float);
    static_assert (width * numVectors <= FilterRun::lanes);
    constexpr auto vectorCount = (size_t) numVectors;

    Lanes s1[vectorCount], s2[vectorCount], s3[vectorCount], s4[vectorCount], lastOut[vectorCount];
    Lanes feedback[vectorCount], gain[vectorCount];
    Mask fourPole[vectorCount];

    for (std::size_t h = 0; h < numVectors; ++h)
    {
        const auto lane = h * width;
        s1[h] = loadLanes<Lanes> (run.s1 + lane);
        s2[h] = loadLanes<Lanes> (run.s2 + lane);
        s3[h] = loadLanes<Lanes> (run.s3 + lane);
        s4[h] = loadLanes<Lanes> (run.s4 + lane);
        lastOut[h] = loadLanes<Lanes> (run.lastOut + lane);
        feedback[h] = loadLanes<Lanes> (run.feedback + lane);
        gain[h] = loadLanes<Lanes> (run.outputGain + lane);
        fourPole[h] = (Mask) loadLanes<Lanes> (reinterpret_cast<const float*> (run.fourPole + lane));
        inputs[h].begin (run, lane);
    }

    // One run of every lane's ladder on the saturated input; the result is
    // the run's output, kept as the next run's feedback.
    Lanes saturated[vectorCount], firstRun[vectorCount], secondRun[vectorCount], clipped[vectorCount];
    Lanes x[vectorCount], in[vectorCount], out[vectorCount];

    const auto ladder = [&](int i, Lanes (&result)[vectorCount]) __attribute__ ((always_inline))
    {
        for (std::size_t h = 0; h < numVectors; ++h)
        {
            const auto g = loadLanes<Lanes> (run.coeff[i] + h * width);
            const auto y1 = LadderFilter::onePole (saturated[h], s1[h], g);
            const auto y2 = LadderFilter::onePole (y1, s2[h], g);
            const auto y3 = LadderFilter::onePole (y2, s3[h], g);
            const auto y4 = LadderFilter::onePole (y3, s4[h], g);

            // The 4-pole or 2-pole output, chosen bit for bit by the lane's mask.
            lastOut[h] = selectLanes (fourPole[h], y4, y2);
            result[h] = lastOut[h];
        }
    };

    // Each sample's input is taken once, in order, and serves both runs. The
    // next sample's is taken at the start of a sample's steps, so that working
    // it out overlaps the filter's chain rather than waiting at its end.
    Lanes ahead[vectorCount];

    const auto takeInputs = [&](int i, Lanes (&into)[vectorCount]) __attribute__ ((always_inline))
    {
        for (std::size_t h = 0; h < numVectors; ++h)
            into[h] = inputs[h].next (run, i, h * width);
    };

    const auto feedbackInputs = [&]() __attribute__ ((always_inline))
    {
        for (std::size_t h = 0; h < numVectors; ++h)
            in[h] = LadderFilter::feedbackInput (x[h], lastOut[h], feedback[h]);
    };

    const auto length = run.length;

    takeInputs (0, x);
    feedbackInputs();

    for (std::size_t h = 0; h < numVectors; ++h)
        saturated[h] = tanhLanes (in[h]);

    ladder (0, firstRun);

    for (int i = 0; i < length; ++i)
    {
        if (i + 1 < length)
            takeInputs (i + 1, ahead);

        feedbackInputs();

        for (std::size_t h = 0; h < numVectors; ++h)
            saturated[h] = tanhLanes (in[h]);

        ladder (i, secondRun);

        for (std::size_t h = 0; h < numVectors; ++h)
            clipped[h] = (secondRun[h] + firstRun[h]) * 0.5f * 1.2f;

        if (i + 1 < length)
        {
            for (std::size_t h = 0; h < numVectors; ++h)
                x[h] = ahead[h];

            feedbackInputs();

            for (std::size_t h = 0; h < numVectors; ++h)
            {
                out[h] = tanhLanes (clipped[h]);
                saturated[h] = tanhLanes (in[h]);
            }

            ladder (i + 1, firstRun);
        }
        else
        {
            for (std::size_t h = 0; h < numVectors; ++h)
                out[h] = tanhLanes (clipped[h]);
        }

        for (std::size_t h = 0; h < numVectors; ++h)
        {
            const auto lane = h * width;
            const auto amp = loadLanes<Lanes> (run.amp[i] + lane);
            storeLanes (run.out[i] + lane, out[h] * amp * gain[h] * loadLanes<Lanes> (run.level + lane));
        }
    }

    for (std::size_t h = 0; h < numVectors; ++h)
    {
        const auto lane = h * width;
        storeLanes (run.s1 + lane, s1[h]);
        storeLanes (run.s2 + lane, s2[h]);
        storeLanes (run.s3 + lane, s3[h]);
        storeLanes (run.s4 + lane, s4[h]);
        storeLanes (run.lastOut + lane, lastOut[h]);
        inputs[h].end (lane);
    }
}

// The filter's input from the two oscillators, the sub-oscillator and the
// noise, for one sample or for one voice in each lane: the one mix of every
// way the voices render.
template <typename Value, typename Gain>
__attribute__ ((always_inline)) inline Value mixedInput (Value o1, Value o2, Value sub, Value noise, Gain gain1,
                                                         Gain gain2, Gain subGain, Gain oscGain, Gain noiseGain,
                                                         Gain drive) noexcept
{
    const auto x = ((gain1 * o1 + gain2 * o2 + sub * subGain) * oscGain + noise * noiseGain) * 0.5f;
    return x * drive;
}

// The oscillators, noise and mix of up to eight voices over one chunk, worked
// out sample by sample inside the filter's loop: they do not depend on the
// filter, so they fill the time its chain of dependent steps leaves idle.
// Only for the saw, the square and the triangle, the waveforms with a form in lanes.
struct MixRun
{
    static constexpr int lanes = 8;
    static constexpr int maxLength = 64;

    alignas (32) float exponent1[maxLength][lanes], shape1[maxLength][lanes];
    alignas (32) float exponent2[maxLength][lanes], shape2[maxLength][lanes];
    alignas (32) float noise[maxLength][lanes];
    alignas (32) float phase1[lanes], phase2[lanes], phaseSub[lanes], rate[lanes];
    alignas (32) float gain1[lanes], gain2[lanes], subGain[lanes], oscGain[lanes], noiseGain[lanes], drive[lanes];
};

// 2^x on every lane, as Exp2Lanes::run works it out: in the lanes where it
// takes them, else through the library.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes exp2Exactly (Lanes x) noexcept
{
    if (Exp2Lanes::inUse())
        return exp2Lanes (x);

    for (int i = 0; i < (int) (sizeof (Lanes) / sizeof (float)); ++i)
        x[i] = std::exp2 (x[i]);

    return x;
}

// oscillatorLanes::increment and pulseWidth on every lane.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes incrementLanes (Lanes frequency, Lanes rate) noexcept
{
    const auto dt = frequency / rate;
    const auto floor = broadcast<Lanes> (0.00001f), ceiling = broadcast<Lanes> (0.45f);
    return selectLanes (dt >= floor, selectLanes (ceiling < dt, ceiling, dt), floor);
}

template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes pulseWidthLanes (Lanes shape) noexcept
{
    return oscillatorLanes::clamp (shape, 0.05f, 0.95f);
}

// mixChunk's input on every lane, from the oscillators stepped in place.
template <typename Lanes, int wave1, int wave2>
struct MixedInputs
{
    __attribute__ ((always_inline)) void begin (const FilterRun&, std::size_t lane) noexcept
    {
        phase1 = loadLanes<Lanes> (mix->phase1 + lane);
        phase2 = loadLanes<Lanes> (mix->phase2 + lane);
        phaseSub = loadLanes<Lanes> (mix->phaseSub + lane);
        gain1 = loadLanes<Lanes> (mix->gain1 + lane);
        gain2 = loadLanes<Lanes> (mix->gain2 + lane);
        subGain = loadLanes<Lanes> (mix->subGain + lane);
        oscGain = loadLanes<Lanes> (mix->oscGain + lane);
        noiseGain = loadLanes<Lanes> (mix->noiseGain + lane);
        drive = loadLanes<Lanes> (mix->drive + lane);
        rate = loadLanes<Lanes> (mix->rate + lane);
    }

    __attribute__ ((always_inline)) void end (std::size_t lane) noexcept
    {
        storeLanes (mix->phase1 + lane, phase1);
        storeLanes (mix->phase2 + lane, phase2);
        storeLanes (mix->phaseSub + lane, phaseSub);
    }

    __attribute__ ((always_inline)) Lanes next (const FilterRun&, int i, std::size_t lane) noexcept
    {
        const auto& m = *mix;
        const auto widthOf = [&](int wave, const float (*rows)[MixRun::lanes]) __attribute__ ((always_inline))
        {
            return wave == 1 ? pulseWidthLanes (loadLanes<Lanes> (rows[i] + lane)) : Lanes {};
        };

        // The pitches as pitchChunk works them out; the sub-oscillator is a
        // square of width 0.5 an octave below the first.
        const auto freq1 = exp2Exactly (loadLanes<Lanes> (m.exponent1[i] + lane)) * 440.0f;
        const auto freq2 = exp2Exactly (loadLanes<Lanes> (m.exponent2[i] + lane)) * 440.0f;
        const auto dt1 = incrementLanes (freq1, rate);
        const auto dt2 = incrementLanes (freq2, rate);
        const auto dtSub = incrementLanes (freq1 * 0.5f, rate);

        const auto o1 = oscillatorLanes::step<wave1> (phase1, dt1, widthOf (wave1, m.shape1));
        const auto o2 = oscillatorLanes::step<wave2> (phase2, dt2, widthOf (wave2, m.shape2));
        const auto sub = oscillatorLanes::step<1> (phaseSub, dtSub, broadcast<Lanes> (0.5f));
        const auto noise = loadLanes<Lanes> (m.noise[i] + lane);
        return mixedInput (o1, o2, sub, noise, gain1, gain2, subGain, oscGain, noiseGain, drive);
    }

    MixRun* mix;
    Lanes phase1, phase2, phaseSub, gain1, gain2, subGain, oscGain, noiseGain, drive, rate;
};

// Up to four voices in one 128-bit vector, up to eight in two of them or, where
// the CPU has AVX2, in one 256-bit vector; the inputs stored, or mixed in place.
template <typename Lanes, std::size_t numVectors, int wave1, int wave2>
__attribute__ ((always_inline)) inline void filterWithInputs (FilterRun& run, MixRun* mix) noexcept
{
    if constexpr (wave1 < 0)
    {
        (void) mix;
        StoredInputs<Lanes> inputs[numVectors];
        filterLanes<Lanes, numVectors> (run, inputs);
    }
    else
    {
        MixedInputs<Lanes, wave1, wave2> inputs[numVectors];

        for (auto& in : inputs)
            in.mix = mix;

        filterLanes<Lanes, numVectors> (run, inputs);
    }
}

// A filter run and, where the voices mix in place, their oscillators.
struct FilterWork
{
    FilterRun& run;
    MixRun* mix;
};

template <int wave1, int wave2>
struct FilterKernel
{
    template <typename Lanes, std::size_t numVectors>
    __attribute__ ((always_inline)) static void step (FilterWork& work) noexcept
    {
        filterWithInputs<Lanes, numVectors, wave1, wave2> (work.run, work.mix);
    }
};

template <int wave1, int wave2>
void filterAnyLanes (FilterRun& run, MixRun* mix, int numLanes) noexcept
{
    FilterWork work { run, mix };
    stepSideBySide<FilterKernel<wave1, wave2>> (work, numLanes);
}

// Calls fn with the saw's, the square's or the triangle's number (0, 1 or 2)
// as a compile-time constant.
template <typename Fn>
void withWaveform (int wave, Fn&& fn)
{
    if (wave == 0)
        fn (std::integral_constant<int, 0> {});
    else if (wave == 1)
        fn (std::integral_constant<int, 1> {});
    else
        fn (std::integral_constant<int, 2> {});
}

template <typename Fn>
void withWaveforms (int wave1, int wave2, Fn&& fn)
{
    withWaveform (wave1, [&] (auto w1) { withWaveform (wave2, [&] (auto w2) { fn (w1, w2); }); });
}

// A lone voice's filter inputs, for its one-float filter loop: as mixChunk
// stored them, or its oscillators stepped and mixed in place.
struct StoredInput
{
    float next (int i) const noexcept { return samples[i]; }

    const float* samples;
};

// What a lone voice's oscillators and mix take over one chunk, and their
// phases, kept in every lane of a vector.
struct LoneMix
{
    std::array<float, 64> dt1, dt2, dtSub;
    const float *shape1, *shape2, *noise;
    Float4 phase1, phase2, phaseSub;
    float gain1, gain2, subGain, oscGain, noiseGain, drive;
};

template <int wave1, int wave2>
struct SteppedInput
{
    __attribute__ ((always_inline)) float next (int i) noexcept
    {
        auto& m = mix;
        const auto k = (size_t) i;
        const auto widthOf = [i](int wave, const float* shape) __attribute__ ((always_inline))
        {
            return wave == 1 ? broadcast<Float4> (oscillatorLanes::pulseWidth (shape[i])) : Float4 {};
        };

        const auto o1 =
            oscillatorLanes::step<wave1> (m.phase1, broadcast<Float4> (m.dt1[k]), widthOf (wave1, m.shape1));
        const auto o2 =
            oscillatorLanes::step<wave2> (m.phase2, broadcast<Float4> (m.dt2[k]), widthOf (wave2, m.shape2));
        const auto sub =
            oscillatorLanes::step<1> (m.phaseSub, broadcast<Float4> (m.dtSub[k]), broadcast<Float4> (0.5f));
        return mixedInput (o1[0], o2[0], sub[0], m.noise[i], m.gain1, m.gain2, m.subGain, m.oscGain, m.noiseGain,
                           m.drive);
    }

    LoneMix& mix;
};
} // namespace

void VelmorVoice::filterChunk (VelmorVoice* const* voices, int numVoices, float* const* channels,
                               float* const* channelsEnd, int startSample, int length, bool mixInPlace) noexcept
{
    static_assert (FilterRun::lanes == maxVoicesTogether && FilterRun::maxLength == chunkSize);

    FilterRun run;
    run.length = length;
    const auto numLanes = numVoices <= 4 ? 4 : 8;

    for (int v = 0; v < numLanes; ++v)
    {
        const auto k = (size_t) v;

        if (v < numVoices)
        {
            const auto& voice = *voices[v];
            run.s1[k] = voice.filter.s1;
            run.s2[k] = voice.filter.s2;
            run.s3[k] = voice.filter.s3;
            run.s4[k] = voice.filter.s4;
            run.lastOut[k] = voice.filter.lastOut;
            run.feedback[k] = voice.block.feedbackGain;
            run.fourPole[k] = voice.block.fourPole ? -1 : 0;
            run.outputGain[k] = voice.block.outputGain;
            run.level[k] = voice.block.level;
        }
        else
        {
            run.s1[k] = run.s2[k] = run.s3[k] = run.s4[k] = run.lastOut[k] = 0.0f;
            run.feedback[k] = run.outputGain[k] = run.level[k] = 0.0f;
            run.fourPole[k] = 0;
        }
    }

    // The inputs sample by sample across the voices; lanes without a voice
    // take zeros.
    static constexpr Samples zeros {};

    const auto toRows = [&] (float (*rows)[FilterRun::lanes], auto samplesOf)
    {
        const float* lanes[FilterRun::lanes];

        for (int v = 0; v < FilterRun::lanes; ++v)
            lanes[v] = v < numVoices ? samplesOf (*voices[v]) : zeros.data();

        lanesToRows (lanes, length, rows, numLanes);
    };

    toRows (run.coeff, [] (VelmorVoice& v) { return v.chunkCoeff.data(); });
    toRows (run.amp, [] (VelmorVoice& v) { return v.chunkAmp.data(); });

    if (! mixInPlace)
    {
        toRows (run.input, [] (VelmorVoice& v) { return v.chunkInput.data(); });
        filterAnyLanes<-1, -1> (run, nullptr, numLanes);
    }
    else
    {
        static_assert (MixRun::lanes == FilterRun::lanes && MixRun::maxLength == chunkSize);
        MixRun mix;
        const auto wave1 = voices[0]->block.osc1Wave, wave2 = voices[0]->block.osc2Wave;

        for (int v = 0; v < numLanes; ++v)
        {
            const auto k = (size_t) v;

            if (v >= numVoices)
            {
                // A rate of 1 keeps the unused lanes' increments finite.
                mix.phase1[k] = mix.phase2[k] = mix.phaseSub[k] = 0.0f;
                mix.rate[k] = 1.0f;
                mix.gain1[k] = mix.gain2[k] = mix.subGain[k] = mix.oscGain[k] = mix.noiseGain[k] = mix.drive[k] = 0.0f;
                continue;
            }

            const auto& voice = *voices[v];
            const auto& b = voice.block;
            mix.phase1[k] = voice.osc1.phase;
            mix.phase2[k] = voice.osc2.phase;
            mix.phaseSub[k] = voice.subOsc.phase;
            mix.rate[k] = b.rate;
            mix.gain1[k] = b.osc1Gain;
            mix.gain2[k] = b.osc2Gain;
            mix.subGain[k] = b.sub;
            mix.oscGain[k] = b.oscGain;
            mix.noiseGain[k] = b.noise;
            mix.drive[k] = b.drive;
        }

        toRows (mix.exponent1, [] (VelmorVoice& v) { return v.chunk.exponent1.data(); });
        toRows (mix.exponent2, [] (VelmorVoice& v) { return v.chunk.exponent2.data(); });
        toRows (mix.noise, [] (VelmorVoice& v) { return v.chunk.noise.data(); });

        if (wave1 == 1)
            toRows (mix.shape1, [] (VelmorVoice& v) { return v.chunk.shape1.data(); });

        if (wave2 == 1)
            toRows (mix.shape2, [] (VelmorVoice& v) { return v.chunk.shape2.data(); });

        withWaveforms (wave1, wave2, [&] (auto w1, auto w2) { filterAnyLanes<w1, w2> (run, &mix, numLanes); });

        // Neither waveform reads the table, so a first run only marks it ready.
        for (int v = 0; v < numVoices; ++v)
        {
            auto& voice = *voices[v];
            const auto k = (size_t) v;
            voice.osc1.phase = mix.phase1[k];
            voice.osc2.phase = mix.phase2[k];
            voice.subOsc.phase = mix.phaseSub[k];

            for (auto* osc : { &voice.osc1, &voice.osc2, &voice.subOsc })
                osc->tableReady = true;
        }
    }

    // Each buffer sample gets the voices' additions in voice order, as if the
    // voices had been rendered one after another.
    for (auto* const* channel = channels; channel != channelsEnd; ++channel)
    {
        auto* samples = *channel + startSample;

        for (int i = 0; i < length; ++i)
        {
            auto sum = samples[i];

            for (int v = 0; v < numVoices; ++v)
                sum += run.out[i][v];

            samples[i] = sum;
        }
    }

    for (int v = 0; v < numVoices; ++v)
    {
        const auto k = (size_t) v;
        auto& filter = voices[v]->filter;
        filter.s1 = run.s1[k];
        filter.s2 = run.s2[k];
        filter.s3 = run.s3[k];
        filter.s4 = run.s4[k];
        filter.lastOut = run.lastOut[k];
        filter.coeff = voices[v]->chunkCoeff[(size_t) length - 1];
        filter.feedbackGain = voices[v]->block.feedbackGain;
        filter.fourPole = voices[v]->block.fourPole;
    }
}

// For one voice, and for the chunk in which a note ends, and so some voices
// render fewer samples. Each voice's samples are worked out first, with its
// filter state held in locals along the chain, then added to the buffer in
// the order the voices would add them one sample at a time.
void VelmorVoice::filterChunkOneByOne (VelmorVoice* const* voices, int numVoices, float* const* channels,
                                       float* const* channelsEnd, int startSample, bool mixInPlace) noexcept
{
    std::array<Samples, maxVoicesTogether> out;

    if (mixInPlace)
    {
        auto& voice = *voices[0];
        const auto& b = voice.block;
        const auto& c = voice.chunk;
        LoneMix mix;
        static_assert (std::tuple_size_v<decltype (mix.dt1)> == chunkSize);

        // The increments do not depend on the phases: worked out for the chunk
        // at once, in vectors.
        for (int i = 0; i < voice.chunkCount; ++i)
        {
            const auto k = (size_t) i;
            mix.dt1[k] = oscillatorLanes::increment (c.freq1[k], b.rate);
            mix.dt2[k] = oscillatorLanes::increment (c.freq2[k], b.rate);
            mix.dtSub[k] = oscillatorLanes::increment (c.freqSub[k], b.rate);
        }

        mix.shape1 = c.shape1.data();
        mix.shape2 = c.shape2.data();
        mix.noise = c.noise.data();
        mix.phase1 = broadcast<Float4> (voice.osc1.phase);
        mix.phase2 = broadcast<Float4> (voice.osc2.phase);
        mix.phaseSub = broadcast<Float4> (voice.subOsc.phase);
        mix.gain1 = b.osc1Gain;
        mix.gain2 = b.osc2Gain;
        mix.subGain = b.sub;
        mix.oscGain = b.oscGain;
        mix.noiseGain = b.noise;
        mix.drive = b.drive;

        withWaveforms (b.osc1Wave, b.osc2Wave,
                       [&] (auto wave1, auto wave2)
                       {
                           SteppedInput<wave1, wave2> input { mix };

                           if (b.fourPole)
                               voice.filterRun<true> (out[0].data(), input);
                           else
                               voice.filterRun<false> (out[0].data(), input);
                       });

        voice.osc1.phase = mix.phase1[0];
        voice.osc2.phase = mix.phase2[0];
        voice.subOsc.phase = mix.phaseSub[0];

        // Neither waveform reads the table, so a first run only marks it ready.
        for (auto* osc : { &voice.osc1, &voice.osc2, &voice.subOsc })
            osc->tableReady = true;
    }
    else
    {
        for (int v = 0; v < numVoices; ++v)
        {
            auto& voice = *voices[v];
            StoredInput input { voice.chunkInput.data() };

            if (voice.block.fourPole)
                voice.filterRun<true> (out[(size_t) v].data(), input);
            else
                voice.filterRun<false> (out[(size_t) v].data(), input);
        }
    }

    for (auto* const* channel = channels; channel != channelsEnd; ++channel)
    {
        auto* samples = *channel + startSample;

        for (int v = 0; v < numVoices; ++v)
        {
            const auto& voiceOut = out[(size_t) v];
            const auto count = voices[v]->chunkCount;

            for (int i = 0; i < count; ++i)
                samples[i] += voiceOut[(size_t) i];
        }
    }
}

void VelmorVoice::prepareBlock() noexcept
{
    const auto& p = *params;
    auto& b = block;
    const auto fs = noteSampleRate;

    b.rate = fs;
    b.lfoShape = p.lfoShape;
    b.lfoStep = p.lfoRate / fs;
    b.pitchBase = bend * p.bendRange + static_cast<float> (note);
    b.lfoPitchDepth = modWheelValue * 0.6f + p.lfoPitch;
    b.drift = p.drift;
    b.osc2Semi = p.osc2Semi;
    b.osc2FineSemitones = p.osc2Fine / 100.0f;
    b.lfoPw = p.lfoPw;
    b.osc1Wave = p.osc1Wave;
    b.osc2Wave = p.osc2Wave;
    b.osc1Pw = p.osc1Pw;
    b.osc2Pw = p.osc2Pw;
    b.osc1Gain = 1.0f - p.oscMix;
    b.osc2Gain = p.oscMix;
    b.sub = p.sub;
    b.oscGain = 1.0f - p.noise;
    b.noise = p.noise;
    b.cutoff = p.cutoff;
    b.lfoCutoffDepth = modWheelValue + p.lfoCutoff;
    b.fenvDepth = p.fenv * 5.0f;
    b.keyTrackOctaves = static_cast<float> (note - 60) * p.keytrack / 12.0f;
    b.drive = p.drive;
    b.feedbackGain = (p.fourPole ? 3.9f : 1.9f) * juce::jlimit (0.0f, 1.0f, p.res);
    b.fourPole = p.fourPole;
    b.outputGain = velocity;
    b.level = p.level;

    // The envelopes take their settings here rather than before every sample:
    // nothing can change them while the block renders.
    copyEnvelopeSettings (ampEnv, p.aa, p.ad, p.as, p.ar);
    copyEnvelopeSettings (filterEnv, p.fa, p.fd, p.fs, p.fr);
}

void VelmorVoice::coefficientRun (const float* exponent, float cutoff, float rate, float* coeff, int n) noexcept
{
    Exp2Lanes::run (exponent, coeff, n);

    // The ladder runs twice per sample, so the prewarp is for twice the rate.
    const auto ceiling = 0.45f * rate, twiceRate = 2.0f * rate;

    for (int i = 0; i < n; ++i)
    {
        auto hz = cutoff * coeff[i];
        hz = hz < 20.0f ? 20.0f : std::min (hz, ceiling);
        coeff[i] = hz * pi / twiceRate;
    }

    TanLanes::run (coeff, coeff, n);

    for (int i = 0; i < n; ++i)
        coeff[i] = coeff[i] / (coeff[i] + 1.0f);
}

void VelmorVoice::startChunk (int numSamples) noexcept
{
    const auto fs = block.rate;

    // The amplitude envelope decides how many samples the voice renders: up to
    // and including the one in which it reaches Idle. Every other part of the
    // voice then advances by exactly that many samples.
    chunkCount = ampEnv.render (fs, chunkAmp.data(), numSamples);
    chunkEndsNote = ampEnv.stage == Envelope::Idle;

    filterEnv.render (fs, chunk.fEnv.data(), chunkCount);
}

namespace
{
// Copies a run's rows (one per sample, a lane per voice) out to each voice's
// own samples, which samplesOf gives; lanes past the voices go to a scratch run.
template <std::size_t width, typename SamplesOf>
void rowsToVoices (const float (*rows)[width], int length, VelmorVoice* const* voices, int numVoices, int numLanes,
                   SamplesOf&& samplesOf) noexcept
{
    float scratch[64];
    jassert (length <= 64);
    float* lanes[width];

    for (std::size_t v = 0; v < width; ++v)
        lanes[v] = (int) v < numVoices ? samplesOf (*voices[v]) : scratch;

    rowsToLanes (rows, length, lanes, numLanes);
}

// The amplitude and filter envelopes of up to eight voices over one chunk, one
// voice per lane, and the number of samples each voice renders. Lanes past
// the voices in use are idle.
struct EnvelopeRun
{
    static constexpr int lanes = 8;
    static constexpr int maxLength = 64;

    struct Lane
    {
        alignas (32) float level[lanes], attack[lanes], decay[lanes], release[lanes], sustain[lanes];
        alignas (32) int32_t stage[lanes];
        alignas (32) float out[maxLength][lanes];
    };

    Lane amp, filter;
    alignas (32) int32_t count[lanes];
    int length;
};

template <typename Lanes>
__attribute__ ((always_inline)) inline EnvelopeLanes<Lanes> loadEnvelopes (const EnvelopeRun::Lane& lane,
                                                                           std::size_t first) noexcept
{
    using Mask = typename EnvelopeLanes<Lanes>::Mask;
    EnvelopeLanes<Lanes> env;
    env.level = loadLanes<Lanes> (lane.level + first);
    env.attack = loadLanes<Lanes> (lane.attack + first);
    env.decay = loadLanes<Lanes> (lane.decay + first);
    env.release = loadLanes<Lanes> (lane.release + first);
    env.sustain = loadLanes<Lanes> (lane.sustain + first);
    env.stage = (Mask) loadLanes<Lanes> (reinterpret_cast<const float*> (lane.stage + first));
    return env;
}

template <typename Lanes>
__attribute__ ((always_inline)) inline void storeEnvelopes (EnvelopeRun::Lane& lane, std::size_t first,
                                                            const EnvelopeLanes<Lanes>& env) noexcept
{
    storeLanes (lane.level + first, env.level);
    storeLanes (reinterpret_cast<float*> (lane.stage + first), (Lanes) env.stage);
}

// As startChunk does it voice by voice: the amplitude envelope runs up to and
// including the sample in which it reaches Idle, and the filter envelope for
// as many samples; a lane stops there, as that voice's render would.
template <typename Lanes, std::size_t numVectors>
__attribute__ ((always_inline)) inline void envelopeLanes (EnvelopeRun& run) noexcept
{
    using Mask = typename EnvelopeLanes<Lanes>::Mask;
    constexpr auto width = sizeof (Lanes) / sizeof (float);
    constexpr auto vectorCount = numVectors;

    EnvelopeLanes<Lanes> amp[vectorCount], filter[vectorCount];
    Mask running[vectorCount], count[vectorCount];

    for (std::size_t h = 0; h < numVectors; ++h)
    {
        amp[h] = loadEnvelopes<Lanes> (run.amp, h * width);
        filter[h] = loadEnvelopes<Lanes> (run.filter, h * width);
        running[h] = amp[h].stage != (int) Envelope::Idle;
        count[h] = Mask {} + run.length;
    }

    // Held notes mostly sit in Sustain, whose level stays put, as does Idle's:
    // when no lane attacks, decays or releases, every sample is the first one.
    auto moving = false;

    for (std::size_t h = 0; h < numVectors; ++h)
        moving = moving || amp[h].moves() || filter[h].moves();

    if (! moving)
    {
        for (std::size_t h = 0; h < numVectors; ++h)
        {
            amp[h].next (running[h]);
            filter[h].next (running[h]);
        }

        for (int i = 0; i < run.length; ++i)
        {
            for (std::size_t h = 0; h < numVectors; ++h)
            {
                storeLanes (run.amp.out[i] + h * width, amp[h].level);
                storeLanes (run.filter.out[i] + h * width, filter[h].level);
            }
        }
    }

    for (int i = 0; moving && i < run.length; ++i)
    {
        for (std::size_t h = 0; h < numVectors; ++h)
        {
            const auto ended = amp[h].next (running[h]);
            filter[h].next (running[h]);
            count[h] = selectLanes (ended, Mask {} + (i + 1), count[h]);
            running[h] &= ~ended;

            storeLanes (run.amp.out[i] + h * width, amp[h].level);
            storeLanes (run.filter.out[i] + h * width, filter[h].level);
        }
    }

    for (std::size_t h = 0; h < numVectors; ++h)
    {
        storeEnvelopes (run.amp, h * width, amp[h]);
        storeEnvelopes (run.filter, h * width, filter[h]);
        storeLanes (reinterpret_cast<float*> (run.count + h * width), (Lanes) count[h]);
    }
}

struct EnvelopeKernel
{
    template <typename Lanes, std::size_t numVectors>
    __attribute__ ((always_inline)) static void step (EnvelopeRun& run) noexcept
    {
        envelopeLanes<Lanes, numVectors> (run);
    }
};
} // namespace

void VelmorVoice::startChunksSideBySide (VelmorVoice* const* voices, int numVoices, int length) noexcept
{
    static_assert (EnvelopeRun::lanes == maxVoicesTogether && EnvelopeRun::maxLength == chunkSize);

    EnvelopeRun run;
    run.length = length;
    const auto numLanes = numVoices <= 4 ? 4 : 8;

    const auto load = [] (EnvelopeRun::Lane& lane, std::size_t k, Envelope* env, float rate)
    {
        if (env == nullptr)
        {
            lane.level[k] = lane.attack[k] = lane.decay[k] = lane.release[k] = lane.sustain[k] = 0.0f;
            lane.stage[k] = Envelope::Idle;
            return;
        }

        const auto steps = env->steps (rate);
        lane.level[k] = env->level;
        lane.stage[k] = env->stage;
        lane.attack[k] = steps.attack;
        lane.decay[k] = steps.decay;
        lane.release[k] = steps.release;
        lane.sustain[k] = env->sustain;
    };

    for (int v = 0; v < numLanes; ++v)
    {
        const auto k = (std::size_t) v;
        auto* voice = v < numVoices ? voices[v] : nullptr;
        load (run.amp, k, voice != nullptr ? &voice->ampEnv : nullptr, voice != nullptr ? voice->block.rate : 0.0f);
        load (run.filter, k, voice != nullptr ? &voice->filterEnv : nullptr,
              voice != nullptr ? voice->block.rate : 0.0f);
    }

    stepSideBySide<EnvelopeKernel> (run, numLanes);

    rowsToVoices (run.amp.out, length, voices, numVoices, numLanes, [] (VelmorVoice& v) { return v.chunkAmp.data(); });
    rowsToVoices (run.filter.out, length, voices, numVoices, numLanes,
                  [] (VelmorVoice& v) { return v.chunk.fEnv.data(); });

    for (int v = 0; v < numVoices; ++v)
    {
        const auto k = (std::size_t) v;
        auto& voice = *voices[v];
        voice.ampEnv.level = run.amp.level[k];
        voice.ampEnv.stage = run.amp.stage[k];
        voice.filterEnv.level = run.filter.level[k];
        voice.filterEnv.stage = run.filter.stage[k];
        voice.chunkCount = run.count[k];
        voice.chunkEndsNote = voice.ampEnv.stage == Envelope::Idle;
    }
}

void VelmorVoice::stepSources() noexcept
{
    auto& c = chunk;
    const auto fs = block.rate;
    const auto lfoStep = block.lfoStep;

    // LFO phase and S&H value (as they are before the sample's advance) and the
    // noise, which draw from the same generator in this order; the two drift
    // generators in the same loop, so that their glides overlap.
    // The state is kept in locals over the loop, so that writing the arrays
    // does not force it through memory.
    auto d1 = drift1, d2 = drift2;
    auto lfoNow = lfoPhase, heldNow = lfoHeld;
    auto random = voiceRng;

    for (int i = 0; i < chunkCount; ++i)
    {
        const auto k = (size_t) i;
        c.drift1[k] = d1.next (fs);
        c.drift2[k] = d2.next (fs);
        c.lfoPhase[k] = lfoNow;
        c.lfoHeld[k] = heldNow;

        lfoNow = lfoStep + lfoNow;

        if (lfoNow >= 1.0f)
        {
            lfoNow -= 1.0f;
            heldNow = nextRandom (random);
        }

        c.noise[k] = nextRandom (random);
    }

    drift1 = d1;
    drift2 = d2;
    lfoPhase = lfoNow;
    lfoHeld = heldNow;
    voiceRng = random;
}

namespace
{
// The random sources of up to eight voices over one chunk, one voice per lane:
// the two drift generators, the LFO's phase and S&H value, and the noise.
struct SourceRun
{
    static constexpr int lanes = 8;
    static constexpr int maxLength = 64;

    struct Drift
    {
        alignas (32) float value[lanes], target[lanes], glide[lanes];
        alignas (32) int32_t countdown[lanes], period[lanes];
        alignas (32) uint32_t rng[lanes];
        alignas (32) float out[maxLength][lanes];
    };

    Drift drift1, drift2;
    alignas (32) float lfoPhase[lanes], lfoHeld[lanes], lfoStep[lanes];
    alignas (32) uint32_t random[lanes];
    alignas (32) float phase[maxLength][lanes], held[maxLength][lanes], noise[maxLength][lanes];
    int length;
};

template <typename Lanes>
using UnsignedLanes = typename UnsignedLanesFor<Lanes>::Type;

// nextRandom on every lane: the xorshift step and the value it gives.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes nextRandomLanes (UnsignedLanes<Lanes>& state) noexcept
{
    using Mask = decltype (Lanes {} < Lanes {});
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return __builtin_convertvector((Mask) (state & 0xFFFFFFu), Lanes) * (1.0f / 8388608.0f) - 1.0f;
}

template <typename Lanes>
struct DriftLanes
{
    using Mask = decltype (Lanes {} < Lanes {});

    __attribute__ ((always_inline)) void load (const SourceRun::Drift& d, std::size_t lane) noexcept
    {
        std::memcpy (&value, d.value + lane, sizeof (Lanes));
        std::memcpy (&target, d.target + lane, sizeof (Lanes));
        std::memcpy (&glide, d.glide + lane, sizeof (Lanes));
        std::memcpy (&countdown, d.countdown + lane, sizeof (Lanes));
        std::memcpy (&period, d.period + lane, sizeof (Lanes));
        std::memcpy (&rng, d.rng + lane, sizeof (Lanes));
    }

    __attribute__ ((always_inline)) void store (SourceRun::Drift& d, std::size_t lane) const noexcept
    {
        std::memcpy (d.value + lane, &value, sizeof (Lanes));
        std::memcpy (d.target + lane, &target, sizeof (Lanes));
        std::memcpy (d.countdown + lane, &countdown, sizeof (Lanes));
        std::memcpy (d.rng + lane, &rng, sizeof (Lanes));
    }

    // DriftGenerator::next on every lane: a new target where the countdown
    // runs out, then the glide towards it.
    __attribute__ ((always_inline)) Lanes next() noexcept
    {
        countdown -= 1;
        const auto due = countdown <= 0;

        // A new target is due only every so many samples.
        if (anyLane (due))
        {
            auto drawn = rng;
            const auto drawnValue = nextRandomLanes<Lanes> (drawn);
            rng = (UnsignedLanes<Lanes>) selectLanes (due, (Mask) drawn, (Mask) rng);
            target = selectLanes (due, drawnValue, target);
            countdown = selectLanes (due, period, countdown);
        }

        value = glide * (target - value) + value;
        return value;
    }

    Lanes value, target, glide;
    Mask countdown, period;
    UnsignedLanes<Lanes> rng;
};

template <typename Lanes, std::size_t numVectors>
__attribute__ ((always_inline)) inline void sourceLanes (SourceRun& run) noexcept
{
    using Mask = decltype (Lanes {} < Lanes {});
    constexpr auto width = sizeof (Lanes) / sizeof (float);

    for (std::size_t h = 0; h < numVectors; ++h)
    {
        const auto lane = h * width;
        DriftLanes<Lanes> d1, d2;
        d1.load (run.drift1, lane);
        d2.load (run.drift2, lane);

        Lanes lfoNow, heldNow, lfoStep;
        UnsignedLanes<Lanes> random;
        std::memcpy (&lfoNow, run.lfoPhase + lane, sizeof (Lanes));
        std::memcpy (&heldNow, run.lfoHeld + lane, sizeof (Lanes));
        std::memcpy (&lfoStep, run.lfoStep + lane, sizeof (Lanes));
        std::memcpy (&random, run.random + lane, sizeof (Lanes));

        for (int i = 0; i < run.length; ++i)
        {
            const auto out1 = d1.next();
            const auto out2 = d2.next();
            std::memcpy (run.drift1.out[i] + lane, &out1, sizeof (Lanes));
            std::memcpy (run.drift2.out[i] + lane, &out2, sizeof (Lanes));
            std::memcpy (run.phase[i] + lane, &lfoNow, sizeof (Lanes));
            std::memcpy (run.held[i] + lane, &heldNow, sizeof (Lanes));

            // Where the phase wraps, the S&H value draws from the voice's
            // generator before the noise does.
            lfoNow = lfoStep + lfoNow;
            const auto wraps = lfoNow >= 1.0f;

            if (anyLane (wraps))
            {
                lfoNow = selectLanes (wraps, lfoNow - 1.0f, lfoNow);
                auto drawn = random;
                const auto drawnValue = nextRandomLanes<Lanes> (drawn);
                random = (UnsignedLanes<Lanes>) selectLanes (wraps, (Mask) drawn, (Mask) random);
                heldNow = selectLanes (wraps, drawnValue, heldNow);
            }

            const auto noise = nextRandomLanes<Lanes> (random);
            std::memcpy (run.noise[i] + lane, &noise, sizeof (Lanes));
        }

        d1.store (run.drift1, lane);
        d2.store (run.drift2, lane);
        std::memcpy (run.lfoPhase + lane, &lfoNow, sizeof (Lanes));
        std::memcpy (run.lfoHeld + lane, &heldNow, sizeof (Lanes));
        std::memcpy (run.random + lane, &random, sizeof (Lanes));
    }
}

struct SourceKernel
{
    template <typename Lanes, std::size_t numVectors>
    __attribute__ ((always_inline)) static void step (SourceRun& run) noexcept
    {
        sourceLanes<Lanes, numVectors> (run);
    }
};
} // namespace

void VelmorVoice::stepSourcesSideBySide (VelmorVoice* const* voices, int numVoices, int length) noexcept
{
    static_assert (SourceRun::lanes == maxVoicesTogether && SourceRun::maxLength == chunkSize);

    SourceRun run;
    run.length = length;
    const auto numLanes = numVoices <= 4 ? 4 : 8;

    const auto loadDrift = [] (SourceRun::Drift& d, std::size_t k, DriftGenerator& g, float rate)
    {
        g.useRate (rate);
        d.value[k] = g.value;
        d.target[k] = g.target;
        d.glide[k] = g.glideCoefficient();
        d.countdown[k] = g.countdown;
        d.period[k] = g.targetPeriod();
        d.rng[k] = g.rng;
    };

    // Lanes past the voices in use repeat the first one and are never written back.
    for (int lane = 0; lane < numLanes; ++lane)
    {
        const auto k = (std::size_t) lane;
        auto& voice = *voices[lane < numVoices ? lane : 0];
        loadDrift (run.drift1, k, voice.drift1, voice.block.rate);
        loadDrift (run.drift2, k, voice.drift2, voice.block.rate);
        run.lfoPhase[k] = voice.lfoPhase;
        run.lfoHeld[k] = voice.lfoHeld;
        run.lfoStep[k] = voice.block.lfoStep;
        run.random[k] = voice.voiceRng;
    }

    stepSideBySide<SourceKernel> (run, numLanes);

    for (auto [rows, samples] :
         { std::pair { run.drift1.out, &Chunk::drift1 }, std::pair { run.drift2.out, &Chunk::drift2 },
           std::pair { run.phase, &Chunk::lfoPhase }, std::pair { run.held, &Chunk::lfoHeld },
           std::pair { run.noise, &Chunk::noise } })
        rowsToVoices (rows, length, voices, numVoices, numLanes,
                      [samples = samples] (VelmorVoice& v) { return (v.chunk.*samples).data(); });

    for (int v = 0; v < numVoices; ++v)
    {
        const auto k = (std::size_t) v;
        auto& voice = *voices[v];

        for (auto [d, g] : { std::pair { &run.drift1, &voice.drift1 }, std::pair { &run.drift2, &voice.drift2 } })
        {
            g->value = d->value[k];
            g->target = d->target[k];
            g->countdown = d->countdown[k];
            g->rng = d->rng[k];
        }

        voice.lfoPhase = run.lfoPhase[k];
        voice.lfoHeld = run.lfoHeld[k];
        voice.voiceRng = run.random[k];
    }
}

void VelmorVoice::modulateChunk() noexcept
{
    auto& c = chunk;
    auto& exponent1 = c.exponent1;
    auto& exponent2 = c.exponent2;

    const auto n = chunkCount;
    lfoValues (block.lfoShape, c.lfoPhase.data(), c.lfoHeld.data(), c.lfo.data(), n);

    // Pitch and shape modulation; no state, so these loops can run in vectors.
    {
        const auto pitchBase = block.pitchBase, lfoPitchDepth = block.lfoPitchDepth, drift = block.drift;
        const auto osc2Semi = block.osc2Semi, osc2Fine = block.osc2FineSemitones, lfoPw = block.lfoPw;
        const auto osc1Pw = block.osc1Pw, osc2Pw = block.osc2Pw;

        for (int i = 0; i < n; ++i)
        {
            const auto k = (size_t) i;
            const auto pitch = pitchBase + lfoPitchDepth * c.lfo[k];
            exponent1[k] = (pitch + c.drift1[k] * drift * 0.25f - 69.0f) / 12.0f;
            exponent2[k] = (pitch + c.drift2[k] * drift * 0.25f + osc2Semi + osc2Fine - 69.0f) / 12.0f;

            const auto shapeMod = c.lfo[k] * lfoPw * 0.4f;
            c.shape1[k] = osc1Pw + shapeMod;
            c.shape2[k] = osc2Pw + shapeMod;
        }
    }
}

void VelmorVoice::pitchChunk() noexcept
{
    auto& c = chunk;
    const auto n = chunkCount;

    // Drift moves both pitches in every sample, so 2^x is worked out for all of them.
    Exp2Lanes::run (c.exponent1.data(), c.freq1.data(), n);
    Exp2Lanes::run (c.exponent2.data(), c.freq2.data(), n);

    for (int i = 0; i < n; ++i)
    {
        const auto k = (size_t) i;
        c.freq1[k] *= 440.0f;
        c.freq2[k] *= 440.0f;
        c.freqSub[k] = c.freq1[k] * 0.5f;
    }
}

void VelmorVoice::renderOscillators (VelmorVoice* const* voices, int numVoices, bool sameLength) noexcept
{
    // Voices that play the same waveform over the same stretch render it side
    // by side; otherwise (or for a waveform without that form, or a lone voice,
    // which would leave three of four lanes empty) one by one.
    std::array<Oscillator*, maxVoicesTogether> oscillators {};
    std::array<const float*, maxVoicesTogether> frequency {}, shape {};
    std::array<float*, maxVoicesTogether> output {};
    std::array<float, maxVoicesTogether> rate {};

    const auto together =
        [&] (Oscillator VelmorVoice::*osc, int waveform, Samples Chunk::*freq, Samples Chunk::*shp, Samples Chunk::*out)
    {
        if (! sameLength || numVoices < 2)
            return false;

        for (int v = 0; v < numVoices; ++v)
        {
            auto& voice = *voices[v];
            oscillators[(size_t) v] = &(voice.*osc);
            frequency[(size_t) v] = (voice.chunk.*freq).data();
            shape[(size_t) v] = shp != nullptr ? (voice.chunk.*shp).data() : nullptr;
            output[(size_t) v] = (voice.chunk.*out).data();
            rate[(size_t) v] = voice.block.rate;
        }

        return Oscillator::renderSideBySide (oscillators.data(), numVoices, waveform, frequency.data(),
                                             shp != nullptr ? shape.data() : nullptr, 0.5f, rate.data(), output.data(),
                                             voices[0]->chunkCount);
    };

    const auto allPlay = [&] (int BlockSettings::*wave)
    {
        for (int v = 1; v < numVoices; ++v)
            if (voices[v]->block.*wave != voices[0]->block.*wave)
                return false;

        return true;
    };

    if (! (allPlay (&BlockSettings::osc1Wave)
           && together (&VelmorVoice::osc1, voices[0]->block.osc1Wave, &Chunk::freq1, &Chunk::shape1, &Chunk::o1)))
        for (int v = 0; v < numVoices; ++v)
            voices[v]->renderOscillator (voices[v]->osc1, voices[v]->block.osc1Wave, &Chunk::freq1, &Chunk::shape1,
                                         &Chunk::o1);

    if (! (allPlay (&BlockSettings::osc2Wave)
           && together (&VelmorVoice::osc2, voices[0]->block.osc2Wave, &Chunk::freq2, &Chunk::shape2, &Chunk::o2)))
        for (int v = 0; v < numVoices; ++v)
            voices[v]->renderOscillator (voices[v]->osc2, voices[v]->block.osc2Wave, &Chunk::freq2, &Chunk::shape2,
                                         &Chunk::o2);

    // The sub-oscillator is always a square of shape 0.5.
    if (! together (&VelmorVoice::subOsc, 1, &Chunk::freqSub, nullptr, &Chunk::sub))
        for (int v = 0; v < numVoices; ++v)
            voices[v]->subOsc.render (1, voices[v]->chunk.freqSub.data(), 0.5f, voices[v]->block.rate,
                                      voices[v]->chunk.sub.data(), voices[v]->chunkCount);
}

void VelmorVoice::renderOscillator (Oscillator& osc, int waveform, Samples Chunk::*frequency, Samples Chunk::*shape,
                                    Samples Chunk::*output) noexcept
{
    osc.render (waveform, (chunk.*frequency).data(), (chunk.*shape).data(), block.rate, (chunk.*output).data(),
                chunkCount);
}

bool VelmorVoice::mixesInPlace (VelmorVoice* const* voices, int numVoices) noexcept
{
    const auto wave1 = voices[0]->block.osc1Wave, wave2 = voices[0]->block.osc2Wave;

    const auto inLanes = [] (int wave) { return wave >= 0 && wave <= 2; };

    if (! inLanes (wave1) || ! inLanes (wave2))
        return false;

    for (int v = 1; v < numVoices; ++v)
        if (voices[v]->block.osc1Wave != wave1 || voices[v]->block.osc2Wave != wave2)
            return false;

    return true;
}

void VelmorVoice::mixChunk() noexcept
{
    const auto& c = chunk;
    const auto n = chunkCount;
    const auto osc1Gain = block.osc1Gain, osc2Gain = block.osc2Gain, sub = block.sub;
    const auto oscGain = block.oscGain, noiseGain = block.noise, drive = block.drive;

    for (int i = 0; i < n; ++i)
    {
        const auto k = (size_t) i;
        chunkInput[k] =
            mixedInput (c.o1[k], c.o2[k], c.sub[k], c.noise[k], osc1Gain, osc2Gain, sub, oscGain, noiseGain, drive);
    }
}

void VelmorVoice::cutoffChunk() noexcept
{
    const auto& c = chunk;
    Samples cutoffExponent;
    const auto n = chunkCount;

    {
        const auto lfoCutoffDepth = block.lfoCutoffDepth, fenvDepth = block.fenvDepth;
        const auto keyTrack = block.keyTrackOctaves;

        for (int i = 0; i < n; ++i)
        {
            const auto k = (size_t) i;
            cutoffExponent[k] = lfoCutoffDepth * c.lfo[k] + fenvDepth * c.fEnv[k] + keyTrack;
        }
    }

    // A cutoff that holds still over the chunk, as it mostly does, keeps the
    // cached coefficient: checked for the whole chunk at once.
    auto& cache = cutoffCache;

    if (sameBits (block.cutoff, cache.cutoff) && sameBits (block.rate, cache.rate))
    {
        uint32_t cachedBits, differ = 0;
        std::memcpy (&cachedBits, &cache.exponent, sizeof (cachedBits));

        for (int i = 0; i < n; ++i)
        {
            uint32_t bits;
            std::memcpy (&bits, &cutoffExponent[(size_t) i], sizeof (bits));
            differ |= bits ^ cachedBits;
        }

        if (differ == 0)
        {
            std::fill (chunkCoeff.begin(), chunkCoeff.begin() + n, cache.coeff);
            return;
        }
    }

    coefficientRun (cutoffExponent.data(), block.cutoff, block.rate, chunkCoeff.data(), n);

    if (n > 0)
    {
        cache.exponent = cutoffExponent[(size_t) n - 1];
        cache.cutoff = block.cutoff;
        cache.rate = block.rate;
        cache.coeff = chunkCoeff[(size_t) n - 1];
    }
}

template <bool fourPole, typename Input>
void VelmorVoice::filterRun (float* out, Input& input) noexcept
{
    // The filter runs twice per output sample on the same input; the output
    // saturator takes the mean of the two runs.
    auto s1 = filter.s1, s2 = filter.s2, s3 = filter.s3, s4 = filter.s4, lastOut = filter.lastOut;
    const auto feedback = block.feedbackGain, gain = block.outputGain, level = block.level;

    const auto run = [&](float x, float g) __attribute__ ((always_inline))
    {
        const auto u = tanhOne (LadderFilter::feedbackInput (x, lastOut, feedback));
        const auto y1 = LadderFilter::onePole (u, s1, g);
        const auto y2 = LadderFilter::onePole (y1, s2, g);
        const auto y3 = LadderFilter::onePole (y2, s3, g);
        const auto y4 = LadderFilter::onePole (y3, s4, g);
        lastOut = fourPole ? y4 : y2;
        return lastOut;
    };

    // The next sample's input is taken at the start of a sample's steps, so
    // that working it out overlaps the filter's chain.
    const auto n = chunkCount;
    auto x = n > 0 ? input.next (0) : 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const auto k = (size_t) i;
        const auto ahead = i + 1 < n ? input.next (i + 1) : 0.0f;
        const auto g = chunkCoeff[k];
        const auto first = run (x, g);
        const auto second = run (x, g);
        out[k] = (second + first) * 0.5f * 1.2f;
        x = ahead;
    }

    // The output saturator is off the chain: worked out after the loop, four
    // samples at a time, it leaves the loop's room to the inputs' steps.
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        Float4 clipped, amp;
        std::memcpy (&clipped, out + i, sizeof (clipped));
        std::memcpy (&amp, chunkAmp.data() + i, sizeof (amp));
        const auto y = tanhLanes (clipped) * amp * gain * level;
        std::memcpy (out + i, &y, sizeof (y));
    }

    for (; i < n; ++i)
        out[i] = tanhOne (out[i]) * chunkAmp[(size_t) i] * gain * level;

    filter.s1 = s1;
    filter.s2 = s2;
    filter.s3 = s3;
    filter.s4 = s4;
    filter.lastOut = lastOut;

    if (chunkCount > 0)
    {
        filter.coeff = chunkCoeff[(size_t) chunkCount - 1];
        filter.feedbackGain = feedback;
        filter.fourPole = fourPole;
    }
}
