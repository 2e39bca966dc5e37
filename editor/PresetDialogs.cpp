/*
 * Builds and runs the editor's modal alert dialogs for saving a preset, creating a bank,
 * confirming an action and showing a message, and turns their results into store calls. showDialog
 * is the common path: it hands the window to the modal system, which deletes it after its
 * callback, and ties a DialogCloser to the owning component. If that component is deleted, the
 * dialog closes with result 0. Throughout, 1 is the action button and 0 is cancel.
 */
#include "editor/PresetDialogs.h"

#include "plugin/VelmorAudioProcessor.h"
#include "presets/PresetLibrary.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

namespace
{
constexpr const char* productName = "VELMOR VOL 21";
constexpr const char* fallbackBank = "My Presets";

const juce::KeyPress returnKey { juce::KeyPress::returnKey };
const juce::KeyPress escapeKey { juce::KeyPress::escapeKey };

// Dismisses a dialog when the component it was opened for is deleted. Lives
// as long as the dialog's result callback.
class DialogCloser : private juce::ComponentListener
{
public:
    // A null owner means nothing is watched and the dialog closes only by its buttons.
    DialogCloser (juce::Component* ownerToWatch, juce::Component& dialogToClose) :
        owner (ownerToWatch), dialog (&dialogToClose)
    {
        if (ownerToWatch != nullptr)
            ownerToWatch->addComponentListener (this);
    }

    ~DialogCloser() override
    {
        if (owner != nullptr)
            owner->removeComponentListener (this);
    }

private:
    // Removing the listener and clearing owner here stops the destructor from touching a component
    // that is being deleted; exitModalState(0) makes the callback run as a cancel.
    void componentBeingDeleted (juce::Component& component) override
    {
        component.removeComponentListener (this);
        owner = nullptr;

        if (dialog != nullptr)
            dialog->exitModalState (0);
    }

    // SafePointers, so either component may disappear without leaving a dangling pointer.
    juce::Component::SafePointer<juce::Component> owner, dialog;

    JUCE_DECLARE_NON_COPYABLE (DialogCloser)
};
} // namespace

juce::String defaultPresetName (const juce::String& presetLabel)
{
    // The user separator is tried first, and the text after its last occurrence is returned, so
    // A<sep>B<sep>C gives C; a label with neither separator is returned whole.
    for (const auto* separator : { userLabelSeparator, factoryLabelSeparator })
        if (presetLabel.contains (separator))
            return presetLabel.fromLastOccurrenceOf (separator, false, false);

    return presetLabel;
}

// Priority is the requested bank, then the current one, then the fallback name.
juce::String defaultSaveBank (const juce::String& requestedBank, const juce::String& currentBank)
{
    if (requestedBank.isNotEmpty())
        return requestedBank;

    if (currentBank.isNotEmpty())
        return currentBank;

    return fallbackBank;
}

std::unique_ptr<juce::AlertWindow> createSavePresetDialog (const juce::String& name, const juce::String& bank,
                                                           juce::Component* associatedComponent)
{
    auto dialog = std::make_unique<juce::AlertWindow> (
        "Save preset", "Name the sound and choose its bank (created if it does not exist).",
        juce::MessageBoxIconType::NoIcon, associatedComponent);
    // Callers read the typed text back from the dialog by these field names.
    dialog->addTextEditor (presetNameField, name, "Preset name:");
    dialog->addTextEditor (bankNameField, bank, "Bank:");
    // Return presses Save (result 1) and Escape presses Cancel (result 0).
    dialog->addButton ("Save", 1, returnKey);
    dialog->addButton ("Cancel", 0, escapeKey);
    return dialog;
}

std::unique_ptr<juce::AlertWindow> createNewBankDialog (juce::Component* associatedComponent)
{
    auto dialog = std::make_unique<juce::AlertWindow> ("New bank", "Bank name:", juce::MessageBoxIconType::NoIcon,
                                                       associatedComponent);
    dialog->addTextEditor (bankNameField, {}, {});
    dialog->addButton ("Create", 1, returnKey);
    dialog->addButton ("Cancel", 0, escapeKey);
    return dialog;
}

juce::String savePresetFromDialog (VelmorAudioProcessor& processor, int result, const juce::String& typedName,
                                   const juce::String& typedBank)
{
    if (result != 1)
        return {};

    const auto name = typedName.trim();
    auto bank = typedBank.trim();

    // Whitespace-only input counts as empty, and nothing is saved.
    if (name.isEmpty() || bank.isEmpty())
        return {};

    // The label names the bank as the bank lists will show it.
    bank = UserBankStore::legalPresetName (bank);

    if (! UserPresetFiles::saveUserPreset (processor.parameters, bank, name))
        return {};

    // The returned bank is the cleaned name, for building the label; an empty return means nothing
    // was saved.
    return bank;
}

juce::String createBankFromDialog (int result, const juce::String& typedBank)
{
    if (result != 1)
        return {};

    // Unlike the save path, the typed bank is not trimmed first.
    const auto bank = UserBankStore::legalPresetName (typedBank);

    // A bank that already exists is simply kept; a folder that cannot be made
    // shows up as a missing bank in the lists.
    UserBankStore::bankFolder (bank).createDirectory();
    return bank;
}

void showDialog (std::unique_ptr<juce::AlertWindow> dialog, juce::Component* associatedComponent,
                 std::function<void (int result, const juce::AlertWindow& dialog)> onResult)
{
    // Released because enterModalState is told to delete the window when it is dismissed (its last
    // argument).
    auto* window = dialog.release();
    // Shared so the callback's copy keeps the closer, and its listener, alive exactly as long as
    // the callback.
    auto closer = std::make_shared<DialogCloser> (associatedComponent, *window);

    // The dialog is deleted only after this has run.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [closer, window, onResult = std::move (onResult)] (int result)
                                 {
                                     // window is still valid here, since deletion happens only
                                     // after this callback returns.
                                     if (onResult != nullptr)
                                         onResult (result, *window);
                                 }),
                             true);
}

void showConfirm (juce::Component* associatedComponent, const juce::String& question, const juce::String& actionText,
                  std::function<void()> action)
{
    auto dialog = std::make_unique<juce::AlertWindow> (productName, question, juce::MessageBoxIconType::WarningIcon,
                                                       associatedComponent);
    dialog->addButton (actionText, 1, returnKey);
    dialog->addButton ("Cancel", 0, escapeKey);

    showDialog (std::move (dialog), associatedComponent,
                [action = std::move (action)] (int result, const juce::AlertWindow&)
                {
                    // The action runs only on the action button, not on Escape or a forced close.
                    if (result == 1 && action != nullptr)
                        action();
                });
}

void showMessageBox (juce::Component* associatedComponent, const juce::String& message)
{
    auto dialog = std::make_unique<juce::AlertWindow> (productName, message, juce::MessageBoxIconType::WarningIcon,
                                                       associatedComponent);
    dialog->addButton ("OK", 1, returnKey);
    // Even without a result callback, showDialog still attaches a closer to the owner.
    showDialog (std::move (dialog), associatedComponent, nullptr);
}

void dismissCallOut (juce::Component& component)
{
    // Dismissal is deferred with callAsync, so the click handler that called this can finish
    // before the box and its contents are deleted. The SafePointer turns a component deleted in
    // the meantime into a no-op.
    juce::Component::SafePointer<juce::Component> target (&component);

    juce::MessageManager::callAsync (
        [target]
        {
            if (target == nullptr)
                return;

            // Nothing happens for a component that is not inside a call-out box.
            if (auto* box = target->findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
        });
}
