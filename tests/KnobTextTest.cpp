/*
 * Checks the text on the editor's knobs through EditorFixture: the text each knob gives for a
 * value, the text its value box shows after a parameter changes, and how typed text is read back
 * into the parameter. A final table checks unitSuffixFor, which maps a parameter id to the unit
 * shown after the number. Knobs are found by panel and caption, while parameters are set and read
 * by id, so the cases show how captions relate to ids.
 */
#include "EditorFixture.h"

#include "editor/ControlText.h"

namespace
{
using KnobText = EditorFixture;

// The slider's value box is taken to be its first Label child; a slider without one throws, which
// fails the test instead of returning a dangling reference.
juce::Label& valueBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;

    throw std::runtime_error ("slider has no value box");
}

struct TextCase
{
    const char* panel;
    const char* caption;
    double value;
    const char* text;
};
} // namespace

TEST_F (KnobText, DecimalsFollowTheMagnitudeAndUnitsFollowTheParameter)
{
    // Decimals follow the magnitude before rounding: Volume 9.999 reads "10.00" while 10.0 reads
    // "10.0"; unit suffixes follow the parameter, and some values such as Reso and the envelope S
    // get none.
    const TextCase cases[] = {
        { "FILTER", "Cutoff", 2000.0, "2000 Hz" },   { "FILTER", "Cutoff", 1234.5, "1234.5 Hz" },
        { "FILTER", "Cutoff", 99.996, "100.0 Hz" }, // decimals chosen before rounding
        { "FILTER", "Cutoff", 100.0, "100 Hz" },     { "FILTER", "Cutoff", 18000.0, "18000 Hz" },
        { "OSCILLATORS", "Fine", 7.0, "7.00 ct" },   { "OSCILLATORS", "Fine", -50.0, "-50.0 ct" },
        { "LFO", "Rate", 4.0, "4.00 Hz" },           { "FILTER", "Reso", 0.2, "0.20" },
        { "OSCILLATORS", "Semi", -12.0, "-12 st" },  { "OSCILLATORS", "Semi", 2.5, "3 st" }, // halves away from zero
        { "OSCILLATORS", "Semi", -2.5, "-3 st" },    { "OUTPUT", "Volume", 10.0, "10.0" },
        { "OUTPUT", "Volume", 100.0, "100" },        { "OUTPUT", "Volume", 9.999, "10.00" },
        { "DELAY", "Time (free)", 350.0, "350 ms" }, { "FILTER ENV", "S", 0.3, "0.30" },
        { "FILTER ENV", "D", 0.3, "0.30 s" },        { "AMP ENV", "R", 8.0, "8.00 s" },
        { "LFO", "> Cutoff", 2.0, "2.00 oct" },      { "LFO", "> Pitch", 12.0, "12.0 st" },
        { "CHORUS", "Rate", 0.6, "0.60 Hz" },
    };

    // getTextFromValue formats the given number without changing any parameter, so the cases do
    // not disturb one another.
    for (const auto& c : cases)
        EXPECT_EQ (knob (c.panel, c.caption).slider.getTextFromValue (c.value), c.text)
            << c.panel << " " << c.caption << " " << c.value;
}

TEST_F (KnobText, ValueBoxShowsTheParameterInTheKnobsOwnFormat)
{
    struct BoxCase
    {
        const char* panel;
        const char* caption;
        const char* id;
        float value;
        const char* text;
    };

    const BoxCase cases[] = {
        { "FILTER", "Cutoff", "cutoff", 2000.0f, "2000 Hz" },
        { "FILTER", "Cutoff", "cutoff", 1234.5f, "1234.5 Hz" },
        { "OSCILLATORS", "Fine", "osc2Fine", 7.0f, "7.00 ct" },
        { "LFO", "Rate", "lfoRate", 4.0f, "4.00 Hz" },
        { "FILTER", "Reso", "res", 0.2f, "0.20" },
        { "OSCILLATORS", "Semi", "osc2Semi", -12.0f, "-12 st" },
    };

    for (const auto& c : cases)
    {
        // The parameter is set by id, so the box only changes if the knob follows the parameter.
        setValue (c.id, c.value);
        EXPECT_EQ (valueBoxOf (knob (c.panel, c.caption).slider).getText(), c.text) << c.id;
    }
}

TEST_F (KnobText, TypedTextKeepsOnlyDigitsPointsAndMinus)
{
    struct EntryCase
    {
        const char* panel;
        const char* caption;
        const char* id;
        const char* typed;
        float expected;
    };

    // Non-digits are dropped before parsing: "1e3" reads 13, "+7 st" reads 7, and text with no
    // digits reads 0, which is then lifted to the parameter's minimum, 30 for Cutoff and 0.5 for
    // Drive.
    const EntryCase cases[] = {
        { "OSCILLATORS", "Fine", "osc2Fine", "-7 ct", -7.0f },
        { "OSCILLATORS", "Fine", "osc2Fine", "1e3", 13.0f }, // the letter is dropped
        { "OSCILLATORS", "Fine", "osc2Fine", "12.5", 12.5f },
        { "OSCILLATORS", "Fine", "osc2Fine", "tune", 0.0f }, // no digits reads as 0
        { "FILTER", "Cutoff", "cutoff", "1.5 kHz", 30.0f },  // units are not read; lifted to the minimum
        { "FILTER", "Cutoff", "cutoff", "800Hz", 800.0f },
        { "FILTER", "Drive", "drive", "none", 0.5f }, // 0 is below the range
        { "OSCILLATORS", "Semi", "osc2Semi", "+7 st", 7.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        auto& slider = knob (c.panel, c.caption).slider;
        // Synchronous notification makes the typed text reach the parameter before valueOf reads
        // it.
        valueBoxOf (slider).setText (c.typed, juce::sendNotificationSync);
        // Tolerance of 0.001 allows for float rounding when the value goes through the parameter's
        // normalised range.
        EXPECT_NEAR (valueOf (c.id), c.expected, 1.0e-3f);
    }
}

// unitSuffixFor is checked on its own: matching is case-sensitive, so "Cutoff" gets no suffix, and
// ids outside the table, such as "fs" or "level", get none either.
TEST (UnitSuffix, EachIdGetsItsUnitAndOthersNone)
{
    const std::pair<const char*, const char*> table[] = {
        { "cutoff", " Hz" },   { "lfoRate", " Hz" },    { "chRate", " Hz" },   { "fa", " s" },
        { "fd", " s" },        { "fr", " s" },          { "aa", " s" },        { "ad", " s" },
        { "ar", " s" },        { "dlyTime", " ms" },    { "osc2Fine", " ct" }, { "osc2Semi", " st" },
        { "lfoPitch", " st" }, { "lfoCutoff", " oct" }, { "fs", "" },          { "as", "" },
        { "res", "" },         { "level", "" },         { "Cutoff", "" },      { "", "" },
    };

    for (const auto& [id, suffix] : table)
        EXPECT_EQ (unitSuffixFor (id), suffix) << id;
}
