/*
 * Shows the user banks on disk in the left list and the presets of the selected bank in the right
 * one, each ListBox drawn by a StrModel that reads the panel's bankNames or presetNames through
 * its owner pointer. Picking a bank calls refreshPresets, which re-reads that bank's presets and
 * then updateButtons, so the two name arrays and the two list selections always change together.
 * Load, copy and delete act on the files directly. Saving, new bank, export and import are handed
 * to the editor through closeThenRun, which posts the hook and then dismisses the enclosing
 * call-out box. Deletions wait for a confirmation whose callback is guarded by a SafePointer.
 */
#include "editor/BankManager.h"

#include "editor/PresetDialogs.h"
#include "editor/VelmorLookAndFeel.h"
#include "plugin/VelmorAudioProcessor.h"
#include "presets/BankPack.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

namespace
{
// The constructor ends with setSize using these two values, and resized divides that area.
constexpr int panelWidth = 640;
constexpr int panelHeight = 400;
// Both lists use this row height.
constexpr int rowHeight = 24;
const juce::Colour listBackground { 0xff0f0a07 };

// Drawn over the presets list only while bankNames is empty; the three lines fit within the four
// allowed by drawFittedText.
const char* const emptyStoreMessage = "No user bank yet.\n"
                                      "Click 'Save current...' to store the sound you are editing,\n"
                                      "or 'Import...' to load a pack (.velmorbank).";

// Cell by cell from the left, each button inset by 3 on both sides.
void layOutButtonRow (juce::Rectangle<int> row, std::initializer_list<juce::TextButton*> buttons)
{
    // Integer division gives each button an equal cell. For a 620-pixel row, four buttons get 155
    // each (149 after the inset) and five get 124 each (118 after the inset).
    const auto cellWidth = row.getWidth() / (int) buttons.size();

    for (auto* button : buttons)
        button->setBounds (row.removeFromLeft (cellWidth).reduced (3, 0));
}

// A folder or file made outside the plug-in can list under a name that the
// store would look up elsewhere; such entries are never acted on.
bool addressable (const juce::String& name)
{
    return BankPack::survivesCleaning (name);
}
} // namespace

//==============================================================================
BankManager::StrModel::~StrModel() = default;

// Returns null until the constructor sets owner, and getNumRows then reports 0 rows.
const juce::StringArray* BankManager::StrModel::names() const
{
    if (owner == nullptr)
        return nullptr;

    return isBanks ? &owner->bankNames : &owner->presetNames;
}

int BankManager::StrModel::getNumRows()
{
    const auto* list = names();
    return list == nullptr ? 0 : list->size();
}

void BankManager::StrModel::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height,
                                              bool rowIsSelected)
{
    const auto* list = names();

    // A row outside the current array draws nothing, so the list background shows there.
    if (list == nullptr || ! juce::isPositiveAndBelow (rowNumber, list->size()))
        return;

    if (rowIsSelected)
    {
        g.setColour (palette::gold);
        g.fillRect (0, 0, width, height);
        g.setColour (juce::Colours::black);
    }
    else
    {
        g.setColour (palette::cream);
    }

    g.setFont (juce::Font (14.0f));
    // The text starts 8 pixels in and keeps a 4-pixel right margin; the final true shortens names
    // that are too long with an ellipsis.
    g.drawText ((*list)[rowNumber], juce::Rectangle<float> (8.0f, 0.0f, (float) (width - 12), (float) height),
                juce::Justification::centredLeft, true);
}

// Double-clicking a preset loads it; double-clicking a bank only selects it.
void BankManager::StrModel::listBoxItemDoubleClicked (int, const juce::MouseEvent&)
{
    if (owner != nullptr && ! isBanks)
        owner->loadSelected();
}

// The banks list re-reads presets for the new bank, and refreshPresets also updates the buttons.
// The presets list needs only the button states.
void BankManager::StrModel::selectedRowsChanged (int)
{
    if (owner == nullptr)
        return;

    // Another bank lists its presets with none chosen.
    if (isBanks)
        owner->refreshPresets ({});
    else
        owner->updateButtons();
}

//==============================================================================
BankManager::BankManager (VelmorAudioProcessor& processorToUse, Callbacks callbacksToUse,
                          const juce::String& initialBank, const juce::String& initialPreset) :
    processor (processorToUse), callbacks (std::move (callbacksToUse))
{
    // Both models point back to the panel before setModel, so the first row count the lists ask
    // for comes from the real arrays.
    banksModel.owner = this;
    banksModel.isBanks = true;
    presetsModel.owner = this;
    presetsModel.isBanks = false;

    for (auto* list : { &banksList, &presetsList })
    {
        list->setRowHeight (rowHeight);
        list->setColour (juce::ListBox::backgroundColourId, listBackground);
        list->setColour (juce::ListBox::outlineColourId, palette::goldDark);
        list->setOutlineThickness (1);
        addAndMakeVisible (*list);
    }

    banksList.setModel (&banksModel);
    presetsList.setModel (&presetsModel);

    for (auto* label : { &banksLabel, &presetsLabel })
    {
        label->setFont (juce::Font (12.5f, juce::Font::bold));
        label->setColour (juce::Label::textColourId, palette::gold);
        addAndMakeVisible (*label);
    }

    banksLabel.setText ("BANKS", juce::dontSendNotification);
    presetsLabel.setText ("PRESETS", juce::dontSendNotification);

    folderLabel.setFont (juce::Font (11.0f));
    folderLabel.setColour (juce::Label::textColourId, palette::greyMuted);
    folderLabel.setText ("Folder: " + UserBankStore::userBanksRoot().getFullPathName(), juce::dontSendNotification);
    addAndMakeVisible (folderLabel);

    // In the callback lambdas below, the hook is copied and the bank and preset names are read at
    // click time. The posted action never touches the panel, which may already be gone when it
    // runs.
    makeButton (loadButton, "Load", [this] { loadSelected(); });
    makeButton (saveCurrentButton, "Save current...",
                [this]
                {
                    closeThenRun (
                        [hook = callbacks.saveInto, bank = selectedBank()]
                        {
                            if (hook)
                                hook (bank);
                        });
                });
    makeButton (copyToButton, "Copy to...", [this] { showCopyToMenu(); });
    makeButton (deletePresetButton, "Delete preset", [this] { deletePreset(); });
    makeButton (newBankButton, "New bank...",
                [this]
                {
                    closeThenRun (
                        [hook = callbacks.newBank]
                        {
                            if (hook)
                                hook();
                        });
                });
    makeButton (deleteBankButton, "Delete bank", [this] { deleteBank(); });
    makeButton (exportPackButton, "Export pack...",
                [this]
                {
                    closeThenRun (
                        [hook = callbacks.exportBank, bank = selectedBank()]
                        {
                            if (hook)
                                hook (bank);
                        });
                });
    makeButton (exportPresetButton, "Export preset...",
                [this]
                {
                    closeThenRun (
                        [hook = callbacks.exportPreset, bank = selectedBank(), preset = selectedPreset()]
                        {
                            if (hook)
                                hook (bank, preset);
                        });
                });
    makeButton (importButton, "Import...",
                [this]
                {
                    closeThenRun (
                        [hook = callbacks.importFile]
                        {
                            if (hook)
                                hook();
                        });
                });

    // Fills and selects both lists before setSize triggers the first resized.
    selectBankAndPreset (initialBank, initialPreset);
    setSize (panelWidth, panelHeight);
}

BankManager::~BankManager() = default;

//==============================================================================
void BankManager::paintOverChildren (juce::Graphics& g)
{
    // With no banks, both lists are empty, and the hint is painted over them after the children.
    if (! bankNames.isEmpty())
        return;

    g.setColour (palette::textGrey);
    g.setFont (juce::Font (13.0f));
    g.drawFittedText (emptyStoreMessage, presetsList.getBounds().reduced (12), juce::Justification::centred, 4);
}

void BankManager::resized()
{
    // Laid out from the bottom up. With a 400-pixel height the area is 380 tall: folder 16, gap 4,
    // lower row 30, gap 6, upper row 30, gap 8. That leaves 286, and each list is 266 tall below
    // its 20-pixel label.
    auto area = getLocalBounds().reduced (10);

    folderLabel.setBounds (area.removeFromBottom (16));
    area.removeFromBottom (4);
    const auto lowerRow = area.removeFromBottom (30);
    area.removeFromBottom (6);
    const auto upperRow = area.removeFromBottom (30);
    area.removeFromBottom (8);

    // The banks column is 190 wide; after a 10-pixel gap the presets column gets the remaining 420
    // of 620.
    auto left = area.removeFromLeft (190);
    banksLabel.setBounds (left.removeFromTop (20));
    banksList.setBounds (left);

    area.removeFromLeft (10);
    presetsLabel.setBounds (area.removeFromTop (20));
    presetsList.setBounds (area);

    layOutButtonRow (upperRow, { &loadButton, &saveCurrentButton, &copyToButton, &deletePresetButton });
    layOutButtonRow (lowerRow,
                     { &newBankButton, &deleteBankButton, &exportPackButton, &exportPresetButton, &importButton });
}

//==============================================================================
void BankManager::selectBankAndPreset (const juce::String& bank, const juce::String& preset)
{
    // The list is re-read from disk, and updateContent runs before selectRow so the row count
    // matches the new array.
    bankNames = UserBankStore::listUserBanks();
    banksList.updateContent();

    auto row = bankNames.indexOf (bank);

    // A requested bank that no longer exists falls back to the first bank, or to -1 when there are
    // none.
    if (row < 0)
        row = bankNames.isEmpty() ? -1 : 0;

    banksList.selectRow (row);
    // Called explicitly so the requested preset is selected, even if the selection change has
    // already refreshed the presets with none chosen.
    refreshPresets (preset);
}

void BankManager::refreshPresets (const juce::String& presetToKeep)
{
    const auto bank = selectedBank();

    // An odd folder name would list the presets of the bank it cleans to.
    presetNames = addressable (bank) ? UserBankStore::listBankPresets (bank) : juce::StringArray();

    presetsList.updateContent();
    // The old row index would otherwise point at an unrelated preset in the new list.
    presetsList.deselectAllRows();

    // The preset is kept only if a preset of exactly that name is still listed.
    if (presetToKeep.isNotEmpty())
        if (const auto row = presetNames.indexOf (presetToKeep); row >= 0)
            presetsList.selectRow (row);

    updateButtons();
    // Repainting brings up or clears the empty-store hint painted over the children.
    repaint();
}

void BankManager::updateButtons()
{
    const auto hasPreset = selectedPreset().isNotEmpty();
    const auto hasBank = selectedBank().isNotEmpty();

    // Preset actions need a selected preset; exporting a pack also needs at least one preset in
    // the bank.
    for (auto* button : { &loadButton, &copyToButton, &deletePresetButton, &exportPresetButton })
        button->setEnabled (hasPreset);

    deleteBankButton.setEnabled (hasBank);
    exportPackButton.setEnabled (hasBank && ! presetNames.isEmpty());
}

void BankManager::closeThenRun (std::function<void()> action)
{
    // Both go through the message queue in this order: the action runs while
    // the box still exists, and the box closes right after.
    juce::MessageManager::callAsync (std::move (action));

    // Outside a call-out box the action is still posted, and the panel simply stays open.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void BankManager::makeButton (juce::TextButton& button, const juce::String& text, std::function<void()> onClick)
{
    button.setButtonText (text);
    button.onClick = std::move (onClick);
    addAndMakeVisible (button);
}

juce::String BankManager::selectedBank() const
{
    // getSelectedRow returns -1 when nothing is selected; any row outside the array gives an empty
    // name.
    const auto row = banksList.getSelectedRow (0);
    return juce::isPositiveAndBelow (row, bankNames.size()) ? bankNames[row] : juce::String();
}

juce::String BankManager::selectedPreset() const
{
    const auto row = presetsList.getSelectedRow (0);
    return juce::isPositiveAndBelow (row, presetNames.size()) ? presetNames[row] : juce::String();
}

//==============================================================================
void BankManager::loadSelected()
{
    const auto preset = selectedPreset();

    // Any early return, including a failed load, leaves the box open with the same selection.
    if (preset.isEmpty())
        return;

    const auto bank = selectedBank();

    if (! addressable (bank) || ! addressable (preset))
        return;

    if (! UserPresetFiles::loadUserPreset (processor.parameters, bank, preset))
        return;

    // After a load the editor's label is refreshed, and only then is the box closed.
    if (callbacks.refreshLabel)
        callbacks.refreshLabel();

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void BankManager::confirmDelete (const juce::String& message, std::function<void()> action)
{
    // The confirmation can outlive the panel if the box closes first. The guarded action, which
    // captures this in the callers, then never runs.
    juce::Component::SafePointer<BankManager> panel (this);

    showConfirm (this, message, "Delete",
                 [panel, action = std::move (action)]
                 {
                     if (panel != nullptr)
                         action();
                 });
}

// The targets keep the order of bankNames and leave out the source. For banks A, B, C with source
// B, the targets are A, C.
juce::StringArray BankManager::copyTargets (const juce::String& sourceBank) const
{
    juce::StringArray targets;

    for (const auto& name : bankNames)
        if (name != sourceBank)
            targets.add (name);

    return targets;
}

void BankManager::showCopyToMenu()
{
    const auto sourceBank = selectedBank();
    const auto preset = selectedPreset();
    const auto targets = copyTargets (sourceBank);

    if (targets.isEmpty())
        return;

    juce::PopupMenu menu;

    // Item IDs start at 1, because the menu reports 0 when it is dismissed without a choice.
    for (int i = 0; i < targets.size(); ++i)
        menu.addItem (i + 1, targets[i]);

    juce::Component::SafePointer<BankManager> panel (this);

    // The source and preset are captured when the menu opens, so a selection change while the menu
    // is up does not redirect the copy.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&copyToButton),
                        [panel, sourceBank, preset] (int itemId)
                        {
                            if (panel != nullptr)
                                panel->copyPresetToBank (itemId, sourceBank, preset);
                        });
}

void BankManager::copyPresetToBank (int itemId, const juce::String& sourceBank, const juce::String& preset)
{
    // Rejects the dismissed menu (0), and it recomputes the targets from the current bankNames. In
    // the A, B, C example, item 2 maps to C.
    if (itemId <= 0 || bankNames.isEmpty())
        return;

    // The menu listed the banks other than the source, in list order.
    const auto targets = copyTargets (sourceBank);

    if (itemId > targets.size())
        return;

    const auto targetBank = targets[itemId - 1];

    if (! addressable (sourceBank) || ! addressable (preset) || ! addressable (targetBank))
        return;

    const auto source = UserBankStore::userPresetFile (sourceBank, preset);

    // A source file removed since it was listed is not copied.
    if (! source.existsAsFile())
        return;

    // The copy keeps the preset's name. The presets list is not refreshed, because it shows the
    // source bank.
    UserPresetFiles::copyFileWhole (source, UserBankStore::userPresetFile (targetBank, preset));
}

void BankManager::deletePreset()
{
    const auto bank = selectedBank();
    const auto preset = selectedPreset();

    if (! addressable (bank) || ! addressable (preset))
        return;

    confirmDelete ("Delete preset \"" + preset + "\" from bank \"" + bank + "\"?",
                   [this, bank, preset]
                   {
                       const auto file = UserBankStore::userPresetFile (bank, preset);

                       // The list is refreshed even when the file was already gone, so it matches
                       // the disk either way.
                       if (file.existsAsFile())
                           file.deleteFile();

                       refreshPresets ({});
                   });
}

void BankManager::deleteBank()
{
    const auto bank = selectedBank();

    if (! addressable (bank))
        return;

    // Counted from the folder rather than from the list on show: another
    // instance (in another host, say) may have saved into the bank since the
    // list was read, or while the question is open. When the folder no longer
    // holds what was counted, nothing goes: the list is read again and the
    // question asked again (a bank gone by then just leaves the list).
    const auto counted = UserBankStore::listBankPresets (bank);

    // The count in the question is the one the folder held when the question was asked.
    confirmDelete ("Delete the whole bank \"" + bank + "\" and its " + juce::String (counted.size()) + " preset(s)?",
                   [this, bank, counted]
                   {
                       const auto folder = UserBankStore::bankFolder (bank);

                       if (folder.isDirectory())
                       {
                           // On a mismatch the presets are re-read, keeping the selected preset,
                           // and deleteBank starts over with a fresh count and a new confirmation.
                           if (UserBankStore::listBankPresets (bank) != counted)
                           {
                               refreshPresets (selectedPreset());
                               deleteBank();
                               return;
                           }

                           // Links inside the bank are removed, never followed.
                           folder.deleteRecursively();
                       }

                       // After a deletion the bank list is re-read and the first remaining bank is
                       // selected.
                       bankNames = UserBankStore::listUserBanks();
                       banksList.updateContent();
                       banksList.selectRow (bankNames.isEmpty() ? -1 : 0);
                       refreshPresets ({});
                   });
}
