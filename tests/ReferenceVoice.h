/*
 * A sample-by-sample model of one synth voice. Voice owns three Oscillator objects, a
 * LadderFilter, two Envelope objects and two Drift generators. Each call to sample re-reads a
 * VoiceParams, advances the LFO, envelopes and drifts, derives both oscillator frequencies and the
 * filter cutoff, mixes oscillators, sub and noise, filters twice and scales by the amplitude
 * envelope. startNote must come before sample calls, because it sets the rate, resets phases,
 * seeds the drifts and starts both envelopes. All randomness is xorshift state kept inside the
 * structs, so the same notes and parameter stream repeat the same samples.
 */
#pragma once

// The voice's signal path written out literally, one sample at a time, with
// every setting re-read and every coefficient recomputed in every sample and
// every operation in the order the voice is defined to take them. It shares no code with the
// engine, so the engine's optimised render can be checked against it bit for
// bit. Keep it plain: it is only ever changed when the sound is meant to change.

#include "engine/VoiceParams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace reference
{
constexpr float twoPi = 6.2831855f;
constexpr float pi = 3.1415927f;

// One xorshift step (shifts 13, 17, 5) updates state in place; the low 24 bits scaled by 2^-23,
// minus 1, give a value in [-1, 1). Example: state 1 becomes 270369, giving about -0.9678. A zero
// state stays zero.
inline float nextRandom (uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float> (state & 0xFFFFFFu) * (1.0f / 8388608.0f) - 1.0f;
}

// Uses floor rather than truncation, so frac(-0.25) is 0.75, not -0.25.
inline float frac (float x)
{
    return x - std::floor (x);
}

// fmod keeps the sign of its argument, hence the +4 for negative inputs. Traced: x = 0.5 gives a =
// 1.5 and -0.5; x = 1.5 gives a = 2.5 and -0.5; x = 3 gives a = 0 and 1.
inline float foldTriangle (float x)
{
    auto a = std::fmod (x + 1.0f, 4.0f);
    if (a < 0.0f)
        a = a + 4.0f;
    return std::abs (a - 2.0f) - 1.0f;
}

// t is the phase in [0, 1) and dt the per-sample increment. Just after the wrap the result rises
// from -1 at t = 0 to 0 at t = dt. Just before the wrap it rises from 0 to 1. Elsewhere it is 0.
inline float polyBlep (float t, float dt)
{
    if (t < dt)
    {
        const float u = t / dt;
        return u + u - u * u - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        const float u = (t - 1.0f) / dt;
        return u * u + u + u + 1.0f;
    }
    return 0.0f;
}

// A phase accumulator in [0, 1) with per-waveform state. The integer waveform chosen on each call
// picks the formula; an unknown value gives 0 while the phase still advances.
struct Oscillator
{
    float phase = 0.0f;
    // Extra phases advanced only by waveforms 10, 11 and 20. startNote does not reset them.
    float aux1 = 0.0f;
    float aux2 = 0.0f;
    // Holds the previous output of waveform 24, which modulates its own phase.
    float feedback = 0.0f;
    // Sixteen steps, read only by waveforms 12, 13 and 26.
    std::array<float, 16> table {};
    float chaos = 0.37f;
    uint32_t rng = 2654435769u;
    // Stays false until the first process call, which fills the table with that call's shape
    // before any step is read. Nothing in this file sets it back.
    bool tableReady = false;

    // Only waveforms 12, 13 and 26 write the table; any other waveform leaves it as it was.
    void refillTable (int waveform, float d)
    {
        if (waveform == 12)
        {
            for (int i = 0; i < 16; ++i)
                table[(size_t) i] = nextRandom (rng);
        }
        else if (waveform == 13)
        {
            // The logistic-map parameter runs from 3.55 at d = 0 to 3.99 at d = 1. The chaos state
            // carries over from one cycle to the next.
            const float r = d * 0.44f + 3.55f;
            for (int i = 0; i < 16; ++i)
            {
                chaos = (chaos * r) * (1.0f - chaos);
                // Values within 0.001 of either end are replaced by 0.37 before storing, so every
                // entry lies in [-0.998, 0.998].
                if (chaos < 0.001f || chaos > 0.999f)
                    chaos = 0.37f;
                table[(size_t) i] = 2.0f * chaos - 1.0f;
            }
        }
        else if (waveform == 26)
        {
            // The threshold runs from 0.15 to 0.65. A random value whose magnitude is below it
            // becomes ±1 by its sign, otherwise 0, so a larger shape gives more pulses.
            const float t = d * 0.5f + 0.15f;
            for (int i = 0; i < 16; ++i)
            {
                const float v = nextRandom (rng);
                table[(size_t) i] = std::abs (v) < t ? (v < 0.0f ? -1.0f : 1.0f) : 0.0f;
            }
        }
    }

    // The weighted partial sum of the additive waveforms, by the angle-addition recurrence.
    template <typename Weight>
    static float additive (float theta, int count, Weight weight)
    {
        const float sinTheta = std::sin (theta);
        const float cosTheta = std::cos (theta);
        // s and c step through sin(nθ) and cos(nθ) by rotation, so only one sin/cos pair is
        // computed per sample.
        float s = sinTheta, c = cosTheta, sum = 0.0f, total = 0.0f;
        for (int n = 1; n <= count; ++n)
        {
            const float w = weight (n);
            sum = sum + w * s;
            total = total + std::abs (w);
            const float nextS = s * cosTheta + c * sinTheta;
            c = c * cosTheta - s * sinTheta;
            s = nextS;
        }
        // Normalising by the summed |weights| keeps the magnitude within 1. When the total weight
        // is 0.001 or less, a plain sine is returned instead.
        return total > 0.001f ? sum / total : sinTheta;
    }

    float process (int waveform, float frequency, float sampleRate, float shape)
    {
        // d is the shape clamped to [0, 1]. Waveform 1 ignores it and clamps the raw shape to
        // [0.05, 0.95].
        float d = shape;
        if (d > 1.0f)
            d = 1.0f;
        if (d < 0.0f)
            d = 0.0f;

        if (! tableReady)
        {
            tableReady = true;
            refillTable (waveform, d);
        }

        float dt = frequency / sampleRate;
        // The negated comparison also catches NaN and raises it to 1e-5. The 0.45 cap keeps the
        // fundamental under Nyquist.
        if (! (dt >= 0.00001f))
            dt = 0.00001f;
        if (dt > 0.45f)
            dt = 0.45f;

        // h is the number of partials that stay below 0.45 of the rate, limited to 1..16. At 48000
        // Hz, 1000 Hz gives 21 before the limit, so 16; 5000 Hz gives 4.
        int h = static_cast<int> (0.45f / dt);
        h = std::min (16, std::max (1, h));

        const float p = phase;
        const float theta = p * twoPi;
        float y = 0.0f;

        switch (waveform)
        {
            case 0:
                y = (2.0f * p - 1.0f) - polyBlep (p, dt);
                break;
            case 1:
            {
                // q is the phase shifted by the width, so the second blep lands on the falling
                // edge at p = w.
                const float w = std::min (0.95f, std::max (0.05f, shape));
                float q = p - w;
                if (q < 0.0f)
                    q = q + 1.0f;
                y = (p < w ? 1.0f : -1.0f) + polyBlep (p, dt) - polyBlep (q, dt);
                break;
            }
            case 2:
                y = 4.0f * std::abs (p - 0.5f) - 1.0f;
                break;
            case 3:
                y = std::sin (theta);
                break;
            case 4:
            case 12:
            {
                // Because d is at least 0, n = 2 + floor(14d), which gives 2 to 16 levels; d = 0.5
                // gives 9. Waveform 4 is an n-step staircase from -1 to 1. Waveform 12 reads the
                // first n table entries.
                const float n = static_cast<float> (2 - static_cast<int> (-14.0f * d));
                if (waveform == 4)
                    y = 2.0f * std::floor (p * n) / (n - 1.0f) - 1.0f;
                else
                    y = table[(size_t) std::min (15, static_cast<int> (n * p))];
                break;
            }
            case 5:
                y = foldTriangle (std::sin (theta) * (d * 7.0f + 1.0f));
                break;
            case 6:
                y = std::sin (std::sin (theta * 3.0f) * (d * 6.0f) + theta);
                break;
            case 7:
            {
                // Two Gaussian bumps over partial number, centred at v and 2.3v, where v runs from
                // 2 to 8. The 0.12/k term keeps every partial present.
                const float v = d * 6.0f + 2.0f;
                y = additive (theta, h,
                              [v] (int n)
                              {
                                  const float k = static_cast<float> (n);
                                  const float a = (k - 2.3f * v) / 2.2f;
                                  const float b = (k - v) / 1.6f;
                                  return 0.6f * std::exp (-(a * a)) + std::exp (-(b * b)) + 0.12f / k;
                              });
                break;
            }
            case 8:
            {
                const float c = d * 1.6f + 0.2f;
                // w[0] is never read. Partials 5 and 7 are silent, and 3, 4, 6 and 8 scale with c
                // from 0.2 to 1.8. The min(h, 8) keeps indices inside the array.
                const float w[9] = { 0.0f, 1.0f, 0.8f, 0.5f * c, 0.4f * c, 0.0f, 0.35f * c, 0.0f, 0.3f * c };
                y = additive (theta, std::min (h, 8), [&w] (int n) { return w[n]; });
                break;
            }
            case 9:
            {
                // Only partials 1, 2, 3, 5, 7, 11 and 13 sound, weighted 1/n^e, with e running
                // from 1.1 at d = 0 to 0.3 at d = 1.
                const float e = (1.0f - d) * 0.8f + 0.3f;
                y = additive (theta, h,
                              [e] (int n)
                              {
                                  const bool prime =
                                      n == 1 || n == 2 || n == 3 || n == 5 || n == 7 || n == 11 || n == 13;
                                  return prime ? 1.0f / std::pow (static_cast<float> (n), e) : 0.0f;
                              });
                break;
            }
            case 10:
                // The output uses the aux phases before they advance. aux1 runs at 1.5 to 4 times
                // the fundamental and aux2 at 3.7 to 7.7 times.
                y = (0.6f * std::sin (twoPi * aux1) + std::sin (theta) + 0.4f * std::sin (twoPi * aux2)) * 0.55f;
                aux1 = frac ((d * 2.5f + 1.5f) * dt + aux1);
                aux2 = frac ((d * 4.0f + 3.7f) * dt + aux2);
                break;
            case 11:
                // A sine multiplied by a second sine at 1.2 to 4.3 times the fundamental.
                y = std::sin (twoPi * aux1) * std::sin (theta);
                aux1 = frac ((d * 3.1f + 1.2f) * dt + aux1);
                break;
            case 13:
            case 26:
                // min caps the index at 15 in case 16·p rounds up to 16.
                y = table[(size_t) std::min (15, static_cast<int> (16.0f * p))];
                break;
            case 14:
                // A saw repeated 1 to 8 times per cycle and restarted at each phase wrap; waveform
                // 15 does the same with a triangle.
                y = 2.0f * frac ((d * 7.0f + 1.0f) * p) - 1.0f;
                break;
            case 15:
                y = 4.0f * std::abs (frac ((d * 7.0f + 1.0f) * p) - 0.5f) - 1.0f;
                break;
            case 16:
            {
                const float w = d * 0.3f + 0.02f;
                // The high level lasts a fraction w of the cycle and the low level the rest.
                // Dividing by m makes the cycle's mean zero and the larger level's magnitude
                // exactly 1.
                const float m = std::max (1.0f - w, w);
                y = p < w ? (1.0f - w) / m : -w / m;
                break;
            }
            case 17:
            {
                const float k = d * 5.0f + 1.0f;
                const float w = 2.0f / (k + 1.0f);
                // |2p-1|^k averages 1/(k+1) over a cycle, so subtracting w = 2/(k+1) removes the
                // DC. Dividing by max(w, 2-w) makes the peak magnitude 1.
                y = (2.0f * std::pow (std::abs (2.0f * p - 1.0f), k) - w) / std::max (w, 2.0f - w);
                break;
            }
            case 18:
            {
                const float a = 2.0f * d - 1.0f;
                const float s = std::sin (theta);
                // The negative half-cycle is scaled by a, from -1 (full-wave) to 1 (plain sine).
                // Subtracting (1-a)/π removes the mean.
                y = (s > 0.0f ? s : a * s) - (1.0f - a) / pi;
                break;
            }
            case 19:
            {
                const float s = std::sin (theta);
                // The exponent runs from 0.15, near square, to 3.15, which gives narrow peaks. The
                // sign of s is then restored.
                const float a = std::pow (std::abs (s), d * 3.0f + 0.15f);
                y = s < 0.0f ? -a : a;
                break;
            }
            case 20:
                y = (std::sin (twoPi * aux1) + std::sin (theta)) * 0.5f;
                // The second sine is detuned by a factor of 1 to 1.03.
                aux1 = frac ((d * 0.03f + 1.0f) * dt + aux1);
                break;
            case 21:
                y = foldTriangle ((4.0f * std::abs (p - 0.5f) - 1.0f) * (d * 5.0f + 1.0f));
                break;
            case 22:
            {
                const float w = d * 0.7f + 0.3f;
                const float w2 = w * w;
                const float w3 = w2 * w;
                const float saw2 = 2.0f * frac (2.0f * p) - 1.0f;
                const float saw4 = 2.0f * frac (4.0f * p) - 1.0f;
                const float saw8 = 2.0f * frac (8.0f * p) - 1.0f;
                // Saws at 1, 2, 4 and 8 times the fundamental, weighted 1, w, w² and w³, and
                // divided by their total weight.
                y = (w * saw2 + (2.0f * p - 1.0f) + w2 * saw4 + w3 * saw8) / ((w + 1.0f) + w2 + w3);
                break;
            }
            case 23:
            {
                // n = 2 + floor(8d), so the sine is rounded to steps of 1/n.
                const float n = static_cast<float> (2 - static_cast<int> (-8.0f * d));
                y = std::round (std::sin (theta) * n) / n;
                break;
            }
            case 24:
                // The modulation index runs from 0 to 2.2 and uses the previous output, so the
                // result depends on every earlier sample.
                y = std::sin (d * 2.2f * feedback + theta);
                feedback = y;
                break;
            case 25:
            {
                const float w = std::min (0.95f, std::max (0.05f, d));
                const float a = p < w ? 1.0f : -1.0f;
                const float b = frac (2.0f * p) < w ? 1.0f : -1.0f;
                // One pulse at the fundamental minus one at double rate, both of width w; halving
                // the difference leaves only -1, 0 and 1.
                y = (a - b) * 0.5f;
                break;
            }
            case 27:
                y = std::sin (std::sin (2.0f * std::sin (theta) + theta * 7.0f) * (d * 5.0f) + theta);
                break;
            case 28:
            {
                // Odd partials up to 11, with signs +, -, +, - for n = 1, 3, 5, 7 and so on. The
                // exponent e runs from 2 down to 0.2.
                const float e = 2.0f - d * 1.8f;
                y = additive (theta, std::min (h, 11),
                              [e] (int n)
                              {
                                  if (n % 2 == 0)
                                      return 0.0f;
                                  const float w = 1.0f / std::pow (static_cast<float> (n), e);
                                  return (n & 2) != 0 ? -w : w;
                              });
                break;
            }
            case 29:
            {
                // A Gaussian bump of partial weights centred on c, from 6 to 14. Partials above h
                // are dropped.
                const float c = d * 8.0f + 6.0f;
                y = additive (theta, h,
                              [c] (int n)
                              {
                                  const float a = (static_cast<float> (n) - c) * 0.5f;
                                  return std::exp (-(a * a));
                              });
                break;
            }
            default:
                break;
        }

        phase = p + dt;
        // Each wrap refills the table with the current shape, so the stepped waveforms change once
        // per cycle.
        if (phase >= 1.0f)
        {
            phase = phase - 1.0f;
            refillTable (waveform, d);
        }

        // The final clamp to ±1.5 applies to every waveform.
        return std::min (1.5f, std::max (-1.5f, y));
    }
};

// Four one-pole stages in cascade. The input passes through tanh after the fed-back output is
// subtracted. The caller sets coeff, feedbackGain and fourPole before each call.
struct LadderFilter
{
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
    float coeff = 0.0f, feedbackGain = 0.0f, lastOut = 0.0f;
    bool fourPole = true;

    // A trapezoidal one-pole lowpass: the output is s + v and the state moves to s + 2v.
    static float stage (float in, float& s, float g)
    {
        const float v = (in - s) * g;
        const float y = s + v;
        s = y + v;
        return y;
    }

    float process (float x)
    {
        // Feedback uses the previous call's output, so the resonance loop carries a one-sample
        // delay.
        const float u = std::tanh (x - lastOut * feedbackGain);
        const float y1 = stage (u, s1, coeff);
        const float y2 = stage (y1, s2, coeff);
        const float y3 = stage (y2, s3, coeff);
        const float y4 = stage (y3, s4, coeff);
        // In two-pole mode all four stages still run, so s3 and s4 keep changing.
        lastOut = fourPole ? y4 : y2;
        return lastOut;
    }
};

// The caller changes stage to start attack or release; next advances the level once per sample and
// returns it. In idle the level is returned unchanged.
struct Envelope
{
    enum
    {
        idle,
        attack,
        decay,
        sustain,
        release
    };

    int stage = idle;
    float level = 0.0f;
    // a, d and r are in seconds and s is a level. Voice::sample overwrites all four on every
    // sample.
    float a = 0.005f, d = 0.2f, s = 0.7f, r = 0.3f;

    void set (float newA, float newD, float newS, float newR)
    {
        a = newA;
        d = newD;
        s = newS;
        r = newR;
    }

    float next (float rate)
    {
        if (stage == attack)
        {
            // Linear rise of 1/(a·rate) per sample, with the time floored at 1 ms. Example: a =
            // 0.005 at 48000 Hz reaches 1 in 240 samples.
            level = 1.0f / (std::max (a, 0.001f) * rate) + level;
            if (level >= 1.0f)
            {
                level = 1.0f;
                stage = decay;
            }
        }
        else if (stage == decay)
        {
            // An exponential approach to s, with k chosen so that about e^-4 (1.8%) of the
            // distance remains after d seconds. Sustain begins once the level is within 0.0005 of
            // s.
            const float k = 1.0f - std::exp (-4.0f / (std::max (d, 0.001f) * rate));
            level = k * (s - level) + level;
            if (level - s < 0.0005f)
            {
                level = s;
                stage = sustain;
            }
        }
        else if (stage == sustain)
        {
            // Re-reading s each sample lets a sustain change take effect at once.
            level = s;
        }
        else if (stage == release)
        {
            // Release uses the same curve toward 0. Below 0.0001 the level snaps to 0 and the
            // stage becomes idle.
            const float k = 1.0f - std::exp (-4.0f / (std::max (r, 0.001f) * rate));
            level = level - k * level;
            if (level < 0.0001f)
            {
                stage = idle;
                level = 0.0f;
            }
        }
        return level;
    }
};

struct Drift
{
    float value = 0.0f, target = 0.0f;
    int countdown = 0;
    uint32_t rng = 987654321u;

    // The countdown starts at 0, so the first call picks a target. A new random target in [-1, 1)
    // follows every 0.05 s, which is 2400 samples at 48000 Hz.
    float next (float rate)
    {
        countdown = countdown - 1;
        if (countdown <= 0)
        {
            target = nextRandom (rng);
            countdown = static_cast<int> (rate * 0.05f);
        }
        // A one-pole slew toward the target that moves 1/(0.6·rate) of the gap per sample.
        value = (1.0f / (rate * 0.6f)) * (target - value) + value;
        return value;
    }
};

// One voice, with "playing" standing for the framework's note assignment.
struct Voice
{
    explicit Voice (int index) : voiceIndex (index) {}

    // Envelope levels are not reset here, so a retriggered voice attacks from its current level.
    // Oscillator tables, aux phases, voiceRng and modWheel also carry over between notes.
    void startNote (int midiNote, float newVelocity, int wheelPosition, double hostRate)
    {
        note = midiNote;
        velocity = newVelocity;
        osc1.phase = 0.0f;
        subOsc.phase = 0.0f;
        lfoPhase = 0.0f;
        // Maps wheel positions 0..16383 onto -1..0.99988, with 8192 at 0.
        bend = static_cast<float> (wheelPosition - 8192) / 8192.0f;
        const auto r = static_cast<float> (hostRate);
        rate = (r > 0.0f && std::isfinite (r)) ? r : 44100.0f;
        // The starting phase of osc2 depends only on voiceIndex modulo 7.
        osc2.phase = static_cast<float> (voiceIndex % 7) * 0.13f;
        const uint32_t d = static_cast<uint32_t> (voiceIndex) * 1013904226u;
        // Both drift seeds depend on the note and the voice index, so the same note on the same
        // voice repeats its drift.
        drift1.rng = static_cast<uint32_t> (note) * 906844735u + d - 1640531534u;
        drift2.rng = static_cast<uint32_t> (note) * 349612873u + d + 1013904227u;
        filter.s1 = filter.s2 = filter.s3 = filter.s4 = filter.lastOut = 0.0f;
        ampEnv.stage = Envelope::attack;
        filterEnv.stage = Envelope::attack;
        playing = true;
    }

    // With tail-off, non-idle envelopes move to release and playing stays true until sample sees
    // the amplitude envelope go idle. Without it, the voice stops at once.
    void stopNote (bool allowTailOff)
    {
        if (allowTailOff)
        {
            for (auto* e : { &ampEnv, &filterEnv })
                if (e->stage != Envelope::idle)
                    e->stage = Envelope::release;
            return;
        }
        for (auto* e : { &ampEnv, &filterEnv })
        {
            e->stage = Envelope::idle;
            e->level = 0.0f;
        }
        playing = false;
    }

    void pitchWheel (int position) { bend = static_cast<float> (position - 8192) / 8192.0f; }

    void controller (int number, int value)
    {
        // Only controller 1 is handled, scaled to 0..1.
        if (number == 1)
            modWheel = static_cast<float> (value) / 127.0f;
    }

    // One output sample; the caller adds it to every channel and stops the voice
    // (playing false) when the amplitude envelope has gone idle.
    float sample (const VoiceParams& p)
    {
        // Reloading the envelope settings every sample applies parameter changes in the middle of
        // a note.
        ampEnv.set (p.aa, p.ad, p.as, p.ar);
        filterEnv.set (p.fa, p.fd, p.fs, p.fr);

        float lfo = 0.0f;
        // The LFO value is read before its phase advances. Shape 4 holds a value that changes at
        // each wrap.
        switch (p.lfoShape)
        {
            case 0:
                lfo = std::sin (twoPi * lfoPhase);
                break;
            case 1:
                lfo = 4.0f * std::abs (lfoPhase - 0.5f) - 1.0f;
                break;
            case 2:
                lfo = lfoPhase < 0.5f ? 1.0f : -1.0f;
                break;
            case 3:
                lfo = 2.0f * lfoPhase - 1.0f;
                break;
            case 4:
                lfo = lfoHeld;
                break;
            default:
                break;
        }

        lfoPhase = p.lfoRate / rate + lfoPhase;
        if (lfoPhase >= 1.0f)
        {
            lfoPhase = lfoPhase - 1.0f;
            // voiceRng feeds both the held LFO value and the noise below, so the order of these
            // draws fixes both sequences.
            lfoHeld = nextRandom (voiceRng);
        }

        // The order of these calls matters because each one advances its own state.
        const float fEnv = filterEnv.next (rate);
        const float aEnv = ampEnv.next (rate);
        const float dr1 = drift1.next (rate);
        const float dr2 = drift2.next (rate);

        // Pitch is in semitones. The mod wheel adds up to 0.6 semitone of LFO depth, and drift
        // below adds up to ±0.25·drift semitones.
        const float pitch = bend * p.bendRange + static_cast<float> (note) + (modWheel * 0.6f + p.lfoPitch) * lfo;
        // Note 69 gives 440 Hz and note 81 gives 880 Hz.
        const float f1 = 440.0f * std::exp2 ((pitch + dr1 * p.drift * 0.25f - 69.0f) / 12.0f);
        const float f2 =
            440.0f * std::exp2 ((pitch + dr2 * p.drift * 0.25f + p.osc2Semi + p.osc2Fine / 100.0f - 69.0f) / 12.0f);
        const float m = lfo * p.lfoPw * 0.4f;

        const float o1 = osc1.process (p.osc1Wave, f1, rate, p.osc1Pw + m);
        const float o2 = osc2.process (p.osc2Wave, f2, rate, p.osc2Pw + m);
        // A pulse of width 0.5, one octave below oscillator 1.
        const float s = subOsc.process (1, f1 * 0.5f, rate, 0.5f);
        const float w = nextRandom (voiceRng);

        // oscMix crossfades the oscillators, the sub is added, noise is crossfaded in by p.noise,
        // and the sum is halved.
        float x = (((1.0f - p.oscMix) * o1 + p.oscMix * o2 + s * p.sub) * (1.0f - p.noise) + w * p.noise) * 0.5f;

        // Modulation is in octaves: mod wheel and LFO depth, five octaves of filter envelope, and
        // keytracking relative to note 60.
        float c = p.cutoff
                  * std::exp2 ((modWheel + p.lfoCutoff) * lfo + p.fenv * 5.0f * fEnv
                               + static_cast<float> (note - 60) * p.keytrack / 12.0f);
        if (c < 20.0f)
            c = 20.0f;
        else if (c > 0.45f * rate)
            c = 0.45f * rate;

        // This is the prewarped coefficient for twice the rate, which matches the two filter calls
        // per sample below. Example: c = 1000 Hz at 48000 Hz gives g ≈ 0.0327 and coeff ≈ 0.0317.
        const float g = std::tan (c * pi / (2.0f * rate));
        filter.coeff = g / (g + 1.0f);
        // res is clamped to 0..1. Full resonance gives a loop gain of 3.9 with four poles and 1.9
        // with two.
        filter.feedbackGain = (p.fourPole ? 3.9f : 1.9f) * std::min (1.0f, std::max (0.0f, p.res));
        filter.fourPole = p.fourPole;

        x = x * p.drive;
        // The same input goes through twice, and the outputs are averaged below.
        const float y1 = filter.process (x);
        const float y2 = filter.process (x);

        // The average is scaled by 1.2 and saturated by tanh before the envelope, velocity and
        // level are applied.
        const float out = std::tanh ((y2 + y1) * 0.5f * 1.2f) * aEnv * velocity * p.level;

        // On the sample where the envelope goes idle, aEnv is already 0, so the voice ends on a
        // silent sample.
        if (ampEnv.stage == Envelope::idle)
            playing = false;

        return out;
    }

    int voiceIndex;
    bool playing = false;
    float bend = 0.0f, modWheel = 0.0f, rate = 44100.0f, velocity = 1.0f;
    int note = 60;
    Oscillator osc1, osc2, subOsc;
    LadderFilter filter;
    Envelope ampEnv, filterEnv;
    float lfoPhase = 0.0f, lfoHeld = 0.0f;
    uint32_t voiceRng = 12345u;
    Drift drift1, drift2;
};
} // namespace reference
