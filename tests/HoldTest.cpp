/*
 * Tests rewriteMidiForHold, the MIDI rewrite that makes Hold keep notes sounding, first directly
 * and then through VelmorAudioProcessor. Each message is written as an Event, a sample position
 * plus raw bytes, and is converted to and from a MidiBuffer around every call. A case runs its
 * blocks in order through one HoldState. After each block it checks the exact output and the
 * state's invariants, and at the end it checks which notes stay latched and how many keys are
 * down. The fixture at the end drives processBlock with the "hold" parameter set directly,
 * covering the threshold, the on-screen keyboard and the mod wheel.
 */
#include "ProcessorTestAccess.h"
#include "engine/HoldRewrite.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Compared byte for byte, so a wrong velocity or channel fails just as a wrong position does.
struct Event
{
    int position;
    std::vector<int> bytes;

    bool operator== (const Event& other) const { return position == other.position && bytes == other.bytes; }
};

// Bytes print in hex so failures read as status bytes, for example on (10, C) prints "@10: 90 3c
// 64".
std::ostream& operator<< (std::ostream& os, const Event& e)
{
    os << "@" << e.position << ":";
    for (auto b : e.bytes)
        os << " " << std::hex << b << std::dec;
    return os;
}

constexpr int C = 60, D = 62, E = 64, G = 67;

// The status byte is the message type plus channel minus one: channel 1 gives 0x90 and channel 16
// gives 0x9F.
Event on (int t, int note, int velocity = 100, int channel = 1)
{
    return { t, { 0x90 + channel - 1, note, velocity } };
}
// Unlike release, an incoming note-off may carry any release velocity; the cases use this to show
// that the rewrite drops it.
Event off (int t, int note, int velocity = 0, int channel = 1)
{
    return { t, { 0x80 + channel - 1, note, velocity } };
}
// What the rewrite issues: release velocity 0, on the note's channel.
Event release (int t, int note, int channel = 1)
{
    return { t, { 0x80 + channel - 1, note, 0 } };
}
Event cc (int t, int controller, int value, int channel = 1)
{
    return { t, { 0xB0 + channel - 1, controller, value } };
}

juce::MidiBuffer toBuffer (const std::vector<Event>& events)
{
    juce::MidiBuffer buffer;
    for (const auto& e : events)
    {
        // Each int is narrowed to a byte; the cases keep every value below 256, so out-of-range
        // notes such as 200 reach the rewrite unchanged.
        std::vector<juce::uint8> bytes (e.bytes.begin(), e.bytes.end());
        buffer.addEvent (bytes.data(), (int) bytes.size(), e.position);
    }
    return buffer;
}

std::vector<Event> fromBuffer (const juce::MidiBuffer& buffer)
{
    std::vector<Event> events;
    for (const auto m : buffer)
        events.push_back ({ m.samplePosition, std::vector<int> (m.data, m.data + m.numBytes) });
    return events;
}

// One call of the rewrite: the Hold switch for that block, what goes in, and exactly what must
// come out.
struct Block
{
    bool hold;
    std::vector<Event> in;
    std::vector<Event> out;
};

// latchedAfter lists notes in ascending order, which is the order latchedNotes produces.
struct HoldCase
{
    std::string name;
    std::vector<Block> blocks;
    std::vector<int> latchedAfter;
    int keysDownAfter;
};

// The rewrite's state must stay consistent after every block: each key still down is also latched,
// and keysDownCount equals the number of keys down.
void checkInvariants (const HoldState& s)
{
    int down = 0;
    for (int n = 0; n < 128; ++n)
    {
        down += s.keyDown[(size_t) n] ? 1 : 0;
        if (s.keyDown[(size_t) n])
        {
            EXPECT_TRUE (s.latched[(size_t) n]) << "key " << n << " down but not latched";
        }
    }
    EXPECT_EQ (s.keysDownCount, down);
}

std::vector<int> latchedNotes (const HoldState& s)
{
    std::vector<int> notes;
    for (int n = 0; n < 128; ++n)
        if (s.latched[(size_t) n])
            notes.push_back (n);
    return notes;
}
} // namespace

TEST (HoldRewrite, SequencesOfBlocks)
{
    // For example, in the second case the three note-offs are swallowed while Hold is on, and D at
    // 50 first releases C, E and G at 50, in ascending order, before the D note-on.
    const std::vector<HoldCase> cases {
        { "hold off: own note-off replaces the incoming one",
          { { false, { on (10, C), off (100, C, 64) }, { on (10, C), release (100, C) } } },
          {},
          0 },
        { "hold on: chord released keeps sounding, next phrase ends it",
          { { true,
              { on (0, C), on (1, E), on (2, G), off (20, C), off (21, E), off (22, G) },
              { on (0, C), on (1, E), on (2, G) } },
            { true, { on (50, D) }, { release (50, C), release (50, E), release (50, G), on (50, D) } } },
          { D },
          1 },
        { "hold on: overlapping keys build one phrase",
          { { true,
              { on (0, C), on (5, E), off (10, C), off (15, E), on (20, G) },
              { on (0, C), on (5, E), release (20, C), release (20, E), on (20, G) } } },
          { G },
          1 },
        { "hold switched off ends held notes first at sample 0",
          { { true, { on (0, C), on (0, E), off (5, C), off (5, E) }, { on (0, C), on (0, E) } },
            { false, { cc (0, 7, 100), on (0, G) }, { release (0, C), release (0, E), cc (0, 7, 100), on (0, G) } } },
          { G },
          1 },
        { "hold switched off leaves a key still down alone",
          { { true, { on (0, C) }, { on (0, C) } },
            { false, {}, {} },
            { false, { off (30, C, 90) }, { release (30, C) } } },
          {},
          0 },
        { "hold switched on while a key is down latches it",
          { { false, { on (0, C) }, { on (0, C) } },
            { true, { off (10, C) }, {} },
            { true, { on (40, E) }, { release (40, C), on (40, E) } } },
          { E },
          1 },
        { "note-on with velocity 0 is a note-off",
          { { false, { on (0, C), on (8, C, 0) }, { on (0, C), release (8, C) } } },
          {},
          0 },
        { "same note twice counts one key",
          { { false, { on (0, C), on (4, C, 80), off (9, C) }, { on (0, C), on (4, C, 80), release (9, C) } } },
          {},
          0 },
        { "note-off for a note never played", { { false, { off (3, E, 64) }, {} } }, {}, 0 },
        { "incoming channel and velocity pass, note-off comes back on the note's channel",
          { { false, { on (2, C, 33, 5), off (7, C, 99, 5) }, { on (2, C, 33, 5), release (7, C, 5) } } },
          {},
          0 },
        { "hold releases each note on the channel that started it",
          { { true,
              { on (0, C, 100, 2), on (1, E, 100, 16), off (5, C, 0, 2), off (6, E, 0, 16) },
              { on (0, C, 100, 2), on (1, E, 100, 16) } },
            { true, { on (9, G) }, { release (9, C, 2), release (9, E, 16), on (9, G) } },
            { false, {}, {} },
            { false, { off (3, G) }, { release (3, G) } } },
          {},
          0 },
        { "all notes off clears the bookkeeping and passes",
          { { true, { on (0, C), on (1, E), cc (5, 123, 0, 3) }, { on (0, C), on (1, E), cc (5, 123, 0, 3) } },
            { true, { off (0, C), off (0, E), on (10, G) }, { on (10, G) } } },
          { G },
          1 },
        { "all sound off clears the bookkeeping and passes",
          { { false, { on (0, C), cc (1, 120, 0, 16) }, { on (0, C), cc (1, 120, 0, 16) } },
            { false, { off (4, C) }, {} } },
          {},
          0 },
        { "other messages pass unchanged at their positions",
          { { true,
              { { 3, { 0xE0, 0x00, 0x40 } },
                cc (4, 1, 127),
                { 5, { 0xD0, 0x30 } },
                { 6, { 0xC2, 0x05 } },
                { 7, { 0xF8 } } },
              { { 3, { 0xE0, 0x00, 0x40 } },
                cc (4, 1, 127),
                { 5, { 0xD0, 0x30 } },
                { 6, { 0xC2, 0x05 } },
                { 7, { 0xF8 } } } } },
          {},
          0 },
        { "notes above 127 are dropped and change nothing",
          { { false, { { 0, { 0x90, 200, 100 } }, { 1, { 0x80, 130, 0 } }, on (2, C) }, { on (2, C) } },
            { false, { { 0, { 0x80, 188, 0 } } }, {} } },
          { C },
          1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh state per case, so nothing latched in one case leaks into the next.
        HoldState state;
        // Reused across the blocks of a case; this only works because each call replaces the
        // buffer's contents, which OutputIsReplacedNotAppended checks.
        juce::MidiBuffer output;
        int blockIndex = 0;

        for (const auto& block : c.blocks)
        {
            SCOPED_TRACE ("block " + std::to_string (blockIndex++));
            rewriteMidiForHold (state, block.hold, toBuffer (block.in), output);
            EXPECT_EQ (fromBuffer (output), block.out);
            checkInvariants (state);
        }

        EXPECT_EQ (latchedNotes (state), c.latchedAfter);
        EXPECT_EQ (state.keysDownCount, c.keysDownAfter);
    }
}

TEST (HoldRewrite, OutputIsReplacedNotAppended)
{
    HoldState state;
    // The output is prefilled with two messages that must not survive the call.
    auto output = toBuffer ({ cc (0, 7, 1), cc (1, 7, 2) });
    rewriteMidiForHold (state, false, toBuffer ({ on (3, C) }), output);
    EXPECT_EQ (fromBuffer (output), std::vector<Event> { on (3, C) });
}

TEST (HoldRewrite, ManyLatchedNotesAllReleasedInAscendingOrder)
{
    HoldState state;
    juce::MidiBuffer output;

    std::vector<Event> in, expected;
    // Plays 127, 124, ..., 1, which is 43 notes, each pressed at 0 and let go at 1 with Hold on;
    // every note stays latched and no key remains down.
    for (int n = 127; n >= 0; n -= 3)
    {
        in.push_back (on (0, n));
        in.push_back (off (1, n));
    }
    rewriteMidiForHold (state, true, toBuffer (in), output);
    EXPECT_EQ (state.keysDownCount, 0);

    for (int n = 0; n < 128; ++n)
        if ((127 - n) % 3 == 0)
            expected.push_back (release (0, n));

    // Switching Hold off with no input has to release all 43 notes at sample 0, lowest first: 1,
    // 4, ..., 127.
    rewriteMidiForHold (state, false, {}, output);
    EXPECT_EQ (fromBuffer (output), expected);
    EXPECT_TRUE (latchedNotes (state).empty());
}

namespace
{
struct HoldProcessor : public ::testing::Test
{
    void SetUp() override
    {
        // The processor is prepared once at 44100 Hz with blocks of up to 512 samples; the MIDI
        // buffer gets 2048 bytes of room up front.
        processor.prepareToPlay (44100.0, 512);
        midi.ensureSize (2048);
    }

    // Writes the raw "hold" value straight into the parameter, bypassing any host notification,
    // then processes an empty stereo block. processBlock rewrites the midi buffer in place, so
    // what it holds afterwards is the output.
    std::vector<Event> runBlock (float hold, const std::vector<Event>& in, int numSamples = 64)
    {
        processor.parameters.getRawParameterValue ("hold")->store (hold);
        juce::AudioBuffer<float> buffer (2, numSamples);
        midi = toBuffer (in);
        processor.processBlock (buffer, midi);
        return fromBuffer (midi);
    }

    VelmorAudioProcessor processor;
    juce::MidiBuffer midi;
};
} // namespace

TEST_F (HoldProcessor, HoldParameterSwitchesAboveOneHalf)
{
    // At exactly 0.5 Hold is still off: the note-off is rewritten at once.
    EXPECT_EQ (runBlock (0.5f, { on (0, C), off (10, C, 70) }), (std::vector<Event> { on (0, C), release (10, C) }));
    // The test access reads the HoldState inside the processor.
    EXPECT_FALSE (VelmorProcessorTestAccess::holdState (processor).holdActive);

    // At 0.51 Hold is on: the note-off is swallowed, so E stays latched.
    EXPECT_EQ (runBlock (0.51f, { on (0, E), off (10, E, 70) }), std::vector<Event> { on (0, E) });
    EXPECT_TRUE (VelmorProcessorTestAccess::holdState (processor).holdActive);

    // Switching back off releases E first thing in the next block.
    EXPECT_EQ (runBlock (0.0f, { cc (0, 64, 0) }), (std::vector<Event> { release (0, E), cc (0, 64, 0) }));
}

TEST_F (HoldProcessor, KeyboardAndWheelEventsAreRewrittenToo)
{
    // On-screen input is queued outside the MIDI buffer, a note at velocity 1.0 and a wheel
    // position of 64, so it goes through the same rewrite.
    processor.keyboardState.noteOn (1, G, 1.0f);
    processor.pendingModWheel.store (64);

    const auto out = runBlock (1.0f, {});
    // Only the bytes of the note-on are checked: velocity 1.0 arrives as 127, and the wheel
    // arrives as controller 1 with value 64 at sample 0.
    ASSERT_EQ (out.size(), 2u);
    EXPECT_EQ (out[0].bytes, (std::vector<int> { 0x90, G, 127 }));
    EXPECT_EQ (out[1], (Event { 0, { 0xB0, 0x01, 64 } }));

    // The on-screen release is swallowed while Hold is on; the key goes dark anyway.
    processor.keyboardState.noteOff (1, G, 0.0f);
    // The keyboard state drops the note even though Hold swallows its note-off, and G stays
    // latched in the hold state.
    EXPECT_TRUE (runBlock (1.0f, {}).empty());
    EXPECT_FALSE (processor.keyboardState.isNoteOn (1, G));
    EXPECT_TRUE (VelmorProcessorTestAccess::holdState (processor).latched[(size_t) G]);
}
