#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Styles a control caption (also the wheels' "Bend" and "Mod"): centred, small, grey.
void setupControlLabel (juce::Label& label, const juce::String& text);

// The unit a knob shows after its value; the parameters themselves carry none.
juce::String unitSuffixFor (const juce::String& parameterID);

// A knob's value box text: whole numbers for stepped knobs, otherwise fewer
// decimals the larger the value, then the unit.
juce::String knobValueToText (double value, const juce::String& suffix, bool wholeNumbers);

// Reads the number out of whatever was typed; units are not interpreted.
double knobTextToValue (const juce::String& text);
