/*
 * Supplies the editor tests with a processor whose editor is open, plus lookups: parameters by id,
 * raw values in real units, setting a value in real units, and controls found by panel title and
 * caption through the editor's test access. allControls() lists each parameter control with its
 * panel, kind, parameter id and caption, in the same order as the editor's panels and owned
 * controls, so tests can walk the three side by side. The processor is declared before the editor,
 * so the editor is always destroyed first; TearDown resets it even earlier.
 */
#pragma once

#include "EditorTestAccess.h"
#include "editor/ParamCombo.h"
#include "editor/ParamKnob.h"
#include "editor/ParamToggle.h"

#include <gtest/gtest.h>

// A processor with its editor open; the editor goes first, as in a host.
class EditorFixture : public testing::Test
{
protected:
    void TearDown() override { editor.reset(); }

    juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* p = processor.parameters.getParameter (id);
        // A missing id is reported as a test failure naming it.
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // Reads the parameter's raw atomic value, in real units rather than 0..1.
    float valueOf (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    void setValue (const juce::String& id, float value)
    {
        auto& p = param (id);
        // The value is given in real units and converted to 0..1, so the change reaches listeners
        // and controls as a host-notified change.
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    // Knobs and combos are found by their caption inside the named panel.
    juce::Component* controlIn (const juce::String& panelTitle, const juce::String& caption)
    {
        // Panels are searched in order and the first control with the caption wins; the panel
        // title is needed because captions such as "Mix" or "Rate" occur in several panels.
        for (auto& panel : VelmorEditorTestAccess::panels (*editor))
        {
            if (panel.title != panelTitle)
                continue;

            for (auto* c : panel.controls)
            {
                if (auto* knob = dynamic_cast<ParamKnob*> (c); knob != nullptr && knob->label.getText() == caption)
                    return c;
                if (auto* combo = dynamic_cast<ParamCombo*> (c); combo != nullptr && combo->label.getText() == caption)
                    return c;
                // Toggles are matched by their first button's text, so a second button's caption
                // never finds a control.
                if (auto* toggle = dynamic_cast<ParamToggle*> (c);
                    toggle != nullptr && toggle->firstButton.getButtonText() == caption)
                    return c;
            }
        }

        // The failure is not fatal; callers get nullptr and must check it.
        ADD_FAILURE() << "no control " << caption << " in " << panelTitle;
        return nullptr;
    }

    ParamKnob& knob (const juce::String& panelTitle, const juce::String& caption)
    {
        // Throws because a null pointer cannot become a reference; the exception ends the test.
        auto* k = dynamic_cast<ParamKnob*> (controlIn (panelTitle, caption));
        if (k == nullptr)
            throw std::runtime_error ("not a knob");
        return *k;
    }

    VelmorAudioProcessor processor;
    std::unique_ptr<VelmorAudioProcessorEditor> editor = std::make_unique<VelmorAudioProcessorEditor> (processor);
};

enum class ControlKind
{
    knob,
    combo,
    toggle
};

// One row of the control table; secondId and secondCaption stay empty unless the toggle has a
// second button.
struct ControlEntry
{
    const char* panel;
    ControlKind kind;
    const char* id;
    const char* caption;
    const char* secondId = "";
    const char* secondCaption = "";
};

// Every parameter control of the window in creation order.
inline const std::vector<ControlEntry>& allControls()
{
    using K = ControlKind;
    // Built once on first call; the 43 entries must match the editor's creation order and its
    // panel order, since layout tests index both with one counter.
    static const std::vector<ControlEntry> entries {
        { "OSCILLATORS", K::combo, "osc1Wave", "Wave 1" },
        { "OSCILLATORS", K::knob, "osc1Pw", "Shape 1" },
        { "OSCILLATORS", K::combo, "osc2Wave", "Wave 2" },
        { "OSCILLATORS", K::knob, "osc2Pw", "Shape 2" },
        { "OSCILLATORS", K::knob, "osc2Semi", "Semi" },
        { "OSCILLATORS", K::knob, "osc2Fine", "Fine" },
        { "OSCILLATORS", K::knob, "oscMix", "Mix" },
        { "OSCILLATORS", K::knob, "sub", "Sub" },
        { "OSCILLATORS", K::knob, "noise", "Noise" },
        { "DISTORTION", K::knob, "distAmt", "Amount" },
        { "DISTORTION", K::knob, "distMix", "Mix" },
        { "FILTER", K::knob, "cutoff", "Cutoff" },
        { "FILTER", K::knob, "res", "Reso" },
        { "FILTER", K::knob, "fenv", "Env Amt" },
        { "FILTER", K::knob, "keytrack", "Key Trk" },
        { "FILTER", K::knob, "drive", "Drive" },
        { "FILTER", K::toggle, "fourPole", "4-Pole" },
        { "FILTER ENV", K::knob, "fa", "A" },
        { "FILTER ENV", K::knob, "fd", "D" },
        { "FILTER ENV", K::knob, "fs", "S" },
        { "FILTER ENV", K::knob, "fr", "R" },
        { "OUTPUT", K::knob, "drift", "Drift" },
        { "OUTPUT", K::knob, "level", "Volume" },
        { "AMP ENV", K::knob, "aa", "A" },
        { "AMP ENV", K::knob, "ad", "D" },
        { "AMP ENV", K::knob, "as", "S" },
        { "AMP ENV", K::knob, "ar", "R" },
        { "LFO", K::combo, "lfoShape", "Shape" },
        { "LFO", K::knob, "lfoRate", "Rate" },
        { "LFO", K::knob, "lfoPitch", "> Pitch" },
        { "LFO", K::knob, "lfoCutoff", "> Cutoff" },
        { "LFO", K::knob, "lfoPw", "> PW" },
        { "CHORUS", K::knob, "chRate", "Rate" },
        { "CHORUS", K::knob, "chDepth", "Depth" },
        { "CHORUS", K::knob, "chMix", "Mix" },
        { "DELAY", K::toggle, "dlySync", "Tempo Sync", "dlyPing", "Ping-Pong" },
        { "DELAY", K::combo, "dlyDiv", "Division" },
        { "DELAY", K::knob, "dlyTime", "Time (free)" },
        { "DELAY", K::knob, "dlyFb", "Feedback" },
        { "DELAY", K::knob, "dlyMix", "Mix" },
        { "REVERB", K::knob, "rvbSize", "Size" },
        { "REVERB", K::knob, "rvbDamp", "Damping" },
        { "REVERB", K::knob, "rvbMix", "Mix" },
    };
    return entries;
}
