#pragma once

#include "engine/HoldState.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Rewrites one block's MIDI for the Hold switch: incoming note-offs are
// swallowed, and the rewrite issues its own channel-1 note-offs where a note
// has to end. The output is cleared first; it never allocates as long as the
// output already has room for the rewritten events.
void rewriteMidiForHold (HoldState& state, bool holdOn, const juce::MidiBuffer& input,
                         juce::MidiBuffer& output) noexcept;
