#include "engine/VelmorVoice.h"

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

VelmorVoice::VelmorVoice (int index, VoiceParams* settings) : params (settings), voiceIndex (index) {}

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

    filter.s1 = filter.s2 = filter.s3 = filter.s4 = 0.0f;
    filter.lastOut = 0.0f;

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
    if (ampEnv.stage == Envelope::Idle)
        return;

    const auto numChannels = outputBuffer.getNumChannels();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto out = renderSample();

        for (int channel = 0; channel < numChannels; ++channel)
            outputBuffer.addSample (channel, startSample + i, out);

        if (ampEnv.stage == Envelope::Idle)
        {
            clearCurrentNote();
            return;
        }
    }
}

float VelmorVoice::renderSample() noexcept
{
    const auto& p = *params;
    const auto fs = noteSampleRate;

    copyEnvelopeSettings (ampEnv, p.aa, p.ad, p.as, p.ar);
    copyEnvelopeSettings (filterEnv, p.fa, p.fd, p.fs, p.fr);

    const auto lfo = lfoValue (p.lfoShape, lfoPhase, lfoHeld);

    lfoPhase = p.lfoRate / fs + lfoPhase;

    if (lfoPhase >= 1.0f)
    {
        lfoPhase -= 1.0f;
        lfoHeld = nextRandom (voiceRng);
    }

    const auto fEnv = filterEnv.next (fs);
    const auto aEnv = ampEnv.next (fs);

    const auto dr1 = drift1.next (fs);
    const auto dr2 = drift2.next (fs);

    const auto pitch = bend * p.bendRange + static_cast<float> (note) + (modWheelValue * 0.6f + p.lfoPitch) * lfo;
    const auto f1 = 440.0f * std::exp2 ((pitch + dr1 * p.drift * 0.25f - 69.0f) / 12.0f);
    const auto f2 =
        440.0f * std::exp2 ((pitch + dr2 * p.drift * 0.25f + p.osc2Semi + p.osc2Fine / 100.0f - 69.0f) / 12.0f);

    const auto shapeMod = lfo * p.lfoPw * 0.4f;

    const auto o1 = osc1.process (p.osc1Wave, f1, fs, p.osc1Pw + shapeMod);
    const auto o2 = osc2.process (p.osc2Wave, f2, fs, p.osc2Pw + shapeMod);
    const auto s = subOsc.process (1, f1 * 0.5f, fs, 0.5f);

    const auto w = nextRandom (voiceRng);

    auto x = (((1.0f - p.oscMix) * o1 + p.oscMix * o2 + s * p.sub) * (1.0f - p.noise) + w * p.noise) * 0.5f;

    auto cutoff = p.cutoff
                  * std::exp2 ((modWheelValue + p.lfoCutoff) * lfo + p.fenv * 5.0f * fEnv
                               + static_cast<float> (note - 60) * p.keytrack / 12.0f);

    if (cutoff < 20.0f)
        cutoff = 20.0f;
    else
        cutoff = std::min (cutoff, 0.45f * fs);

    // The ladder runs twice per sample, so the prewarp is for twice the rate.
    const auto g = std::tan (cutoff * pi / (2.0f * fs));
    const auto resonance = juce::jlimit (0.0f, 1.0f, p.res);
    filter.coeff = g / (g + 1.0f);
    filter.feedbackGain = (p.fourPole ? 3.9f : 1.9f) * resonance;
    filter.fourPole = p.fourPole;

    x *= p.drive;

    const auto y1 = filter.process (x);
    const auto y2 = filter.process (x);

    return std::tanh ((y2 + y1) * 0.5f * 1.2f) * aEnv * velocity * p.level;
}
