/*
 * Exercises the bank manager panel against real bank folders on disk. savePreset and makeBank
 * build banks under root(); open() builds a panel with hooks that append to a shared HookLog and
 * hands it to a call-out box over the editor. The tests then click buttons through onClick, answer
 * questions with key presses, pick menu items with the keyboard and pump messages so posted work
 * runs. They cover layout, which bank and preset are selected on opening, button enabling, row
 * painting, load, delete and copy, and folders changed by another instance meanwhile. They also
 * cover names containing '#' and an editor closed while work is pending.
 */
#include "PresetUiFixture.h"

#include "editor/BankManager.h"
#include "editor/VelmorLookAndFeel.h"

// The tests' door into the panel's children and operations.
struct BankManagerTestAccess
{
    // Each accessor returns a reference to the panel's own member, so selecting a row through it
    // drives the live panel rather than a copy.
    static juce::StringArray& bankNames (BankManager& m) { return m.bankNames; }
    static juce::StringArray& presetNames (BankManager& m) { return m.presetNames; }
    static juce::ListBox& banksList (BankManager& m) { return m.banksList; }
    static juce::ListBox& presetsList (BankManager& m) { return m.presetsList; }
    static BankManager::StrModel& banksModel (BankManager& m) { return m.banksModel; }
    static BankManager::StrModel& presetsModel (BankManager& m) { return m.presetsModel; }
    static juce::Label& banksLabel (BankManager& m) { return m.banksLabel; }
    static juce::Label& presetsLabel (BankManager& m) { return m.presetsLabel; }
    static juce::Label& folderLabel (BankManager& m) { return m.folderLabel; }
    // Unlike the accessors above, these two return by value what the panel's own selection methods
    // report.
    static juce::String selectedBank (BankManager& m) { return m.selectedBank(); }
    static juce::String selectedPreset (BankManager& m) { return m.selectedPreset(); }
    // Asks for the copy targets of whatever bank is selected at the moment of the call.
    static juce::StringArray copyTargets (BankManager& m) { return m.copyTargets (m.selectedBank()); }

    // Calls the panel's copy step with the current selection, as if the menu had returned itemId.
    // Ids count from 1 in copy-target order, so 0 plays a dismissed menu.
    static void copyPresetToBank (BankManager& m, int itemId)
    {
        m.copyPresetToBank (itemId, m.selectedBank(), m.selectedPreset());
    }

    // The nine buttons in member order.
    static std::vector<juce::TextButton*> buttons (BankManager& m)
    {
        // The order must match ButtonIndex and buttonTexts. The layout test puts the first four in
        // the upper row and the last five in the lower row.
        return { &m.loadButton,         &m.saveCurrentButton,  &m.copyToButton,
                 &m.deletePresetButton, &m.newBankButton,      &m.deleteBankButton,
                 &m.exportPackButton,   &m.exportPresetButton, &m.importButton };
    }
};

using BankManagerAccess = BankManagerTestAccess;

namespace
{
// Indexes into the vector that buttons() returns, so each enumerator must stay in step with the
// member order there.
enum ButtonIndex
{
    load,
    saveCurrent,
    copyTo,
    deletePreset,
    newBank,
    deleteBank,
    exportPack,
    exportPreset,
    import
};

// The captions expected on the buttons, in the same order as ButtonIndex.
const char* const buttonTexts[] = { "Load",           "Save current...",  "Copy to...",
                                    "Delete preset",  "New bank...",      "Delete bank",
                                    "Export pack...", "Export preset...", "Import..." };

// What the panel asked of the editor, in order.
struct HookLog
{
    // Each entry is the hook's name followed by its arguments, so both the order and the values of
    // the calls can be compared at once.
    juce::StringArray calls;
};

// The lambdas hold the shared_ptr, so the log stays alive after the call-out box deletes the panel
// that owns these callbacks. A hook given an empty bank records "saveInto " with its trailing
// space.
BankManager::Callbacks recordingCallbacks (std::shared_ptr<HookLog> log)
{
    BankManager::Callbacks callbacks;
    callbacks.refreshLabel = [log] { log->calls.add ("refreshLabel"); };
    callbacks.saveInto = [log] (const juce::String& bank) { log->calls.add ("saveInto " + bank); };
    callbacks.newBank = [log] { log->calls.add ("newBank"); };
    callbacks.exportBank = [log] (const juce::String& bank) { log->calls.add ("exportBank " + bank); };
    callbacks.exportPreset = [log] (const juce::String& bank, const juce::String& preset)
    { log->calls.add ("exportPreset " + bank + " / " + preset); };
    callbacks.importFile = [log] { log->calls.add ("importFile"); };
    return callbacks;
}

juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

// Scans the area row by row and stops at the first pixel that passes the test. An empty area gives
// false.
bool anyPixel (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                return true;

    return false;
}

// The pop-up menu window on the desktop, if one is open.
juce::Component* openMenuWindow()
{
    // Walks the desktop's windows from the last index down, so the most recently added popup menu
    // is the one returned.
    auto& desktop = juce::Desktop::getInstance();

    // The loop starts at the count and decrements before each use, so every index from count - 1
    // down to 0 is visited and an empty desktop is skipped.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i))
            if (auto* handler = window->getAccessibilityHandler();
                handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
                return window;

    return nullptr;
}

// Depth first, in child order, so the titles come out in the order the menu lays its items out at
// every nesting level.
void collectMenuItemTexts (juce::Component& parent, juce::StringArray& texts)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* handler = child->getAccessibilityHandler();
            handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem)
            texts.add (handler->getTitle());

        collectMenuItemTexts (*child, texts);
    }
}

// Picks the menu's n-th item (from 1) with the keyboard, as a user could.
void pickMenuItem (juce::Component& window, int n)
{
    // Each down key moves the highlight by one item, so n presses reach item n before return
    // chooses it. The message pump lets the chosen action run before the test looks at the files.
    for (int i = 0; i < n; ++i)
        window.keyPressed (juce::KeyPress (juce::KeyPress::downKey));

    window.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages();
}

// Compares red, green and blue only, ignoring alpha. With the default tolerance of 8, (100, 100,
// 100) and (108, 95, 100) count as near, but (109, 100, 100) does not.
bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

class BankManagerTest : public PresetUiFixture
{
protected:
    // A preset file of the current sound with "cutoff" at the given value.
    void savePreset (const juce::String& bank, const juce::String& name, float cutoff)
    {
        // Every saved preset differs in cutoff, so the tests can tell which file was loaded by
        // reading valueOf ("cutoff") afterwards.
        setPlain ("cutoff", cutoff);
        const auto state = UserPresetFiles::copyStateAsXml (processor.parameters);
        ASSERT_TRUE (UserPresetFiles::saveUserPresetFile (bank, name, *state));
    }

    juce::File root() { return home.expectedBanksRoot(); }

    // Creates the bank folder directly on disk, so it can hold no presets or carry a name exactly
    // as a file manager would write it.
    void makeBank (const juce::String& onDiskName) { ASSERT_TRUE (root().getChildFile (onDiskName).createDirectory()); }

    // Opens a panel in a call-out box over the editor, as the editor does.
    BankManager& open (const juce::String& bank = {}, const juce::String& preset = {})
    {
        // The panel is built with the recording hooks, so every hand-off to the editor shows up in
        // log.
        auto panel = std::make_unique<BankManager> (processor, recordingCallbacks (log), bank, preset);
        // The reference is taken before the move, because the unique_ptr is empty once the
        // call-out box has taken ownership of the panel.
        auto& result = *panel;
        const auto& banksButton = VelmorEditorTestAccess::banksButton (*editor);
        // Anchored on the editor's banks button and parented to the editor, as the editor itself
        // opens the panel.
        juce::CallOutBox::launchAsynchronously (std::move (panel), banksButton.getBounds(), editor.get());
        // A SafePointer becomes null when the box deletes the panel, which is how isOpen notices
        // that the box has closed.
        opened = &result;
        return result;
    }

    // A reference returned by open() is only valid while this is true; after the box closes it
    // refers to a deleted panel.
    bool isOpen() { return opened != nullptr; }

    // Returns one flag per button, in buttons() order, so the expectations below read left to
    // right as load through import.
    std::vector<bool> enabledStates (BankManager& m)
    {
        std::vector<bool> states;

        for (auto* button : BankManagerAccess::buttons (m))
            states.push_back (button->isEnabled());

        return states;
    }

    // Shared with every callback set that open() makes, so later panels keep writing to the same
    // log.
    std::shared_ptr<HookLog> log = std::make_shared<HookLog>();
    juce::Component::SafePointer<BankManager> opened;
};

TEST_F (BankManagerTest, PanelIsLaidOutAtItsFixedSize)
{
    auto& m = open();
    // The remaining bounds in this test are absolute positions within this fixed 640 by 400 size.
    ASSERT_EQ (m.getWidth(), 640);
    ASSERT_EQ (m.getHeight(), 400);

    EXPECT_EQ (BankManagerAccess::banksLabel (m).getBounds(), juce::Rectangle<int> (10, 10, 190, 20));
    EXPECT_EQ (BankManagerAccess::banksList (m).getBounds(), juce::Rectangle<int> (10, 30, 190, 266));
    EXPECT_EQ (BankManagerAccess::presetsLabel (m).getBounds(), juce::Rectangle<int> (210, 10, 420, 20));
    EXPECT_EQ (BankManagerAccess::presetsList (m).getBounds(), juce::Rectangle<int> (210, 30, 420, 266));
    EXPECT_EQ (BankManagerAccess::folderLabel (m).getBounds(), juce::Rectangle<int> (10, 374, 620, 16));

    const auto buttons = BankManagerAccess::buttons (m);
    // The upper row steps by 155 with width 149, and the lower row steps by 124 with width 118,
    // leaving a 6 pixel gap between buttons. Both rows end at 478 + 149 = 509 + 118 = 627, which
    // leaves 13 on each side of 640.
    const int upperX[] = { 13, 168, 323, 478 };
    const int lowerX[] = { 13, 137, 261, 385, 509 };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (buttons[(size_t) i]->getBounds(), juce::Rectangle<int> (upperX[i], 304, 149, 30)) << i;

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (buttons[(size_t) i + 4]->getBounds(), juce::Rectangle<int> (lowerX[i], 340, 118, 30)) << i;

    // Children bottom to top: lists, labels, buttons in member order.
    std::vector<juce::Component*> expectedOrder {
        &BankManagerAccess::banksList (m), &BankManagerAccess::presetsList (m), &BankManagerAccess::banksLabel (m),
        &BankManagerAccess::presetsLabel (m), &BankManagerAccess::folderLabel (m)
    };
    for (auto* b : buttons)
        expectedOrder.push_back (b);

    // An exact count means the panel holds no children beyond the lists, labels and buttons.
    ASSERT_EQ (m.getNumChildComponents(), (int) expectedOrder.size());

    for (size_t i = 0; i < expectedOrder.size(); ++i)
        EXPECT_EQ (m.getChildComponent ((int) i), expectedOrder[i]) << i;

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ (buttons[i]->getButtonText(), buttonTexts[i]);
        EXPECT_TRUE (buttons[i]->isVisible());
    }

    EXPECT_EQ (BankManagerAccess::banksLabel (m).getText(), "BANKS");
    EXPECT_EQ (BankManagerAccess::presetsLabel (m).getText(), "PRESETS");
    // The folder label shows the full path of the banks root that the fixture's home points at.
    EXPECT_EQ (BankManagerAccess::folderLabel (m).getText(), "Folder: " + root().getFullPathName());
    EXPECT_TRUE (BankManagerAccess::banksLabel (m).getFont().isBold());
    EXPECT_FLOAT_EQ (BankManagerAccess::banksLabel (m).getFont().getHeight(), 12.5f);
    EXPECT_FLOAT_EQ (BankManagerAccess::folderLabel (m).getFont().getHeight(), 11.0f);
    EXPECT_EQ (BankManagerAccess::presetsLabel (m).findColour (juce::Label::textColourId), palette::gold);
    EXPECT_EQ (BankManagerAccess::folderLabel (m).findColour (juce::Label::textColourId), palette::greyMuted);

    // Both lists share row height, colours and outline thickness, so one loop checks them
    // together.
    for (auto* list : { &BankManagerAccess::banksList (m), &BankManagerAccess::presetsList (m) })
    {
        EXPECT_EQ (list->getRowHeight(), 24);
        EXPECT_EQ (list->findColour (juce::ListBox::backgroundColourId), juce::Colour (0xff0f0a07));
        EXPECT_EQ (list->findColour (juce::ListBox::outlineColourId), palette::goldDark);
        EXPECT_EQ (list->getOutlineThickness(), 1);
    }

    // The box sits in the editor and uses its look.
    auto* box = m.findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), editor.get());
}

TEST_F (BankManagerTest, OpeningSelectsTheGivenBankAndPresetExactly)
{
    savePreset ("Alpha", "One", 500.0f);
    savePreset ("Beta", "Two", 600.0f);
    savePreset ("Beta", "Three", 700.0f);

    // Matching is exact and case sensitive. A bank that is not found falls back to the first bank
    // with no preset, and a preset missing from the bank keeps the bank but selects no preset; for
    // example "Beta" with "One" gives Beta and no preset.
    const struct
    {
        const char* bank;
        const char* preset;
        const char* selectedBank;
        const char* selectedPreset;
    } cases[] = {
        { "Beta", "Two", "Beta", "Two" }, { "Beta", "", "Beta", "" },         { "Beta", "One", "Beta", "" },
        { "beta", "Two", "Alpha", "" },   { "Beta", "two", "Beta", "" },      { "Gone", "Two", "Alpha", "" },
        { "", "", "Alpha", "" },          { "Alpha", "One", "Alpha", "One" },
    };

    // Each case opens its own panel and closes it again, so no selection carries over to the next
    // case.
    for (const auto& c : cases)
    {
        auto& m = open (c.bank, c.preset);
        EXPECT_EQ (BankManagerAccess::selectedBank (m), c.selectedBank) << c.bank << " / " << c.preset;
        EXPECT_EQ (BankManagerAccess::selectedPreset (m), c.selectedPreset) << c.bank << " / " << c.preset;
        // The bank list does not depend on the arguments: every case sees the two banks in the
        // same order.
        EXPECT_EQ (BankManagerAccess::bankNames (m), juce::StringArray ({ "Alpha", "Beta" }));
        closeAllModals();
    }
}

TEST_F (BankManagerTest, ButtonsFollowTheSelection)
{
    using States = std::vector<bool>;

    // No bank at all: only the three that need nothing.
    {
        auto& m = open();
        // Flags in button order: only saveCurrent, newBank and import need no selection at all.
        EXPECT_EQ (enabledStates (m), States ({ false, true, false, false, true, false, false, false, true }));
        EXPECT_EQ (BankManagerAccess::selectedBank (m), "");
        closeAllModals();
    }

    makeBank ("Empty");
    savePreset ("Full", "Pad", 1000.0f);

    // A bank without presets can be deleted but not exported.
    {
        auto& m = open ("Empty");
        // A bank is now selected, so deleteBank turns on as well.
        EXPECT_EQ (enabledStates (m), States ({ false, true, false, false, true, true, false, false, true }));
        closeAllModals();
    }

    // A bank with presets, none selected.
    auto& m = open ("Full");
    // A bank with presets also allows exportPack; everything that acts on one preset waits for a
    // preset selection.
    EXPECT_EQ (enabledStates (m), States ({ false, true, false, false, true, true, true, false, true }));

    // A preset selected: everything.
    BankManagerAccess::presetsList (m).selectRow (0);
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "Pad");
    EXPECT_EQ (enabledStates (m), States (9, true));

    // Another bank: its presets, none selected.
    BankManagerAccess::banksList (m).selectRow (0);
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "Empty");
    EXPECT_TRUE (BankManagerAccess::presetNames (m).isEmpty());
    EXPECT_EQ (enabledStates (m), States ({ false, true, false, false, true, true, false, false, true }));

    BankManagerAccess::banksList (m).selectRow (1);
    EXPECT_EQ (BankManagerAccess::presetNames (m), juce::StringArray ({ "Pad" }));
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "");
    EXPECT_EQ (enabledStates (m), States ({ false, true, false, false, true, true, true, false, true }));
}

TEST_F (BankManagerTest, EmptyStoreMessageShowsOnlyWithoutBanks)
{
    // The area is the presets list (210, 30, 420, 266) inset by 12 on every side: 222 = 210 + 12
    // and 396 = 420 - 24.
    const auto messageArea = juce::Rectangle<int> (222, 42, 396, 242);
    const auto isMessageText = [] (juce::Colour c) { return near (c, palette::textGrey, 40); };

    {
        auto& m = open();
        const auto image = m.createComponentSnapshot (m.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE (anyPixel (image, messageArea, isMessageText));

        // Only inside the message area.
        EXPECT_FALSE (anyPixel (image, { 210, 30, 420, 12 }, isMessageText));
        closeAllModals();
    }

    makeBank ("Empty");
    auto& m = open();
    const auto image = m.createComponentSnapshot (m.getLocalBounds(), true, 1.0f);
    EXPECT_FALSE (anyPixel (image, messageArea, isMessageText));
    // With a bank on disk, the middle of the presets list shows only the list background.
    EXPECT_TRUE (near (pixel (image, 400, 150), juce::Colour (0xff0f0a07), 2));
}

TEST_F (BankManagerTest, RowsPaintGoldWhenSelectedAndCreamOtherwise)
{
    savePreset ("Bank", "Preset", 800.0f);
    auto& m = open ("Bank");
    auto& model = BankManagerAccess::presetsModel (m);

    // Paints a single row straight through the model into a transparent 200 by 24 image, so only
    // what the model draws appears in it.
    const auto paintRow = [&model] (int row, bool selected)
    {
        juce::Image image (juce::Image::ARGB, 200, 24, true);
        juce::Graphics g (image);
        model.paintListBoxItem (row, g, 200, 24, selected);
        return image;
    };

    const auto selected = paintRow (0, true);
    // Opposite corners are both gold, so the selected fill covers the whole row.
    EXPECT_EQ (pixel (selected, 2, 2), palette::gold);
    EXPECT_EQ (pixel (selected, 199, 23), palette::gold);
    EXPECT_TRUE (
        anyPixel (selected, { 8, 0, 188, 24 }, [] (juce::Colour c) { return near (c, juce::Colours::black, 30); }));

    const auto plain = paintRow (0, false);
    // An unselected row leaves the background transparent, so the list's own background colour
    // shows through.
    EXPECT_EQ (pixel (plain, 2, 2).getAlpha(), 0) << "the list's own background shows";
    EXPECT_TRUE (anyPixel (plain, { 8, 0, 188, 24 },
                           [] (juce::Colour c) { return near (c, palette::cream, 12) && c.getAlpha() > 200; }));
    EXPECT_FALSE (anyPixel (plain, { 0, 0, 8, 24 }, [] (juce::Colour c) { return c.getAlpha() > 0; }))
        << "text starts at 8";

    // Rows outside the list paint nothing.
    const auto outside = paintRow (1, true);
    EXPECT_FALSE (anyPixel (outside, { 0, 0, 200, 24 }, [] (juce::Colour c) { return c.getAlpha() > 0; }));
}

TEST_F (BankManagerTest, LoadAppliesThePresetAndClosesTheBox)
{
    savePreset ("Mine", "Dark", 300.0f);
    // Moves cutoff away from the preset's 300, so a successful load is visible.
    setPlain ("cutoff", 9000.0f);

    auto& m = open ("Mine", "Dark");
    BankManagerAccess::buttons (m)[load]->onClick();

    EXPECT_NEAR (valueOf ("cutoff"), 300.0f, 0.5f);
    EXPECT_EQ (processor.getPresetLabel(), "Mine / Dark");
    // The label hook runs inside the click itself, while closing the box waits for the message
    // pump below.
    EXPECT_EQ (log->calls, juce::StringArray ({ "refreshLabel" }));

    pumpMessages();
    EXPECT_FALSE (isOpen());
}

TEST_F (BankManagerTest, LoadThatFailsChangesNothing)
{
    savePreset ("Mine", "Dark", 300.0f);
    savePreset ("Mine", "Light", 400.0f);
    setPlain ("cutoff", 9000.0f);
    processor.setPresetLabel ("Lead - Classic Saw");

    auto& m = open ("Mine", "Dark");
    // The file goes after the panel has listed it, so the panel still shows Dark while loading it
    // must fail.
    ASSERT_TRUE (UserBankStore::userPresetFile ("Mine", "Dark").deleteFile());

    BankManagerAccess::buttons (m)[load]->onClick();
    pumpMessages();

    // A failed load keeps the box open, the sound, the label and the selection unchanged, and
    // calls no hook.
    ASSERT_TRUE (isOpen());
    EXPECT_NEAR (valueOf ("cutoff"), 9000.0f, 1.0f);
    EXPECT_EQ (processor.getPresetLabel(), "Lead - Classic Saw");
    EXPECT_TRUE (log->calls.isEmpty());
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "Mine");
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "Dark");
    EXPECT_EQ (BankManagerAccess::presetNames (m), juce::StringArray ({ "Dark", "Light" }));
}

TEST_F (BankManagerTest, DoubleClickLoadsPresetRowsOnly)
{
    savePreset ("Mine", "Dark", 300.0f);
    setPlain ("cutoff", 9000.0f);

    auto& m = open ("Mine", "Dark");
    const auto now = juce::Time::getCurrentTime();
    // A click count of 2 makes this a double-click; the position does not matter because the row
    // index is passed directly.
    const juce::MouseEvent doubleClick (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, &m, &m, now, {}, now, 2, false);

    // The bank list ignores double-clicks.
    BankManagerAccess::banksModel (m).listBoxItemDoubleClicked (0, doubleClick);
    EXPECT_NEAR (valueOf ("cutoff"), 9000.0f, 1.0f);

    BankManagerAccess::presetsModel (m).listBoxItemDoubleClicked (0, doubleClick);
    EXPECT_NEAR (valueOf ("cutoff"), 300.0f, 0.5f);
    EXPECT_EQ (processor.getPresetLabel(), "Mine / Dark");
    pumpMessages();
    EXPECT_FALSE (isOpen());
}

TEST_F (BankManagerTest, DeletePresetAsksFirst)
{
    savePreset ("Mine", "Dark", 300.0f);
    savePreset ("Mine", "Light", 400.0f);
    const auto dark = UserBankStore::userPresetFile ("Mine", "Dark");

    auto& m = open ("Mine", "Dark");
    BankManagerAccess::buttons (m)[deletePreset]->onClick();

    auto* question = topDialog();
    ASSERT_NE (question, nullptr);
    // The question names both the preset and its bank.
    EXPECT_EQ (question->getDescription(), "VELMOR VOL 21. Delete preset \"Dark\" from bank \"Mine\"?");
    ASSERT_EQ (dialogButtons (*question).size(), 2u);
    EXPECT_EQ (dialogButtons (*question)[0]->getButtonText(), "Delete");

    // Cancel: nothing changes.
    press (*question, juce::KeyPress::escapeKey);
    ASSERT_TRUE (isOpen());
    EXPECT_TRUE (dark.existsAsFile());
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "Dark");

    // Delete: gone, same bank, no preset.
    BankManagerAccess::buttons (m)[deletePreset]->onClick();
    ASSERT_NE (topDialog(), nullptr);
    // Return takes the confirming choice, which deletes the preset.
    press (*topDialog(), juce::KeyPress::returnKey);

    ASSERT_TRUE (isOpen());
    EXPECT_FALSE (dark.exists());
    EXPECT_TRUE (UserBankStore::userPresetFile ("Mine", "Light").existsAsFile());
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "Mine");
    EXPECT_EQ (BankManagerAccess::presetNames (m), juce::StringArray ({ "Light" }));
    // After the delete no preset is selected, so load and deletePreset turn off.
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "");
    EXPECT_FALSE (BankManagerAccess::buttons (m)[load]->isEnabled());
    EXPECT_FALSE (BankManagerAccess::buttons (m)[deletePreset]->isEnabled());
}

TEST_F (BankManagerTest, DeleteBankAsksWithThePresetCountAndRemovesEverything)
{
    savePreset ("Alpha", "One", 300.0f);
    savePreset ("Beta", "One", 300.0f);
    savePreset ("Beta", "Two", 300.0f);
    makeBank ("Gamma");
    // A file that is not a preset, placed in an otherwise empty bank.
    ASSERT_TRUE (root().getChildFile ("Gamma").getChildFile ("notes.txt").replaceWithText ("keep?"));

    auto& m = open ("Beta", "Two");
    BankManagerAccess::buttons (m)[deleteBank]->onClick();
    ASSERT_NE (topDialog(), nullptr);
    // The count covers presets only: Beta holds two.
    EXPECT_EQ (topDialog()->getDescription(), "VELMOR VOL 21. Delete the whole bank \"Beta\" and its 2 preset(s)?");

    press (*topDialog(), juce::KeyPress::escapeKey);
    EXPECT_TRUE (root().getChildFile ("Beta").isDirectory());
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "Beta");
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "Two");

    BankManagerAccess::buttons (m)[deleteBank]->onClick();
    press (*topDialog(), juce::KeyPress::returnKey);
    EXPECT_FALSE (root().getChildFile ("Beta").exists());
    EXPECT_EQ (BankManagerAccess::bankNames (m), juce::StringArray ({ "Alpha", "Gamma" }));
    // After deleting a bank the first remaining bank is selected, with no preset.
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "Alpha");
    EXPECT_EQ (BankManagerAccess::presetNames (m), juce::StringArray ({ "One" }));
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "");

    // N = 0, and the folder goes with whatever else is in it.
    BankManagerAccess::banksList (m).selectRow (1);
    BankManagerAccess::buttons (m)[deleteBank]->onClick();
    // notes.txt is not counted as a preset, yet the check below shows that the folder goes along
    // with it.
    EXPECT_EQ (topDialog()->getDescription(), "VELMOR VOL 21. Delete the whole bank \"Gamma\" and its 0 preset(s)?");
    press (*topDialog(), juce::KeyPress::returnKey);
    EXPECT_FALSE (root().getChildFile ("Gamma").exists());

    // The last bank: the panel is back in its no-bank state.
    BankManagerAccess::buttons (m)[deleteBank]->onClick();
    EXPECT_EQ (topDialog()->getDescription(), "VELMOR VOL 21. Delete the whole bank \"Alpha\" and its 1 preset(s)?");
    press (*topDialog(), juce::KeyPress::returnKey);
    ASSERT_TRUE (isOpen());
    EXPECT_TRUE (BankManagerAccess::bankNames (m).isEmpty());
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "");
    // With no banks left, the button states match a panel opened on an empty store.
    EXPECT_EQ (enabledStates (m), std::vector<bool> ({ false, true, false, false, true, false, false, false, true }));
    // Only the bank folders go; the banks root itself stays.
    EXPECT_TRUE (root().isDirectory());
}

TEST_F (BankManagerTest, DeleteBankNeverTakesPresetsItDidNotCount)
{
    // Another instance (another host on the same folder) saves into the bank
    // after the panel listed it, and again while the question is open.
    makeBank ("Live");
    auto& m = open ("Live", "");
    ASSERT_TRUE (BankManagerAccess::presetNames (m).isEmpty());
    // Saved after the panel listed Live as empty, so the count in the question comes from the disk
    // at the click, not from the list: 1.
    savePreset ("Live", "Verse", 300.0f);

    BankManagerAccess::buttons (m)[deleteBank]->onClick();
    ASSERT_NE (topDialog(), nullptr);
    EXPECT_EQ (topDialog()->getDescription(), "VELMOR VOL 21. Delete the whole bank \"Live\" and its 1 preset(s)?");

    // This second save happens while the question is open. At confirmation the bank holds 2
    // presets, not the 1 that was asked about, so nothing is deleted.
    savePreset ("Live", "Chorus", 400.0f);
    press (*topDialog(), juce::KeyPress::returnKey);

    // Nothing went; the panel shows the bank as it is and asks again.
    EXPECT_TRUE (UserBankStore::userPresetFile ("Live", "Verse").existsAsFile());
    EXPECT_TRUE (UserBankStore::userPresetFile ("Live", "Chorus").existsAsFile());
    EXPECT_EQ (BankManagerAccess::presetNames (m), juce::StringArray ({ "Chorus", "Verse" }));
    ASSERT_NE (topDialog(), nullptr);
    // The new question states the count the bank now has.
    EXPECT_EQ (topDialog()->getDescription(), "VELMOR VOL 21. Delete the whole bank \"Live\" and its 2 preset(s)?");

    // The count still matches, so this answer deletes the bank and both of its presets.
    press (*topDialog(), juce::KeyPress::returnKey);
    EXPECT_FALSE (root().getChildFile ("Live").exists());
    EXPECT_TRUE (BankManagerAccess::bankNames (m).isEmpty());
}

TEST_F (BankManagerTest, DeleteBankOfABankGoneMeanwhileOnlyListsTheBanksAgain)
{
    savePreset ("Gone", "One", 300.0f);
    savePreset ("Kept", "One", 300.0f);

    // The other instance deletes the bank while the question is open.
    auto& m = open ("Gone", "");
    BankManagerAccess::buttons (m)[deleteBank]->onClick();
    ASSERT_NE (topDialog(), nullptr);
    // The bank goes while the question is open, so the confirmation finds nothing to delete.
    ASSERT_TRUE (root().getChildFile ("Gone").deleteRecursively());
    press (*topDialog(), juce::KeyPress::returnKey);

    // No new question appears; the panel only reads the bank list again.
    EXPECT_EQ (topDialog(), nullptr) << "asked again about a bank that is gone";
    EXPECT_EQ (BankManagerAccess::bankNames (m), juce::StringArray ({ "Kept" }));
    EXPECT_TRUE (root().getChildFile ("Kept").isDirectory());
}

TEST_F (BankManagerTest, CopyToAnotherBank)
{
    savePreset ("Alpha", "Pad", 300.0f);
    savePreset ("Beta", "Pad", 900.0f);
    makeBank ("Gamma");
    const auto source = UserBankStore::userPresetFile ("Alpha", "Pad");

    auto& m = open ("Alpha", "Pad");
    // The targets are every bank except the selected one, in list order.
    EXPECT_EQ (BankManagerAccess::copyTargets (m), juce::StringArray ({ "Beta", "Gamma" }));

    // The menu lists the other banks in list order; dismissing it copies nothing.
    BankManagerAccess::buttons (m)[copyTo]->onClick();
    auto* menu = openMenuWindow();
    ASSERT_NE (menu, nullptr);
    juce::StringArray items;
    collectMenuItemTexts (*menu, items);
    EXPECT_EQ (items, juce::StringArray ({ "Beta", "Gamma" }));
    // Returns true only if a menu was open, which proves that the menu was shown.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    pumpMessages();
    // Id 0 is what a dismissed menu returns, and it copies nothing.
    BankManagerAccess::copyPresetToBank (m, 0);
    EXPECT_FALSE (root().getChildFile ("Gamma").getChildFile ("Pad.velmor").exists());

    // The first item is Beta: its Pad is replaced byte for byte, without a question.
    BankManagerAccess::buttons (m)[copyTo]->onClick();
    ASSERT_NE (openMenuWindow(), nullptr);
    pickMenuItem (*openMenuWindow(), 1);
    // Beta's Pad, saved with cutoff 900, now holds exactly the bytes of Alpha's Pad.
    EXPECT_EQ (UserBankStore::userPresetFile ("Beta", "Pad").loadFileAsString(), source.loadFileAsString());
    EXPECT_FALSE (root().getChildFile ("Gamma").getChildFile ("Pad.velmor").exists());
    EXPECT_EQ (topDialog(), nullptr);

    // The second is Gamma, whose folder has gone since the list was read.
    ASSERT_TRUE (root().getChildFile ("Gamma").deleteRecursively());
    BankManagerAccess::buttons (m)[copyTo]->onClick();
    ASSERT_NE (openMenuWindow(), nullptr);
    pickMenuItem (*openMenuWindow(), 2);
    EXPECT_EQ (UserBankStore::userPresetFile ("Gamma", "Pad").loadFileAsString(), source.loadFileAsString());

    // An id past the list copies nothing; the panel is as it was.
    BankManagerAccess::copyPresetToBank (m, 3);
    EXPECT_EQ (BankManagerAccess::bankNames (m), juce::StringArray ({ "Alpha", "Beta", "Gamma" }));
    EXPECT_EQ (BankManagerAccess::selectedBank (m), "Alpha");
    EXPECT_EQ (BankManagerAccess::selectedPreset (m), "Pad");
    EXPECT_TRUE (isOpen());
}

TEST_F (BankManagerTest, CopyOntoItselfThroughALinkLeavesThePresetWhole)
{
    // A bank folder that links to another lists as a bank of its own; copying
    // into it writes the very file copied from.
    savePreset ("Main", "Lead", 300.0f);
    const auto source = UserBankStore::userPresetFile ("Main", "Lead");
    const auto text = source.loadFileAsString();
    // Alias is a symbolic link to Main, so both names lead to the same folder.
    ASSERT_TRUE (root().getChildFile ("Main").createSymbolicLink (root().getChildFile ("Alias"), false));

    auto& m = open ("Main", "Lead");
    ASSERT_EQ (BankManagerAccess::copyTargets (m), juce::StringArray ({ "Alias" }));
    // Id 1 is Alias, so the copy writes onto the very file it reads from.
    BankManagerAccess::copyPresetToBank (m, 1);

    EXPECT_EQ (source.loadFileAsString(), text);
    // Main still holds exactly one file after the copy.
    EXPECT_EQ (root().getChildFile ("Main").findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (BankManagerTest, CopyWithOnlyOneBankShowsNoMenu)
{
    savePreset ("Alone", "Pad", 300.0f);

    auto& m = open ("Alone", "Pad");
    EXPECT_TRUE (BankManagerAccess::copyTargets (m).isEmpty());
    BankManagerAccess::buttons (m)[copyTo]->onClick();
    // Returns false because no menu was ever opened.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (topDialog(), nullptr);
    // The bank list on disk is unchanged.
    EXPECT_EQ (UserBankStore::listUserBanks(), juce::StringArray ({ "Alone" }));
}

TEST_F (BankManagerTest, HandedOffActionsRunOnceThenTheBoxCloses)
{
    savePreset ("Mine", "Dark", 300.0f);

    // Each case pairs a button with the one log entry its hook must leave once messages have run.
    const struct
    {
        ButtonIndex button;
        const char* expectedCall;
    } cases[] = {
        { saveCurrent, "saveInto Mine" },  { newBank, "newBank" },
        { exportPack, "exportBank Mine" }, { exportPreset, "exportPreset Mine / Dark" },
        { import, "importFile" },
    };

    for (const auto& c : cases)
    {
        log->calls.clear();
        auto& m = open ("Mine", "Dark");
        BankManagerAccess::buttons (m)[c.button]->onClick();

        // Nothing runs inside the click.
        EXPECT_TRUE (log->calls.isEmpty()) << c.expectedCall;
        ASSERT_TRUE (isOpen());

        // After the pump, exactly one hook has run and the box has closed.
        pumpMessages();
        EXPECT_EQ (log->calls, juce::StringArray ({ c.expectedCall }));
        EXPECT_FALSE (isOpen()) << c.expectedCall;
    }

    // With no bank selected the save hook gets an empty bank.
    ASSERT_TRUE (root().deleteRecursively());
    log->calls.clear();
    auto& m = open();
    BankManagerAccess::buttons (m)[saveCurrent]->onClick();
    pumpMessages();
    EXPECT_EQ (log->calls, juce::StringArray ({ "saveInto " }));
}

TEST_F (BankManagerTest, EntriesMadeElsewhereAreNeverActedOnUnderAnotherPath)
{
    // Made in a file manager: "Odd #1" would be looked up as "Odd 1", and
    // "a#b.velmor" as "ab.velmor", both of which hold other presets.
    savePreset ("Odd 1", "Other", 111.0f);
    savePreset ("Plain", "ab", 222.0f);
    // Created straight on disk, because this name goes through no preset save.
    makeBank ("Odd #1");
    // Odd #1 gets a copy of Odd 1's preset under another name, and Plain gets a copy of ab named
    // a#b.
    ASSERT_TRUE (UserBankStore::userPresetFile ("Odd 1", "Other")
                     .copyFileTo (root().getChildFile ("Odd #1").getChildFile ("x.velmor")));
    ASSERT_TRUE (UserBankStore::userPresetFile ("Plain", "ab")
                     .copyFileTo (root().getChildFile ("Plain").getChildFile ("a#b.velmor")));

    // The odd bank lists nothing rather than the other bank's presets, and
    // deleting it does not touch "Odd 1".
    {
        auto& m = open ("Odd #1");
        EXPECT_EQ (BankManagerAccess::selectedBank (m), "Odd #1");
        // The bank is selected under its real name, yet it lists nothing rather than the presets
        // that "Odd 1" holds.
        EXPECT_TRUE (BankManagerAccess::presetNames (m).isEmpty());
        BankManagerAccess::buttons (m)[deleteBank]->onClick();

        // Whether or not a question appears, the checks below only require that Odd 1 survives.
        if (auto* question = topDialog())
            press (*question, juce::KeyPress::returnKey);

        EXPECT_TRUE (UserBankStore::userPresetFile ("Odd 1", "Other").existsAsFile());
        closeAllModals();
    }

    // The odd preset is listed but neither loaded, copied nor deleted as "ab".
    setPlain ("cutoff", 5000.0f);
    auto& m = open ("Plain", "a#b");
    ASSERT_EQ (BankManagerAccess::selectedPreset (m), "a#b");

    BankManagerAccess::buttons (m)[load]->onClick();
    EXPECT_NEAR (valueOf ("cutoff"), 5000.0f, 1.0f);

    // Selects the bank and preset again by name, so the copy calls act on a#b whatever the load
    // attempt left selected.
    BankManagerAccess::banksList (m).selectRow (BankManagerAccess::bankNames (m).indexOf ("Plain"));
    BankManagerAccess::presetsList (m).selectRow (BankManagerAccess::presetNames (m).indexOf ("a#b"));
    // Tries every copy target in turn.
    for (int id = 1; id <= BankManagerAccess::copyTargets (m).size(); ++id)
        BankManagerAccess::copyPresetToBank (m, id);
    // No target may receive the preset as ab.velmor.
    EXPECT_FALSE (root().getChildFile ("Odd 1").getChildFile ("ab.velmor").exists());

    BankManagerAccess::buttons (m)[deletePreset]->onClick();
    if (auto* question = topDialog())
        press (*question, juce::KeyPress::returnKey);
    // Neither ab nor the a#b file itself is removed by the delete.
    EXPECT_TRUE (UserBankStore::userPresetFile ("Plain", "ab").existsAsFile());
    EXPECT_TRUE (root().getChildFile ("Plain").getChildFile ("a#b.velmor").existsAsFile());
}

namespace
{
// Looks only at the editor's direct children and then at each call-out box's direct children,
// returning the first BankManager it finds or null when none is open.
BankManager* managerOpenOver (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            for (auto* content : box->getChildren())
                if (auto* manager = dynamic_cast<BankManager*> (content))
                    return manager;

    return nullptr;
}
} // namespace

TEST_F (BankManagerTest, BanksButtonOpensTheManagerOverTheEditor)
{
    savePreset ("Mine", "Dark", 300.0f);

    // With Mine the only bank, the panel opened by the button selects Mine and no preset.
    VelmorEditorTestAccess::banksButton (*editor).onClick();
    auto* m = managerOpenOver (*editor);
    ASSERT_NE (m, nullptr);
    EXPECT_EQ (BankManagerAccess::selectedBank (*m), "Mine");
    EXPECT_EQ (BankManagerAccess::selectedPreset (*m), "");
    closeAllModals();
    EXPECT_EQ (managerOpenOver (*editor), nullptr);

    // When the caller names a preset, that preset is selected.
    editor->openBankManager ("Mine", "Dark");
    m = managerOpenOver (*editor);
    ASSERT_NE (m, nullptr);
    EXPECT_EQ (BankManagerAccess::selectedPreset (*m), "Dark");
}

TEST_F (BankManagerTest, EditorHooksRefreshTheLabelAndOpenTheDialogs)
{
    savePreset ("Mine", "Dark", 300.0f);
    processor.setPresetLabel ("Lead - Classic Saw");
    // Sets a known label on the editor first, so the change made by the load below can be seen.
    editor->refreshPresetLabel();

    // Load shows the new label on the preset button at once.
    editor->openBankManager ("Mine", "Dark");
    BankManagerAccess::buttons (*managerOpenOver (*editor))[load]->onClick();
    // The new label shows before any message is pumped, because the refreshLabel hook runs inside
    // the click.
    EXPECT_EQ (buttonLabel(), "Mine / Dark");
    pumpMessages();
    EXPECT_EQ (managerOpenOver (*editor), nullptr);

    // "Save current..." closes the panel and proposes the selected bank.
    editor->openBankManager ("Mine", "");
    BankManagerAccess::buttons (*managerOpenOver (*editor))[saveCurrent]->onClick();
    pumpMessages();
    EXPECT_EQ (managerOpenOver (*editor), nullptr);
    auto* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save preset");
    // The save dialog's bank field holds the bank that was selected in the panel.
    EXPECT_EQ (dialog->getTextEditorContents ("bank"), "Mine");
    closeAllModals();

    // "New bank..." closes the panel and asks for the bank's name.
    editor->openBankManager ("Mine", "");
    BankManagerAccess::buttons (*managerOpenOver (*editor))[newBank]->onClick();
    pumpMessages();
    EXPECT_EQ (managerOpenOver (*editor), nullptr);
    dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "New bank");
}

TEST_F (BankManagerTest, AQuestionOpenWhenTheEditorClosesGoesWithItAndDeletesNothing)
{
    savePreset ("Mine", "Dark", 300.0f);

    // Each pass builds a new editor, so a panel or question left by the previous pass cannot
    // affect this one.
    for (const auto button : { deletePreset, deleteBank })
    {
        editor = std::make_unique<VelmorAudioProcessorEditor> (processor);
        editor->openBankManager ("Mine", "Dark");
        BankManagerAccess::buttons (*managerOpenOver (*editor))[button]->onClick();
        ASSERT_NE (topDialog(), nullptr) << button;

        // Destroying the editor while the question is open must take the question with it, with no
        // answer that deletes.
        editor.reset();
        pumpMessages();

        // No modal component is left, and the preset file is still on disk.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << button;
        EXPECT_TRUE (UserBankStore::userPresetFile ("Mine", "Dark").existsAsFile()) << button;
    }
}

TEST_F (BankManagerTest, PostedActionsDoNothingOnceTheEditorHasClosed)
{
    savePreset ("Mine", "Dark", 300.0f);

    // Each button whose hook runs from a posted message.
    for (const auto button : { saveCurrent, exportPack, exportPreset, import })
    {
        editor = std::make_unique<VelmorAudioProcessorEditor> (processor);
        editor->openBankManager ("Mine", "Dark");
        BankManagerAccess::buttons (*managerOpenOver (*editor))[button]->onClick();

        // The window closes before the posted action gets its turn.
        editor.reset();
        pumpMessages();

        // Once the editor is gone, the posted hook opens no dialog.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << button;
    }
}
