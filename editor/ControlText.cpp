/*
 * Shared text helpers for knob controls: caption styling, a fixed lookup from parameter ID to
 * display unit, formatting of a value for a knob's value box, and parsing typed text back into a
 * number.
 */
#include "editor/ControlText.h"

#include "editor/VelmorLookAndFeel.h"

#include <cmath>

void setupControlLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (12.5f));
    label.setColour (juce::Label::textColourId, palette::textGrey);
}

juce::String unitSuffixFor (const juce::String& parameterID)
{
    struct Entry
    {
        const char* id;
        const char* suffix;
    };

    static constexpr Entry suffixes[] = {
        { "cutoff", " Hz" },   { "lfoRate", " Hz" },    { "chRate", " Hz" },   { "fa", " s" },
        { "fd", " s" },        { "fr", " s" },          { "aa", " s" },        { "ad", " s" },
        { "ar", " s" },        { "dlyTime", " ms" },    { "osc2Fine", " ct" }, { "osc2Semi", " st" },
        { "lfoPitch", " st" }, { "lfoCutoff", " oct" },
    };

    // Exact, case-sensitive match on the whole ID; any ID not in the table gets no unit.
    for (const auto& entry : suffixes)
        if (parameterID == entry.id)
            return entry.suffix;

    return {};
}

juce::String knobValueToText (double value, const juce::String& suffix, bool wholeNumbers)
{
    // Stepped knobs round to the nearest integer, so 2.6 with " st" reads "3 st".
    if (wholeNumbers)
        return juce::String ((juce::int64) std::round (value)) + suffix;

    // The decimals are chosen from the value before formatting, so 99.996 reads 100.0.
    const auto magnitude = std::abs (value);

    if (magnitude >= 100.0)
        return juce::String (value) + suffix;

    // Between 10 and 100 one decimal is shown, below 10 two: 12.34 reads 12.3 and 1.234 reads
    // 1.23.
    return juce::String (value, magnitude >= 10.0 ? 1 : 2) + suffix;
}

double knobTextToValue (const juce::String& text)
{
    // Everything but digits, points and minus signs is dropped, so "440 Hz" reads 440.
    return text.retainCharacters ("0123456789.-").getDoubleValue();
}
