/*
 * Google Test cases that drive VelmorAudioProcessor's processBlock and processBlockBypassed with
 * hand-built buffers and MIDI. They check the output audio, the MIDI the processor leaves in the
 * buffer, the spectrum ring, the per-block parameter snapshot, and the effect, voice and hold
 * state reached through VelmorProcessorTestAccess. Parameters are set by storing into the atomics
 * behind getRawParameterValue, so a value applies at the next block without notifying the host.
 * The AudioBlock fixture prepares one processor at 44100 Hz with 512-sample blocks. Several tests
 * build their own processors so that two renders can be compared sample for sample.
 */
#include "ProcessorHelpers.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
using Access = VelmorProcessorTestAccess;

// Stores the parameter's plain value straight into the atomic that the block reads, without
// normalising it and without listeners.
void setRaw (VelmorAudioProcessor& p, const char* id, float value)
{
    p.parameters.getRawParameterValue (id)->store (value);
}

// Returns each event's raw bytes in buffer order, and optionally collects their sample positions,
// so that whole message lists compare with ==.
std::vector<std::vector<int>> eventsOf (const juce::MidiBuffer& midi, std::vector<int>* positions = nullptr)
{
    std::vector<std::vector<int>> events;
    for (const auto m : midi)
    {
        events.emplace_back (m.data, m.data + m.numBytes);
        if (positions != nullptr)
            positions->push_back (m.samplePosition);
    }
    return events;
}

void noteOn (juce::MidiBuffer& midi, int note, int position)
{
    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);
}

struct AudioBlock : public ::testing::Test
{
    void SetUp() override
    {
        processor.prepareToPlay (44100.0, 512);
        // Preallocates MIDI storage so that events added during a block need not grow the buffer.
        midi.ensureSize (2048);
    }

    // processBlock rewrites midi in place, so after a run it holds what the processor emitted.
    void run (juce::AudioBuffer<float>& buffer) { processor.processBlock (buffer, midi); }

    VelmorAudioProcessor processor;
    juce::MidiBuffer midi;
};
} // namespace

TEST_F (AudioBlock, IdleBlockIsSilentAndAppendsZeros)
{
    // Every slot is filled with 9 so that a slot the block did not write shows up as 9 rather than
    // as a coincidental 0.
    for (auto& s : processor.spectrumFifo)
        s.store (9.0f);

    juce::AudioBuffer<float> buffer (2, 300);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 300; ++i)
            buffer.setSample (ch, i, 0.25f); // stale host data is cleared

    run (buffer);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), 0.0f);

    // From position 0, a 300-sample block writes exactly slots 0 to 299 and leaves the position at
    // 300.
    EXPECT_EQ (processor.spectrumWritePos.load(), 300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (processor.spectrumFifo[(size_t) i].load(), 0.0f);
    EXPECT_EQ (processor.spectrumFifo[300].load(), 9.0f);
    EXPECT_TRUE (midi.isEmpty());
}

TEST_F (AudioBlock, WheelMessages)
{
    struct Case
    {
        int pitch, mod;
        std::vector<std::vector<int>> expected;
    };

    // Pitch bend is 14-bit: the first data byte is pitch & 0x7F and the second pitch >> 7, so 8192
    // gives 0x00, 0x40 and 300 gives 44, 2. A value of -1 means nothing is pending, so the last
    // case emits nothing. Mod goes out as CC 1 on channel 1.
    const Case cases[] {
        { 8192, -1, { { 0xE0, 0x00, 0x40 } } },
        { 16383, -1, { { 0xE0, 0x7F, 0x7F } } },
        { 0, -1, { { 0xE0, 0x00, 0x00 } } },
        { -1, 127, { { 0xB0, 0x01, 0x7F } } },
        { -1, 0, { { 0xB0, 0x01, 0x00 } } },
        { 300, 5, { { 0xE0, 300 & 0x7F, 300 >> 7 }, { 0xB0, 0x01, 0x05 } } },
        { -1, -1, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "pitch " << c.pitch << " mod " << c.mod);
        processor.pendingPitchBend.store (c.pitch);
        processor.pendingModWheel.store (c.mod);

        juce::AudioBuffer<float> buffer (2, 32);
        midi.clear();
        run (buffer);

        std::vector<int> positions;
        EXPECT_EQ (eventsOf (midi, &positions), c.expected);
        for (auto p : positions)
            EXPECT_EQ (p, 0);
        // The block consumes both pending values and resets them to -1 whether or not they were
        // set.
        EXPECT_EQ (processor.pendingPitchBend.load(), -1);
        EXPECT_EQ (processor.pendingModWheel.load(), -1);
    }
}

TEST_F (AudioBlock, WheelComesAfterHostEventsAtSampleZero)
{
    processor.pendingPitchBend.store (8192);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 10, 64), 5);

    juce::AudioBuffer<float> buffer (2, 32);
    run (buffer);

    std::vector<int> positions;
    const auto events = eventsOf (midi, &positions);
    // Host events at sample 0 stay first; the generated bend comes after them but before the host
    // event at sample 5.
    EXPECT_EQ (events, (std::vector<std::vector<int>> { { 0xB0, 7, 90 }, { 0xE0, 0x00, 0x40 }, { 0xB0, 10, 64 } }));
    EXPECT_EQ (positions, (std::vector<int> { 0, 0, 5 }));
}

TEST_F (AudioBlock, SnapshotCopiesEveryParameterOncePerBlock)
{
    struct Field
    {
        const char* id;
        float raw;
    };

    const Field fields[] {
        { "osc1Wave", 5.7f },  { "osc2Wave", 29.2f },  { "osc1Pw", 0.11f },   { "osc2Pw", 0.93f },
        { "osc2Semi", -7.0f }, { "osc2Fine", -33.0f }, { "oscMix", 0.21f },   { "sub", 0.66f },
        { "noise", 0.05f },    { "cutoff", 812.0f },   { "res", 0.77f },      { "fenv", -0.4f },
        { "keytrack", 0.9f },  { "drive", 3.1f },      { "fourPole", 0.0f },  { "fa", 0.01f },
        { "fd", 1.2f },        { "fs", 0.45f },        { "fr", 2.5f },        { "aa", 0.2f },
        { "ad", 0.7f },        { "as", 0.15f },        { "ar", 4.0f },        { "lfoShape", 3.99f },
        { "lfoRate", 7.5f },   { "lfoPitch", 2.0f },   { "lfoCutoff", 1.5f }, { "lfoPw", 0.3f },
        { "drift", 0.85f },    { "level", 0.4f },
    };

    for (const auto& f : fields)
        setRaw (processor, f.id, f.raw);

    auto& v = Access::voiceParams (processor);
    // Set by hand to show that the snapshot leaves this field alone.
    v.bendRange = 5.0f;

    juce::AudioBuffer<float> buffer (2, 16);
    run (buffer);

    // Integer choices are truncated, not rounded: 5.7 gives 5, 29.2 gives 29 and 3.99 gives 3.
    EXPECT_EQ (v.osc1Wave, 5);
    EXPECT_EQ (v.osc2Wave, 29);
    EXPECT_EQ (v.osc1Pw, 0.11f);
    EXPECT_EQ (v.osc2Pw, 0.93f);
    EXPECT_EQ (v.osc2Semi, -7.0f);
    EXPECT_EQ (v.osc2Fine, -33.0f);
    EXPECT_EQ (v.oscMix, 0.21f);
    EXPECT_EQ (v.sub, 0.66f);
    EXPECT_EQ (v.noise, 0.05f);
    EXPECT_EQ (v.cutoff, 812.0f);
    EXPECT_EQ (v.res, 0.77f);
    EXPECT_EQ (v.fenv, -0.4f);
    EXPECT_EQ (v.keytrack, 0.9f);
    EXPECT_EQ (v.drive, 3.1f);
    EXPECT_FALSE (v.fourPole);
    EXPECT_EQ (v.fa, 0.01f);
    EXPECT_EQ (v.fd, 1.2f);
    EXPECT_EQ (v.fs, 0.45f);
    EXPECT_EQ (v.fr, 2.5f);
    EXPECT_EQ (v.aa, 0.2f);
    EXPECT_EQ (v.ad, 0.7f);
    EXPECT_EQ (v.as, 0.15f);
    EXPECT_EQ (v.ar, 4.0f);
    EXPECT_EQ (v.lfoShape, 3);
    EXPECT_EQ (v.lfoRate, 7.5f);
    EXPECT_EQ (v.lfoPitch, 2.0f);
    EXPECT_EQ (v.lfoCutoff, 1.5f);
    EXPECT_EQ (v.lfoPw, 0.3f);
    EXPECT_EQ (v.drift, 0.85f);
    EXPECT_EQ (v.level, 0.4f);
    EXPECT_EQ (v.bendRange, 5.0f); // never touched by the snapshot
}

TEST_F (AudioBlock, FourPoleSwitchesAboveOneHalf)
{
    // Only values strictly above 0.5 switch it on, so 0.5 itself stays off.
    const std::pair<float, bool> cases[] { { 0.5f, false }, { 0.51f, true }, { 0.0f, false }, { 1.0f, true } };

    for (const auto& [raw, expected] : cases)
    {
        setRaw (processor, "fourPole", raw);
        juce::AudioBuffer<float> buffer (2, 8);
        run (buffer);
        EXPECT_EQ (Access::voiceParams (processor).fourPole, expected) << raw;
    }
}

TEST_F (AudioBlock, MonoBufferSkipsEffectsAndCapturesItsOneChannel)
{
    // Every effect on: none of it may touch a mono buffer.
    setRaw (processor, "distAmt", 1.0f);
    setRaw (processor, "distMix", 1.0f);
    setRaw (processor, "chMix", 1.0f);
    setRaw (processor, "dlyMix", 1.0f);
    setRaw (processor, "dlyFb", 0.9f);
    setRaw (processor, "rvbMix", 1.0f);

    VelmorAudioProcessor plain;
    plain.prepareToPlay (44100.0, 512);
    juce::MidiBuffer plainMidi;

    juce::AudioBuffer<float> mono (1, 2000), stereo (2, 2000);
    noteOn (midi, 57, 0);
    noteOn (plainMidi, 57, 0);
    run (mono);
    plain.processBlock (stereo, plainMidi);

    const auto& fx = Access::effects (processor);
    // Write positions at 0, the delay smoothing still at -1 and the chorus phase at 0 show that no
    // effect ran on the mono block.
    EXPECT_EQ (fx.chorusL.writePos, 0);
    EXPECT_EQ (fx.delayL.writePos, 0);
    EXPECT_EQ (fx.smoothedDelay, -1.0f);
    EXPECT_EQ (fx.chorusPhase, 0.0f);

    // The voices write the same into every channel; without effects mono equals
    // the left of a dry stereo render.
    for (int i = 0; i < 2000; ++i)
    {
        ASSERT_EQ (mono.getSample (0, i), stereo.getSample (0, i)) << i;
        // A mono block's spectrum capture is its single channel, sample for sample.
        ASSERT_EQ (processor.spectrumFifo[(size_t) i].load(), mono.getSample (0, i)) << i;
    }

    EXPECT_EQ (processor.spectrumWritePos.load(), 2000);
}

TEST_F (AudioBlock, LongBlockWrapsTheSpectrumRing)
{
    for (auto& s : processor.spectrumFifo)
        s.store (9.0f);

    juce::AudioBuffer<float> buffer (2, 5000);
    noteOn (midi, 69, 0);
    run (buffer);

    // From position 0, 5000 samples wrap the 4096-slot ring once, which leaves the position at
    // 5000 - 4096 = 904.
    EXPECT_EQ (processor.spectrumWritePos.load(), 904);

    // Sample j of the block lands in slot j mod 4096, so the ring holds the last 4096.
    for (int j = 904; j < 5000; ++j)
    {
        // For a stereo block, the ring holds the mean of the two channels.
        const auto mix = (buffer.getSample (1, j) + buffer.getSample (0, j)) * 0.5f;
        ASSERT_EQ (processor.spectrumFifo[(size_t) (j % 4096)].load(), mix) << j;
    }
}

TEST_F (AudioBlock, EmptyBlockStillHandlesMidi)
{
    juce::AudioBuffer<float> first (2, 100);
    run (first);
    // Saved to show that the zero-length block below runs no effects.
    const auto effectsBefore = Access::effects (processor).delayL.writePos;

    // A key pressed on the keyboard state is merged into the block's MIDI along with the host's
    // note.
    processor.keyboardState.noteOn (1, 64, 0.5f);
    noteOn (midi, 60, 0);
    juce::AudioBuffer<float> empty (2, 0);
    run (empty);

    // The on-screen note is placed at sample 0, not before the block.
    std::vector<int> positions;
    const auto events = eventsOf (midi, &positions);
    // The host's note 60 comes first, then the keyboard's 64, both at sample 0.
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0][1], 60);
    EXPECT_EQ (events[1][1], 64);
    EXPECT_EQ (positions, (std::vector<int> { 0, 0 }));

    // The keyboard state learns of the host's note as well.
    EXPECT_TRUE (processor.keyboardState.isNoteOn (1, 60));
    EXPECT_TRUE (Access::holdState (processor).keyDown[60]);
    EXPECT_TRUE (Access::holdState (processor).keyDown[64]);
    // Zero samples leave the spectrum position where the earlier 100-sample block put it.
    EXPECT_EQ (processor.spectrumWritePos.load(), 100);
    EXPECT_EQ (Access::effects (processor).delayL.writePos, effectsBefore);

    int active = 0;
    for (int i = 0; i < Access::synth (processor).getNumVoices(); ++i)
        active += Access::synth (processor).getVoice (i)->isVoiceActive() ? 1 : 0;
    // Both notes started voices even though no audio was rendered.
    EXPECT_EQ (active, 2);
}

TEST_F (AudioBlock, BlockBeforePrepareIsSafe)
{
    VelmorAudioProcessor unprepared;
    // Effects are switched on so that their processing runs without prepareToPlay having been
    // called.
    setRaw (unprepared, "chMix", 1.0f);
    setRaw (unprepared, "dlyMix", 1.0f);
    setRaw (unprepared, "rvbMix", 0.5f);

    juce::MidiBuffer m;
    noteOn (m, 60, 0);
    juce::AudioBuffer<float> buffer (2, 512);
    unprepared.processBlock (buffer, m);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));

    // Without a prepare call, the synth runs at 44100 Hz.
    EXPECT_EQ (Access::synth (unprepared).getSampleRate(), 44100.0);
}

TEST_F (AudioBlock, NotesSound)
{
    juce::AudioBuffer<float> buffer (2, 4096);
    noteOn (midi, 60, 0);
    // The second note starts partway into the block, at sample 100.
    noteOn (midi, 64, 100);
    run (buffer);

    EXPECT_GT (buffer.getMagnitude (0, 0, 4096), 0.01f);
    EXPECT_GT (buffer.getMagnitude (1, 0, 4096), 0.01f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}

TEST (AudioBlockValues, AValueThatIsNotANumberChangesNothing)
{
    // A host passes on what a user types; "nan" becomes the parameter's value.
    // The block keeps the last finite one, so the sound is the one it would be
    // without that value, bit for bit, effects included.
    for (const auto* id : { "cutoff", "res", "drive", "level", "osc1Wave", "lfoRate", "aa", "ar", "chRate", "chDepth",
                            "dlyTime", "dlyFb", "rvbSize", "distAmt" })
    {
        SCOPED_TRACE (id);
        // The two processors are identical and only the probe receives the NaN, so any difference
        // between their samples comes from the NaN.
        VelmorAudioProcessor reference, probe;

        for (auto* p : { &reference, &probe })
        {
            setRaw (*p, "distMix", 0.6f);
            setRaw (*p, "chMix", 0.5f);
            setRaw (*p, "dlyMix", 0.4f);
            setRaw (*p, "dlySync", 0.0f);
            setRaw (*p, "rvbMix", 0.3f);
            p->prepareToPlay (48000.0, 256);
        }

        auto* parameter = probe.parameters.getParameter (id);
        const auto before = parameter->getValue();
        juce::AudioBuffer<float> expected (2, 256), actual (2, 256);

        // Notes start at blocks 0, 8 and 16 (notes 48, 56 and 64). The NaN holds from block 4 to
        // block 11, and the old value returns at block 12, so notes begin both during and after
        // it.
        for (int block = 0; block < 24; ++block)
        {
            juce::MidiBuffer midiA, midiB;
            if (block % 8 == 0)
            {
                noteOn (midiA, 48 + block, 10);
                noteOn (midiB, 48 + block, 10);
            }

            if (block == 4)
                parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
            if (block == 12)
                parameter->setValueNotifyingHost (before);

            reference.processBlock (expected, midiA);
            probe.processBlock (actual, midiB);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i))
                        << "block " << block << ", channel " << ch << ", sample " << i;
        }

        // Makes sure the matching renders are not just two silent ones.
        EXPECT_GT (expected.getMagnitude (0, 0, 256), 0.001f);
    }
}

TEST_F (AudioBlock, AKeyReleasedWhileBypassedEndsItsNote)
{
    // Counts the synth's voices that are still active.
    const auto activeVoices = [this]
    {
        int active = 0;
        for (int i = 0; i < Access::synth (processor).getNumVoices(); ++i)
            active += Access::synth (processor).getVoice (i)->isVoiceActive() ? 1 : 0;
        return active;
    };

    // Hold off, then on: a released key must neither sound on nor stay down for
    // Hold, which would keep the next phrase from releasing what it latched.
    for (const auto hold : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (hold);
        // Released and prepared again so that each pass starts from fresh state.
        processor.releaseResources();
        processor.prepareToPlay (44100.0, 512);
        // A 1 ms Amp Release lets any note left to release finish well within the 20 blocks below.
        setRaw (processor, "ar", 0.001f);
        setRaw (processor, "hold", hold);
        juce::AudioBuffer<float> buffer (2, 512);

        midi.clear();
        noteOn (midi, 60, 0);
        run (buffer);

        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 5);
        processor.processBlockBypassed (buffer, midi);
        // A bypassed block outputs silence on every channel.
        EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
        EXPECT_FALSE (Access::holdState (processor).keyDown[60]);

        // Played again: with Hold on, the new phrase first releases the latched note.
        midi.clear();
        // Pressing and releasing 64 starts a new phrase. With Hold on, that first releases 60's
        // latch, and the one voice left afterward is the new phrase's.
        if (hold > 0.5f)
        {
            noteOn (midi, 64, 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, 64), 10);
        }
        for (int block = 0; block < 20; ++block)
        {
            run (buffer);
            midi.clear();
        }

        EXPECT_EQ (activeVoices(), hold > 0.5f ? 1 : 0);
        if (hold > 0.5f)
        {
            EXPECT_FALSE (Access::holdState (processor).latched[60]);
        }
    }
}

TEST_F (AudioBlock, BypassEndsReleasesButKeepsHeldNotes)
{
    struct Case
    {
        const char* what;
        bool offBeforeBypass;
        std::optional<juce::MidiMessage> whileBypassed;
        bool soundsAfter;
    };

    // At the default Amp Release (0.3 s) a release lasts far longer than the
    // blocks below, so a release left waiting would be heard when they render.
    // All-notes-off ends notes whose keys the framework still counts as down.
    const Case cases[] = {
        { "released while bypassed", false, juce::MidiMessage::noteOff (1, 60), false },
        { "releasing as bypass began", true, std::nullopt, false },
        { "all notes off while bypassed", false, juce::MidiMessage::allNotesOff (1), false },
        { "all sound off while bypassed", false, juce::MidiMessage::allSoundOff (1), false },
        { "held through bypass", false, std::nullopt, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.releaseResources();
        processor.prepareToPlay (44100.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);

        midi.clear();
        noteOn (midi, 60, 0);
        // The release begins at sample 256, so the note is still releasing when the bypassed block
        // starts.
        if (c.offBeforeBypass)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 256);
        run (buffer);
        // The note must be audible before bypass, or the cases that expect silence afterward would
        // pass without testing anything.
        ASSERT_GT (buffer.getMagnitude (0, 512), 0.001f);

        midi.clear();
        if (c.whileBypassed.has_value())
            midi.addEvent (*c.whileBypassed, 5);
        processor.processBlockBypassed (buffer, midi);

        midi.clear();
        run (buffer);
        // Only a note held through the bypass sounds afterward; every note that was ended or
        // releasing is gone, not left to finish its release.
        EXPECT_EQ (buffer.getMagnitude (0, 512) > 0.001f, c.soundsAfter);

        // Ends what is left, without rendering it, before the next case.
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        processor.processBlockBypassed (buffer, midi);
    }
}

TEST_F (AudioBlock, RatesNoHostCanRunAtStillPlaySafely)
{
    const struct
    {
        const char* what;
        double rate;
    } cases[] = {
        { "zero", 0.0 },
        { "negative", -48000.0 },
        { "not a number", std::numeric_limits<double>::quiet_NaN() },
        { "infinite", std::numeric_limits<double>::infinity() },
        { "a billion", 1.0e9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.releaseResources();
        // prepareToPlay must accept any rate without throwing, including rates that are
        // meaningless.
        ASSERT_NO_THROW (processor.prepareToPlay (c.rate, 512));
        setRaw (processor, "chMix", 1.0f);
        setRaw (processor, "dlyMix", 0.5f);
        juce::AudioBuffer<float> buffer (2, 512);

        midi.clear();
        noteOn (midi, 60, 0);
        float peak = 0.0f;

        for (int block = 0; block < 4; ++block)
        {
            run (buffer);
            midi.clear();

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "block " << block << ", sample " << i;

            peak = juce::jmax (peak, buffer.getMagnitude (0, 512));
        }

        // The note must still be heard, not just produce finite silence.
        EXPECT_GT (peak, 0.001f);

        // Ends the note so the next case starts without a sounding voice.
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        run (buffer);
    }
}

// The wheels are the instrument's, whatever channel moves them and whether or
// not a note sounds then: a note started after a move plays exactly as one
// that was sounding when the same move came.
TEST (AudioBlockWheels, ANoteStartedLaterPlaysTheWheelsWhereTheyAre)
{
    using Events = std::vector<juce::MidiMessage>;

    struct Case
    {
        const char* what;
        Events before;      // a note played to its end first
        Events moves;       // then these, while nothing sounds
        Events asIfPlaying; // the same position sent right after the note starts
        juce::MidiMessage note;
    };

    const auto cc1 = [] (int value) { return juce::MidiMessage::controllerEvent (1, 1, value); };
    const auto on = [] (int channel, int note) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100); };

    const Case cases[] = {
        { "mod wheel up while nothing sounds", {}, { cc1 (127) }, { cc1 (127) }, on (1, 69) },
        { "mod wheel halfway down after a note that had it up",
          { on (1, 69), cc1 (127), juce::MidiMessage::noteOff (1, 69) },
          { cc1 (64) },
          { cc1 (64) },
          on (1, 69) },
        { "bend on channel 1 held for a note on channel 2",
          { on (2, 57), juce::MidiMessage::pitchWheel (1, 16383), juce::MidiMessage::noteOff (2, 57) },
          {},
          { juce::MidiMessage::pitchWheel (1, 16383) },
          on (2, 57) },
    };

    // What the case's note sounds like: with the moves made while nothing
    // sounds, or instead sent right after the note starts.
    const auto play = [] (const Case& c, bool afterTheNoteStarts)
    {
        VelmorAudioProcessor processor;
        setPlain (processor, "lfoShape", 2.0f);
        setPlain (processor, "lfoRate", 6.0f);
        // A 10 ms release lets a note from before end long before the 40 silent blocks are over.
        setPlain (processor, "ar", 0.01f);
        processor.prepareToPlay (44100.0, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        const auto block = [&] (const Events& events)
        {
            juce::MidiBuffer midi;
            for (const auto& e : events)
                midi.addEvent (e, 0);
            // Cleared before each block so the captured sound is only that block's render.
            buffer.clear();
            processor.processBlock (buffer, midi);
        };

        if (! c.before.empty())
        {
            block (c.before);
            // Forty silent blocks (about 0.46 s at 44100 Hz) let the earlier note end, so nothing
            // sounds when the moves come.
            for (int i = 0; i < 40; ++i)
                block ({});
        }

        // The variant that sends the moves later still renders an empty block here, so both
        // variants start the note at the same point in time.
        block (afterTheNoteStarts ? Events {} : c.moves);

        auto first = Events { c.note };
        if (afterTheNoteStarts)
            first.insert (first.end(), c.asIfPlaying.begin(), c.asIfPlaying.end());

        std::vector<float> sound;
        for (int i = 0; i < 20; ++i)
        {
            block (i == 0 ? first : Events {});
            // Only channel 0 is captured, over 20 blocks, which is 10240 samples.
            sound.insert (sound.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
        }

        return sound;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto expected = play (c, true);
        // The same note with no moves at all must sound different, or the equality below would
        // prove nothing about the wheels.
        ASSERT_NE (expected, play ({ "", {}, {}, {}, c.note }, false)) << "the wheel is not heard";
        EXPECT_EQ (play (c, false), expected);
    }
}
