#pragma once

#include "plugin/VelmorAudioProcessor.h"

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: JUCE alive, a throw-away HOME so that user
// banks land in a temporary folder, and the checks that turn a loaded but
// unsound state into a crash that the fuzzer reports.
namespace FuzzHarness
{
// Call from LLVMFuzzerInitialize: points HOME at a fresh temporary folder
// (removed at exit) and starts JUCE's message manager.
void initialise();

// One processor for the whole run, prepared at 44.1 kHz.
VelmorAudioProcessor& processor();

// Puts the processor back to a fresh one's sound and silences the engine, so
// that every input is judged on its own and a crash replays from its file.
void reset (VelmorAudioProcessor& processor);

// True while the processor holds a fresh one's state.
bool isFresh (VelmorAudioProcessor& processor);

// The processor's host state block.
juce::MemoryBlock stateOf (VelmorAudioProcessor& processor);

// Every parameter value finite and inside its range; aborts otherwise.
void checkParameters (VelmorAudioProcessor& processor);

// Plays a chord through a few blocks and aborts on output that is not finite
// or runs away, then ends the notes so the next input starts from silence.
void checkAudio (VelmorAudioProcessor& processor);

// Prints what went wrong and aborts, so libFuzzer keeps the input.
[[noreturn]] void fail (const char* what);
} // namespace FuzzHarness
