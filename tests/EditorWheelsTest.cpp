/*
 * Checks that moving the bend and mod wheels stores their latest position in the processor's
 * pending atomics, where -1 means nothing is waiting. It also checks that a processed block turns
 * each pending value into one channel 1 MIDI message and then clears it. Wheel moves use
 * synchronous notification, so the value reaches the processor before the next line runs. runBlock
 * then processes one block and sorts the MIDI it produced.
 */
#include "EditorFixture.h"

namespace
{
using Access = VelmorEditorTestAccess;
using EditorWheels = EditorFixture;

struct WheelEvents
{
    std::vector<int> bends;
    std::vector<int> mods;
};

// Runs one 64-sample stereo block with an empty MIDI buffer and collects what the processor wrote
// into it. It gathers pitch-wheel values (0 to 16383) and controller 1 values, checking that each
// is on channel 1, and ignores all other messages.
WheelEvents runBlock (VelmorAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    WheelEvents events;

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();

        if (message.isPitchWheel())
        {
            EXPECT_EQ (message.getChannel(), 1);
            events.bends.push_back (message.getPitchWheelValue());
        }
        else if (message.isControllerOfType (1))
        {
            EXPECT_EQ (message.getChannel(), 1);
            events.mods.push_back (message.getControllerValue());
        }
    }

    return events;
}
} // namespace

TEST_F (EditorWheels, OpeningTheWindowLeavesNothingPending)
{
    EXPECT_EQ (processor.pendingPitchBend.load(), -1);
    EXPECT_EQ (processor.pendingModWheel.load(), -1);
}

TEST_F (EditorWheels, BendStoresItsPositionAndSpringsBackToTheCentre)
{
    auto& bend = Access::bendWheel (*editor);

    bend.setValue (12000.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.pendingPitchBend.load(), 12000);

    bend.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.pendingPitchBend.load(), 0);

    // Only the bend wheel has a drag-end handler. It sets the wheel to 8192, the centre of the
    // 14-bit range, which also stores 8192 as pending.
    ASSERT_TRUE (bend.onDragEnd != nullptr);
    bend.onDragEnd();
    EXPECT_EQ (bend.getValue(), 8192.0);
    EXPECT_EQ (processor.pendingPitchBend.load(), 8192);
}

TEST_F (EditorWheels, ModStaysWhereItIsLetGo)
{
    auto& mod = Access::modWheel (*editor);

    mod.setValue (64.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.pendingModWheel.load(), 64);
    EXPECT_TRUE (mod.onDragEnd == nullptr);

    // Clearing the pending value leaves the wheel at 64, and nothing stores the position again
    // until the wheel moves.
    processor.pendingModWheel.store (-1);
    EXPECT_EQ (mod.getValue(), 64.0);
    EXPECT_EQ (processor.pendingModWheel.load(), -1);

    mod.setValue (127.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.pendingModWheel.load(), 127);
}

TEST_F (EditorWheels, OnlyTheLastPositionBeforeABlockReachesTheMidi)
{
    // Prepares the processor at 44100 Hz with 64-sample blocks, matching runBlock's buffer.
    processor.prepareToPlay (44100.0, 64);
    auto& bend = Access::bendWheel (*editor);
    auto& mod = Access::modWheel (*editor);

    // Three bend moves and two mod moves happen before a single block. Each move overwrites the
    // pending value, so only 16383 and 100 come out.
    bend.setValue (1000.0, juce::sendNotificationSync);
    bend.setValue (3000.0, juce::sendNotificationSync);
    bend.setValue (16383.0, juce::sendNotificationSync);
    mod.setValue (10.0, juce::sendNotificationSync);
    mod.setValue (100.0, juce::sendNotificationSync);

    auto first = runBlock (processor);
    EXPECT_EQ (first.bends, std::vector<int> { 16383 });
    EXPECT_EQ (first.mods, std::vector<int> { 100 });
    EXPECT_EQ (processor.pendingPitchBend.load(), -1);
    EXPECT_EQ (processor.pendingModWheel.load(), -1);

    // Nothing moved: nothing sent.
    auto second = runBlock (processor);
    EXPECT_TRUE (second.bends.empty());
    EXPECT_TRUE (second.mods.empty());

    // Letting go of the bend wheel sends the centre.
    bend.onDragEnd();
    auto third = runBlock (processor);
    EXPECT_EQ (third.bends, std::vector<int> { 8192 });
    EXPECT_TRUE (third.mods.empty());
}
