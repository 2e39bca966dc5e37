/*
 * Tests VelmorVoice mostly through a one-voice juce::Synthesiser, so note starts, releases and
 * wheel positions arrive as they would in use. VoiceRig drives the synthesiser but renders
 * straight from the voice, and VelmorVoiceTestAccess reads the voice's private state. Helpers
 * measure pitch from zero crossings, recompute the filter coefficient for a cutoff and rebuild the
 * expected drift seeds. The tests cover pitch, what a free voice leaves alone, envelope timing,
 * LFO start values and sample-and-hold, wheel handling, note-start resets, seeds, filter clamping,
 * output bounds, the default rate and gain scaling.
 */
#include "DoublePi.h"
#include "engine/Random.h"
#include "engine/VelmorSound.h"
#include "engine/VelmorVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

// The tests' door into a voice's private state.
struct VelmorVoiceTestAccess
{
    // The component accessors return references, so a test can keep one and watch it change across
    // renders.
    static float bend (VelmorVoice& v) { return v.bend; }
    static float modWheel (VelmorVoice& v) { return v.modWheelValue; }
    static float noteSampleRate (VelmorVoice& v) { return v.noteSampleRate; }
    static Oscillator& osc1 (VelmorVoice& v) { return v.osc1; }
    static Oscillator& osc2 (VelmorVoice& v) { return v.osc2; }
    static Oscillator& subOsc (VelmorVoice& v) { return v.subOsc; }
    static LadderFilter& filter (VelmorVoice& v) { return v.filter; }
    static Envelope& ampEnv (VelmorVoice& v) { return v.ampEnv; }
    static Envelope& filterEnv (VelmorVoice& v) { return v.filterEnv; }
    static float lfoPhase (VelmorVoice& v) { return v.lfoPhase; }
    static float lfoHeld (VelmorVoice& v) { return v.lfoHeld; }
    static uint32_t voiceRng (VelmorVoice& v) { return v.voiceRng; }
    static DriftGenerator& drift1 (VelmorVoice& v) { return v.drift1; }
    static DriftGenerator& drift2 (VelmorVoice& v) { return v.drift2; }
};

namespace
{
using VoiceAccess = VelmorVoiceTestAccess;

// One voice inside a real synthesiser, so notes are assigned and released the
// way the processor's synthesiser does it.
struct VoiceRig
{
    // A sampleRate of zero or less skips setting a rate, which the default-rate test relies on.
    // The voice keeps a pointer to params; members are destroyed in reverse order, so synth and
    // its voice go before params.
    explicit VoiceRig (int voiceIndex = 0, double sampleRate = 44100.0)
    {
        synth.addSound (new VelmorSound());
        voice = static_cast<VelmorVoice*> (synth.addVoice (new VelmorVoice (voiceIndex, &params)));

        if (sampleRate > 0.0)
            synth.setCurrentPlaybackSampleRate (sampleRate);
    }

    void noteOn (int note, float velocity = 1.0f) { synth.noteOn (1, note, velocity); }

    // The wheel goes through the synthesiser's MIDI handling, which remembers it
    // for later note starts.
    void wheel (int position)
    {
        // A one-sample render is what pushes the message through the synthesiser; the buffer's
        // output is discarded.
        juce::AudioBuffer<float> buffer (1, 1);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::pitchWheel (1, position), 0);
        synth.renderNextBlock (buffer, midi, 0, 1);
    }
    void release (int note) { synth.noteOff (1, note, 0.0f, true); }
    // Stops every note without tail-off, so the voice is free at once.
    void kill() { synth.allNotesOff (0, false); }
    bool playing() const { return voice->getCurrentlyPlayingNote() >= 0; }

    // The buffer is cleared first, so the returned channel-0 copy is this voice's output added
    // onto zeros.
    std::vector<float> render (int numSamples)
    {
        juce::AudioBuffer<float> buffer (1, numSamples);
        buffer.clear();
        voice->renderNextBlock (buffer, 0, numSamples);
        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
    }

    VoiceParams params;
    juce::Synthesiser synth;
    VelmorVoice* voice = nullptr;
};

// Settings that leave one clean tone: no drift, no LFO, no filter movement,
// the cutoff at its ceiling.
void setPlainTone (VoiceParams& p)
{
    p.osc1Wave = 3;
    p.osc2Wave = 3;
    p.oscMix = 0.0f;
    p.sub = 0.0f;
    p.noise = 0.0f;
    p.drift = 0.0f;
    p.cutoff = 18000.0f;
    p.res = 0.0f;
    p.fenv = 0.0f;
    p.keytrack = 0.0f;
    p.lfoPitch = 0.0f;
    p.lfoCutoff = 0.0f;
    p.lfoPw = 0.0f;
    p.aa = 0.001f;
    p.as = 1.0f;
}

// Settings where the first sample's cutoff shows the LFO value: c = 1000 x 2^lfo.
void setCutoffShowsLfo (VoiceParams& p)
{
    p.cutoff = 1000.0f;
    p.fenv = 0.0f;
    p.keytrack = 0.0f;
    p.lfoCutoff = 1.0f;
}

// Recomputes the filter coefficient for a cutoff so tests can compare it with LadderFilter::coeff.
// For example, 1000 Hz at 44.1 kHz gives tan(0.035619) ≈ 0.035634, then 0.035634 / 1.035634 ≈
// 0.03441.
double coefficientFor (double cutoff, double sampleRate)
{
    const auto g = std::tan (cutoff * pi / (2.0 * sampleRate));
    return g / (g + 1.0);
}

// Frequency from the rising zero crossings, interpolated between samples.
double measuredFrequency (const std::vector<float>& x, double sampleRate, int skip)
{
    // -1 marks "no crossing yet"; real crossing times are never negative.
    double first = -1.0, last = -1.0;
    int crossings = 0;

    // Starting at skip + 1 ignores the first skip samples while the tone settles.
    for (size_t i = static_cast<size_t> (skip) + 1; i < x.size(); ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            // Linear interpolation of the crossing point: x[i-1] = -0.2 and x[i] = 0.6 put it a
            // quarter of the way on, at t = (i-1) + 0.25.
            const auto t = static_cast<double> (i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }

    // crossings - 1 whole periods span last - first samples. For example, 441 crossings over 44000
    // samples at 44.1 kHz give 441 Hz. Fewer than two crossings give 0, which fails any pitch
    // expectation.
    return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0.0;
}

uint32_t expectedSeed (int64_t note, int64_t noteFactor, int64_t voiceIndex, int64_t offset)
{
    // The sum is formed in 64 bits and masked to its low 32 bits, giving the same wraparound as
    // unsigned 32-bit arithmetic even when the offset is negative.
    return static_cast<uint32_t> ((note * noteFactor + voiceIndex * 1013904226LL + offset) & 0xFFFFFFFFLL);
}
} // namespace

// canPlaySound accepts only a VelmorSound and rejects any other sound type and null.
TEST (VelmorVoice, PlaysOnlyItsOwnSound)
{
    struct OtherSound : juce::SynthesiserSound
    {
        bool appliesToNote (int) override { return true; }
        bool appliesToChannel (int) override { return true; }
    };

    VoiceParams params;
    VelmorVoice voice (0, &params);
    VelmorSound own;
    OtherSound other;
    EXPECT_TRUE (voice.canPlaySound (&own));
    EXPECT_FALSE (voice.canPlaySound (&other));
    EXPECT_FALSE (voice.canPlaySound (nullptr));
}

TEST (VelmorVoice, RenderedPitchFollowsNoteBendOffsetsAndRate)
{
    struct PitchCase
    {
        const char* what;
        double sampleRate;
        int note;
        int wheel;
        float oscMix;
        float osc2Semi;
        float osc2Fine;
        bool subOnly;
        double expected;
    };

    // Frequency s equal-tempered semitones from A4. For example, osc 2 on note 60 raised a fifth
    // is -9 + 7 = -2 semitones, about 392 Hz.
    const auto equal = [] (double semitones) { return 440.0 * std::pow (2.0, semitones / 12.0); };

    const PitchCase cases[] = {
        { "A4", 44100.0, 69, 8192, 0.0f, 0.0f, 0.0f, false, 440.0 },
        { "A3", 44100.0, 57, 8192, 0.0f, 0.0f, 0.0f, false, 220.0 },
        { "A4 at 48 kHz", 48000.0, 69, 8192, 0.0f, 0.0f, 0.0f, false, 440.0 },
        { "A4 at 96 kHz", 96000.0, 69, 8192, 0.0f, 0.0f, 0.0f, false, 440.0 },
        { "bend down two semitones", 44100.0, 69, 0, 0.0f, 0.0f, 0.0f, false, equal (-2.0) },
        { "bend up just under two", 44100.0, 69, 16383, 0.0f, 0.0f, 0.0f, false, equal (2.0 * 8191.0 / 8192.0) },
        { "osc 2 a fifth up", 44100.0, 60, 8192, 1.0f, 7.0f, 0.0f, false, equal (-9.0 + 7.0) },
        { "osc 2 fine 50 cents", 44100.0, 69, 8192, 1.0f, 0.0f, 50.0f, false, equal (0.5) },
        { "sub an octave down", 44100.0, 69, 8192, 0.0f, 0.0f, 0.0f, true, 220.0 },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (0, c.sampleRate);
        setPlainTone (rig.params);
        rig.params.oscMix = c.oscMix;
        rig.params.osc2Semi = c.osc2Semi;
        rig.params.osc2Fine = c.osc2Fine;

        if (c.subOnly)
        {
            rig.params.osc1Wave = 30; // silent
            rig.params.sub = 1.0f;
        }

        // The wheel is set before the note because a note start takes the synthesiser's current
        // wheel position.
        rig.wheel (c.wheel);
        rig.noteOn (c.note);
        // One second is rendered and the first tenth skipped. The tolerance is 0.05 %, or 0.22 Hz
        // at 440 Hz.
        const auto samples = rig.render (static_cast<int> (c.sampleRate));

        EXPECT_NEAR (measuredFrequency (samples, c.sampleRate, static_cast<int> (c.sampleRate / 10)), c.expected,
                     c.expected * 0.0005)
            << c.what;
    }
}

// A voice with no note must leave a buffer of 0.25s untouched on both channels. Its LFO phase,
// random state (still its starting 12345) and drift countdown must not move.
TEST (VelmorVoice, FreeVoiceAddsNothingAndKeepsItsState)
{
    VoiceRig rig;
    juce::AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (ch, i, 0.25f);

    rig.voice->renderNextBlock (buffer, 0, 64);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), 0.25f);

    EXPECT_EQ (VoiceAccess::lfoPhase (*rig.voice), 0.0f);
    EXPECT_EQ (VoiceAccess::voiceRng (*rig.voice), 12345u);
    EXPECT_EQ (VoiceAccess::drift1 (*rig.voice).countdown, 0);
}

TEST (VelmorVoice, FilterEnvelopeLeftReleasingHoldsWhileFreeAndRetriggersFromItsLevel)
{
    VoiceRig rig;
    rig.params.aa = 0.0f;
    rig.params.fa = 0.0f;
    rig.params.ar = 0.001f;
    // The amplitude release is 1 ms but the filter release is 5 s, so the voice frees long before
    // the filter envelope finishes, leaving it in Release above 0.1.
    rig.params.fr = 5.0f;

    rig.noteOn (60);
    rig.render (2000);
    rig.release (60);
    rig.render (2000);
    ASSERT_FALSE (rig.playing());

    auto& filterEnv = VoiceAccess::filterEnv (*rig.voice);
    const auto level = filterEnv.level;
    ASSERT_GT (level, 0.1f);
    EXPECT_EQ (filterEnv.stage, Envelope::Release);

    // Free: nothing advances, nothing is added.
    const auto rng = VoiceAccess::voiceRng (*rig.voice);
    const auto lfo = VoiceAccess::lfoPhase (*rig.voice);
    const auto drift = VoiceAccess::drift1 (*rig.voice).value;
    for (const auto s : rig.render (500))
        ASSERT_EQ (s, 0.0f);
    EXPECT_EQ (filterEnv.level, level);
    EXPECT_EQ (VoiceAccess::voiceRng (*rig.voice), rng);
    EXPECT_EQ (VoiceAccess::lfoPhase (*rig.voice), lfo);
    EXPECT_EQ (VoiceAccess::drift1 (*rig.voice).value, drift);

    // A new note rises from where the filter envelope was.
    rig.noteOn (64);
    EXPECT_EQ (filterEnv.stage, Envelope::Attack);
    EXPECT_EQ (filterEnv.level, level);
    rig.render (1);
    // A zero attack runs at the 1 ms floor, which is 44.1 samples at 44.1 kHz, so one sample adds
    // 1/44.1 ≈ 0.0227 to the level it resumed from.
    EXPECT_NEAR (filterEnv.level, level + 1.0 / 44.1, 1.0e-5);
}

TEST (VelmorVoice, NoteIsReleasedInTheSampleTheAmplitudeEnvelopeReachesIdle)
{
    // Release from sustain 0.8 with the 1 ms floor: the level falls by a factor
    // (1 - a) per sample and the envelope is Idle in the first sample below 0.0001.
    const auto a = 1.0f - std::exp (-4.0f / (0.001f * 44100.0f));
    int expected = 0;
    // Counts samples with the same float arithmetic. ln(8000) / 0.0907 ≈ 99, and the bounds below
    // confirm the count is near that.
    for (auto level = 0.8f; level >= 0.0001f; level -= a * level)
        ++expected;
    ASSERT_GT (expected, 80);
    ASSERT_LT (expected, 110);

    // With zero times and sustain 0.8, 300 samples are enough for the envelope to sit exactly at
    // 0.8 in Sustain.
    const auto startNoteAndSustain = [] (VoiceRig& rig)
    {
        rig.params.aa = 0.0f;
        rig.params.ad = 0.0f;
        rig.params.as = 0.8f;
        rig.params.ar = 0.0f;
        rig.params.osc1Wave = 0;
        rig.noteOn (60);
        rig.render (300);
        ASSERT_EQ (VoiceAccess::ampEnv (*rig.voice).stage, Envelope::Sustain);
        ASSERT_EQ (VoiceAccess::ampEnv (*rig.voice).level, 0.8f);
    };

    {
        // One sample at a time: the note goes in exactly that sample.
        VoiceRig rig;
        startNoteAndSustain (rig);
        rig.release (60);
        // A tail-off release keeps the note playing until the envelope finishes.
        ASSERT_TRUE (rig.playing());

        int rendered = 0;
        // The cap of 1000 stops the loop if the note never ends.
        while (rig.playing() && rendered < 1000)
        {
            rig.render (1);
            ++rendered;
        }

        // The count includes the sample in which the envelope went Idle.
        EXPECT_EQ (rendered, expected);
        EXPECT_EQ (VoiceAccess::ampEnv (*rig.voice).stage, Envelope::Idle);
    }

    {
        // One large block starting at an offset into a stereo buffer.
        VoiceRig rig;
        startNoteAndSustain (rig);
        rig.release (60);

        // The drift countdown serves as a sample counter. It must outlast the release so it isn't
        // reloaded mid-block, which keeps countdown - expected valid.
        const auto countdown = VoiceAccess::drift1 (*rig.voice).countdown;
        ASSERT_GT (countdown, expected);

        constexpr float untouched = 5.0f;
        constexpr int offset = 10;
        juce::AudioBuffer<float> buffer (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, untouched);

        rig.voice->renderNextBlock (buffer, offset, 512 - offset);
        EXPECT_FALSE (rig.playing());

        for (int i = 0; i < 512; ++i)
        {
            // Samples offset to offset + expected - 2 carry sound. The expected-th sample, where
            // the envelope went Idle, adds 0 and keeps its 5.0, as does everything before the
            // offset and after the note ends.
            const auto sounding = i >= offset && i < offset + expected - 1;
            // Both channels receive the same value.
            EXPECT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;

            if (sounding)
            {
                EXPECT_NE (buffer.getSample (0, i), untouched) << i;
            }
            else
            {
                EXPECT_EQ (buffer.getSample (0, i), untouched) << i;
            }
        }

        // The voice ran exactly up to the sample in which it went Idle (that one added as 0).
        EXPECT_EQ (VoiceAccess::drift1 (*rig.voice).countdown, countdown - expected);
    }
}

// A stop without tail-off zeroes both envelopes and sets them Idle at once, and later renders add
// only zeros.
TEST (VelmorVoice, StopWithoutTailOffSilencesAtOnce)
{
    VoiceRig rig;
    rig.noteOn (60);
    rig.render (100);
    ASSERT_TRUE (rig.playing());

    rig.kill();
    EXPECT_FALSE (rig.playing());
    EXPECT_EQ (VoiceAccess::ampEnv (*rig.voice).stage, Envelope::Idle);
    EXPECT_EQ (VoiceAccess::ampEnv (*rig.voice).level, 0.0f);
    EXPECT_EQ (VoiceAccess::filterEnv (*rig.voice).stage, Envelope::Idle);
    EXPECT_EQ (VoiceAccess::filterEnv (*rig.voice).level, 0.0f);

    for (const auto s : rig.render (64))
        ASSERT_EQ (s, 0.0f);
}

// With setCutoffShowsLfo, the first sample's coefficient reveals the LFO value at phase zero. For
// example, Triangle at +1 means a 2000 Hz cutoff. Sample-and-hold before any draw and an unknown
// shape both give 0.
TEST (VelmorVoice, LfoShapesStartAtTheirPhaseZeroValues)
{
    struct LfoCase
    {
        const char* what;
        int shape;
        double lfo;
    };

    const LfoCase cases[] = {
        { "Sine", 0, 0.0 }, { "Triangle", 1, 1.0 },         { "Square", 2, 1.0 },
        { "Saw", 3, -1.0 }, { "S&H, never drawn", 4, 0.0 }, { "unknown shape", 7, 0.0 },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig;
        setCutoffShowsLfo (rig.params);
        rig.params.lfoShape = c.shape;
        rig.noteOn (60);
        rig.render (1);

        EXPECT_NEAR (VoiceAccess::filter (*rig.voice).coeff, coefficientFor (1000.0 * std::pow (2.0, c.lfo), 44100.0),
                     1.0e-6)
            << c.what;
    }
}

TEST (VelmorVoice, SampleAndHoldKeepsItsValueIntoTheNextNote)
{
    VoiceRig rig;
    setCutoffShowsLfo (rig.params);
    rig.params.lfoShape = 4;
    rig.params.lfoRate = 30.0f;

    // Find the sample in which the LFO phase first wraps. Before it, that sample's
    // S&H draw is preceded by one noise draw per earlier sample.
    int wrapSample = 0;
    // Steps the phase in float, as the voice does, to find the index of the first sample whose
    // phase reaches 1, near 44100 / 30 = 1470.
    for (auto phase = 0.0f;; ++wrapSample)
    {
        phase = 30.0f / 44100.0f + phase;
        if (phase >= 1.0f)
            break;
    }

    // 12345 is the voice's starting random state, as checked in the free-voice test.
    uint32_t state = 12345u;
    auto held = 0.0f;
    for (int draw = 0; draw <= wrapSample; ++draw)
        held = nextRandom (state);

    rig.noteOn (60);
    rig.render (wrapSample + 100);
    EXPECT_EQ (VoiceAccess::lfoHeld (*rig.voice), held);

    // The held value isn't reset by a new note, so the next note's first coefficient reflects it.
    rig.kill();
    rig.noteOn (62);
    rig.render (1);
    EXPECT_NEAR (VoiceAccess::filter (*rig.voice).coeff, coefficientFor (1000.0 * std::pow (2.0, held), 44100.0),
                 1.0e-6);
}

TEST (VelmorVoice, PitchWheelAndModWheelValues)
{
    VoiceRig rig;
    auto& v = *rig.voice;

    // Positions map to (position - 8192) / 8192: 0 is -1, 4096 is -0.5, and 16383 falls just short
    // of +1.
    const std::pair<int, float> wheel[] = { { 0, -1.0f },
                                            { 16383, 8191.0f / 8192.0f },
                                            { 8192, 0.0f },
                                            { 4096, -0.5f } };
    for (const auto& [position, bend] : wheel)
    {
        v.pitchWheelMoved (position);
        EXPECT_EQ (VoiceAccess::bend (v), bend) << position;
    }

    // A note start takes the synthesiser's current wheel position.
    rig.wheel (0);
    rig.noteOn (60);
    EXPECT_EQ (VoiceAccess::bend (v), -1.0f);

    // Only controller 1 changes the mod wheel, scaled by 1/127; controllers 7 and 64 leave it
    // alone.
    v.controllerMoved (1, 127);
    EXPECT_EQ (VoiceAccess::modWheel (v), 1.0f);
    v.controllerMoved (7, 0);
    v.controllerMoved (64, 0);
    EXPECT_EQ (VoiceAccess::modWheel (v), 1.0f);
    v.controllerMoved (1, 64);
    EXPECT_EQ (VoiceAccess::modWheel (v), 64.0f / 127.0f);

    // The wheel value survives into the voice's next note.
    rig.kill();
    rig.noteOn (61);
    EXPECT_EQ (VoiceAccess::modWheel (v), 64.0f / 127.0f);
}

TEST (VelmorVoice, NoteStartResetsPhasesAndSpreadsOscillatorTwoByVoice)
{
    // Oscillator 2's start phase rises by 0.13 per voice index up to index 6, and index 7 starts
    // at 0.
    const float osc2Start[] = { 0.0f, 0.13f, 0.26f, 0.39f, 0.52f, 0.65f, 0.78f, 0.0f };

    for (int index = 0; index < 8; ++index)
    {
        VoiceRig rig (index);
        rig.noteOn (60);
        EXPECT_FLOAT_EQ (VoiceAccess::osc2 (*rig.voice).phase, osc2Start[index]) << index;

        // Played for a while, then restarted: the phases and the filter start over.
        rig.render (1234);
        rig.kill();
        rig.noteOn (48);

        EXPECT_EQ (VoiceAccess::osc1 (*rig.voice).phase, 0.0f);
        EXPECT_EQ (VoiceAccess::subOsc (*rig.voice).phase, 0.0f);
        EXPECT_FLOAT_EQ (VoiceAccess::osc2 (*rig.voice).phase, osc2Start[index]) << index;
        EXPECT_EQ (VoiceAccess::lfoPhase (*rig.voice), 0.0f);

        const auto& f = VoiceAccess::filter (*rig.voice);
        EXPECT_EQ (f.s1, 0.0f);
        EXPECT_EQ (f.s2, 0.0f);
        EXPECT_EQ (f.s3, 0.0f);
        EXPECT_EQ (f.s4, 0.0f);
        EXPECT_EQ (f.lastOut, 0.0f);
    }
}

TEST (VelmorVoice, DriftSeedsDependOnVoiceAndNote)
{
    std::vector<std::pair<uint32_t, uint32_t>> seen;

    for (int index = 0; index < 8; ++index)
    {
        for (const auto note : { 0, 60, 127 })
        {
            // A fresh rig per voice and note. The repeat checks that the seed depends only on
            // voice and note, not on what the voice played before.
            VoiceRig rig (index);

            for (int repeat = 0; repeat < 2; ++repeat)
            {
                rig.noteOn (note);
                const auto seed1 = VoiceAccess::drift1 (*rig.voice).rng;
                const auto seed2 = VoiceAccess::drift2 (*rig.voice).rng;

                EXPECT_EQ (seed1, expectedSeed (note, 906844735, index, -1640531534)) << index << " " << note;
                EXPECT_EQ (seed2, expectedSeed (note, 349612873, index, 1013904227)) << index << " " << note;

                // Only the first repeat is recorded, since the second must give the same seeds.
                if (repeat == 0)
                    seen.emplace_back (seed1, seed2);

                rig.render (3000);
                rig.kill();
            }
        }
    }

    // No two voice-and-note pairs share a seed.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
        {
            EXPECT_NE (seen[i].first, seen[j].first);
            EXPECT_NE (seen[i].second, seen[j].second);
        }
}

TEST (VelmorVoice, CutoffAndResonanceAreClamped)
{
    struct FilterCase
    {
        const char* what;
        double sampleRate;
        float cutoff;
        int note;
        float res;
        bool fourPole;
        double expectedCutoff;
        float expectedFeedback;
    };

    // The 30 Hz case at note 0 is pushed lower by keytracking and the saw LFO, then clamped to 20
    // Hz. The ceiling is 0.45 of the rate, 19845 Hz at 44.1 kHz and 9922.5 Hz at 22.05 kHz.
    // Feedback is resonance times 3.9 with four poles or 1.9 with two, with resonance clamped to 0
    // to 1.
    const FilterCase cases[] = {
        { "30 Hz pulled down by key and LFO stops at 20 Hz", 44100.0, 30.0f, 0, 0.0f, true, 20.0, 0.0f },
        { "above the ceiling at 44.1 kHz", 44100.0, 18000.0f, 127, 0.5f, true, 0.45 * 44100.0, 1.95f },
        { "above the ceiling at 22.05 kHz", 22050.0, 18000.0f, 60, 1.0f, false, 0.45 * 22050.0, 1.9f },
        { "full resonance, four poles", 44100.0, 1000.0f, 60, 1.0f, true, 1000.0, 3.9f },
        { "resonance above 1", 44100.0, 1000.0f, 60, 1.5f, true, 1000.0, 3.9f },
        { "resonance below 0", 44100.0, 1000.0f, 60, -0.5f, false, 1000.0, 0.0f },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (0, c.sampleRate);
        rig.params.cutoff = c.cutoff;
        rig.params.fenv = 0.0f;
        rig.params.keytrack = 1.0f;
        rig.params.lfoShape = 3; // saw: -1 on the first sample
        // The LFO reaches the cutoff only in the low-cutoff case, so the other cases test the
        // ceiling and resonance alone.
        rig.params.lfoCutoff = c.cutoff < 100.0f ? 1.0f : 0.0f;
        rig.params.res = c.res;
        rig.params.fourPole = c.fourPole;

        rig.noteOn (c.note);
        rig.render (1);

        const auto& f = VoiceAccess::filter (*rig.voice);
        EXPECT_NEAR (f.coeff, coefficientFor (c.expectedCutoff, c.sampleRate), 1.0e-6) << c.what;
        EXPECT_NEAR (f.feedbackGain, c.expectedFeedback, 1.0e-6) << c.what;
        EXPECT_EQ (f.fourPole, c.fourPole) << c.what;
    }
}

TEST (VelmorVoice, OutputStaysFiniteAndWithinTheLevelForEveryWaveform)
{
    // Every waveform is run with extreme settings at both ends of the note range, with the wheel
    // at the matching extreme. Output must stay finite, never exceed the 0.7 level in magnitude,
    // and still peak above 0.01.
    for (int waveform = 0; waveform < Oscillator::numWaveforms; ++waveform)
    {
        for (const auto note : { 0, 127 })
        {
            VoiceRig rig;
            auto& p = rig.params;
            p.osc1Wave = waveform;
            // Oscillator 2 runs through the waveforms in reverse, so each waveform is also paired
            // with a different partner.
            p.osc2Wave = Oscillator::numWaveforms - 1 - waveform;
            p.osc1Pw = 1.0f;
            p.osc2Pw = 0.0f;
            p.osc2Semi = 24.0f;
            p.sub = 1.0f;
            p.noise = 0.3f;
            p.cutoff = 18000.0f;
            p.res = 1.0f;
            p.fenv = 1.0f;
            p.keytrack = 1.0f;
            p.drive = 4.0f;
            p.lfoShape = 4;
            p.lfoRate = 30.0f;
            p.lfoPitch = 24.0f;
            p.lfoCutoff = 4.0f;
            p.lfoPw = 1.0f;
            p.drift = 1.0f;
            p.level = 0.7f;

            rig.wheel (note == 0 ? 0 : 16383);
            rig.noteOn (note);
            // The mod wheel goes to full through the synthesiser's controller handling after the
            // note has started.
            rig.synth.handleController (1, 1, 127);

            auto peak = 0.0f;
            for (const auto s : rig.render (8000))
            {
                ASSERT_TRUE (std::isfinite (s)) << waveform << " " << note;
                ASSERT_LE (std::abs (s), 0.7f) << waveform << " " << note;
                peak = std::max (peak, std::abs (s));
            }

            EXPECT_GT (peak, 0.01f) << waveform << " " << note;
        }
    }
}

// With no rate ever set, getSampleRate is 0. The note falls back to 44100, and its 440 Hz tone,
// measured at that rate, must be within 0.3 Hz.
TEST (VelmorVoice, NoteStartedBeforeAnySampleRateUsesTheDefaultRate)
{
    VoiceRig rig (0, 0.0);
    ASSERT_EQ (rig.voice->getSampleRate(), 0.0);

    setPlainTone (rig.params);
    rig.noteOn (69);
    EXPECT_EQ (VoiceAccess::noteSampleRate (*rig.voice), 44100.0f);

    const auto samples = rig.render (44100);
    for (const auto s : samples)
        ASSERT_TRUE (std::isfinite (s));

    EXPECT_NEAR (measuredFrequency (samples, 44100.0, 4410), 440.0, 0.3);
}

TEST (VelmorVoice, VelocityAndLevelScaleTheOutput)
{
    std::vector<float> reference;

    for (const auto& [velocity, level] :
         { std::pair { 1.0f, 0.5f }, std::pair { 0.5f, 0.5f }, std::pair { 1.0f, 0.25f } })
    {
        VoiceRig rig;
        setPlainTone (rig.params);
        rig.params.level = level;
        rig.noteOn (69, velocity);
        const auto samples = rig.render (2000);

        // The first case (velocity 1, level 0.5) is the reference. The others must equal it scaled
        // by velocity × level / 0.5, so output is linear in both.
        if (reference.empty())
        {
            reference = samples;
            continue;
        }

        const auto scale = velocity * level / 0.5f;
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_NEAR (samples[i], reference[i] * scale, 1.0e-6) << i;
    }
}
