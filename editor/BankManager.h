#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VelmorAudioProcessor;

// The user banks at a glance: the banks, the presets of the selected bank,
// the actions on them and the folder they live in. Built anew every time the
// editor opens it in a call-out box, so it always lists the disk as it is.
// Work that needs a dialog or a file chooser is handed to the editor through
// the callbacks, after which the box closes; the editor reopens it when that
// work is done. Message thread only.
class BankManager : public juce::Component
{
public:
    // How the panel reaches the editor. Each hook checks that the editor still
    // exists; a posted action carries its own copy.
    struct Callbacks
    {
        std::function<void()> refreshLabel;
        std::function<void (const juce::String& bank)> saveInto;
        std::function<void()> newBank;
        std::function<void (const juce::String& bank)> exportBank;
        std::function<void (const juce::String& bank, const juce::String& preset)> exportPreset;
        std::function<void()> importFile;
    };

    // The rows of one of the two lists.
    class StrModel : public juce::ListBoxModel
    {
    public:
        ~StrModel() override;

        int getNumRows() override;
        void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
        void listBoxItemDoubleClicked (int row, const juce::MouseEvent& event) override;
        void selectedRowsChanged (int lastRowSelected) override;

        BankManager* owner = nullptr;
        bool isBanks = true;

    private:
        const juce::StringArray* names() const;
    };

    BankManager (VelmorAudioProcessor& processor, Callbacks callbacks, const juce::String& initialBank,
                 const juce::String& initialPreset);
    ~BankManager() override;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    void selectBankAndPreset (const juce::String& bank, const juce::String& preset);
    void refreshPresets (const juce::String& presetToKeep);
    void updateButtons();
    void closeThenRun (std::function<void()> action);
    void makeButton (juce::TextButton& button, const juce::String& text, std::function<void()> onClick);

    juce::String selectedBank() const;
    juce::String selectedPreset() const;

    void loadSelected();
    void confirmDelete (const juce::String& message, std::function<void()> action);
    juce::StringArray copyTargets (const juce::String& sourceBank) const;
    void showCopyToMenu();
    void copyPresetToBank (int itemId, const juce::String& sourceBank, const juce::String& preset);
    void deletePreset();
    void deleteBank();

    VelmorAudioProcessor& processor;
    Callbacks callbacks;

    juce::StringArray bankNames;
    juce::StringArray presetNames;

    StrModel banksModel;
    StrModel presetsModel;
    juce::ListBox banksList;
    juce::ListBox presetsList;

    juce::Label banksLabel;
    juce::Label presetsLabel;
    juce::Label folderLabel;

    juce::TextButton loadButton;
    juce::TextButton saveCurrentButton;
    juce::TextButton copyToButton;
    juce::TextButton deletePresetButton;
    juce::TextButton newBankButton;
    juce::TextButton deleteBankButton;
    juce::TextButton exportPackButton;
    juce::TextButton exportPresetButton;
    juce::TextButton importButton;

    friend struct BankManagerTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankManager)
};
