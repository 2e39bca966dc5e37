/*
 * Runs the editor's export and import dialogs through one shared file chooser and routes each
 * result to its handler. Each entry point captures the editor as a SafePointer and launches the
 * chooser asynchronously. Its handler returns at once if the editor is gone, skips the BankPack
 * work when the chosen file is empty, and then calls the reopen callback. That way the bank
 * manager comes back with the right bank, or bank and preset, selected.
 */
#include "editor/PackTransfer.h"

#include "editor/PresetDialogs.h"
#include "presets/BankPack.h"

namespace PackTransfer
{
namespace
{
// Asks the native dialog to confirm before an existing file is replaced.
constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting;
constexpr int openFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

juce::File documentsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

// Built as text: a bank name may start with '~', which getChildFile() would
// read as a home folder.
juce::File suggestedFile (const juce::String& fileName)
{
    return juce::File (documentsFolder().getFullPathName() + juce::File::getSeparatorString() + fileName);
}

// The new chooser replaces the editor's previous one, which closes its dialog.
void launch (std::unique_ptr<juce::FileChooser>& chooser, const juce::String& title, const juce::File& start,
             const juce::String& patterns, int flags, std::function<void (const juce::File&)> onResult)
{
    // Uses the native dialog, does not open file packages as folders and has no parent component;
    // assigning the pointer deletes any chooser still held.
    chooser = std::make_unique<juce::FileChooser> (title, start, patterns, true, false, nullptr);
    // The result callback is moved into the lambda, and a cancelled dialog reports an empty File.
    chooser->launchAsync (flags, [onResult = std::move (onResult)] (const juce::FileChooser& finished)
                          { onResult (finished.getResult()); });
}
} // namespace

void exportBankPack (juce::Component& editor, std::unique_ptr<juce::FileChooser>& chooser, const juce::String& bank,
                     ReopenBankManager reopen)
{
    // A SafePointer rather than the reference, so a result that arrives after the editor is
    // deleted sees null instead of a dangling pointer.
    juce::Component::SafePointer<juce::Component> safeEditor (&editor);

    // The suggested file is the bank name plus the pack extension, in the Documents folder.
    launch (chooser, "Export bank as a pack", suggestedFile (bank + BankPack::packExtension), "*.velmorbank", saveFlags,
            [safeEditor, bank, reopen = std::move (reopen)] (const juce::File& chosen)
            { bankPackChosen (safeEditor, chosen, bank, reopen); });
}

void exportPreset (juce::Component& editor, std::unique_ptr<juce::FileChooser>& chooser, const juce::String& bank,
                   const juce::String& preset, ReopenBankManager reopen)
{
    juce::Component::SafePointer<juce::Component> safeEditor (&editor);

    launch (chooser, "Export preset", suggestedFile (preset + BankPack::presetExtension), "*.velmor", saveFlags,
            [safeEditor, bank, preset, reopen = std::move (reopen)] (const juce::File& chosen)
            { presetExportChosen (safeEditor, chosen, bank, preset, reopen); });
}

void importPresetOrBank (juce::Component& editor, std::unique_ptr<juce::FileChooser>& chooser, ReopenBankManager reopen)
{
    juce::Component::SafePointer<juce::Component> safeEditor (&editor);

    launch (chooser, "Import a bank pack or a preset", documentsFolder(), "*.velmorbank;*.velmor", openFlags,
            [safeEditor, reopen = std::move (reopen)] (const juce::File& chosen)
            { importChosen (safeEditor, chosen, reopen); });
}

void bankPackChosen (juce::Component::SafePointer<juce::Component> editor, const juce::File& chosen,
                     const juce::String& bank, const ReopenBankManager& reopen)
{
    if (editor == nullptr)
        return;

    if (chosen != juce::File())
        BankPack::writeBankPack (bank, chosen);

    // The bank manager is reopened after a cancel too.
    if (reopen)
        reopen (bank, {});
}

void presetExportChosen (juce::Component::SafePointer<juce::Component> editor, const juce::File& chosen,
                         const juce::String& bank, const juce::String& preset, const ReopenBankManager& reopen)
{
    if (editor == nullptr)
        return;

    if (chosen != juce::File())
        BankPack::exportPresetFile (bank, preset, chosen);

    if (reopen)
        reopen (bank, preset);
}

void importChosen (juce::Component::SafePointer<juce::Component> editor, const juce::File& chosen,
                   const ReopenBankManager& reopen)
{
    if (editor == nullptr)
        return;

    juce::String receivingBank;

    // A return of 0 from the import counts as failure and shows the warning; a cancel skips both
    // the import and the warning.
    if (chosen != juce::File() && BankPack::importPresetFile (chosen, receivingBank) == 0)
        showMessageBox (editor.getComponent(), importWarning);

    // Whatever the import left in receivingBank is selected; after a cancel it is still empty.
    if (reopen)
        reopen (receivingBank, {});
}
} // namespace PackTransfer
