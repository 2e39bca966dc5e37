#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VelmorAudioProcessor;

// The editor's alert windows and the small posted operations around them.
// Every dialog is asynchronous: the call opens it and returns, the dialog is
// deleted after its result has been handled. Message thread only.

// Field names of the Save preset and New bank dialogs.
inline constexpr const char* presetNameField = "name";
inline constexpr const char* bankNameField = "bank";

// The name the Save preset dialog proposes for the sound behind a preset label:
// the text after the last " / ", else after the last " - ", else the whole label.
juce::String defaultPresetName (const juce::String& presetLabel);

// The bank the Save preset dialog proposes: the one asked for, else the bank
// of the last save or new bank, else "My Presets".
juce::String defaultSaveBank (const juce::String& requestedBank, const juce::String& currentBank);

// Opens a dialog built for associatedComponent; onResult gets the result and
// the dialog, whose fields are still there. When associatedComponent is
// deleted first (the host closing the window), the dialog closes with result 0
// rather than stay on and block the next window with an answer going nowhere.
void showDialog (std::unique_ptr<juce::AlertWindow> dialog, juce::Component* associatedComponent,
                 std::function<void (int result, const juce::AlertWindow& dialog)> onResult);

// Builds the Save preset dialog, for showDialog.
std::unique_ptr<juce::AlertWindow> createSavePresetDialog (const juce::String& name, const juce::String& bank,
                                                           juce::Component* associatedComponent);

// Builds the New bank dialog, for showDialog.
std::unique_ptr<juce::AlertWindow> createNewBankDialog (juce::Component* associatedComponent);

// What a Save preset dialog's result does to the processor and the disk: with
// "Save" and both fields non-blank it stores the preset in the cleaned bank.
// Returns the bank the preset went into, or an empty text when nothing was saved.
juce::String savePresetFromDialog (VelmorAudioProcessor& processor, int result, const juce::String& typedName,
                                   const juce::String& typedBank);

// What a New bank dialog's result does to the disk: with "Create" it makes the
// cleaned bank's folder. Returns that bank, or an empty text after "Cancel".
juce::String createBankFromDialog (int result, const juce::String& typedBank);

// Asks a question; the action runs once if the affirmative button is pressed.
// The action must itself check that what it acts on still exists.
void showConfirm (juce::Component* associatedComponent, const juce::String& question, const juce::String& actionText,
                  std::function<void()> action);

// Tells the user something; there is nothing to answer.
void showMessageBox (juce::Component* associatedComponent, const juce::String& message);

// Closes the call-out box around the component from a posted message, so that
// whatever the component is doing now finishes first.
void dismissCallOut (juce::Component& component);
