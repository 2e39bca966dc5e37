/*
 * Loads the built bundle through the HostEndToEnd fixture and checks what a host reads from it:
 * the class description, the bus layout, each of the instrument's parameters by index, the
 * parameters the hosting framework adds after them, and silent output with no notes. The
 * expectedParameters table drives the per-index checks and also sets the index below which no
 * framework parameter may sit. showsSame decides whether a host's text matches the table's text,
 * comparing it either as a number or as text.
 */
#include "HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>

// What a DAW sees when it loads the built bundle. Expectations are written out
// here, independently of the plug-in's sources.
namespace
{
// One row per parameter: its shown name and the text the host gives for the two ends of its
// normalised range.
struct ExpectedParameter
{
    const char* name;
    const char* lowest;  // text the host shows at normalised 0
    const char* highest; // and at 1
};

// Row i must describe parameters[i], so rows follow host index order; the 45 rows end with "Hold",
// and everything past it belongs to the framework.
const ExpectedParameter expectedParameters[] = {
    { "Osc1 Wave", "Saw", "Glass" },
    { "Osc1 PW", "0.05", "0.95" },
    { "Osc2 Wave", "Saw", "Glass" },
    { "Osc2 PW", "0.05", "0.95" },
    { "Osc2 Semi", "-24", "24" },
    { "Osc2 Fine (cents)", "-50", "50" },
    { "Osc Mix", "0", "1" },
    { "Sub", "0", "1" },
    { "Noise", "0", "1" },
    { "Cutoff", "30", "18000" },
    { "Resonance", "0", "1" },
    { "Filter Env Amount", "-1", "1" },
    { "Key Track", "0", "1" },
    { "Drive", "0.5", "4" },
    { "4-Pole (24dB)", "Off", "On" },
    { "Flt Attack", "0.001", "5" },
    { "Flt Decay", "0.005", "5" },
    { "Flt Sustain", "0", "1" },
    { "Flt Release", "0.005", "8" },
    { "Amp Attack", "0.001", "5" },
    { "Amp Decay", "0.005", "5" },
    { "Amp Sustain", "0", "1" },
    { "Amp Release", "0.005", "8" },
    { "LFO Shape", "Sine", "S&H" },
    { "LFO Rate", "0.05", "30" },
    { "LFO > Pitch (semi)", "0", "12" },
    { "LFO > Cutoff (oct)", "0", "4" },
    { "LFO > PW", "0", "1" },
    { "Analog Drift", "0", "1" },
    { "Level", "0", "1" },
    { "Dist Amount", "0", "1" },
    { "Dist Mix", "0", "1" },
    { "Chorus Rate", "0.1", "5" },
    { "Chorus Depth", "0", "1" },
    { "Chorus Mix", "0", "1" },
    { "Delay Sync", "Off", "On" },
    { "Delay Division", "1/16", "1 bar" },
    { "Delay Time (ms)", "10", "2000" },
    { "Delay Feedback", "0", "0.92" },
    { "Delay Mix", "0", "1" },
    { "Delay Ping-Pong", "Off", "On" },
    { "Reverb Size", "0", "1" },
    { "Reverb Damping", "0", "1" },
    { "Reverb Mix", "0", "1" },
    { "Hold", "Off", "On" },
};

// Count of the table rows, 45, used both as the loop bound and as the lowest index allowed for
// framework parameters.
constexpr int numExpectedParameters = static_cast<int> (std::size (expectedParameters));

// Numbers are compared as numbers (hosts format them to their own precision),
// names as text.
testing::AssertionResult showsSame (const juce::String& shown, const char* expected)
{
    const juce::String want (expected);
    // Only text made of digits, minus signs and points counts as a number, so "-24" and "0.92" are
    // compared numerically while "1/16", "1 bar", "S&H" and "On" must match exactly.
    const auto numeric = want.containsOnly ("-0123456789.");

    // The tolerance grows with the expected value: for "0.05" it is 1.05e-4, so "0.0500" passes
    // and "0.051" fails; for "18000" it is about 1.8, so "18000.0" passes.
    if (numeric ? std::abs (shown.getDoubleValue() - want.getDoubleValue()) <= 1.0e-4 * (1.0 + std::abs (want.getDoubleValue()))
                : shown == want)
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "host shows \"" << shown << "\", expected \"" << want << "\"";
}

} // namespace

// Checks the description the hosting layer reads from the bundle before any instance work,
// compared as exact strings.
TEST_F (HostEndToEnd, ClassInformation)
{
    const auto& d = hosted->getDescription();
    EXPECT_EQ (d.name, "VELMOR VOL 21");
    EXPECT_EQ (d.manufacturerName, "VELMOR");
    EXPECT_EQ (d.version, "0.2.0");
    EXPECT_EQ (d.category, "Instrument|Synth");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_EQ (d.pluginFormatName, "VST3");
}

// The description's channel counts and the live instance's buses must agree: no input bus, one
// stereo bus named "Output", and MIDI both in and out.
TEST_F (HostEndToEnd, BusesAreNoInputOneStereoOutputAndMidiBothWays)
{
    const auto& d = hosted->getDescription();
    EXPECT_EQ (d.numInputChannels, 0);
    EXPECT_EQ (d.numOutputChannels, 2);

    auto& plugin = hosted->getInstance();
    EXPECT_EQ (plugin.getBusCount (true), 0);
    // ASSERT rather than EXPECT, because getBus (false, 0) below would be dereferenced without an
    // output bus.
    ASSERT_EQ (plugin.getBusCount (false), 1);
    EXPECT_EQ (plugin.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin.acceptsMidi()) << "no MIDI input bus";
    EXPECT_TRUE (plugin.producesMidi()) << "no MIDI output bus";
}

TEST_F (HostEndToEnd, ParametersInTableOrderWithNamesAndRanges)
{
    const auto& parameters = hosted->getInstance().getParameters();
    // More parameters than the table is normal, since the framework appends its own; fewer stops
    // the test before parameters[i] reads past the end.
    ASSERT_GE (parameters.size(), numExpectedParameters);

    for (int i = 0; i < numExpectedParameters; ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* parameter = parameters[i];
        // Labels every failure in this iteration with the index and the expected name.
        SCOPED_TRACE (juce::String ("parameter ") + juce::String (i) + " (" + expected.name + ")");

        // The length limit of 1024 is far above any name in the table, so names are compared
        // untruncated.
        EXPECT_EQ (parameter->getName (1024), expected.name);
        EXPECT_TRUE (parameter->isAutomatable());
        // Normalised 0 and 1 are the two ends, so these compare the host's text for the minimum
        // and the maximum of each range.
        EXPECT_TRUE (showsSame (parameter->getText (0.0f, 1024), expected.lowest));
        EXPECT_TRUE (showsSame (parameter->getText (1.0f, 1024), expected.highest));
    }
}

TEST_F (HostEndToEnd, FrameworkParametersFollowTheInstrumentsOwn)
{
    const auto& parameters = hosted->getInstance().getParameters();

    auto* bypass = hosted->findParameter ("Bypass");
    ASSERT_NE (bypass, nullptr);
    // Bypass must come after all 45 of the instrument's parameters, so the instrument's own
    // indices stay those of the table.
    EXPECT_GE (bypass->getParameterIndex(), numExpectedParameters);

    // Counts every parameter whose name starts "MIDI CC ", wherever it sits in the list.
    int midiControllers = 0;
    for (auto* parameter : parameters)
        if (parameter->getName (1024).startsWith ("MIDI CC "))
            ++midiControllers;

    // 16 channels x (128 controllers + aftertouch + pitch bend)
    EXPECT_EQ (midiControllers, 16 * 130);
    EXPECT_NE (hosted->findParameter ("MIDI CC 15|129"), nullptr);
}

TEST_F (HostEndToEnd, IsSilentWithoutNotesForAnyBlockSize)
{
    // Sizes cover a single sample, an odd size, typical sizes and the fixture's maximum of 4096.
    for (int blockSize : { 1, 17, 64, 512, 4096 })
    {
        SCOPED_TRACE (blockSize);
        const auto output = hosted->render (9000, blockSize);
        ASSERT_EQ (output.getNumChannels(), 2);
        // An exact zero magnitude over both channels means no noise, offset or denormal residue
        // leaks out when no note has been played.
        EXPECT_EQ (output.getMagnitude (0, output.getNumSamples()), 0.0f);
    }
}
