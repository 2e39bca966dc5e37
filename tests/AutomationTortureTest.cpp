// Minutes of audio under hostile automation and MIDI: every parameter jumps
// every block, notes, wheels and the all-notes/all-sound controllers arrive
// at random, and sample rate and block size change between runs. The output
// must stay finite and bounded, the audio thread must never allocate, and an
// all-notes-off must leave no voice sounding once its release has run out.

#include "AllocationCounterProbe.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr double defaultAudioSeconds = 20.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double defaultAudioSeconds = 20.0;
#else
constexpr double defaultAudioSeconds = 120.0;
#endif
#else
constexpr double defaultAudioSeconds = 120.0;
#endif

// Eight voices of at most unit level through distortion (no gain), chorus
// (at most 1.3), a delay whose loop gain stays below 0.92 and the reverb stay
// within a few thousand even for a full-scale DC input; anything beyond this
// is a loop running away.
constexpr float outputLimit = 1.0e4f;

// A host's MIDI buffer, like the VST3 wrapper's, has room for this many bytes
// before it grows; the test never sends more within one block.
constexpr int hostMidiBytes = 2048;

constexpr int maxBlockSize = 4096;

constexpr juce::int64 samplesPerSegment = 120000;

// The release that ends a run is kept within this many samples, so a long
// Amp Release at 192 kHz does not dominate the run time.
constexpr double releaseSampleBudget = 100000.0;

double audioSecondsToRun()
{
    if (const char* text = std::getenv ("VELMOR_TORTURE_SECONDS"))
        if (const auto seconds = std::atof (text); seconds > 0.0)
            return seconds;

    return defaultAudioSeconds;
}

unsigned seedToUse()
{
    if (const char* text = std::getenv ("VELMOR_TORTURE_SEED"))
        return (unsigned) std::strtoul (text, nullptr, 10);

    return 20261216u;
}

// From Amp Release: the release falls by e^-4 per release time and ends below
// 0.0001, after ln (10000) / 4 = 2.3 release times from full level.
double releaseDeadlineSeconds (float ampRelease)
{
    return 2.31 * std::max (ampRelease, 0.001f) + 0.01;
}

class Torture
{
public:
    explicit Torture (unsigned seed) : rng (seed)
    {
        hostMidi.ensureSize (hostMidiBytes);

        for (auto* parameter : processor.getParameters())
        {
            const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto id = ranged != nullptr ? ranged->getParameterID() : juce::String();
            const bool isSwitch = id == "fourPole" || id == "dlySync" || id == "hold";
            const bool isChoice = dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr;
            parameters.push_back ({ parameter, isSwitch, isChoice });
        }
    }

    // One run at a sample rate: random automation and MIDI, then an
    // all-notes-off and the release, which must end every voice. Every run
    // renders about the same number of samples, whatever its rate.
    void runSegment (double rate, int blockLimit)
    {
        processor.setPlayConfigDetails (0, 2, rate, blockLimit);
        processor.prepareToPlay (rate, blockLimit);
        buffer.setSize (2, blockLimit, false, false, true);

        juce::int64 samplesLeft = samplesPerSegment;
        int blocksLeft = 6000; // block size 1 must not take forever

        while (samplesLeft > 0 && blocksLeft-- > 0)
        {
            const auto numSamples = pickBlockLength (blockLimit);
            randomiseParameters();
            addRandomMidi (numSamples);
            moveEditorControls();
            process (numSamples);
            samplesLeft -= numSamples;
        }

        endAllNotes (rate, blockLimit);
    }

    double secondsRendered = 0.0;
    long blocksRendered = 0;
    juce::int64 samplesRendered = 0;
    long allocationsOnAudioThread = 0;
    float peak = 0.0f;
    std::vector<std::string> faults;

private:
    struct Parameter
    {
        juce::AudioProcessorParameter* parameter;
        bool isSwitch;
        bool isChoice;
    };

    int pickBlockLength (int blockLimit)
    {
        const auto roll = uniform (0.0, 1.0);

        if (roll < 0.03)
            return 0;

        if (roll < 0.75)
            return blockLimit;

        return std::uniform_int_distribution<int> (1, blockLimit) (rng);
    }

    double uniform (double low, double high) { return std::uniform_real_distribution<double> (low, high) (rng); }

    int integer (int low, int high) { return std::uniform_int_distribution<int> (low, high) (rng); }

    // Automation as the VST3 wrapper applies it on the audio thread.
    void randomiseParameters()
    {
        AllocationCounter counter;

        for (auto& p : parameters)
        {
            float value;
            const auto roll = uniform (0.0, 1.0);

            if (p.isSwitch || p.isChoice)
                value = roll < 0.5 ? (float) integer (0, 1) : (float) uniform (0.0, 1.0);
            else if (roll < 0.3)
                value = (float) integer (0, 1);
            else
                value = (float) uniform (0.0, 1.0);

            p.parameter->setValue (value);
            p.parameter->sendValueChangedMessageToListeners (value);
        }

        noteAllocations (counter, "parameter automation");
    }

    void addRandomMidi (int numSamples)
    {
        hostMidi.clear();
        const auto count = uniform (0.0, 1.0) < 0.05 ? 40 : integer (0, 6);
        const auto lastPosition = std::max (0, numSamples - 1);

        for (int i = 0; i < count; ++i)
        {
            const auto position = integer (0, lastPosition);
            const auto channel = integer (1, 16);
            const auto roll = uniform (0.0, 1.0);

            if (roll < 0.35)
            {
                const auto note = integer (0, 127);
                const auto velocity = uniform (0.0, 1.0) < 0.05 ? 0 : integer (1, 127);
                hostMidi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity), position);
                recentNotes[(size_t) integer (0, (int) recentNotes.size() - 1)] = note;
            }
            else if (roll < 0.65)
            {
                const auto note = recentNotes[(size_t) integer (0, (int) recentNotes.size() - 1)];
                hostMidi.addEvent (juce::MidiMessage::noteOff (channel, note, (juce::uint8) integer (0, 127)),
                                   position);
            }
            else if (roll < 0.77)
            {
                const auto bend = uniform (0.0, 1.0) < 0.3 ? integer (0, 1) * 16383 : integer (0, 16383);
                hostMidi.addEvent (juce::MidiMessage::pitchWheel (channel, bend), position);
            }
            else if (roll < 0.89)
            {
                hostMidi.addEvent (juce::MidiMessage::controllerEvent (channel, 1, integer (0, 127)), position);
            }
            else if (roll < 0.93)
            {
                hostMidi.addEvent (juce::MidiMessage::allSoundOff (channel), position);
            }
            else if (roll < 0.97)
            {
                hostMidi.addEvent (juce::MidiMessage::allNotesOff (channel), position);
            }
            else
            {
                // A note byte above 127 never comes from a well-behaved host.
                const juce::uint8 bytes[] { (juce::uint8) (uniform (0.0, 1.0) < 0.5 ? 0x90 : 0x80),
                                            (juce::uint8) integer (128, 255), (juce::uint8) integer (1, 127) };
                hostMidi.addEvent (bytes, 3, position);
            }
        }
    }

    // What the editor does from the message thread: keys and wheels.
    void moveEditorControls()
    {
        if (uniform (0.0, 1.0) < 0.05)
            processor.pendingPitchBend = integer (0, 16383);

        if (uniform (0.0, 1.0) < 0.05)
            processor.pendingModWheel = integer (0, 127);

        if (uniform (0.0, 1.0) < 0.03)
        {
            const auto note = integer (36, 96);

            if (uniform (0.0, 1.0) < 0.5)
                processor.keyboardState.noteOn (1, note, (float) uniform (0.1, 1.0));
            else
                processor.keyboardState.noteOff (1, note, 0.0f);
        }
    }

    void process (int numSamples)
    {
        buffer.setSize (2, numSamples, false, false, true);

        {
            AllocationCounter counter;
            processor.processBlock (buffer, hostMidi);
            noteAllocations (counter, "processBlock");
        }

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);

            for (int i = 0; i < numSamples; ++i)
            {
                if (! std::isfinite (samples[i]))
                    fault ("output not finite");
                else
                    peak = std::max (peak, std::abs (samples[i]));
            }
        }

        if (peak > outputLimit)
            fault ("output beyond " + std::to_string (outputLimit));

        secondsRendered += numSamples / processor.getSampleRate();
        samplesRendered += numSamples;
        ++blocksRendered;
    }

    void endAllNotes (double rate, int blockLimit)
    {
        // Whatever is latched or pressed, on-screen keys included, ends now.
        processor.keyboardState.allNotesOff (0);

        // The release runs in big blocks: its length is what matters here.
        const auto releaseBlock = std::max (blockLimit, 1024);

        if (releaseBlock != blockLimit)
        {
            processor.prepareToPlay (rate, releaseBlock);
            buffer.setSize (2, releaseBlock, false, false, true);
        }

        // Some release time the run can afford at this rate, up to the longest.
        auto& ampReleaseParameter = *processor.parameters.getParameter ("ar");
        const auto longest =
            std::min ((double) ampReleaseParameter.getNormalisableRange().end, releaseSampleBudget / (2.31 * rate));
        const auto chosen = (float) uniform (0.005, longest);
        ampReleaseParameter.setValueNotifyingHost (ampReleaseParameter.convertTo0to1 (chosen));

        hostMidi.clear();

        for (int channel = 1; channel <= 16; ++channel)
            hostMidi.addEvent (juce::MidiMessage::allNotesOff (channel), 0);

        process (releaseBlock);
        hostMidi.clear();

        const auto ampRelease = processor.parameters.getRawParameterValue ("ar")->load();
        const auto deadline = (juce::int64) (releaseDeadlineSeconds (ampRelease) * rate) + releaseBlock;
        juce::int64 rendered = releaseBlock;

        while (anyVoiceActive() && rendered <= deadline)
        {
            process (releaseBlock);
            hostMidi.clear();
            rendered += releaseBlock;
        }

        if (anyVoiceActive())
            fault ("a voice still sounds " + std::to_string (rendered / rate) + " s after all notes off (Amp Release "
                   + std::to_string (ampRelease) + " s)");
    }

    bool anyVoiceActive()
    {
        auto& synth = VelmorProcessorTestAccess::synth (processor);

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->isVoiceActive())
                return true;

        return false;
    }

    void noteAllocations (const AllocationCounter& counter, const char* where)
    {
        if (const auto n = counter.count(); n > 0)
        {
            allocationsOnAudioThread += n;
            fault (std::string (where) + " allocated");
        }
    }

    void fault (const std::string& what)
    {
        if (faults.size() < 20)
            faults.push_back (what + " (block " + std::to_string (blocksRendered) + ", "
                              + std::to_string (processor.getSampleRate()) + " Hz)");
    }

    std::mt19937 rng;
    VelmorAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, maxBlockSize };
    juce::MidiBuffer hostMidi;
    std::vector<Parameter> parameters;
    std::array<int, 16> recentNotes {};
};

const double sampleRates[] = {
    8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0
};
const int blockSizes[] = { 1, 2, 3, 16, 31, 64, 128, 441, 512, 1000, 2048, 4096 };
} // namespace

TEST (AutomationTorture, StaysFiniteBoundedAllocationFreeAndEndsEveryNote)
{
    const auto seed = seedToUse();
    const auto totalSeconds = audioSecondsToRun();
    Torture torture (seed);
    std::mt19937 plan (seed + 1);

    // Every listed rate and block size at least once, then random ones.
    for (int segment = 0; torture.secondsRendered < totalSeconds; ++segment)
    {
        constexpr auto numRates = (int) std::size (sampleRates);
        constexpr auto numSizes = (int) std::size (blockSizes);

        const auto rate = segment < numRates
                              ? sampleRates[segment]
                              : (segment % 3 == 0 ? std::uniform_real_distribution<double> (8000.0, 192000.0) (plan)
                                                  : sampleRates[plan() % numRates]);
        const auto blockLimit =
            segment < numSizes ? blockSizes[segment]
                               : (segment % 3 == 1 ? (int) (plan() % maxBlockSize) + 1 : blockSizes[plan() % numSizes]);

        torture.runSegment (rate, blockLimit);
    }

    std::printf ("torture: seed %u, %.1f s of audio (%lld samples) in %ld blocks, peak %.3f\n", seed,
                 torture.secondsRendered, (long long) torture.samplesRendered, torture.blocksRendered,
                 (double) torture.peak);

    for (const auto& fault : torture.faults)
        ADD_FAILURE() << fault;

    EXPECT_EQ (torture.allocationsOnAudioThread, 0);
    EXPECT_LE (torture.peak, outputLimit);
}

TEST (AutomationTorture, AllocationCounterSeesAllocations)
{
    // Every zero above means nothing unless the counter sees a JUCE container
    // growing and a plain operator new.
    const auto probe = probeAllocationCounter();

    EXPECT_GE (probe.viaNew, 2);
    EXPECT_GE (probe.viaJuce, 1);
}
