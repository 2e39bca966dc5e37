#pragma once

// editor/ is the plug-in window and its dialogs, on top of the other layers:
// it may use engine/, presets/ and plugin/, and nothing below includes it.

#include "editor/GoldKeyboard.h"
#include "editor/SectionPanel.h"
#include "editor/SparkleLayer.h"
#include "editor/SpectrumView.h"
#include "editor/VelmorLookAndFeel.h"
#include "plugin/VelmorAudioProcessor.h"

#include <memory>
#include <vector>

// The plug-in window: titled panels of parameter controls, the spectrum, the
// preset bar, HOLD, the wheels and the keyboard, all on one fixed-size canvas.
class VelmorAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit VelmorAudioProcessorEditor (VelmorAudioProcessor& processorToEdit);
    ~VelmorAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Shows the processor's current preset label on the preset name button.
    void refreshPresetLabel();

    // Steps through the factory programs, wrapping at both ends.
    void stepProgram (int delta);

    // Opens the grid of factory and user presets under the preset name button.
    void openPresetBrowser();

    // Asks for a preset name and a bank and saves the current sound there. An
    // empty bank proposes the bank saved into last.
    void showSavePresetDialog (const juce::String& bank);

    // Asks for a bank name, creates the bank and goes back to the bank manager.
    void showNewBankDialog();

    // Opens the bank manager under "Banks..." with the bank and preset selected.
    void openBankManager (const juce::String& bank, const juce::String& preset);

    // Export a bank as a pack or one preset as a file, or import either kind;
    // each reopens the bank manager when its file dialog closes.
    void exportBankPack (const juce::String& bank);
    void exportPreset (const juce::String& bank, const juce::String& preset);
    void importPresetOrBank();

private:
    void timerCallback() override;

    // Everything behind the children: background, glows, title, header rule,
    // panels and window frame. None of it changes between frames, so resized()
    // draws it once into backgroundCache; paint() copies from there what the
    // children's own kept images do not cover.
    void paintBackground (juce::Graphics& g) const;
    void copyBackgroundCache (juce::Graphics& g) const;

    // What the Save preset dialog's buttons do with the typed fields.
    void savePresetResult (int result, const juce::String& typedName, const juce::String& typedBank);

    // What the New bank dialog's buttons do with the typed name.
    void newBankResult (int result, const juce::String& typedBank);

    void addKnob (SectionPanel& panel, const juce::String& parameterID, const juce::String& caption);
    void addCombo (SectionPanel& panel, const juce::String& parameterID, const juce::String& caption);
    void addToggle (SectionPanel& panel, const juce::String& firstID, const juce::String& firstLabel,
                    const juce::String& secondID, const juce::String& secondLabel);
    void addControl (SectionPanel& panel, std::unique_ptr<juce::Component> control);

    VelmorAudioProcessor& synthProcessor;
    VelmorLookAndFeel lookAndFeel;

    std::vector<std::unique_ptr<juce::Component>> ownedControls;
    std::vector<SectionPanel> panels;
    juce::Path titlePath;

    juce::TextButton presetButton;
    juce::TextButton prevButton { "<" };
    juce::TextButton nextButton { ">" };
    juce::TextButton saveButton;
    juce::TextButton banksButton;
    juce::TextButton holdButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> holdAttachment;

    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::String currentBank;

    std::unique_ptr<SpectrumView> spectrum;

    juce::Slider bendWheel { juce::Slider::LinearVertical, juce::Slider::NoTextBox };
    juce::Slider modWheel { juce::Slider::LinearVertical, juce::Slider::NoTextBox };
    juce::Label bendLabel { {}, "Bend" };
    juce::Label modLabel { {}, "Mod" };

    // Built and destroyed under the processor's callback lock: the framework
    // keyboard joins the key state's listeners, which the audio thread calls,
    // before our subclass is fully built, and leaves them only after it has
    // begun to come apart, so no block may run in between.
    std::unique_ptr<GoldKeyboard> keyboard;

    std::unique_ptr<SparkleLayer> sparkles;

    juce::Image backgroundCache;

    friend struct VelmorEditorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorAudioProcessorEditor)
};
