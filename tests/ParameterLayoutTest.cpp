/*
 * Pins down the plugin's parameter layout as a host sees it: the order, IDs, names, kinds, ranges,
 * skews and defaults, all checked against the table. A fixture builds a real processor and looks
 * parameters up by ID. Further tests check the mapping between normalised and plain values: skewed
 * ranges centred on a given value must match the framework's own range bit for bit, semitones snap
 * to whole numbers, typed text never yields NaN, and the choice lists are complete. The last two
 * tests check the ID list and count exported by the layout header, and the time-range helper.
 */
#include "engine/ParameterLayout.h"
#include "plugin/VelmorAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

namespace
{
// The parameter class a row expects, checked by dynamic_cast in the first test.
enum class Kind
{
    floating,
    choice,
    toggle
};

// One expected parameter: start and end are the range bounds and defaultValue is in the
// parameter's own units, where a choice is its index and a toggle is 0 or 1.
struct Row
{
    const char* id;
    const char* name;
    Kind kind;
    float start, end, defaultValue;
};

// The instrument's parameters as a host lists them.
const Row table[] = {
    { "osc1Wave", "Osc1 Wave", Kind::choice, 0, 29, 0 },
    { "osc1Pw", "Osc1 PW", Kind::floating, 0.05f, 0.95f, 0.5f },
    { "osc2Wave", "Osc2 Wave", Kind::choice, 0, 29, 0 },
    { "osc2Pw", "Osc2 PW", Kind::floating, 0.05f, 0.95f, 0.5f },
    { "osc2Semi", "Osc2 Semi", Kind::floating, -24, 24, 0 },
    { "osc2Fine", "Osc2 Fine (cents)", Kind::floating, -50, 50, 7 },
    { "oscMix", "Osc Mix", Kind::floating, 0, 1, 0.5f },
    { "sub", "Sub", Kind::floating, 0, 1, 0 },
    { "noise", "Noise", Kind::floating, 0, 1, 0 },
    { "cutoff", "Cutoff", Kind::floating, 30, 18000, 2000 },
    { "res", "Resonance", Kind::floating, 0, 1, 0.2f },
    { "fenv", "Filter Env Amount", Kind::floating, -1, 1, 0.5f },
    { "keytrack", "Key Track", Kind::floating, 0, 1, 0.5f },
    { "drive", "Drive", Kind::floating, 0.5f, 4, 1 },
    { "fourPole", "4-Pole (24dB)", Kind::toggle, 0, 1, 1 },
    { "fa", "Flt Attack", Kind::floating, 0.001f, 5, 0.005f },
    { "fd", "Flt Decay", Kind::floating, 0.005f, 5, 0.3f },
    { "fs", "Flt Sustain", Kind::floating, 0, 1, 0.3f },
    { "fr", "Flt Release", Kind::floating, 0.005f, 8, 0.3f },
    { "aa", "Amp Attack", Kind::floating, 0.001f, 5, 0.005f },
    { "ad", "Amp Decay", Kind::floating, 0.005f, 5, 0.3f },
    { "as", "Amp Sustain", Kind::floating, 0, 1, 0.8f },
    { "ar", "Amp Release", Kind::floating, 0.005f, 8, 0.3f },
    { "lfoShape", "LFO Shape", Kind::choice, 0, 4, 1 },
    { "lfoRate", "LFO Rate", Kind::floating, 0.05f, 30, 4 },
    { "lfoPitch", "LFO > Pitch (semi)", Kind::floating, 0, 12, 0 },
    { "lfoCutoff", "LFO > Cutoff (oct)", Kind::floating, 0, 4, 0 },
    { "lfoPw", "LFO > PW", Kind::floating, 0, 1, 0 },
    { "drift", "Analog Drift", Kind::floating, 0, 1, 0.3f },
    { "level", "Level", Kind::floating, 0, 1, 0.7f },
    { "distAmt", "Dist Amount", Kind::floating, 0, 1, 0 },
    { "distMix", "Dist Mix", Kind::floating, 0, 1, 0.5f },
    { "chRate", "Chorus Rate", Kind::floating, 0.1f, 5, 0.6f },
    { "chDepth", "Chorus Depth", Kind::floating, 0, 1, 0.5f },
    { "chMix", "Chorus Mix", Kind::floating, 0, 1, 0 },
    { "dlySync", "Delay Sync", Kind::toggle, 0, 1, 1 },
    { "dlyDiv", "Delay Division", Kind::choice, 0, 8, 2 },
    { "dlyTime", "Delay Time (ms)", Kind::floating, 10, 2000, 350 },
    { "dlyFb", "Delay Feedback", Kind::floating, 0, 0.92f, 0.35f },
    { "dlyMix", "Delay Mix", Kind::floating, 0, 1, 0 },
    { "dlyPing", "Delay Ping-Pong", Kind::toggle, 0, 1, 1 },
    { "rvbSize", "Reverb Size", Kind::floating, 0, 1, 0.5f },
    { "rvbDamp", "Reverb Damping", Kind::floating, 0, 1, 0.5f },
    { "rvbMix", "Reverb Mix", Kind::floating, 0, 1, 0 },
    { "hold", "Hold", Kind::toggle, 0, 1, 0 },
};

// Each test gets a freshly built processor, so values changed in one test never reach another.
class ParameterTable : public ::testing::Test
{
protected:
    VelmorAudioProcessor processor;

    // Reports the missing ID but doesn't stop the test, so callers go on to use the result.
    juce::RangedAudioParameter& param (const char* id)
    {
        auto* p = processor.parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }
};
} // namespace

TEST_F (ParameterTable, HostListsTheParametersInTableOrderWithNamesKindsRangesAndDefaults)
{
    const auto& params = processor.getParameters();
    // The counts must match before the loop, because index i pairs parameter i with table row i.
    ASSERT_EQ (params.size(), static_cast<int> (std::size (table)));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE (row.id);

        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), row.id);
        // A length limit of 100 is enough for every name in the table, so the full name is
        // compared.
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_TRUE (p->getLabel().isEmpty());

        switch (row.kind)
        {
            case Kind::floating:
                EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (p), nullptr);
                break;
            case Kind::choice:
                EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (p), nullptr);
                break;
            case Kind::toggle:
                EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
                break;
        }

        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.start);
        EXPECT_FLOAT_EQ (range.end, row.end);
        // The skewed ranges push their skew toward one end; none of them mirror it around the
        // middle.
        EXPECT_FALSE (range.symmetricSkew);

        // Values are read in the parameter's own units, choices as their index.
        // (The value lives normalised, so allow the float round trip.)
        const auto tolerance = 1.0e-6f * (1.0f + std::abs (row.defaultValue));
        EXPECT_NEAR (processor.parameters.getRawParameterValue (row.id)->load(), row.defaultValue, tolerance);
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), row.defaultValue, tolerance);
    }
}

TEST_F (ParameterTable, SkewedRangesPutTheirCentreAtTheMidpoint)
{
    // The time ranges centre on half the geometric mean of their ends: fa gives 0.5*sqrt(0.001*5)
    // = 0.0353553, fd gives 0.5*sqrt(0.005*5) = 0.0790569, and fr gives 0.5*sqrt(0.005*8) = 0.1.
    const std::pair<const char*, float> centres[] = {
        { "cutoff", 1500.0f }, { "lfoRate", 3.0f },  { "chRate", 0.8f },   { "dlyTime", 350.0f }, { "fa", 0.0353553f },
        { "aa", 0.0353553f },  { "fd", 0.0790569f }, { "ad", 0.0790569f }, { "fr", 0.1f },        { "ar", 0.1f },
    };

    for (const auto& [id, centre] : centres)
        EXPECT_NEAR (param (id).convertFrom0to1 (0.5f), centre, centre * 1.0e-4f) << id;

    // The skews themselves, to the precision they are quoted at.
    const std::pair<const char*, float> skews[] = {
        { "cutoff", 0.2768777f }, { "lfoRate", 0.2990637f }, { "chRate", 0.3562072f }, { "dlyTime", 0.3922858f },
        { "fa", 0.1391796f },     { "fd", 0.1645899f },      { "fr", 0.1563715f },     { "osc1Pw", 1.0f },
    };

    for (const auto& [id, skew] : skews)
        EXPECT_NEAR (param (id).getNormalisableRange().skew, skew, 5.0e-7f) << id;
}

// The skewed ranges map as the framework's own range with the same centre
// would, bit for bit both ways (their exp, log and pow being the engine's
// copies of the library's), across the whole range.
TEST_F (ParameterTable, SkewedRangesMapAsTheFrameworksOwn)
{
    // The same centres as the test above, with the time ranges computed here from their ends
    // rather than quoted.
    const std::pair<const char*, float> centres[] = {
        { "cutoff", 1500.0f },
        { "lfoRate", 3.0f },
        { "chRate", 0.8f },
        { "dlyTime", 350.0f },
        { "fa", 0.5f * std::sqrt (0.001f * 5.0f) },
        { "fd", 0.5f * std::sqrt (0.005f * 5.0f) },
        { "fr", 0.5f * std::sqrt (0.005f * 8.0f) },
    };

    // Compares raw bit patterns, which is stricter than EXPECT_FLOAT_EQ, since that accepts values
    // up to four units in the last place apart.
    const auto bitsOf = [] (float x)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    };

    for (const auto& [id, centre] : centres)
    {
        SCOPED_TRACE (id);
        const auto& ours = param (id).getNormalisableRange();
        // Built unskewed from the same ends, then skewed by the framework itself, so any
        // difference lies in how the skew is computed.
        juce::NormalisableRange<float> framework { ours.start, ours.end };
        framework.setSkewForCentre (centre);
        ASSERT_EQ (bitsOf (ours.skew), bitsOf (framework.skew));

        // The inclusive bound gives 4097 points, one every 1/4096, so both ends of the range are
        // checked.
        for (int i = 0; i <= 4096; ++i)
        {
            const auto proportion = (float) i / 4096.0f;
            ASSERT_EQ (bitsOf (ours.convertFrom0to1 (proportion)), bitsOf (framework.convertFrom0to1 (proportion)))
                << proportion;

            // Spaced evenly in plain units, so convertTo0to1 is tested across the whole range and
            // not only at the images of the proportions above.
            const auto value = ours.start + (ours.end - ours.start) * proportion;
            ASSERT_EQ (bitsOf (ours.convertTo0to1 (value)), bitsOf (framework.convertTo0to1 (value))) << value;
        }
    }
}

TEST_F (ParameterTable, DefaultsSitAtTheirNormalisedPositions)
{
    // A default's position is ((default-start)/(end-start))^skew. For cutoff,
    // (1970/17970)^0.2768777 = 0.5422; dlyTime's default of 350 equals its centre and so sits at
    // 0.5.
    const std::pair<const char*, float> positions[] = {
        { "cutoff", 0.5422f }, { "lfoRate", 0.5456f }, { "chRate", 0.4435f }, { "dlyTime", 0.5f }, { "fa", 0.3707f },
        { "aa", 0.3707f },     { "fd", 0.6277f },      { "ad", 0.6277f },     { "fr", 0.5969f },   { "ar", 0.5969f },
    };

    for (const auto& [id, position] : positions)
        EXPECT_NEAR (param (id).getDefaultValue(), position, 1.0e-4f) << id;
}

TEST_F (ParameterTable, SemitonesSnapToWholeValues)
{
    auto& semi = param ("osc2Semi");
    EXPECT_FLOAT_EQ (semi.getNormalisableRange().interval, 1.0f);

    // With an interval of 1, values snap to the nearest whole number from the start: 0.26 gives
    // -24+12.48 = -11.52, which snaps to -12.
    for (float v : { 0.0f, 0.26f, 0.5f, 0.6f, 1.0f })
    {
        const auto snapped = semi.convertFrom0to1 (v);
        EXPECT_FLOAT_EQ (snapped, std::round (snapped)) << v;
        EXPECT_NEAR (snapped, -24.0f + 48.0f * v, 0.5f) << v;
    }

    // The value read back is the snapped 5, not the 5.4 that was requested.
    semi.setValueNotifyingHost (semi.convertTo0to1 (5.4f));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("osc2Semi")->load(), 5.0f);
}

TEST_F (ParameterTable, TypedValuesReadAsNumbersAndNeverAsNotANumber)
{
    const struct
    {
        const char* id;
        const char* text;
        float expected; // in the parameter's units
    } cases[] = {
        { "cutoff", "500", 500.0f },
        { "cutoff", " 500 Hz", 500.0f },
        { "cutoff", "1e4", 10000.0f },
        { "cutoff", "abc", 30.0f }, // no number reads as 0, the range's start
        { "cutoff", "1e99", 18000.0f },
        { "cutoff", "-inf", 30.0f },
        // Exponents past an int, which the framework's reader wraps around.
        { "osc2Semi", "1e4294967297", 24.0f },
        { "cutoff", "1e2147483648", 18000.0f },
        // Not a number: the default, as a state gives it, never NaN.
        { "cutoff", "nan", 2000.0f },
        { "osc2Fine", "-NaN", 7.0f },
        { "dlyTime", "nan ms", 350.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " \"" + c.text + "\"");
        auto& p = param (c.id);
        const auto normalised = p.getValueForText (c.text);
        // Checked before converting, since a NaN would pass through convertFrom0to1 and fail the
        // comparison less clearly.
        ASSERT_TRUE (std::isfinite (normalised));
        // The tolerance scales with the expected value, 0.5 for "500", and none of the expected
        // values is 0.
        EXPECT_NEAR (p.convertFrom0to1 (normalised), c.expected, 1.0e-3f * c.expected);
    }
}

TEST_F (ParameterTable, ChoiceListsAreComplete)
{
    auto& wave = dynamic_cast<juce::AudioParameterChoice&> (param ("osc1Wave"));
    ASSERT_EQ (wave.choices.size(), 30);
    EXPECT_EQ (wave.choices[0], "Saw");
    EXPECT_EQ (wave.choices[13], "Chaos");
    EXPECT_EQ (wave.choices[29], "Glass");
    // Both oscillators use the same wave list, so a preset's wave index means the same wave on
    // either one.
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param ("osc2Wave")).choices, wave.choices);

    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param ("lfoShape")).choices,
               juce::StringArray ({ "Sine", "Triangle", "Square", "Saw", "S&H" }));
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param ("dlyDiv")).choices,
               juce::StringArray ({ "1/16", "1/8T", "1/8", "1/8.", "1/4T", "1/4", "1/4.", "1/2", "1 bar" }));
}

// The set drops duplicates, so its size equals the count only when every ID is unique; the loop
// then checks that the processor registers the IDs in the same order.
TEST (ParameterIds, TableIsUniqueAndMatchesTheLayout)
{
    std::set<std::string> ids (std::begin (parameterIds), std::end (parameterIds));
    EXPECT_EQ (ids.size(), static_cast<size_t> (numParameters));

    VelmorAudioProcessor processor;
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[i])->getParameterID(),
                   parameterIds[i]);
}

// The ends 0.01 and 10 have a geometric mean of sqrt(0.1) = 0.316228, so the centre is 0.158114;
// an interval of 0 means the range is continuous, with no snapping.
TEST (MakeTimeRange, CentresOnHalfTheGeometricMean)
{
    const auto range = makeTimeRange (0.01f, 10.0f);
    EXPECT_FLOAT_EQ (range.start, 0.01f);
    EXPECT_FLOAT_EQ (range.end, 10.0f);
    EXPECT_FLOAT_EQ (range.interval, 0.0f);
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 0.5f * std::sqrt (0.1f), 1.0e-5f);
}
