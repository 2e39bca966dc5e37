// Counts heap allocations made on the audio thread while processBlock runs.
// AllocationCounter replaces the process's allocation functions, so this test
// lives in its own executable.

#include "AllocationCounterProbe.h"
#include "ProcessorHelpers.h"
#include "plugin/VelmorAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace
{
struct RealtimeCase
{
    double sampleRate;
    int blockSize;
};

class RealtimeSafety : public ::testing::TestWithParam<RealtimeCase>
{
};

// Counts the parameter changes that processBlock announces, as a host's
// wrapper would hear of them.
struct BlockAnnouncements : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        if (inBlock)
            ++count;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    bool inBlock = false;
    int count = 0;
};

std::string caseName (const ::testing::TestParamInfo<RealtimeCase>& info)
{
    return std::to_string ((int) info.param.sampleRate) + "Hz_" + std::to_string (info.param.blockSize);
}
} // namespace

TEST (AllocationCounter, SeesAllocationsOnThisThread)
{
    // The counter itself must work, or every zero below means nothing.
    const auto probe = probeAllocationCounter();

    EXPECT_GE (probe.viaNew, 2);
    EXPECT_GE (probe.viaJuce, 1);
}

TEST_P (RealtimeSafety, ProcessBlockNeverAllocatesAndStaysFinite)
{
    const auto [rate, blockSize] = GetParam();

    VelmorAudioProcessor processor;

    // Every effect on, the delay near full feedback, ping-pong on.
    setPlain (processor, "distAmt", 0.8f);
    setPlain (processor, "distMix", 0.7f);
    setPlain (processor, "chMix", 0.8f);
    setPlain (processor, "chDepth", 1.0f);
    setPlain (processor, "chRate", 5.0f);
    setPlain (processor, "dlyMix", 0.8f);
    setPlain (processor, "dlyFb", 0.92f);
    setPlain (processor, "dlyPing", 1.0f);
    setPlain (processor, "dlyDiv", 0.0f);
    setPlain (processor, "rvbMix", 1.0f);
    setPlain (processor, "rvbSize", 0.9f);
    setPlain (processor, "res", 0.9f);

    processor.prepareToPlay (rate, blockSize);

    // Two states that differ in a few values, for a host that restores them
    // on a thread of its own between blocks: the next block then announces
    // the restored values.
    juce::MemoryBlock savedStates[2];
    processor.getStateInformation (savedStates[0]);
    setPlain (processor, "cutoff", 700.0f);
    setPlain (processor, "osc1Wave", 14.0f);
    processor.getStateInformation (savedStates[1]);

    BlockAnnouncements announcements;
    processor.addListener (&announcements);

    // Like the VST3 wrapper, the host's MIDI buffer is sized once up front.
    juce::MidiBuffer midi;
    midi.ensureSize (2048);
    juce::AudioBuffer<float> buffer (2, blockSize);

    // About two seconds of audio, at least 64 blocks.
    const auto numBlocks = blockSize == 0 ? 64 : juce::jmax (64, (int) (2.0 * rate) / blockSize);
    long allocations = 0;
    float peak = 0.0f;
    bool finite = true;
    int notes = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        // Message-thread work between blocks: the editor's keyboard and wheels.
        if (block % 7 == 3)
            processor.keyboardState.noteOn (1, 72 + block % 5, 0.8f);
        if (block % 7 == 5)
            processor.keyboardState.allNotesOff (1);
        processor.pendingPitchBend.store ((block * 997) % 16384);
        processor.pendingModWheel.store (block % 128);

        midi.clear();
        const auto last = juce::jmax (0, blockSize - 1);

        // Chords that pile up beyond eight voices, releases, and all-notes-off now and then.
        for (int n = 0; n < 3; ++n)
        {
            const auto note = 36 + (notes++ * 7) % 60;
            midi.addEvent (juce::MidiMessage::noteOn (1 + n, note, (juce::uint8) 110), (last * n) / 3);
        }
        if (block % 2 == 1)
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + ((notes - 4) * 7) % 60), last);
        if (block % 23 == 22)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), last / 2);

        setPlain (processor, "hold", (block / 5) % 2 == 0 ? 0.0f : 1.0f);

        if (block % 10 == 9 && block < 40)
        {
            const auto& saved = savedStates[(block / 10) % 2];
            std::thread host ([&] { processor.setStateInformation (saved.getData(), (int) saved.getSize()); });
            host.join();
        }

        {
            announcements.inBlock = true;
            AllocationCounter counter;
            processor.processBlock (buffer, midi);
            allocations += counter.count();
            announcements.inBlock = false;
        }

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto s = buffer.getSample (ch, i);
                finite = finite && std::isfinite (s);
                peak = juce::jmax (peak, std::abs (s));
            }
        }
    }

    processor.removeListener (&announcements);

    EXPECT_EQ (allocations, 0);
    EXPECT_GT (announcements.count, 0);
    EXPECT_TRUE (finite);
    EXPECT_LT (peak, 16.0f);

    // The notes must really sound, or the bound above proves nothing.
    if (blockSize > 0)
    {
        EXPECT_GT (peak, 0.001f);
    }
}

namespace
{
// Hold latches a hundred notes, then lets them go in a block already full of
// controller data: Hold's own note-offs come on top of the host's events.
// Three blocks per round, so that the release falls on either parity.
void releaseHoldIntoAFullHostBuffer (bool afterABurst)
{
    VelmorAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);

    // One buffer for every block, sized once and cleared per block, as the
    // VST3 wrapper keeps it; the host fills it past that size (outside the
    // count), and a block of more events than it holds grows it.
    juce::MidiBuffer midi;
    midi.ensureSize (2048);
    juce::AudioBuffer<float> buffer (2, 64);
    long allocations = 0;

    // A burst after the first block grows the storage handed over by then.
    if (afterABurst)
    {
        processor.processBlock (buffer, midi);
        midi.clear();

        for (int i = 0; i < 1500; ++i)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, i % 128), i % 64);

        processor.processBlock (buffer, midi);
    }

    for (int block = 0; block < 12; ++block)
    {
        const auto step = block % 3;
        midi.clear();

        if (step == 2)
            for (int i = 0; i < 300; ++i)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, i % 128), i % 64);

        for (int n = 0; n < 100; ++n)
        {
            if (step == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 20 + n, (juce::uint8) 100), 0);
            if (step == 1)
                midi.addEvent (juce::MidiMessage::noteOff (1, 20 + n), 1);
        }

        setPlain (processor, "hold", step == 2 ? 0.0f : 1.0f);

        AllocationCounter counter;
        processor.processBlock (buffer, midi);
        allocations += counter.count();

        if (step == 2)
        {
            int noteOffs = 0;
            for (const auto metadata : midi)
                noteOffs += metadata.getMessage().isNoteOff() ? 1 : 0;
            EXPECT_EQ (noteOffs, 100) << "block " << block;
        }
    }

    EXPECT_EQ (allocations, 0);
}
} // namespace

TEST (RealtimeSafetyHold, ReleasingHoldIntoAFullHostBufferDoesNotAllocate)
{
    for (const bool burst : { false, true })
    {
        SCOPED_TRACE (burst ? "after a block of 1500 events" : "without");
        releaseHoldIntoAFullHostBuffer (burst);
    }
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlockSizes, RealtimeSafety,
                          ::testing::ValuesIn (
                              []
                              {
                                  std::vector<RealtimeCase> cases;
                                  for (auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
                                      for (auto size : { 0, 1, 17, 64, 512, 4096 })
                                          cases.push_back ({ rate, size });
                                  return cases;
                              }()),
                          caseName);
