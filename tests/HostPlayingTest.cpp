/*
 * Plays the built bundle from host MIDI through the HostEndToEnd fixture and measures the audio
 * and MIDI that come back: pitch, level and release of single notes, eight-voice polyphony with
 * one voice stolen for a ninth note, Hold latching and releasing a note, and MIDI passed through
 * to the output. The helpers assume the fixture's 48 kHz sample rate, writing it out as 48000, so
 * times in seconds become sample positions. levelAt picks one frequency out of channel 0, so the
 * level of each note in a chord can be compared with the others.
 */
#include "AudioAnalysis.h"
#include "HostFixture.h"

#include <cmath>

// Playing the built bundle from host MIDI, as a DAW does.
namespace
{
using AudioAnalysis::rms;

// Truncates toward zero: 0.6 s gives 28800 samples and 1.6 s gives 76800.
int samplesFor (double seconds)
{
    return static_cast<int> (seconds * 48000.0);
}

// Level of one frequency over a stretch, by Goertzel.
double levelAt (const juce::AudioBuffer<float>& buffer, int start, int length, double hz)
{
    // Angle per sample of the frequency: 440 Hz gives about 0.0576 radians. Only channel 0 is
    // read, from start for length samples, which must lie inside the buffer.
    const auto w = juce::MathConstants<double>::twoPi * hz / 48000.0;
    const auto coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    const auto* samples = buffer.getReadPointer (0, start);

    for (int i = 0; i < length; ++i)
    {
        const auto s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    // Magnitude of the Goertzel bin, divided by length so that stretches of different lengths give
    // comparable levels.
    return std::sqrt (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / length;
}

// True when any event in the buffer is a note-off for this note number, on any channel.
bool containsNoteOff (const juce::MidiBuffer& midi, int note)
{
    for (const auto metadata : midi)
        if (const auto m = metadata.getMessage(); m.isNoteOff() && m.getNoteNumber() == note)
            return true;
    return false;
}
} // namespace

TEST_F (HostEndToEnd, NoteSoundsAtItsPitchAndEndsAfterItsRelease)
{
    // Three notes twelve note numbers apart, so the pitch check is made at three registers.
    for (const int note : { 45, 57, 69 })
    {
        SCOPED_TRACE (note);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        // Note-off at 0.6 s, which is sample 28800.
        midi.addEvent (juce::MidiMessage::noteOff (1, note), samplesFor (0.6));

        const auto output = hosted->render (samplesFor (1.6), 512, midi);
        ASSERT_TRUE (AudioAnalysis::allFinite (output));

        const auto window = samplesFor (0.3);
        // Measures 0.3 s (14400 samples) starting at 0.25 s, which ends at 0.55 s, before the
        // note-off at 0.6 s.
        const auto measured = AudioAnalysis::fundamentalHz (output.getReadPointer (0, samplesFor (0.25)), window,
                                                            sampleRate);
        const auto expected = AudioAnalysis::noteHz (note);
        // The allowance is 1.5 % of the expected frequency: for 200 Hz it is ±3 Hz.
        EXPECT_NEAR (measured, expected, expected * 0.015);

        // Both channels must carry the note over the same stretch, so a sound only on the left
        // would fail.
        EXPECT_GT (rms (output, 0, samplesFor (0.2), window), 0.01f);
        EXPECT_GT (rms (output, 1, samplesFor (0.2), window), 0.01f);

        // The default release fades to nothing well within a second.
        EXPECT_EQ (output.getMagnitude (samplesFor (1.5), samplesFor (0.1)), 0.0f);
    }
}

TEST_F (HostEndToEnd, EightNotesSoundTogetherAndANinthStealsOne)
{
    // Eight adjacent notes, started 100 samples apart, fill the eight voices.
    const int chord[] = { 60, 61, 62, 63, 64, 65, 66, 67 };
    const int ninth = 68;

    juce::MidiBuffer midi;
    for (int i = 0; i < 8; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, chord[i], 0.8f), i * 100);
    // The ninth note arrives at 0.8 s, sample 38400, while all eight are still held.
    midi.addEvent (juce::MidiMessage::noteOn (1, ninth, 0.8f), samplesFor (0.8));

    const auto output = hosted->render (samplesFor (1.4), 256, midi);
    // The "before" stretch covers 0.3 to 0.7 s and ends before the ninth note; the "after" stretch
    // covers 0.9 to 1.3 s, inside the 1.4 s render.
    const auto before = samplesFor (0.3), after = samplesFor (0.9), length = samplesFor (0.4);

    // The loudest chord note sets the reference, so each threshold is a fifth of it rather than an
    // absolute level.
    double loudest = 0.0;
    for (const int note : chord)
        loudest = std::max (loudest, levelAt (output, before, length, AudioAnalysis::noteHz (note)));

    for (const int note : chord)
        EXPECT_GT (levelAt (output, before, length, AudioAnalysis::noteHz (note)), 0.2 * loudest) << note;

    // The new note must reach the same relative level as the chord did.
    EXPECT_GT (levelAt (output, after, length, AudioAnalysis::noteHz (ninth)), 0.2 * loudest);

    // Exactly seven survivors means one voice was taken, and no more than one.
    int stillSounding = 0;
    for (const int note : chord)
        if (levelAt (output, after, length, AudioAnalysis::noteHz (note)) > 0.2 * loudest)
            ++stillSounding;

    EXPECT_EQ (stillSounding, 7) << "one of the eight voices should have been taken for the ninth note";
}

TEST_F (HostEndToEnd, HoldLatchesNotesUntilSwitchedOff)
{
    // Hold is switched on before any notes are played, so the note-off at 0.2 s is the one to be
    // swallowed.
    hosted->setParameter ("Hold", 1.0f);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), samplesFor (0.2));

    juce::MidiBuffer latchedOut;
    // latchedOut receives the MIDI the instrument sends back to the host during this render.
    const auto latched = hosted->render (samplesFor (1.5), 512, midi, &latchedOut);

    // The key went up at 0.2 s, yet the note still sounds a second later, and
    // the host's MIDI output never saw the swallowed note-off.
    EXPECT_GT (rms (latched, 0, samplesFor (1.2), samplesFor (0.3)), 0.01f);
    EXPECT_FALSE (containsNoteOff (latchedOut, 60));

    // This render sends no MIDI in, so any event in releasedOut comes from the instrument itself.
    hosted->setParameter ("Hold", 0.0f);
    juce::MidiBuffer releasedOut;
    const auto released = hosted->render (samplesFor (1.5), 512, {}, &releasedOut);

    // Switching Hold off releases the latched note with a note-off of its own,
    // channel 1, velocity 0, at the start of the block.
    ASSERT_EQ (releasedOut.getNumEvents(), 1);
    // Safe to dereference because exactly one event was asserted just above.
    const auto metadata = *releasedOut.begin();
    EXPECT_EQ (metadata.samplePosition, 0);
    EXPECT_TRUE (metadata.getMessage().isNoteOff());
    EXPECT_EQ (metadata.getMessage().getNoteNumber(), 60);
    EXPECT_EQ (metadata.getMessage().getChannel(), 1);
    EXPECT_EQ (metadata.getMessage().getVelocity(), 0);

    // The note released at the start of this render must be fully silent from 1.3 s to 1.5 s.
    EXPECT_EQ (released.getMagnitude (samplesFor (1.3), samplesFor (0.2)), 0.0f);
}

TEST_F (HostEndToEnd, MidiOutputCarriesTheBlocksNotes)
{
    juce::MidiBuffer midi;
    // Channel 3 checks that the channel is kept; the note-off at 700 lies past the first
    // 512-sample block.
    midi.addEvent (juce::MidiMessage::noteOn (3, 64, 0.5f), 10);
    midi.addEvent (juce::MidiMessage::noteOff (3, 64), 700);

    juce::MidiBuffer out;
    hosted->render (2048, 512, midi, &out);

    std::vector<std::pair<int, juce::MidiMessage>> events;
    for (const auto metadata : out)
        events.emplace_back (metadata.samplePosition, metadata.getMessage());

    // Exactly two events: the instrument adds none of its own while Hold is off.
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].first, 10);
    EXPECT_TRUE (events[0].second.isNoteOn());
    EXPECT_EQ (events[0].second.getChannel(), 3);
    // Positions match the input positions across the whole render, not an offset inside the block.
    EXPECT_EQ (events[1].first, 700);
    EXPECT_TRUE (events[1].second.isNoteOff());
}
