// Notes must end whatever MIDI channel or sample position they came in on. The
// Hold rewrite keeps one latch per note number and treats controllers 120 and
// 123 as ending every note, so the voices must follow it on every channel.

#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

class StuckNotes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.setPlayConfigDetails (0, 2, rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
    }

    void setHold (bool on) { processor.parameters.getParameter ("hold")->setValueNotifyingHost (on ? 1.0f : 0.0f); }

    void play (const juce::MidiMessage& message)
    {
        juce::MidiBuffer midi;
        midi.addEvent (message, 0);
        render (midi);
    }

    void render (juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        processor.processBlock (buffer, midi);
    }

    // Long enough for the default Amp Release (0.3 s) to end a note from full
    // level: 2.3 release times, so 1 s is ample.
    void letReleasesRunOut()
    {
        for (int i = 0; i < (int) (rate / blockSize); ++i)
        {
            juce::MidiBuffer none;
            render (none);
        }
    }

    int activeVoices()
    {
        auto& synth = VelmorProcessorTestAccess::synth (processor);
        int active = 0;

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->isVoiceActive())
                ++active;

        return active;
    }

    VelmorAudioProcessor processor;
};
} // namespace

TEST_F (StuckNotes, NoteOffEndsANoteOnAnyChannel)
{
    for (const auto channel : { 1, 2, 10, 16 })
    {
        play (juce::MidiMessage::noteOn (channel, 60, (juce::uint8) 100));
        EXPECT_EQ (activeVoices(), 1) << "channel " << channel;

        play (juce::MidiMessage::noteOff (channel, 60));
        letReleasesRunOut();
        EXPECT_EQ (activeVoices(), 0) << "a note on channel " << channel << " never ends";
    }
}

TEST_F (StuckNotes, NewPhraseUnderHoldEndsNotesOfOtherChannels)
{
    setHold (true);
    play (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100));
    play (juce::MidiMessage::noteOff (3, 60));

    // No key down: this note starts a new phrase and ends the held one.
    play (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100));
    letReleasesRunOut();
    EXPECT_EQ (activeVoices(), 1);
}

TEST_F (StuckNotes, AllNotesOffOnAnyChannelEndsEveryHeldNote)
{
    for (const auto controller : { 120, 123 })
    {
        setHold (true);
        play (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
        play (juce::MidiMessage::noteOff (1, 60));

        // The rewrite forgets its held notes on any channel's all-notes-off,
        // so nothing would ever end this one if the voice kept sounding.
        play (juce::MidiMessage::controllerEvent (5, controller, 0));
        setHold (false);
        letReleasesRunOut();
        EXPECT_EQ (activeVoices(), 0) << "controller " << controller;
    }
}

// Some hosts place events before the block's first sample.
TEST_F (StuckNotes, EventsBeforeTheBlockStillStartAndEndNotes)
{
    struct Case
    {
        const char* what;
        int position;
    };

    for (const auto& c : { Case { "just before", -1 }, Case { "a block before", -blockSize } })
    {
        SCOPED_TRACE (c.what);

        juce::MidiBuffer on;
        on.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), c.position);
        render (on);
        EXPECT_EQ (activeVoices(), 1) << "the note never starts";

        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::noteOff (1, 62), c.position);
        render (off);
        letReleasesRunOut();
        EXPECT_EQ (activeVoices(), 0) << "the note never ends";
    }
}
