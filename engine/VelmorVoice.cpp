#include "engine/VelmorVoice.h"

#include "engine/FloatBits.h"
#include "engine/Random.h"
#include "engine/VelmorSound.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float pi = 3.1415927f;

// Used when a note starts before the host has given a rate, so that nothing
// divides by zero; the processor itself assumes this rate until it is prepared.
constexpr float fallbackSampleRate = 44100.0f;

// Voices rendered side by side at most; more are rendered in further groups.
constexpr int maxVoicesTogether = 16;

float lfoValue (int shape, float phase, float held) noexcept
{
    switch (shape)
    {
        case 0:
            return std::sin (twoPi * phase);
        case 1:
            return 4.0f * std::abs (phase - 0.5f) - 1.0f;
        case 2:
            return phase < 0.5f ? 1.0f : -1.0f;
        case 3:
            return 2.0f * phase - 1.0f;
        case 4:
            return held;
        default:
            return 0.0f;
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
    // The caches start out holding the results for their initial inputs.
    updateCoefficient (cutoffCache.coeffCutoff, cutoffCache.coeffRate);
    updateCutoff (cutoffCache.exponent, cutoffCache.cutoff, cutoffCache.rate);
    pitch1.frequency = pitch2.frequency = 440.0f * std::exp2 (pitch1.exponent);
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

void VelmorVoice::pitchWheelMoved (int newPitchWheelValue)
{
    bend = static_cast<float> (newPitchWheelValue - 8192) / 8192.0f;
}

void VelmorVoice::controllerMoved (int controllerNumber, int newControllerValue)
{
    if (controllerNumber == 1)
        modWheelValue = static_cast<float> (newControllerValue) / 127.0f;
}

// The Hold rewrite ends notes with its own channel-1 note-offs and forgets
// every held note on any channel's all-notes-off, so a sounding voice answers
// to every channel; otherwise a note from another channel would never end.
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

        for (int done = 0; done < numSamples && numActive > 0; done += chunkSize)
        {
            const auto length = std::min (chunkSize, numSamples - done);

            for (int v = 0; v < numActive; ++v)
                active[(size_t) v]->computeChunk (length);

            // Each step runs for every voice before the next step starts, so the
            // voices' saturators, which are independent of each other, follow one
            // another closely enough to overlap. Each buffer sample gets the
            // voices' additions in voice order, as if they had been rendered one
            // after another.
            for (int i = 0; i < length; ++i)
            {
                std::array<float, maxVoicesTogether> out;

                for (int v = 0; v < numActive; ++v)
                    if (i < active[(size_t) v]->chunkCount)
                        active[(size_t) v]->runFilter (i);

                for (int v = 0; v < numActive; ++v)
                    if (i < active[(size_t) v]->chunkCount)
                        active[(size_t) v]->runFilterAgain (i);

                for (int v = 0; v < numActive; ++v)
                    if (i < active[(size_t) v]->chunkCount)
                        out[(size_t) v] = active[(size_t) v]->outputSample (i);

                const auto position = startSample + done + i;

                for (int v = 0; v < numActive; ++v)
                    if (i < active[(size_t) v]->chunkCount)
                        for (int channel = 0; channel < numChannels; ++channel)
                            channels[channel][position] += out[(size_t) v];
            }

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
    b.cutoffCeiling = 0.45f * fs;
    b.doubleRate = 2.0f * fs;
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

float VelmorVoice::frequencyFor (PitchCache& cache, float exponent) noexcept
{
    if (! sameBits (exponent, cache.exponent))
    {
        cache.exponent = exponent;
        cache.frequency = 440.0f * std::exp2 (exponent);
    }

    return cache.frequency;
}

void VelmorVoice::updateCutoff (float exponent, float cutoff, float rate) noexcept
{
    auto& c = cutoffCache;
    c.exponent = exponent;
    c.cutoff = cutoff;
    c.rate = rate;

    auto hz = cutoff * std::exp2 (exponent);

    if (hz < 20.0f)
        hz = 20.0f;
    else
        hz = std::min (hz, 0.45f * rate);

    // A cutoff held at its floor or ceiling keeps its coefficient too.
    if (! sameBits (hz, c.coeffCutoff) || ! sameBits (rate, c.coeffRate))
        updateCoefficient (hz, rate);
}

void VelmorVoice::updateCoefficient (float cutoff, float rate) noexcept
{
    auto& c = cutoffCache;
    c.coeffCutoff = cutoff;
    c.coeffRate = rate;

    // The ladder runs twice per sample, so the prewarp is for twice the rate.
    const auto g = std::tan (cutoff * pi / (2.0f * rate));
    c.coeff = g / (g + 1.0f);
}

float VelmorVoice::filterCoefficient (float exponent) noexcept
{
    const auto& c = cutoffCache;

    if (! sameBits (exponent, c.exponent) || ! sameBits (block.cutoff, c.cutoff) || ! sameBits (block.rate, c.rate))
        updateCutoff (exponent, block.cutoff, block.rate);

    return c.coeff;
}

int VelmorVoice::computeChunk (int numSamples) noexcept
{
    const auto& b = block;
    const auto fs = b.rate;

    std::array<float, chunkSize> lfo, fEnv, freq1, freq2, freqSub, shape1, shape2, noise, o1, o2, s;

    chunkCount = numSamples;
    chunkEndsNote = false;

    // Modulation, pitch and noise, in the order of the per-sample steps.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = lfoValue (b.lfoShape, lfoPhase, lfoHeld);

        lfoPhase = b.lfoStep + lfoPhase;

        if (lfoPhase >= 1.0f)
        {
            lfoPhase -= 1.0f;
            lfoHeld = nextRandom (voiceRng);
        }

        fEnv[(size_t) i] = filterEnv.next (fs);
        chunkAmp[(size_t) i] = ampEnv.next (fs);

        const auto dr1 = drift1.next (fs);
        const auto dr2 = drift2.next (fs);

        const auto pitch = b.pitchBase + b.lfoPitchDepth * l;
        const auto f1 = frequencyFor (pitch1, (pitch + dr1 * b.drift * 0.25f - 69.0f) / 12.0f);
        freq1[(size_t) i] = f1;
        freqSub[(size_t) i] = f1 * 0.5f;
        freq2[(size_t) i] =
            frequencyFor (pitch2, (pitch + dr2 * b.drift * 0.25f + b.osc2Semi + b.osc2FineSemitones - 69.0f) / 12.0f);

        const auto shapeMod = l * b.lfoPw * 0.4f;
        shape1[(size_t) i] = b.osc1Pw + shapeMod;
        shape2[(size_t) i] = b.osc2Pw + shapeMod;

        noise[(size_t) i] = nextRandom (voiceRng);
        lfo[(size_t) i] = l;

        // The sample in which the amplitude envelope ends is the note's last.
        if (ampEnv.stage == Envelope::Idle)
        {
            chunkCount = i + 1;
            chunkEndsNote = true;
            break;
        }
    }

    const auto n = chunkCount;
    osc1.render (b.osc1Wave, freq1.data(), shape1.data(), fs, o1.data(), n);
    osc2.render (b.osc2Wave, freq2.data(), shape2.data(), fs, o2.data(), n);
    subOsc.render (1, freqSub.data(), 0.5f, fs, s.data(), n);

    for (int i = 0; i < n; ++i)
    {
        const auto k = (size_t) i;
        const auto x =
            ((b.osc1Gain * o1[k] + b.osc2Gain * o2[k] + s[k] * b.sub) * b.oscGain + noise[k] * b.noise) * 0.5f;

        chunkCoeff[k] = filterCoefficient (b.lfoCutoffDepth * lfo[k] + b.fenvDepth * fEnv[k] + b.keyTrackOctaves);
        chunkInput[k] = x * b.drive;
    }

    return n;
}

void VelmorVoice::runFilter (int index) noexcept
{
    const auto i = (size_t) index;
    filter.coeff = chunkCoeff[i];
    filter.feedbackGain = block.feedbackGain;
    filter.fourPole = block.fourPole;
    firstRun = filter.process (chunkInput[i]);
}

void VelmorVoice::runFilterAgain (int index) noexcept
{
    secondRun = filter.process (chunkInput[(size_t) index]);
}

float VelmorVoice::outputSample (int index) noexcept
{
    return std::tanh ((secondRun + firstRun) * 0.5f * 1.2f) * chunkAmp[(size_t) index] * block.outputGain * block.level;
}
