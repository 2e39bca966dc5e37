/*
 * Shared setup and checks for the fuzz targets. initialise points HOME at a new temporary folder,
 * starts JUCE and then builds the single processor, whose state right after preparing is kept as
 * freshState. reset restores that state before each input, and only after checkAudio has played
 * audio does it also stop the notes, clear hold and pending input and prepare again.
 * checkParameters and checkAudio end the process through fail on any unsound value.
 */
#include "fuzz/FuzzHarness.h"

#include "tests/ProcessorTestAccess.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace FuzzHarness
{
namespace
{
// Far above anything the chain can reach from eight voices of at most unit
// level, yet far below what a filter or feedback loop gone unstable produces.
constexpr float outputLimit = 1.0e4f;

// Used both for preparing the processor and for checkAudio's buffer, so every processBlock
// receives exactly the prepared block size.
constexpr int blockSize = 128;

juce::File temporaryHome;
juce::MemoryBlock freshState;

// Preparing clears seconds of delay line; only worth it after audio ran.
bool engineTouched = false;

void removeTemporaryHome()
{
    temporaryHome.deleteRecursively();
}
} // namespace

void fail (const char* what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void initialise()
{
    // mkdtemp fills in the six X's in place, so afterwards pattern holds the created folder's path
    // for HOME and temporaryHome.
    char pattern[] = "/tmp/velmor-fuzz-home-XXXXXX";

    if (::mkdtemp (pattern) == nullptr)
        fail ("cannot create a temporary HOME");

    ::setenv ("HOME", pattern, 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    temporaryHome = juce::File (pattern);
    std::atexit (removeTemporaryHome);

    // Both live until the process ends and are never destroyed: at exit the
    // framework's own statics may already be gone, and libFuzzer leaves through
    // exit() from wherever it stops.
    static auto* juceAlive = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceAlive);
    // Called last, so the processor is built only after HOME has been redirected.
    processor();
}

VelmorAudioProcessor& processor()
{
    static auto* instance = []
    {
        auto* p = new VelmorAudioProcessor();
        p->setPlayConfigDetails (0, 2, 44100.0, blockSize);
        p->prepareToPlay (44100.0, blockSize);
        // Captured before any input is applied; reset and isFresh compare against this block.
        p->getStateInformation (freshState);
        return p;
    }();

    return *instance;
}

void reset (VelmorAudioProcessor& p)
{
    // The state is restored for every input, even when no audio has played since the last reset.
    p.setStateInformation (freshState.getData(), (int) freshState.getSize());

    if (! engineTouched)
        return;

    engineTouched = false;
    // Notes are cut without a tail before the hold and keyboard state are cleared and the
    // processor is prepared again.
    VelmorProcessorTestAccess::synth (p).allNotesOff (0, false);
    VelmorProcessorTestAccess::holdState (p) = {};
    p.keyboardState.reset();
    p.pendingPitchBend = -1;
    p.pendingModWheel = -1;
    p.prepareToPlay (44100.0, blockSize);
}

juce::MemoryBlock stateOf (VelmorAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void checkParameters (VelmorAudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        // The normalised value must lie in 0..1; the raw value below is checked separately against
        // the range's own ends.
        const auto normalised = ranged->getValue();

        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            fail ("normalised parameter value out of 0..1");

        const auto& range = ranged->getNormalisableRange();
        const auto plain = p.parameters.getRawParameterValue (ranged->getParameterID())->load();

        if (! std::isfinite (plain) || plain < range.start || plain > range.end)
            fail ("parameter value outside its range");
    }
}

bool isFresh (VelmorAudioProcessor& p)
{
    return stateOf (p) == freshState;
}

void checkAudio (VelmorAudioProcessor& p)
{
    engineTouched = true;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // Block 0 starts four notes at its first sample, block 1 sustains them, and block 2 sends
    // all-notes-off at sample 64, so releases begin mid-block.
    for (int block = 0; block < 3; ++block)
    {
        midi.clear();

        if (block == 0)
            for (const auto note : { 36, 60, 67, 96 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 110), 0);

        if (block == 2)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), blockSize / 2);

        p.processBlock (buffer, midi);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                if (! std::isfinite (samples[i]))
                    fail ("output sample is not finite");

                if (std::abs (samples[i]) > outputLimit)
                    fail ("output sample ran away");
            }
        }
    }
}
} // namespace FuzzHarness
