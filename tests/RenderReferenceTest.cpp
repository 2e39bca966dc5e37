// The optimised render checked bit for bit against the literal per-sample
// reference in ReferenceVoice.h: one voice through scripted notes, wheels,
// setting changes and odd block sizes, and the whole processor with eight
// voices and every effect on.

#include "ProcessorTestAccess.h"
#include "ReferenceVoice.h"

#include "engine/VelmorSound.h"
#include "engine/VelmorSynthesiser.h"
#include "engine/VelmorVoice.h"
#include "engine/WideLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Walks the samples in order and stops at the first pair whose bytes differ, reporting its index
// with both values. Comparing bytes instead of using == makes +0 and -0 count as different and
// lets two NaNs with the same bit pattern count as equal, so a pass means the same bits
// everywhere.
testing::AssertionResult sameBits (const float* actual, const float* expected, int n)
{
    for (int i = 0; i < n; ++i)
        if (std::memcmp (actual + i, expected + i, sizeof (float)) != 0)
            return testing::AssertionFailure()
                   << "first difference at sample " << i << ": " << actual[i] << " instead of " << expected[i];

    return testing::AssertionSuccess();
}

// One engine voice inside a framework synthesiser and one reference voice,
// driven with the same events; every render is compared.
struct VoicePair
{
    // The framework synthesiser owns the sound and the voice once added. The engine voice is
    // handed the address of params, and the reference reads params on every sample, so a scenario
    // changes settings by writing to v.params between renders.
    VoicePair (int voiceIndex, double sampleRate) : rate (sampleRate), ref (voiceIndex)
    {
        synth.addSound (new VelmorSound());
        voice = static_cast<VelmorVoice*> (synth.addVoice (new VelmorVoice (voiceIndex, &params)));
        synth.setCurrentPlaybackSampleRate (sampleRate);
    }

    // A busy voice is stolen: stopped without tail-off, then started.
    void noteOn (int note, float velocity)
    {
        // With a single voice, the framework gives each note-on to that one voice. The reference
        // mirrors this and starts from the last stored wheel position, so a wheel moved before the
        // note still bends it.
        synth.noteOn (1, note, velocity);

        if (ref.playing)
            ref.stopNote (false);

        ref.startNote (note, velocity, wheelPosition, rate);
    }

    void noteOff (int note)
    {
        // The reference releases only if it still holds this note, matching a note-off for any
        // other note, which leaves the engine voice untouched.
        synth.noteOff (1, note, 0.0f, true);

        if (ref.playing && ref.note == note)
            ref.stopNote (true);
    }

    // All notes off without tail-off reaches free voices too.
    void kill()
    {
        // Channel 0 addresses every channel in the framework. The reference stop runs even when
        // nothing plays, so kill() is valid at any time.
        synth.allNotesOff (0, false);
        ref.stopNote (false);
    }

    // With zero samples to render, the block only dispatches the message at position 0. The
    // synthesiser handles the wheel or controller as it would during playback, and no audio is
    // written. The 2×1 buffer exists only to satisfy the call.
    void midi (const juce::MidiMessage& message)
    {
        juce::AudioBuffer<float> none (2, 1);
        juce::MidiBuffer events;
        events.addEvent (message, 0);
        synth.renderNextBlock (none, events, 0, 0);
    }

    void wheel (int position)
    {
        midi (juce::MidiMessage::pitchWheel (1, position));
        // Kept so that a note started later begins at this bend, since the reference voice only
        // receives the wheel while it plays.
        wheelPosition = position;

        if (ref.playing)
            ref.pitchWheel (position);
    }

    void modWheel (int value)
    {
        // Controller 1 is the mod wheel. Like the pitch wheel, it reaches the reference only while
        // a note plays.
        midi (juce::MidiMessage::controllerEvent (1, 1, value));

        if (ref.playing)
            ref.controller (1, value);
    }

    // Renders n samples from start into a buffer that already holds a pattern,
    // so the voice is seen to add and to leave samples outside its stretch alone.
    void render (int start, int n)
    {
        // Three samples past the rendered stretch, plus the start offset before it, must keep the
        // pattern. For example, start 10 and n 77 give length 90, and samples 0–9 and 87–89 must
        // come back unchanged.
        const auto length = start + n + 3;
        juce::AudioBuffer<float> engine (2, length);
        std::vector<float> expected ((size_t) length);

        for (int i = 0; i < length; ++i)
        {
            // The pattern repeats every 17 samples between -0.08 and 0.08, so a voice that
            // overwrote the buffer instead of adding to it would be caught.
            expected[(size_t) i] = static_cast<float> (i % 17) * 0.01f - 0.08f;
            engine.setSample (0, i, expected[(size_t) i]);
            engine.setSample (1, i, expected[(size_t) i]);
        }

        // The voice renders directly, bypassing the synthesiser, so no MIDI is processed during
        // this call.
        voice->renderNextBlock (engine, start, n);

        // The reference adds one sample per step only while its amp envelope is active. When it
        // stops playing part-way through, the loop breaks so the rest of the stretch keeps the
        // pattern, as the engine voice must leave it.
        if (ref.ampEnv.stage != reference::Envelope::idle)
        {
            for (int i = 0; i < n; ++i)
            {
                expected[(size_t) (start + i)] += ref.sample (params);

                if (! ref.playing)
                    break;
            }
        }

        ++renders;
        // Both channels are compared with the same expected data, so the voice must write
        // identical left and right output. A failed ASSERT returns only from render, and play
        // checks HasFatalFailure to stop.
        ASSERT_TRUE (sameBits (engine.getReadPointer (0), expected.data(), length))
            << "left, render " << renders << " (" << start << ", " << n << ")";
        ASSERT_TRUE (sameBits (engine.getReadPointer (1), expected.data(), length))
            << "right, render " << renders << " (" << start << ", " << n << ")";
        // Checked after every render, so a voice that ends mid-block must report itself free in
        // that same render.
        ASSERT_EQ (voice->isVoiceActive(), ref.playing) << "render " << renders;
    }

    // Renders about the given number of samples in an uneven mix of block sizes
    // and offsets, 0 and 1 included.
    void play (int samples)
    {
        // One cycle of the ten sizes sums to 1977 samples. Because step persists across calls,
        // each play continues the cycle where the last one stopped. A call can overshoot: play
        // (3000) from step 0 renders 3857 samples, ending with the 1000-sample block.
        static constexpr int sizes[] { 256, 1, 77, 0, 512, 31, 3, 1000, 64, 33 };

        for (int done = 0; done < samples && ! testing::Test::HasFatalFailure();)
        {
            // The cycles of 10 sizes and 3 offsets (0, 5, 10) are coprime, so every size meets
            // every offset within 30 steps.
            const auto n = sizes[(size_t) (step % 10)];
            render ((step % 3) * 5, n);
            done += n;
            ++step;
        }
    }

    // Passed to the reference on each note start, alongside the stored wheel position.
    double rate;
    // Declared before synth, so it is destroyed after the synthesiser and the voice that holds its
    // address.
    VoiceParams params;
    juce::Synthesiser synth;
    VelmorVoice* voice = nullptr;
    reference::Voice ref;
    // 8192 is the wheel's centre, so notes start unbent until wheel() is called.
    int wheelPosition = 8192;
    // Shared by successive play calls, so the block-size pattern runs on across settings changes.
    int step = 0;
    int renders = 0;
};

struct VoiceScenario
{
    // Label shown through SCOPED_TRACE when a scenario fails.
    const char* what;
    int voiceIndex;
    double rate;
    std::function<void (VoicePair&)> run;
};
} // namespace

TEST (RenderReference, VoiceMatchesTheLiteralStepsBitForBit)
{
    const VoiceScenario scenarios[] {
        { "default sound, held then released", 3, 48000.0,
          [] (VoicePair& v)
          {
              v.noteOn (48, 0.8f);
              v.play (40000);
              v.noteOff (48);
              v.play (30000);
          } },

        { "square and saw, everything modulated", 5, 44100.0,
          [] (VoicePair& v)
          {
              auto& p = v.params;
              p.osc1Wave = 1;
              p.osc2Wave = 0;
              p.osc1Pw = 0.3f;
              p.lfoShape = 0;
              p.lfoRate = 5.5f;
              p.lfoPitch = 1.5f;
              p.lfoPw = 0.8f;
              p.lfoCutoff = 1.2f;
              p.drift = 1.0f;
              p.fourPole = false;
              p.res = 1.0f;
              p.drive = 3.0f;
              p.noise = 0.25f;
              p.sub = 0.6f;
              p.oscMix = 0.3f;
              p.osc2Semi = -12.0f;
              p.osc2Fine = -30.0f;
              p.fenv = -0.7f;
              p.keytrack = 1.0f;
              p.cutoff = 900.0f;
              // No note plays yet, so only the stored position reaches the reference, through
              // startNote below.
              v.wheel (12000);
              v.noteOn (57, 1.0f);
              v.play (3000);
              v.modWheel (100);
              v.play (3000);
              v.wheel (2000);

              // Settings change only between play calls, never inside a render. Cutoff rises from
              // 300 to 10050 over the 40 passes, resonance alternates between 0.5 and 1.4, and
              // fourPole is on for passes 0, 3, 6 and so on.
              for (int block = 0; block < 40; ++block)
              {
                  p.cutoff = 300.0f + 250.0f * static_cast<float> (block);
                  p.res = block % 2 == 0 ? 0.5f : 1.4f;
                  p.fourPole = block % 3 == 0;
                  v.play (500);
              }

              v.noteOff (57);
              // The release runs to its end, so the voice is seen going idle and the activity
              // check at the end of render is exercised.
              v.play (20000);
          } },

        { "the saw, the square and the triangle in every pairing, pulse widths apart, notes ending mid-block", 4,
          48000.0,
          [] (VoicePair& v)
          {
              auto& p = v.params;
              p.lfoShape = 0;
              p.lfoRate = 4.0f;
              p.lfoPw = 0.6f;
              p.osc1Pw = 0.25f;
              p.osc2Pw = 0.7f;
              p.sub = 0.5f;
              p.noise = 0.2f;
              p.oscMix = 0.4f;
              p.osc2Semi = 7.0f;
              // A short release, so each note dies within the 3000 samples after its note-off,
              // somewhere inside a block.
              p.ar = 0.01f;

              // i / 3 and i % 3 walk all nine pairs from (0, 0) to (2, 2), and the note rises by 5
              // semitones per pairing, from 45 to 85.
              for (int i = 0; i < 9; ++i)
              {
                  p.osc1Wave = i / 3;
                  p.osc2Wave = i % 3;
                  p.fourPole = i % 2 == 0;
                  v.noteOn (45 + 5 * i, 0.9f);
                  v.play (6000);
                  v.noteOff (45 + 5 * i);
                  v.play (3000);
              }
          } },

        { "additive waveforms, low and high notes", 0, 44100.0,
          [] (VoicePair& v)
          {
              auto& p = v.params;
              p.osc1Wave = 7;
              p.osc2Wave = 29;
              p.lfoShape = 1;
              p.lfoRate = 3.0f;
              p.lfoPw = 0.9f;
              p.osc1Pw = 0.2f;
              p.osc2Pw = 0.7f;
              p.cutoff = 8000.0f;
              v.noteOn (84, 0.9f);
              v.play (5000);
              p.osc1Wave = 8;
              p.osc2Wave = 9;
              v.play (5000);
              p.osc1Wave = 28;
              p.osc2Wave = 7;
              v.play (5000);
              // The only voice is stolen from note 84 while it sounds, through the stop-then-start
              // path of noteOn.
              v.noteOn (31, 0.5f);
              p.osc1Wave = 9;
              p.osc2Wave = 28;
              v.play (5000);
              p.osc1Wave = 29;
              p.osc2Wave = 8;
              p.osc2Semi = 36.0f;
              v.play (5000);

              // Steady shapes, so that weights are kept from sample to sample:
              // then the waveform changes under the same shape, the shape
              // changes, and the wheel sweeps the pitch across partial limits.
              p.lfoPw = 0.0f;
              p.osc1Pw = 0.45f;
              p.osc2Pw = 0.45f;
              p.osc2Semi = 12.0f;
              v.play (3000);
              p.osc1Wave = 7;
              p.osc2Wave = 9;
              v.play (3000);
              p.osc1Wave = 28;
              p.osc2Pw = 0.8f;
              v.play (3000);

              v.noteOn (96, 0.8f);

              // The wheel steps from 0 to 15000 in steps of 1000, with 400 samples rendered at
              // each position.
              for (int block = 0; block < 16; ++block)
              {
                  v.wheel (block * 1000);
                  v.play (400);
              }

              // Glass this high holds its partials so far below its centre
              // that their weights all but vanish, and plays the fundamental.
              p.osc2Wave = 29;
              p.osc2Pw = 1.0f;
              v.play (3000);
          } },

        { "table, auxiliary and feedback waveforms with S&H and other LFO shapes", 6, 48000.0,
          [] (VoicePair& v)
          {
              // The three tables are read at the same index, so each pass sets both waveforms and
              // the LFO shape together. osc1Pw runs from 0 to 1 in sixths across the seven passes.
              const int first[] { 12, 13, 26, 10, 11, 20, 24 };
              const int second[] { 26, 24, 13, 20, 12, 11, 10 };
              const int shapes[] { 4, 4, 3, 2, 9, 4, -1 };
              auto& p = v.params;
              p.lfoRate = 30.0f;
              p.lfoCutoff = 2.0f;
              p.lfoPitch = 0.5f;
              p.lfoPw = 0.5f;
              v.noteOn (64, 0.7f);

              for (int i = 0; i < 7; ++i)
              {
                  p.osc1Wave = first[i];
                  p.osc2Wave = second[i];
                  p.lfoShape = shapes[i];
                  p.osc1Pw = static_cast<float> (i) / 6.0f;
                  v.play (4000);
              }
          } },

        { "the other waveforms at 96 kHz with the shape pushed past its ends", 7, 96000.0,
          [] (VoicePair& v)
          {
              // osc2 reads the list backwards, so the pairs cross over, and at i = 8 both
              // oscillators use the same entry.
              const int waves[] { 2, 3, 4, 5, 6, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 27, 31 };
              auto& p = v.params;
              p.lfoShape = 3;
              p.lfoRate = 7.0f;
              p.lfoPw = 1.0f;
              p.osc1Pw = 0.9f;
              p.osc2Pw = 0.1f;
              p.cutoff = 12000.0f;
              v.noteOn (30, 1.0f);

              for (int i = 0; i < 17; ++i)
              {
                  p.osc1Wave = waves[i];
                  p.osc2Wave = waves[16 - i];
                  v.play (3000);
              }
          } },

        { "envelope edges, retrigger from a releasing filter envelope, kill", 2, 22050.0,
          [] (VoicePair& v)
          {
              auto& p = v.params;
              // Zero attack, decay and sustain put the envelopes at their edge values. Sustain and
              // decay are then changed while a note holds.
              p.aa = 0.0f;
              p.ad = 0.0f;
              p.as = 0.0f;
              p.fa = 0.0f;
              p.fd = 0.05f;
              p.fs = 0.9f;
              p.fr = 4.0f;
              p.ar = 0.001f;
              p.fenv = 1.0f;
              v.noteOn (60, 1.0f);
              v.play (1000);
              p.as = 0.6f;
              v.play (1000);
              p.ad = 0.4f;
              p.as = 1.0f;
              // Steals the voice while note 60 still sounds. This happens after the sustain
              // change, so the new note starts from whatever level the envelopes reached.
              v.noteOn (62, 0.6f);
              v.play (300);
              p.as = 0.2f;
              v.play (3000);
              v.noteOff (62);
              v.play (2000);
              v.noteOn (67, 1.0f);
              v.play (2000);
              p.ar = 0.2f;
              v.noteOff (67);
              v.play (1500);
              // The voice is cut without tail-off. The following 500 samples must then stay silent
              // and leave the pattern untouched before note 67 restarts the voice.
              v.kill();
              v.play (500);
              v.noteOn (67, 1.0f);
              v.play (2000);
          } },
    };

    // With the wide lanes where the CPU has them, then with the plain ones.
    for (const auto wide : { true, false })
    {
        // Each scenario builds a fresh VoicePair, so nothing carries over between scenarios or
        // between the two lane settings.
        WideLanes::allow (wide);

        for (const auto& scenario : scenarios)
        {
            SCOPED_TRACE (std::string (scenario.what) + (wide ? "" : ", plain lanes"));
            VoicePair pair (scenario.voiceIndex, scenario.rate);
            scenario.run (pair);

            // A fatal failure ends the remaining scenarios, but the wide lanes are still
            // re-allowed below, so later tests do not inherit the plain setting.
            if (HasFatalFailure())
                break;
        }

        WideLanes::allow (true);

        if (HasFatalFailure())
            return;
    }
}

namespace
{
// The drive, chorus and delay of one stereo sample, step by step.
struct ReferenceEffects
{
    // A circular delay line whose writePos is the next slot to overwrite, so read (1) returns the
    // most recent sample and larger delays reach further back.
    struct Line
    {
        std::vector<float> buffer;
        int writePos = 0;

        explicit Line (int n) : buffer ((size_t) n, 0.0f) {}

        int size() const { return (int) buffer.size(); }

        void push (float x)
        {
            buffer[(size_t) writePos] = x;
            // Advances and wraps to 0 at the end, so writePos always stays in [0, size).
            writePos = writePos + 1 == size() ? 0 : writePos + 1;
        }

        // Linear interpolation between two neighbouring slots. For example, with size 100,
        // writePos 3 and delay 5.25, pos becomes 97.75, so the result is buffer[97] + 0.75 ×
        // (buffer[98] − buffer[97]).
        float read (float delay) const
        {
            auto pos = static_cast<float> (writePos) - delay;
            while (pos < 0.0f)
                pos += static_cast<float> (size());
            const auto k = static_cast<int> (pos);
            const auto f = pos - static_cast<float> (k);
            // Adding size to a tiny negative pos can round up to exactly size, and this maps that
            // case back to slot 0.
            const auto i = k >= size() ? k - size() : k;
            const auto a = buffer[(size_t) i];
            const auto b = buffer[(size_t) (i + 1 == size() ? 0 : i + 1)];
            // Each expression here is grouped in one particular order. Regrouping changes the
            // rounding, and the comparison demands identical bits, so a mathematically equal
            // rewrite can fail.
            return (b - a) * f + a;
        }
    };

    explicit ReferenceEffects (float sampleRate) :
        rate (sampleRate),
        chorusL (static_cast<int> (sampleRate * 0.06f)),
        chorusR (static_cast<int> (sampleRate * 0.06f)),
        delayL (static_cast<int> (sampleRate * 8.0f)),
        delayR (static_cast<int> (sampleRate * 8.0f))
    {
    }

    float rate;
    Line chorusL, chorusR, delayL, delayR;
    // smoothed starts at -1 as a marker meaning no delay time yet, so the first sample jumps
    // straight to the requested delay instead of gliding from zero.
    float chorusPhase = 0.0f, smoothed = -1.0f, lpL = 0.0f, lpR = 0.0f;

    void process (float& L, float& R, float distAmount, float distMix, float chorusRate, float chorusDepth,
                  float chorusMix, float delaySamples, float feedback, float delayMix, bool pingPong)
    {
        // g = 24 × amount + 1, so an amount of 0.5 gives 13. The shaped signal is scaled by 0.55
        // and crossfaded with the dry signal by distMix.
        if (distAmount > 0.0001f)
        {
            const auto g = distAmount * 24.0f + 1.0f;
            L = std::tanh (L * g) * 0.55f * distMix + (1.0f - distMix) * L;
            R = (1.0f - distMix) * R + distMix * (std::tanh (g * R) * 0.55f);
        }

        // Pushed before reading, so the chorus delay is measured from the current sample.
        chorusL.push (L);
        chorusR.push (R);

        if (chorusMix > 0.0001f)
        {
            // At 48 kHz with depth 0.6, base is 528 samples and depth is 144, so the taps move
            // between 384 and 672 samples, well inside the 2880-sample line. The right tap runs a
            // quarter cycle ahead.
            const auto base = rate * 0.011f;
            const auto depth = chorusDepth * 0.005f * rate;
            const auto rR = chorusR.read (std::sin ((chorusPhase + 0.25f) * reference::twoPi) * depth + base);
            const auto rL = chorusL.read (std::sin (chorusPhase * reference::twoPi) * depth + base);
            L = rL * 0.7f * chorusMix + (1.0f - chorusMix * 0.4f) * L;
            R = (1.0f - chorusMix * 0.4f) * R + rR * 0.7f * chorusMix;
        }

        // The phase advances even when the chorus is off. It wraps only once, since one step stays
        // below 1 whenever chorusRate is below the sample rate.
        chorusPhase = chorusRate / rate + chorusPhase;
        if (chorusPhase >= 1.0f)
            chorusPhase -= 1.0f;

        // After the first sample, the delay moves 0.0008 of the gap per sample. For example, the
        // switch from 18000 to 12000 samples moves it first by 4.8 samples and then by less each
        // time.
        smoothed = smoothed < 0.0f ? delaySamples : (delaySamples - smoothed) * 0.0008f + smoothed;
        // Clamped to [2, size − 3] so that the interpolated read never wraps onto the slot about
        // to be written.
        auto d = smoothed < 2.0f ? 2.0f : smoothed;
        if (d > static_cast<float> (delayL.size() - 3))
            d = static_cast<float> (delayL.size() - 3);

        const auto dL = delayL.read (d);
        const auto dR = delayR.read (d);
        // The one-pole filters shape only the signal fed back. The audible output below uses the
        // unfiltered dL and dR, and feedback is capped at 0.92.
        lpL = (dL - lpL) * 0.55f + lpL;
        lpR = (dR - lpR) * 0.55f + lpR;
        const auto fb = feedback > 0.92f ? 0.92f : feedback;

        if (pingPong)
        {
            // In ping-pong mode the left line takes the mono input plus the right channel's
            // feedback, while the right line takes only the left's, so echoes alternate between
            // sides.
            delayL.push ((L + R) * 0.5f + fb * lpR);
            delayR.push (fb * lpL);
        }
        else
        {
            delayL.push (lpL * fb + L);
            delayR.push (fb * lpR + R);
        }

        L = dL * delayMix + L;
        R = dR * delayMix + R;
    }
};

struct TimedEvent
{
    // Index of the block in which the message is delivered. sample is its offset within that
    // block.
    int block;
    int sample;
    juce::MidiMessage message;
};

// Eight voices and every effect through the processor against the literal
// steps, with the voices' lanes as wide as the CPU allows them.
void renderEightVoicesWithAllEffects()
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;
    constexpr int numBlocks = 150;

    VelmorAudioProcessor processor;
    // Stores straight into the parameter's raw atomic value, so the processor reads the new value
    // at its next block.
    auto set = [&processor] (const char* id, float value)
    { processor.parameters.getRawParameterValue (id)->store (value); };

    // The voice settings, mirrored into the processor's parameters.
    VoiceParams p;
    // The reference voices read p directly while the processor reads its parameters, so every
    // change to p must be followed by mirror() or the two renders diverge.
    auto mirror = [&]
    {
        set ("osc1Wave", (float) p.osc1Wave);
        set ("osc2Wave", (float) p.osc2Wave);
        set ("osc1Pw", p.osc1Pw);
        set ("osc2Pw", p.osc2Pw);
        set ("osc2Semi", p.osc2Semi);
        set ("osc2Fine", p.osc2Fine);
        set ("oscMix", p.oscMix);
        set ("sub", p.sub);
        set ("noise", p.noise);
        set ("cutoff", p.cutoff);
        set ("res", p.res);
        set ("fenv", p.fenv);
        set ("keytrack", p.keytrack);
        set ("drive", p.drive);
        set ("fourPole", p.fourPole ? 1.0f : 0.0f);
        set ("fa", p.fa);
        set ("fd", p.fd);
        set ("fs", p.fs);
        set ("fr", p.fr);
        set ("aa", p.aa);
        set ("ad", p.ad);
        set ("as", p.as);
        set ("ar", p.ar);
        set ("lfoShape", (float) p.lfoShape);
        set ("lfoRate", p.lfoRate);
        set ("lfoPitch", p.lfoPitch);
        set ("lfoCutoff", p.lfoCutoff);
        set ("lfoPw", p.lfoPw);
        set ("drift", p.drift);
        set ("level", p.level);
    };

    p.osc1Wave = 7;
    p.osc2Wave = 22;
    p.lfoShape = 0;
    p.lfoPw = 0.5f;
    p.lfoCutoff = 0.3f;
    p.drift = 0.8f;
    p.fourPole = false;
    p.res = 0.6f;
    p.sub = 0.3f;
    p.noise = 0.05f;
    p.ar = 0.05f;
    p.fr = 0.5f;
    p.level = 0.4f;
    mirror();

    const float distAmount = 0.5f, distMix = 0.7f, chorusRate = 1.3f, chorusDepth = 0.6f, chorusMix = 0.5f;
    const float feedback = 0.5f, delayMix = 0.4f, rvbSize = 0.6f, rvbDamp = 0.4f, rvbMix = 0.3f;
    set ("distAmt", distAmount);
    set ("distMix", distMix);
    set ("chRate", chorusRate);
    set ("chDepth", chorusDepth);
    set ("chMix", chorusMix);
    set ("dlySync", 1.0f);
    set ("dlyDiv", 3.0f);
    set ("dlyFb", feedback);
    set ("dlyMix", delayMix);
    set ("dlyPing", 1.0f);
    set ("rvbSize", rvbSize);
    set ("rvbDamp", rvbDamp);
    set ("rvbMix", rvbMix);
    set ("hold", 0.0f);

    processor.prepareToPlay (rate, blockSize);

    // No play head: 120 BPM, "1/8." is three quarters of half a second; later
    // "1/8", to which the delay glides and comes to rest.
    auto delaySamples = static_cast<float> (60.0 / 120.0 * 0.75 * rate);

    using juce::MidiMessage;
    // The eight note-ons by block 3 occupy all eight voices. The note-offs at block 30 release two
    // of them, so the note-ons at blocks 60 and 61 find free voices, and all-notes-off at block 90
    // releases every voice.
    const std::vector<TimedEvent> events {
        { 0, 0, MidiMessage::noteOn (1, 36, (juce::uint8) 100) },
        { 0, 0, MidiMessage::noteOn (1, 48, (juce::uint8) 90) },
        { 1, 100, MidiMessage::noteOn (1, 55, (juce::uint8) 80) },
        { 2, 0, MidiMessage::noteOn (1, 60, (juce::uint8) 127) },
        { 2, 0, MidiMessage::noteOn (1, 64, (juce::uint8) 60) },
        { 2, 40, MidiMessage::noteOn (1, 67, (juce::uint8) 70) },
        { 2, 200, MidiMessage::noteOn (1, 72, (juce::uint8) 110) },
        { 3, 0, MidiMessage::noteOn (1, 79, (juce::uint8) 50) },
        { 10, 0, MidiMessage::pitchWheel (1, 1000) },
        { 12, 64, MidiMessage::controllerEvent (1, 1, 90) },
        { 30, 0, MidiMessage::noteOff (1, 48) },
        { 30, 128, MidiMessage::noteOff (1, 64) },
        { 60, 0, MidiMessage::noteOn (1, 50, (juce::uint8) 100) },
        { 61, 50, MidiMessage::noteOn (1, 53, (juce::uint8) 100) },
        { 90, 0, MidiMessage::allNotesOff (1) },
        { 100, 0, MidiMessage::pitchWheel (1, 8192) },
        { 120, 0, MidiMessage::noteOn (1, 43, (juce::uint8) 100) },
    };

    // The reference gives each note-on to the first voice that is not playing, in index order. If
    // none is free, the note is dropped.
    std::vector<reference::Voice> voices;
    for (int i = 0; i < 8; ++i)
        voices.emplace_back (i);

    ReferenceEffects fx (static_cast<float> (rate));
    juce::Reverb reverb;
    reverb.setSampleRate (rate);
    reverb.reset();
    int wheelPosition = 8192;

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        // The delay division changes between blocks, and the reference glides to the new
        // 12000-sample time through its smoothing.
        if (block == 20)
        {
            set ("dlyDiv", 2.0f);
            delaySamples = static_cast<float> (60.0 / 120.0 * 0.5 * rate);
        }

        if (block == 50)
        {
            p.osc1Wave = 29;
            p.osc2Wave = 0;
            p.lfoShape = 4;
            p.lfoRate = 12.0f;
            p.fourPole = true;
            p.drive = 2.0f;
            mirror();
        }

        // The saw and the square, whose voices side by side mix in the filter's loop.
        if (block == 75)
        {
            p.osc1Wave = 0;
            p.osc2Wave = 1;
            mirror();
        }

        midi.clear();
        for (const auto& e : events)
            if (e.block == block)
                midi.addEvent (e.message, e.sample);

        // The processor renders the whole block first. The reference then rebuilds the same block
        // sample by sample from the same event list.
        processor.processBlock (buffer, midi);

        // The reference maths runs with denormals flushed to zero, the mode in which its bits are
        // expected to equal the processor's.
        const juce::ScopedNoDenormals noDenormals;

        for (int i = 0; i < blockSize; ++i)
        {
            // Events are applied at their exact sample offset, before that sample is computed, and
            // in list order when several share a sample.
            for (const auto& e : events)
            {
                if (e.block != block || e.sample != i)
                    continue;

                const auto& m = e.message;

                if (m.isNoteOn())
                {
                    for (auto& v : voices)
                    {
                        if (! v.playing)
                        {
                            v.startNote (m.getNoteNumber(), m.getFloatVelocity(), wheelPosition, rate);
                            break;
                        }
                    }
                }
                else if (m.isNoteOff() || m.isAllNotesOff())
                {
                    // Note-off and all-notes-off both release with tail-off, and voices already
                    // stopped are skipped.
                    for (auto& v : voices)
                        if (v.playing && (m.isAllNotesOff() || v.note == m.getNoteNumber()))
                            v.stopNote (true);
                }
                else if (m.isPitchWheel())
                {
                    wheelPosition = m.getPitchWheelValue();
                    for (auto& v : voices)
                        if (v.playing)
                            v.pitchWheel (wheelPosition);
                }
                else if (m.isController())
                {
                    for (auto& v : voices)
                        if (v.playing)
                            v.controller (m.getControllerNumber(), m.getControllerValue());
                }
            }

            // Voices still in their release tail keep adding to the sum. The mono sum feeds both
            // channels before the effects.
            auto sum = 0.0f;
            for (auto& v : voices)
                if (v.ampEnv.stage != reference::Envelope::idle)
                    sum += v.sample (p);

            left[(size_t) i] = sum;
            right[(size_t) i] = sum;
        }

        // The effects run after the voices for the whole block, with a delay time that changes
        // only at block boundaries.
        for (int i = 0; i < blockSize; ++i)
            fx.process (left[(size_t) i], right[(size_t) i], distAmount, distMix, chorusRate, chorusDepth, chorusMix,
                        delaySamples, feedback, delayMix, true);

        // Set anew for each block with the same values. The wet level is scaled by 0.33 and the
        // dry level is fixed at 0.5.
        juce::Reverb::Parameters reverbParameters;
        reverbParameters.roomSize = rvbSize;
        reverbParameters.damping = rvbDamp;
        reverbParameters.wetLevel = rvbMix * 0.33f;
        reverbParameters.dryLevel = 0.5f;
        reverbParameters.width = 1.0f;
        reverbParameters.freezeMode = 0.0f;
        reverb.setParameters (reverbParameters);
        reverb.processStereo (left.data(), right.data(), blockSize);

        ASSERT_TRUE (sameBits (buffer.getReadPointer (0), left.data(), blockSize)) << "left, block " << block;
        ASSERT_TRUE (sameBits (buffer.getReadPointer (1), right.data(), blockSize)) << "right, block " << block;
    }

    // The script really played: several voices sounded and some were freed again.
    auto& synth = VelmorProcessorTestAccess::synth (processor);
    // All voices are free again after block 90, so the note-on at block 120 must have landed on
    // voice 0.
    EXPECT_EQ (synth.getVoice (0)->getCurrentlyPlayingNote(), 43);
    // Confirms the last block is not silent, so the match is not just two silent buffers.
    EXPECT_GT (buffer.getMagnitude (0, 0, blockSize), 0.01f);
}

// Turns the 256-bit lanes off for a test's lifetime, where the CPU has them.
struct PlainLanesOnly
{
    // The destructor runs even when a failed ASSERT ends the rendering early, so later tests get
    // the wide lanes back.
    PlainLanesOnly() { WideLanes::allow (false); }
    ~PlainLanesOnly() { WideLanes::allow (true); }
};
} // namespace

TEST (RenderReference, ProcessorWithEightVoicesAndAllEffectsMatchesTheLiteralSteps)
{
    renderEightVoicesWithAllEffects();
}

// The same on the plain x86-64 lanes that every CPU runs.
TEST (RenderReference, ProcessorOnPlainLanesMatchesTheLiteralSteps)
{
    PlainLanesOnly plain;
    renderEightVoicesWithAllEffects();
}

TEST (RenderReference, VoicesRenderedTogetherMatchTheVoicesRenderedOneByOne)
{
    // Eleven voices, more than one group of side-by-side lanes, against the
    // framework's one-by-one render; notes start and end at different times,
    // so groups shrink and voices leave in the middle of chunks. The filter
    // envelope is still releasing when a voice ends, and a retrigger starts
    // from the level it kept, so it must stop exactly where the voice did.
    constexpr int numVoices = 11;
    VoiceParams params;
    params.osc1Wave = 1;
    params.osc2Wave = 0;
    params.ar = 0.01f;
    params.fr = 2.0f;
    params.fenv = 0.8f;

    // Both synthesisers get eleven voices sharing one params, so a settings change reaches both
    // identically.
    VelmorSynthesiser together;
    juce::Synthesiser oneByOne;

    // The cast gives the braced list a single element type, so one loop sets up the subclass and
    // the base framework synthesiser alike.
    for (auto* synth : { static_cast<juce::Synthesiser*> (&together), &oneByOne })
    {
        synth->addSound (new VelmorSound());

        for (int i = 0; i < numVoices; ++i)
            synth->addVoice (new VelmorVoice (i, &params));

        synth->setCurrentPlaybackSampleRate (48000.0);
    }

    juce::AudioBuffer<float> a (2, 300), b (2, 300);

    for (int block = 0; block < 60; ++block)
    {
        juce::MidiBuffer midi;

        // Eleven staggered note-ons, one per block. For example, block 10 plays note 70 with
        // velocity 70 at sample 70.
        if (block < numVoices)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 3 * block, (juce::uint8) (60 + block)), 7 * block);

        // Blocks 20 to 30 release those notes one per block, each at sample 50, so voices leave
        // the group one at a time.
        if (block >= 20 && block < 20 + numVoices)
            midi.addEvent (juce::MidiMessage::noteOff (1, 40 + 3 * (block - 20)), 50);

        // Two rounds of eleven notes, each round starting at samples 0 to 110. The round at block
        // 50 comes after the release at block 45, so those voices may still be ending or be
        // retriggered from their kept filter-envelope level.
        if (block == 40 || block == 50)
            for (int v = 0; v < numVoices; ++v)
                midi.addEvent (juce::MidiMessage::noteOn (1, 41 + 3 * v, (juce::uint8) 90), 11 * v);

        if (block == 45 || block == 52)
            for (int v = 0; v < numVoices; ++v)
                midi.addEvent (juce::MidiMessage::noteOff (1, 41 + 3 * v), 13 * v);

        // Changed between blocks, so both synthesisers see the new waveform from block 30 onward.
        if (block == 30)
            params.osc2Wave = 1;

        // Both buffers start at zero on every block, so any difference comes from the render
        // alone.
        a.clear();
        b.clear();
        together.renderNextBlock (a, midi, 0, 300);
        oneByOne.renderNextBlock (b, midi, 0, 300);

        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (sameBits (a.getReadPointer (channel), b.getReadPointer (channel), 300))
                << "block " << block << ", channel " << channel;
    }

    // Every note is released by block 52, and seven more blocks of 300 samples follow, so voice 0
    // must have ended its note.
    EXPECT_EQ (together.getVoice (0)->getCurrentlyPlayingNote(), -1);
}
