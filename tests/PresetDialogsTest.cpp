/*
 * Checks the save-preset, new-bank, confirmation and message dialogs, the default name and bank
 * the save dialog proposes, and how typed names reach files, the preset label and the editor's
 * current bank. Most tests drive the dialogs through their result handlers in
 * VelmorEditorTestAccess, passing the button result (1 for the action, 0 for Cancel) with the
 * typed text, then read the files under the fixture's banks root. Others open the real dialog and
 * press Return or Escape on it. Several tests reset the editor while a dialog or a posted message
 * is still pending, then pump messages to show that nothing stays modal and nothing is saved.
 */
#include "editor/PresetDialogs.h"
#include "PresetUiFixture.h"
#include "editor/BankManager.h"

using Access = VelmorEditorTestAccess;

namespace
{
// A stored preset label and the name the save dialog should propose for it.
struct NameCase
{
    const char* label;
    const char* expected;
};

// " / " wins over " - ", so "A / B - C" gives "B - C". The last separator counts, and separators
// need their spaces, so "A-B/C" is kept whole. The rest is not trimmed, so " padded " keeps its
// spaces.
const NameCase nameCases[] = {
    { "Lead - Classic Saw", "Classic Saw" },
    { "My Presets / Lead 1", "Lead 1" },
    { "A / B / C", "C" },
    { "A - B - C", "C" },
    { "A - B / C", "C" },
    { "A / B - C", "B - C" },
    { "A-B/C", "A-B/C" },
    { "Plain name", "Plain name" },
    { "", "" },
    { "Bank /  padded ", " padded " },
    { "Bank / ", "" },
};

// Counts the text fields, so an extra or missing field fails the layout tests.
int textFieldsOf (juce::AlertWindow& dialog)
{
    int count = 0;

    for (auto* child : dialog.getChildren())
        if (dynamic_cast<juce::TextEditor*> (child) != nullptr)
            ++count;

    return count;
}

// Returns the first direct child of the type, or nullptr; grandchildren are not searched.
template <typename Child>
Child* firstChildOfType (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<Child*> (child))
            return typed;

    return nullptr;
}

// Builds long inputs; repeated ("abcdefghij", 7) gives 70 characters.
juce::String repeated (const char* piece, int times)
{
    juce::String s;

    for (int i = 0; i < times; ++i)
        s << piece;

    return s;
}
} // namespace

class PresetDialogsTest : public PresetUiFixture
{
protected:
    juce::AlertWindow& openSaveDialog (const juce::String& bank)
    {
        // Opens the dialog the way the editor's Save does and returns the top modal AlertWindow.
        // It throws because ASSERT macros need a function that returns void.
        editor->showSavePresetDialog (bank);
        auto* dialog = topDialog();

        if (dialog == nullptr)
            throw std::runtime_error ("no Save preset dialog");

        return *dialog;
    }

    // The processor's stored label, which only a successful save changes.
    juce::String savedLabel() { return processor.getPresetLabel(); }
};

TEST_F (PresetDialogsTest, DefaultNameIsTheTextAfterTheLastSeparator)
{
    for (const auto& c : nameCases)
        EXPECT_EQ (defaultPresetName (c.label), juce::String (c.expected)) << c.label;
}

TEST_F (PresetDialogsTest, SaveDialogProposesTheNameBehindTheCurrentLabel)
{
    for (const auto& c : nameCases)
    {
        // The label is set before the dialog opens, since the dialog reads it when it is shown.
        processor.setPresetLabel (c.label);

        // An empty stored label stands for the current factory program.
        const juce::String expected (juce::String (c.label).isEmpty() ? "Basic Saw" : c.expected);

        // Escape closes each dialog before the next opens, so topDialog is always the one just
        // opened.
        auto& dialog = openSaveDialog ({});
        EXPECT_EQ (dialog.getTextEditorContents ("name"), expected) << c.label;
        press (dialog, juce::KeyPress::escapeKey);
        EXPECT_EQ (topDialog(), nullptr);
    }
}

TEST_F (PresetDialogsTest, SaveDialogHasItsTextsFieldsAndButtons)
{
    auto& dialog = openSaveDialog ({});

    EXPECT_EQ (dialog.getName(), "Save preset");
    EXPECT_EQ (dialog.getDescription(),
               "Save preset. Name the sound and choose its bank (created if it does not exist).");
    EXPECT_EQ (dialog.getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (textFieldsOf (dialog), 2);
    EXPECT_EQ (dialog.getTextEditorContents ("name"), "Basic Saw");
    EXPECT_EQ (dialog.getTextEditorContents ("bank"), "My Presets");
    EXPECT_TRUE (dialog.isCurrentlyModal());

    const auto buttons = dialogButtons (dialog);
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Save");
    // Save reports 1 and Cancel 0, the result values the handlers below take; Return and Escape
    // are bound to these buttons.
    EXPECT_EQ (buttons[0]->getCommandID(), 1);
    EXPECT_TRUE (buttons[0]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (buttons[1]->getButtonText(), "Cancel");
    EXPECT_EQ (buttons[1]->getCommandID(), 0);
    EXPECT_TRUE (buttons[1]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST_F (PresetDialogsTest, DefaultBankIsTheGivenOneThenTheLastUsedThenMyPresets)
{
    EXPECT_EQ (defaultSaveBank ("Given", "Last"), "Given");
    EXPECT_EQ (defaultSaveBank ({}, "Last"), "Last");
    EXPECT_EQ (defaultSaveBank ({}, {}), "My Presets");

    {
        auto& dialog = openSaveDialog ("Selected");
        EXPECT_EQ (dialog.getTextEditorContents ("bank"), "Selected");
        press (dialog, juce::KeyPress::escapeKey);
    }

    // A successful save makes Pads the current bank. That bank then wins over My Presets, but not
    // over a given bank.
    Access::savePresetResult (*editor, 1, "Warm", "Pads");
    ASSERT_EQ (Access::currentBank (*editor), "Pads");

    {
        auto& dialog = openSaveDialog ({});
        EXPECT_EQ (dialog.getTextEditorContents ("bank"), "Pads");
        press (dialog, juce::KeyPress::escapeKey);
    }
    {
        auto& dialog = openSaveDialog ("Selected");
        EXPECT_EQ (dialog.getTextEditorContents ("bank"), "Selected");
        press (dialog, juce::KeyPress::escapeKey);
    }
}

TEST_F (PresetDialogsTest, SaveWritesThePresetAndNamesItInTheLabel)
{
    processor.setCurrentProgram (41);
    setPlain ("cutoff", 1234.0f);

    // Name and bank are trimmed before use, which gives My Presets/Lead 1.velmor.
    Access::savePresetResult (*editor, 1, "  Lead 1 ", " My Presets  ");

    const auto file = home.expectedBanksRoot().getChildFile ("My Presets").getChildFile ("Lead 1.velmor");
    ASSERT_TRUE (file.existsAsFile());

    const auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "VELMORPRESET");
    EXPECT_EQ (document->getStringAttribute ("name"), "Lead 1");

    // The stored state still carries the label from before this save.
    auto* state = document->getFirstChildElement();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("presetLabel"), "Lead - Classic Saw");

    // The label becomes bank and name joined by the user separator, and the current program stays
    // 41.
    EXPECT_EQ (savedLabel(), "My Presets / Lead 1");
    EXPECT_EQ (buttonLabel(), "My Presets / Lead 1");
    EXPECT_EQ (Access::currentBank (*editor), "My Presets");
    EXPECT_EQ (processor.getCurrentProgram(), 41);

    // The file brings the sound back.
    setPlain ("cutoff", 300.0f);
    ASSERT_TRUE (UserPresetFiles::loadUserPreset (processor.parameters, "My Presets", "Lead 1"));
    EXPECT_NEAR (valueOf ("cutoff"), 1234.0f, 0.5f);
}

TEST_F (PresetDialogsTest, BlankFieldsOrCancelSaveNothing)
{
    processor.setCurrentProgram (3);
    editor->refreshPresetLabel();
    const auto labelBefore = savedLabel();

    struct Case
    {
        int result;
        const char* name;
        const char* bank;
    };

    // Result 1 with a blank name or bank, where blank means only spaces or tabs, saves nothing.
    // Results 0 and 2 are not a save, whatever was typed.
    const Case cases[] = {
        { 1, "", "Bank" },      { 1, "   ", "Bank" },  { 1, "Name", "" },
        { 1, "Name", " \t  " }, { 0, "Name", "Bank" }, { 2, "Name", "Bank" },
    };

    for (const auto& c : cases)
    {
        Access::savePresetResult (*editor, c.result, c.name, c.bank);

        EXPECT_TRUE (presetFiles().isEmpty()) << c.result << " '" << c.name << "' '" << c.bank << "'";
        EXPECT_EQ (savedLabel(), labelBefore);
        EXPECT_EQ (buttonLabel(), labelBefore);
        EXPECT_TRUE (Access::currentBank (*editor).isEmpty());
    }

    // Not even the bank folder is created.
    EXPECT_TRUE (UserBankStore::listUserBanks().isEmpty());
}

TEST_F (PresetDialogsTest, BankNamesAreCleanedBeforeTheyReachLabelAndBank)
{
    const auto longBank = repeated ("abcdefghij", 7); // 70 characters

    struct Case
    {
        juce::String typedBank;
        juce::String typedName;
        juce::String bank;
        juce::String fileName;
    };

    // "***" becomes Untitled, ':' and '?' are dropped and the ends trimmed, and 70 characters are
    // cut to 64. In the name, ':' is dropped only from the file name; the label keeps the name as
    // typed.
    const Case cases[] = {
        { "***", "Keys", "Untitled", "Keys.velmor" },
        { " My: Bank? ", "Pad", "My Bank", "Pad.velmor" },
        { longBank, "Long", longBank.substring (0, 64), "Long.velmor" },
        { "Pads", "Ratio 1:2", "Pads", "Ratio 12.velmor" },
    };

    for (const auto& c : cases)
    {
        Access::savePresetResult (*editor, 1, c.typedName, c.typedBank);

        EXPECT_TRUE (home.expectedBanksRoot().getChildFile (c.bank).getChildFile (c.fileName).existsAsFile())
            << c.typedBank;
        EXPECT_EQ (savedLabel(), c.bank + " / " + c.typedName);
        EXPECT_EQ (Access::currentBank (*editor), c.bank);
    }
}

TEST_F (PresetDialogsTest, AFailedWriteChangesNothing)
{
    processor.setCurrentProgram (5);
    Access::savePresetResult (*editor, 1, "First", "Pads");
    ASSERT_EQ (Access::currentBank (*editor), "Pads");
    const auto labelBefore = savedLabel();

    // A plain file where the bank folder should be: the preset cannot be written.
    ASSERT_TRUE (home.expectedBanksRoot().getChildFile ("Blocked").create().wasOk());

    // With the write failed, the label and the current bank keep the earlier save's values, with
    // Pads as the bank.
    Access::savePresetResult (*editor, 1, "Second", "Blocked");

    EXPECT_EQ (savedLabel(), labelBefore);
    EXPECT_EQ (buttonLabel(), labelBefore);
    EXPECT_EQ (Access::currentBank (*editor), "Pads");
}

TEST_F (PresetDialogsTest, ReturnSavesWhatWasTypedAndEscapeCancels)
{
    {
        auto& dialog = openSaveDialog ({});
        dialog.getTextEditor ("name")->setText ("Typed Name");
        dialog.getTextEditor ("bank")->setText ("Typed Bank");
        // Escape discards the typed fields.
        press (dialog, juce::KeyPress::escapeKey);
    }

    EXPECT_EQ (topDialog(), nullptr);
    EXPECT_TRUE (presetFiles().isEmpty());

    {
        auto& dialog = openSaveDialog ({});
        dialog.getTextEditor ("name")->setText ("Typed Name");
        dialog.getTextEditor ("bank")->setText ("Typed Bank");
        // Return acts as Save, using what the fields hold.
        press (dialog, juce::KeyPress::returnKey);
    }

    EXPECT_EQ (topDialog(), nullptr);
    EXPECT_TRUE (
        home.expectedBanksRoot().getChildFile ("Typed Bank").getChildFile ("Typed Name.velmor").existsAsFile());
    EXPECT_EQ (buttonLabel(), "Typed Bank / Typed Name");
    EXPECT_EQ (Access::currentBank (*editor), "Typed Bank");
}

TEST_F (PresetDialogsTest, SaveDialogClosesWithTheEditorAndSavesNothing)
{
    // Left open, the dialog would block the next window and then close on
    // "Save" as if it had saved, with no window left to save for.
    auto& dialog = openSaveDialog ({});
    dialog.getTextEditor ("name")->setText ("Orphan");
    // Resetting the editor must close the open dialog; the pump lets any posted close run before
    // the modals are counted.
    editor.reset();
    pumpMessages();

    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_TRUE (presetFiles().isEmpty());
    // The label keeps its starting value.
    EXPECT_EQ (processor.getPresetLabel(), "Init - Basic Saw");
}

TEST_F (PresetDialogsTest, NewBankDialogHasItsTextsFieldAndButtons)
{
    editor->showNewBankDialog();
    auto* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getName(), "New bank");
    EXPECT_EQ (dialog->getDescription(), "New bank. Bank name:");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (textFieldsOf (*dialog), 1);
    ASSERT_NE (dialog->getTextEditor ("bank"), nullptr);
    EXPECT_EQ (dialog->getTextEditorContents ("bank"), "");

    const auto buttons = dialogButtons (*dialog);
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Create");
    EXPECT_EQ (buttons[0]->getCommandID(), 1);
    EXPECT_TRUE (buttons[0]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (buttons[1]->getButtonText(), "Cancel");
    EXPECT_EQ (buttons[1]->getCommandID(), 0);
    EXPECT_TRUE (buttons[1]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST_F (PresetDialogsTest, CreateMakesTheCleanedBankAndReopensTheManagerOnIt)
{
    ASSERT_TRUE (UserBankStore::bankFolder ("Alpha").createDirectory().wasOk());

    editor->showNewBankDialog();
    ASSERT_NE (topDialog(), nullptr);
    // The bank is trimmed and cleaned as for a save: ':' is dropped, which gives "Drums 2".
    topDialog()->getTextEditor ("bank")->setText ("  Drums: 2 ");
    press (*topDialog(), juce::KeyPress::returnKey);

    EXPECT_TRUE (home.expectedBanksRoot().getChildFile ("Drums 2").isDirectory());
    // Banks are listed in order, so the new bank is row 1, after Alpha.
    EXPECT_EQ (UserBankStore::listUserBanks(), juce::StringArray ({ "Alpha", "Drums 2" }));
    EXPECT_EQ (Access::currentBank (*editor), "Drums 2");

    // The manager is back, with the new bank (the second in the list) selected.
    auto* manager = openBoxContent<BankManager>();
    ASSERT_NE (manager, nullptr);
    auto* banks = firstChildOfType<juce::ListBox> (*manager);
    ASSERT_NE (banks, nullptr);
    EXPECT_EQ (banks->getSelectedRow(), 1);

    // And "Save..." now proposes it.
    closeAllModals();
    // The created bank is now the current one, so the save dialog proposes it when no bank is
    // given.
    editor->showSavePresetDialog ({});
    ASSERT_NE (topDialog(), nullptr);
    EXPECT_EQ (topDialog()->getTextEditorContents ("bank"), "Drums 2");
}

TEST_F (PresetDialogsTest, CreateWithNothingTypedMakesUntitled)
{
    Access::newBankResult (*editor, 1, "");
    EXPECT_EQ (UserBankStore::listUserBanks(), juce::StringArray ({ "Untitled" }));
    EXPECT_EQ (Access::currentBank (*editor), "Untitled");

    // An existing bank is kept, presets and all.
    Access::savePresetResult (*editor, 1, "Kept", "Untitled");
    // " ** " cleans to Untitled, which already exists; creating it again keeps its preset.
    Access::newBankResult (*editor, 1, " ** ");
    EXPECT_EQ (UserBankStore::listBankPresets ("Untitled"), juce::StringArray ({ "Kept" }));
    // Runs any manager reopening the results posted while the editor still exists.
    pumpMessages();
}

TEST_F (PresetDialogsTest, CancelCreatesNothingAndReopensTheManager)
{
    Access::savePresetResult (*editor, 1, "First", "Pads");

    editor->showNewBankDialog();
    ASSERT_NE (topDialog(), nullptr);
    topDialog()->getTextEditor ("bank")->setText ("Never");
    // Escape creates nothing but still brings back the bank manager, and Pads stays the current
    // bank.
    press (*topDialog(), juce::KeyPress::escapeKey);

    EXPECT_EQ (UserBankStore::listUserBanks(), juce::StringArray ({ "Pads" }));
    EXPECT_EQ (Access::currentBank (*editor), "Pads");
    EXPECT_NE (openBoxContent<BankManager>(), nullptr);
}

TEST_F (PresetDialogsTest, DialogsCloseWithTheComponentTheyWereOpenedFor)
{
    int actions = 0;

    const std::pair<const char*, std::function<void()>> openers[] = {
        { "new bank",
          [this]
          {
              editor->showNewBankDialog();
              topDialog()->getTextEditor ("bank")->setText ("Orphan");
          } },
        { "confirmation",
          [this, &actions] { showConfirm (editor.get(), "Delete?", "Delete", [&actions] { ++actions; }); } },
        { "message", [this] { showMessageBox (editor.get(), "Not valid."); } },
    };

    for (const auto& [what, open] : openers)
    {
        SCOPED_TRACE (what);
        // Each opener gets a fresh editor, since the previous one was reset.
        editor = std::make_unique<VelmorAudioProcessorEditor> (processor);
        open();
        ASSERT_NE (topDialog(), nullptr);

        // Closing the editor must take its dialog with it: the confirmation's action must not run,
        // and the Orphan typed in the new bank dialog must not become a bank.
        editor.reset();
        pumpMessages();
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    }

    EXPECT_TRUE (UserBankStore::listUserBanks().isEmpty());
    EXPECT_EQ (actions, 0);
}

TEST_F (PresetDialogsTest, ManagerReopenPostedBeforeTheEditorClosedDoesNothing)
{
    // Result 0 still posts the manager's reopening; resetting the editor before it runs must leave
    // nothing modal.
    Access::newBankResult (*editor, 0, {});
    editor.reset();
    pumpMessages();

    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (PresetDialogsTest, ConfirmationRunsItsActionOnlyOnTheActionButton)
{
    int runs = 0;

    showConfirm (editor.get(), "Delete this?", "Delete", [&runs] { ++runs; });
    auto* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "VELMOR VOL 21");
    EXPECT_EQ (dialog->getDescription(), "VELMOR VOL 21. Delete this?");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::WarningIcon);

    const auto buttons = dialogButtons (*dialog);
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Delete");
    EXPECT_EQ (buttons[0]->getCommandID(), 1);
    EXPECT_EQ (buttons[1]->getButtonText(), "Cancel");
    EXPECT_EQ (buttons[1]->getCommandID(), 0);

    // Escape is Cancel, so the action does not run; Return below is the action button and runs it
    // once.
    press (*dialog, juce::KeyPress::escapeKey);
    EXPECT_EQ (topDialog(), nullptr);
    EXPECT_EQ (runs, 0);

    showConfirm (editor.get(), "Delete this?", "Delete", [&runs] { ++runs; });
    ASSERT_NE (topDialog(), nullptr);
    press (*topDialog(), juce::KeyPress::returnKey);
    EXPECT_EQ (topDialog(), nullptr);
    EXPECT_EQ (runs, 1);
}

TEST_F (PresetDialogsTest, MessageBoxClosesWithReturn)
{
    showMessageBox (editor.get(), "This file is not a valid VELMOR VOL 21 preset or bank.");
    auto* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "VELMOR VOL 21");
    EXPECT_EQ (dialog->getDescription(), "VELMOR VOL 21. This file is not a valid VELMOR VOL 21 preset or bank.");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::WarningIcon);

    const auto buttons = dialogButtons (*dialog);
    ASSERT_EQ (buttons.size(), 1u);
    EXPECT_EQ (buttons[0]->getButtonText(), "OK");
    EXPECT_EQ (buttons[0]->getCommandID(), 1);

    // The lone OK button takes Return.
    press (*dialog, juce::KeyPress::returnKey);
    EXPECT_EQ (topDialog(), nullptr);
}

TEST_F (PresetDialogsTest, DismissCallOutClosesOnlyAnEnclosingBoxThatStillExists)
{
    juce::Component parent;
    parent.setSize (400, 300);

    juce::Component content;
    content.setSize (100, 50);
    juce::Component inner;
    content.addAndMakeVisible (inner);

    juce::CallOutBox box (content, { 10, 10, 20, 20 }, &parent);
    box.enterModalState (false);
    ASSERT_TRUE (box.isCurrentlyModal());

    // Not inside any box: nothing happens.
    juce::Component loose;
    // dismissCallOut finds the enclosing CallOutBox through the component's parents and closes it
    // in a posted message; a component outside any box finds nothing.
    dismissCallOut (loose);
    pumpMessages();
    EXPECT_TRUE (box.isCurrentlyModal());

    // Gone before the message runs: nothing happens.
    {
        auto doomed = std::make_unique<juce::Component>();
        content.addAndMakeVisible (*doomed);
        // doomed is destroyed at the end of this block, before the posted message runs, so the
        // message finds nothing to close.
        dismissCallOut (*doomed);
    }
    pumpMessages();
    EXPECT_TRUE (box.isCurrentlyModal());

    // Found from a grandchild of the box.
    dismissCallOut (inner);
    // The box is still modal right after the call; the close only happens once messages are
    // pumped.
    EXPECT_TRUE (box.isCurrentlyModal());
    pumpMessages();
    EXPECT_FALSE (box.isCurrentlyModal());
}
