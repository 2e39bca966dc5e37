/*
 * Static forwarders that hand tests references to the editor's private members (owned controls,
 * panels, buttons, wheels, keyboard, cached background) and let them call its private painting and
 * result methods directly. Every forwarder reaches into the editor object it is given, so any
 * reference it returns is valid only while that editor lives.
 */
#pragma once

#include "editor/VelmorAudioProcessorEditor.h"

// The tests' one door into the editor's private children and bookkeeping.
struct VelmorEditorTestAccess
{
    using Editor = VelmorAudioProcessorEditor;

    static std::vector<std::unique_ptr<juce::Component>>& ownedControls (Editor& e) { return e.ownedControls; }
    static std::vector<SectionPanel>& panels (Editor& e) { return e.panels; }
    static const juce::Path& titlePath (Editor& e) { return e.titlePath; }
    static juce::TextButton& presetButton (Editor& e) { return e.presetButton; }
    static juce::TextButton& prevButton (Editor& e) { return e.prevButton; }
    static juce::TextButton& nextButton (Editor& e) { return e.nextButton; }
    static juce::TextButton& saveButton (Editor& e) { return e.saveButton; }
    static juce::TextButton& banksButton (Editor& e) { return e.banksButton; }
    static juce::TextButton& holdButton (Editor& e) { return e.holdButton; }
    static juce::Component* spectrum (Editor& e) { return e.spectrum.get(); }
    static juce::Slider& bendWheel (Editor& e) { return e.bendWheel; }
    static juce::Slider& modWheel (Editor& e) { return e.modWheel; }
    static juce::Label& bendLabel (Editor& e) { return e.bendLabel; }
    static juce::Label& modLabel (Editor& e) { return e.modLabel; }
    // Dereferences the editor's keyboard pointer, so the keyboard must already exist when this is
    // called.
    static GoldKeyboard& keyboard (Editor& e) { return *e.keyboard; }
    static juce::Component* sparkles (Editor& e) { return e.sparkles.get(); }
    static const juce::Image& backgroundCache (Editor& e) { return e.backgroundCache; }
    static void paintBackground (Editor& e, juce::Graphics& g) { e.paintBackground (g); }
    // Returns the editor itself viewed as its Timer base, so a test can drive the editor's timer
    // callback by hand instead of waiting for the timer.
    static juce::Timer& labelPoll (Editor& e) { return e; }
    static const juce::String& currentBank (Editor& e) { return e.currentBank; }
    // Calls the editor's private result handler directly with the given result code, name and
    // bank.
    static void savePresetResult (Editor& e, int result, const juce::String& name, const juce::String& bank)
    {
        e.savePresetResult (result, name, bank);
    }
    static void newBankResult (Editor& e, int result, const juce::String& bank) { e.newBankResult (result, bank); }
};
