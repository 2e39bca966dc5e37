#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The editor's export and import actions: each shows a native file dialog
// through the editor's one file chooser, does the file work when a file was
// chosen and then reopens the bank manager. The dialog results are separate
// operations so that they can run with a file given directly. Every result
// does nothing once the editor has gone. Message thread only.
namespace PackTransfer
{
// Opens the bank manager with a bank and a preset selected.
using ReopenBankManager = std::function<void (const juce::String& bank, const juce::String& preset)>;

inline constexpr const char* importWarning = "This file is not a valid VELMOR VOL 21 preset or bank.";

void exportBankPack (juce::Component& editor, std::unique_ptr<juce::FileChooser>& chooser, const juce::String& bank,
                     ReopenBankManager reopen);

void exportPreset (juce::Component& editor, std::unique_ptr<juce::FileChooser>& chooser, const juce::String& bank,
                   const juce::String& preset, ReopenBankManager reopen);

void importPresetOrBank (juce::Component& editor, std::unique_ptr<juce::FileChooser>& chooser,
                         ReopenBankManager reopen);

// What the dialogs' results do; an empty file stands for a cancelled dialog.
void bankPackChosen (juce::Component::SafePointer<juce::Component> editor, const juce::File& chosen,
                     const juce::String& bank, const ReopenBankManager& reopen);

void presetExportChosen (juce::Component::SafePointer<juce::Component> editor, const juce::File& chosen,
                         const juce::String& bank, const juce::String& preset, const ReopenBankManager& reopen);

void importChosen (juce::Component::SafePointer<juce::Component> editor, const juce::File& chosen,
                   const ReopenBankManager& reopen);
} // namespace PackTransfer
