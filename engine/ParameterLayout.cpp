/*
 * Defines the synth's name tables and parameter IDs and builds its parameter layout. Float
 * parameters map host values through either a plain linear range or a skewed range that puts a
 * chosen value at the normalised midpoint, computed with the engine's own exp, log and pow. Every
 * float parameter turns typed text into a number with readLeadingNumberAsFloat, falling back to
 * its default. Choice parameters take their option lists from the name tables, so a list's order
 * fixes the index each option is stored under.
 */
#include "engine/ParameterLayout.h"

#include "engine/ExpFloat.h"
#include "engine/LogFloat.h"
#include "engine/PowFloat.h"
#include "engine/TextNumber.h"

#include <cmath>
#include <memory>

// The position of each name is the waveform index the choice parameters hold, so Saw, Square,
// Triangle and Sine sit at 0 to 3 as in the oscillator.
const char* const waveNames[numWaveforms] = {
    "Saw",          "Square",     "Triangle",     "Sine",     "Stairs",       "Sine Fold",
    "FM Metal",     "Vowel",      "Organ",        "Primes",   "Bell",         "Ring Mod",
    "Random Steps", "Chaos",      "Sync Saw",     "Sync Tri", "Pulse Comb",   "Power Tri",
    "Half Sine",    "Power Sine", "Twin Beat",    "Tri Fold", "Octave Stack", "Crushed Sine",
    "Feedback FM",  "Dual Pulse", "Digital Dust", "Alien",    "Hollow",       "Glass"
};

const char* const lfoShapeNames[5] = { "Sine", "Triangle", "Square", "Saw", "S&H" };

const char* const delayDivisionNames[9] = { "1/16", "1/8T", "1/8", "1/8.", "1/4T", "1/4", "1/4.", "1/2", "1 bar" };

// These IDs follow the same order in which createParameterLayout adds the parameters, ending with
// "hold".
const char* const parameterIds[numParameters] = {
    "osc1Wave", "osc1Pw",  "osc2Wave", "osc2Pw",   "osc2Semi", "osc2Fine", "oscMix",  "sub",      "noise",
    "cutoff",   "res",     "fenv",     "keytrack", "drive",    "fourPole", "fa",      "fd",       "fs",
    "fr",       "aa",      "ad",       "as",       "ar",       "lfoShape", "lfoRate", "lfoPitch", "lfoCutoff",
    "lfoPw",    "drift",   "level",    "distAmt",  "distMix",  "chRate",   "chDepth", "chMix",    "dlySync",
    "dlyDiv",   "dlyTime", "dlyFb",    "dlyMix",   "dlyPing",  "rvbSize",  "rvbDamp", "rvbMix",   "hold"
};

namespace
{
// Every ParameterID below carries this same version hint.
constexpr int versionHint = 1;

// Skew that puts the normalised midpoint of [start, end] on centre.
float skewForCentre (float start, float end, float centre)
{
    // For cutoff (30, 18000, centre 1500), (1500 - 30) / 17970 ≈ 0.0818 and log 0.5 / log 0.0818 ≈
    // 0.277. The centre must lie strictly between start and end, or the log's argument leaves (0,
    // 1).
    return LogFloat::of (0.5f) / LogFloat::of ((centre - start) / (end - start));
}

juce::NormalisableRange<float> linearRange (float start, float end)
{
    // Interval 0 and skew 1 with no symmetric skew give a continuous, unskewed mapping.
    return { start, end, 0.0f, 1.0f, false };
}

// The framework's skewed mapping step for step, with the library's exp, log
// and pow taken from the engine's own copies, so that the Windows module turns
// a host's values into the parameter values the Linux bundle does.
juce::NormalisableRange<float> centredRange (float start, float end, float centre)
{
    const auto skew = skewForCentre (start, end, centre);

    juce::NormalisableRange<float> range {
        start, end,
        [skew] (float rangeStart, float rangeEnd, float proportion)
        {
            // A proportion of 0 skips the log, which would be minus infinity, and maps straight to
            // rangeStart. Otherwise proportion^(1/skew): 0.5^(1/0.277) ≈ 0.0818 gives about 1500
            // for the cutoff.
            if (proportion > 0.0f)
                proportion = ExpFloat::of (LogFloat::of (proportion) / skew);

            // The proportion, now skewed, is scaled linearly onto start..end.
            return rangeStart + (rangeEnd - rangeStart) * proportion;
        },
        [skew] (float rangeStart, float rangeEnd, float value)
        { return PowFloat::of (juce::jlimit (0.0f, 1.0f, (value - rangeStart) / (rangeEnd - rangeStart)), skew); }
    };

    // For readers of the range; the functions above do the mapping.
    range.skew = skew;
    return range;
}

juce::StringArray toStringArray (const char* const* names, int count)
{
    return juce::StringArray (names, count);
}
} // namespace

juce::NormalisableRange<float> makeTimeRange (float start, float end)
{
    // Start 0.001 and end 5 give sqrt(0.005) ≈ 0.0707, so the centre is about 0.0354 s. For 0.005
    // to 8 the centre is 0.1 s.
    return centredRange (start, end, 0.5f * std::sqrt (start * end));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using Float = juce::AudioParameterFloat;
    using Choice = juce::AudioParameterChoice;
    using Bool = juce::AudioParameterBool;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Typed values read as the framework reads them, but without its overflow
    // on long exponents ("1e4294967297" read as 10); a text that reads as not a
    // number gives the default, as it does in a state, rather than a value that
    // would be saved as "nan".
    auto addFloat =
        [&layout] (const char* id, const char* name, juce::NormalisableRange<float> range, float defaultValue)
    {
        // Captures the default by value, so each parameter's parser falls back to its own default.
        const auto fromText = [defaultValue] (const juce::String& text)
        {
            const auto value = readLeadingNumberAsFloat (text.toStdString());
            // A NaN reading is replaced, so typed text can never store NaN in the parameter.
            return std::isnan (value) ? defaultValue : value;
        };
        const auto attributes = juce::AudioParameterFloatAttributes().withValueFromStringFunction (fromText);
        layout.add (
            std::make_unique<Float> (juce::ParameterID { id, versionHint }, name, range, defaultValue, attributes));
    };
    auto addChoice = [&layout] (const char* id, const char* name, const juce::StringArray& choices, int defaultIndex) {
        layout.add (std::make_unique<Choice> (juce::ParameterID { id, versionHint }, name, choices, defaultIndex));
    };
    auto addBool = [&layout] (const char* id, const char* name, bool defaultValue) {
        layout.add (std::make_unique<Bool> (juce::ParameterID { id, versionHint }, name, defaultValue));
    };

    // Both oscillator wave choices share this one list.
    const auto waves = toStringArray (waveNames, numWaveforms);

    // Both oscillators start on index 0, the saw.
    addChoice ("osc1Wave", "Osc1 Wave", waves, 0);
    addFloat ("osc1Pw", "Osc1 PW", linearRange (0.05f, 0.95f), 0.5f);
    addChoice ("osc2Wave", "Osc2 Wave", waves, 0);
    addFloat ("osc2Pw", "Osc2 PW", linearRange (0.05f, 0.95f), 0.5f);
    // An interval of 1 snaps the semitone offset to whole steps across -24..24.
    addFloat ("osc2Semi", "Osc2 Semi", { -24.0f, 24.0f, 1.0f, 1.0f, false }, 0.0f);
    addFloat ("osc2Fine", "Osc2 Fine (cents)", linearRange (-50.0f, 50.0f), 7.0f);
    addFloat ("oscMix", "Osc Mix", linearRange (0.0f, 1.0f), 0.5f);
    addFloat ("sub", "Sub", linearRange (0.0f, 1.0f), 0.0f);
    addFloat ("noise", "Noise", linearRange (0.0f, 1.0f), 0.0f);
    // The midpoint sits at 1500 Hz, while the default of 2000 Hz lies a little above centre.
    addFloat ("cutoff", "Cutoff", centredRange (30.0f, 18000.0f, 1500.0f), 2000.0f);
    addFloat ("res", "Resonance", linearRange (0.0f, 1.0f), 0.2f);
    addFloat ("fenv", "Filter Env Amount", linearRange (-1.0f, 1.0f), 0.5f);
    addFloat ("keytrack", "Key Track", linearRange (0.0f, 1.0f), 0.5f);
    addFloat ("drive", "Drive", linearRange (0.5f, 4.0f), 1.0f);
    addBool ("fourPole", "4-Pole (24dB)", true);
    // The filter and amp envelopes use the same time ranges, so their attack, decay and release
    // knobs map alike.
    addFloat ("fa", "Flt Attack", makeTimeRange (0.001f, 5.0f), 0.005f);
    addFloat ("fd", "Flt Decay", makeTimeRange (0.005f, 5.0f), 0.3f);
    addFloat ("fs", "Flt Sustain", linearRange (0.0f, 1.0f), 0.3f);
    addFloat ("fr", "Flt Release", makeTimeRange (0.005f, 8.0f), 0.3f);
    addFloat ("aa", "Amp Attack", makeTimeRange (0.001f, 5.0f), 0.005f);
    addFloat ("ad", "Amp Decay", makeTimeRange (0.005f, 5.0f), 0.3f);
    addFloat ("as", "Amp Sustain", linearRange (0.0f, 1.0f), 0.8f);
    addFloat ("ar", "Amp Release", makeTimeRange (0.005f, 8.0f), 0.3f);
    // Default index 1 selects "Triangle".
    addChoice ("lfoShape", "LFO Shape", toStringArray (lfoShapeNames, 5), 1);
    addFloat ("lfoRate", "LFO Rate", centredRange (0.05f, 30.0f, 3.0f), 4.0f);
    addFloat ("lfoPitch", "LFO > Pitch (semi)", linearRange (0.0f, 12.0f), 0.0f);
    addFloat ("lfoCutoff", "LFO > Cutoff (oct)", linearRange (0.0f, 4.0f), 0.0f);
    addFloat ("lfoPw", "LFO > PW", linearRange (0.0f, 1.0f), 0.0f);
    addFloat ("drift", "Analog Drift", linearRange (0.0f, 1.0f), 0.3f);
    addFloat ("level", "Level", linearRange (0.0f, 1.0f), 0.7f);
    addFloat ("distAmt", "Dist Amount", linearRange (0.0f, 1.0f), 0.0f);
    addFloat ("distMix", "Dist Mix", linearRange (0.0f, 1.0f), 0.5f);
    addFloat ("chRate", "Chorus Rate", centredRange (0.1f, 5.0f, 0.8f), 0.6f);
    addFloat ("chDepth", "Chorus Depth", linearRange (0.0f, 1.0f), 0.5f);
    addFloat ("chMix", "Chorus Mix", linearRange (0.0f, 1.0f), 0.0f);
    addBool ("dlySync", "Delay Sync", true);
    // Default index 2 selects "1/8".
    addChoice ("dlyDiv", "Delay Division", toStringArray (delayDivisionNames, 9), 2);
    addFloat ("dlyTime", "Delay Time (ms)", centredRange (10.0f, 2000.0f, 350.0f), 350.0f);
    addFloat ("dlyFb", "Delay Feedback", linearRange (0.0f, 0.92f), 0.35f);
    addFloat ("dlyMix", "Delay Mix", linearRange (0.0f, 1.0f), 0.0f);
    addBool ("dlyPing", "Delay Ping-Pong", true);
    addFloat ("rvbSize", "Reverb Size", linearRange (0.0f, 1.0f), 0.5f);
    addFloat ("rvbDamp", "Reverb Damping", linearRange (0.0f, 1.0f), 0.5f);
    addFloat ("rvbMix", "Reverb Mix", linearRange (0.0f, 1.0f), 0.0f);
    addBool ("hold", "Hold", false);

    // The returned layout owns every parameter made above through its unique_ptrs.
    return layout;
}
