#include "engine/HoldRewrite.h"

namespace
{
// On the note's own channel, so that an instrument fed from the MIDI output
// ends the note it started.
void addNoteOff (juce::MidiBuffer& output, int note, int channel, int samplePosition) noexcept
{
    const juce::uint8 bytes[] { static_cast<juce::uint8> (0x80 | channel), static_cast<juce::uint8> (note), 0x00 };
    output.addEvent (bytes, 3, samplePosition);
}

void releaseLatched (HoldState& state, juce::MidiBuffer& output, int samplePosition, bool onlyKeysUp) noexcept
{
    for (int n = 0; n < 128; ++n)
    {
        if (state.latched[(size_t) n] && ! (onlyKeysUp && state.keyDown[(size_t) n]))
        {
            state.latched[(size_t) n] = false;
            addNoteOff (output, n, state.channelOf[(size_t) n], samplePosition);
        }
    }
}
} // namespace

void rewriteMidiForHold (HoldState& state, bool holdOn, const juce::MidiBuffer& input,
                         juce::MidiBuffer& output) noexcept
{
    output.clear();

    if (holdOn != state.holdActive)
    {
        state.holdActive = holdOn;

        // Switching Hold off ends what only Hold kept sounding; notes whose
        // keys are still down wait for their own release.
        if (! holdOn)
            releaseLatched (state, output, 0, true);
    }

    for (const auto event : input)
    {
        const auto* data = event.data;

        // A host may place an event before the block; the synthesiser starts at
        // sample 0 and would never see it, though the bookkeeping here had taken
        // it: a note ended there would sound for good.
        const auto t = juce::jmax (0, event.samplePosition);
        const auto status = event.numBytes > 0 ? data[0] : 0;
        const auto d1 = event.numBytes > 1 ? data[1] : 0;
        const auto d2 = event.numBytes > 2 ? data[2] : 0;
        const auto kind = status & 0xF0;

        const bool isNoteOn = kind == 0x90 && d2 != 0;
        const bool isNoteOff = kind == 0x80 || (kind == 0x90 && d2 == 0);

        if (isNoteOn)
        {
            if (d1 > 127)
                continue;

            const auto note = (size_t) d1;

            // A key pressed while none is down starts a new phrase.
            if (state.holdActive && state.keysDownCount == 0)
                releaseLatched (state, output, t, false);

            if (! state.keyDown[note])
            {
                state.keyDown[note] = true;
                ++state.keysDownCount;
            }

            state.latched[note] = true;
            state.channelOf[note] = status & 0x0F;
            output.addEvent (data, event.numBytes, t);
        }
        else if (isNoteOff)
        {
            if (d1 > 127)
                continue;

            const auto note = (size_t) d1;

            if (state.keyDown[note])
            {
                state.keyDown[note] = false;
                --state.keysDownCount;
            }

            if (! state.holdActive && state.latched[note])
            {
                state.latched[note] = false;
                addNoteOff (output, d1, status & 0x0F, t);
            }
        }
        else
        {
            if (kind == 0xB0 && (d1 == 123 || d1 == 120))
            {
                state.keyDown.fill (false);
                state.latched.fill (false);
                state.keysDownCount = 0;
            }

            output.addEvent (data, event.numBytes, t);
        }
    }
}
