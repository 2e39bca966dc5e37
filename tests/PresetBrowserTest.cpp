/*
 * Checks the preset browser's grid layout, how it marks the current preset, and what a pick does
 * to the processor, the editor's preset button and the enclosing box. The layout tests build a
 * PresetBrowser directly and read its Label titles and TextButton entries in child order. The pick
 * tests open the browser from the editor with launch, find an entry by its text, click it and pump
 * messages so that the posted click and the box's dismissal run before the checks. bringIntoView
 * and clickableAt together prove an entry can really be reached: the first scrolls the viewport
 * the way a dragged bar would, and the second hit-tests the visible editor at the entry's centre.
 */
#include "editor/PresetBrowser.h"
#include "PresetUiFixture.h"
#include "ProgramAnnouncements.h"
#include "editor/PresetBrowserViewport.h"
#include "editor/VelmorLookAndFeel.h"
#include "presets/PresetLibrary.h"

using Access = VelmorEditorTestAccess;

namespace
{
// The factory banks in program order with their sizes.
const std::vector<std::pair<const char*, int>> factoryBanks {
    { "INIT", 1 },  { "VELVET", 10 }, { "HONEY", 10 }, { "AETHER", 10 }, { "MYSTIC", 10 },
    { "LEAD", 8 },  { "BASS", 8 },    { "SEQ", 6 },    { "PLUCK", 6 },   { "PAD", 8 },
    { "DRONE", 4 }, { "FX", 6 },      { "KEYS", 6 },   { "WEIRD", 13 },  { "STRANGE", 12 },
};

// The fill of an unmarked entry; markedNames expects every entry that is not gold on black to show
// this colour with cream text.
const juce::Colour entryBrown { 0xff3d3025 };

// The group titles in the browser's child order, which the layout tests take to be group order.
std::vector<juce::Label*> titlesOf (juce::Component& browser)
{
    std::vector<juce::Label*> labels;

    for (auto* child : browser.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labels.push_back (label);

    return labels;
}

// Every entry button in child order; the tests index this as factory presets first, programs 0 to
// 117, then the user presets bank by bank.
std::vector<juce::TextButton*> entriesOf (juce::Component& browser)
{
    std::vector<juce::TextButton*> buttons;

    for (auto* child : browser.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);

    return buttons;
}

// Returns the first entry with the given text. When x is not negative, the entry's left edge must
// also match, which tells apart equal names in different columns; for example, x = 118 picks the
// entry in column 1. Returns nullptr when nothing matches, so callers assert before using the
// result.
juce::TextButton* entryNamed (juce::Component& browser, const juce::String& name, int x = -1)
{
    for (auto* button : entriesOf (browser))
        if (button->getButtonText() == name && (x < 0 || button->getX() == x))
            return button;

    return nullptr;
}

// An entry is marked only when its fill is gold and its text is black; a gold fill alone does not
// count.
bool isMarked (juce::TextButton& button)
{
    return button.findColour (juce::TextButton::buttonColourId) == palette::gold
           && button.findColour (juce::TextButton::textColourOffId) == juce::Colour (0xff000000);
}

// Collects the names of the marked entries in child order and expects each unmarked one to keep
// the plain brown-and-cream look, so an entry with a third style fails the test.
std::vector<juce::String> markedNames (juce::Component& browser)
{
    std::vector<juce::String> names;

    for (auto* button : entriesOf (browser))
    {
        if (isMarked (*button))
        {
            names.push_back (button->getButtonText());
        }
        else
        {
            EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), entryBrown);
            EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), palette::cream);
        }
    }

    return names;
}
} // namespace

// Adds helpers that open the browser through the editor and check that an entry can really be
// clicked where it shows.
class PresetBrowserTest : public PresetUiFixture
{
protected:
    // A user preset on disk with the cutoff at the given value.
    void makeUserPreset (const juce::String& bank, const juce::String& name, float cutoff = 500.0f)
    {
        // The saved file holds the processor's current parameters, so the cutoff is set first;
        // loading the preset later brings this value back.
        setPlain ("cutoff", cutoff);
        ASSERT_TRUE (UserPresetFiles::saveUserPreset (processor.parameters, bank, name));
    }

    PresetBrowser& launch()
    {
        // Opens the browser the way the editor's preset button does and returns it from inside the
        // open box. It throws instead of asserting because gtest's ASSERT macros only work in
        // functions that return void.
        editor->openPresetBrowser();
        auto* browser = openBoxContent<PresetBrowser>();

        if (browser == nullptr)
            throw std::runtime_error ("no preset browser");

        return *browser;
    }

    // Scrolls the open browser the way its scroll bar does when dragged, so
    // that the entry sits in the middle of the view where the grid allows.
    void bringIntoView (juce::TextButton& entry)
    {
        auto* view = openBoxContent<PresetBrowserViewport>();
        ASSERT_NE (view, nullptr);

        auto& bar = view->getVerticalScrollBar();
        // A hidden bar means the grid fits and there is nothing to scroll. Otherwise the start is
        // chosen to centre the entry: an entry at y 706 and 23 high in a 600-high view gives 706 -
        // 577 / 2 = 418. The synchronous notification moves the view before the next check.
        if (bar.isVisible())
            bar.setCurrentRangeStart (entry.getY() - (view->getMaximumVisibleHeight() - entry.getHeight()) / 2,
                                      juce::sendNotificationSync);
    }

    // The entry is wholly in view, its box wholly inside the window, and a
    // click on its middle lands on it; returns the button a click there hits.
    juce::Button* clickableAt (juce::TextButton& entry)
    {
        auto* box = openBox();
        auto* view = openBoxContent<PresetBrowserViewport>();

        // Returns nullptr when no box or viewport is open, which the callers' ASSERT_EQ reports as
        // a miss.
        if (box == nullptr || view == nullptr)
            return nullptr;

        EXPECT_TRUE (editor->getLocalBounds().contains (box->getBounds())) << box->getBounds().toString();
        EXPECT_TRUE (view->getViewArea().contains (entry.getBounds()))
            << entry.getButtonText() << " at " << entry.getBounds().toString() << " outside "
            << view->getViewArea().toString();

        // Hit testing looks only at visible components, as a real click does.
        editor->setVisible (true);
        // The entry's centre in editor coordinates; getComponentAt then finds the deepest
        // component there, so anything covering the entry makes the cast yield another button or
        // nullptr.
        const auto middle = editor->getLocalPoint (&entry, entry.getLocalBounds().getCentre());
        return dynamic_cast<juce::Button*> (editor->getComponentAt (middle));
    }
};

TEST_F (PresetBrowserTest, FactoryGroupsFillThreeRows)
{
    PresetBrowser browser ("Init - Basic Saw", nullptr, nullptr);

    // 772 is seven 108-wide columns plus 8 on each side. 1026 is the third row's top, 678, plus
    // twelve 26-high entries, plus 36 for the title and gap: 678 + 312 + 36.
    EXPECT_EQ (browser.getWidth(), 772);
    EXPECT_EQ (browser.getHeight(), 1026);

    const auto titles = titlesOf (browser);
    ASSERT_EQ (titles.size(), factoryBanks.size());

    // Rows of seven; the rows hold at most 10, 13 and 12 presets.
    const int rowTops[] = { 8, 8 + 10 * 26 + 36, 8 + 10 * 26 + 36 + 13 * 26 + 36 };
    int buttonCount = 0;

    for (size_t g = 0; g < titles.size(); ++g)
    {
        // Group g sits in column g % 7 of row g / 7; for example, PAD, group 9, sits in column 2
        // of row 1, with its top at 304.
        const auto column = (int) g % 7;
        const auto top = rowTops[g / 7];
        auto* title = titles[g];

        EXPECT_EQ (title->getText(), factoryBanks[g].first);
        EXPECT_EQ (title->getBounds(), juce::Rectangle<int> (column * 108 + 8, top, 108, 28)) << g;
        EXPECT_EQ (title->findColour (juce::Label::textColourId), palette::gold);
        EXPECT_EQ (title->getJustificationType(), juce::Justification::centred);
        EXPECT_TRUE (title->getFont().isBold());
        EXPECT_FLOAT_EQ (title->getFont().getHeight(), 12.5f);

        for (int k = 0; k < factoryBanks[g].second; ++k)
        {
            // Entries follow the titles' order, so the running count indexes entry k of group g.
            // Each entry is inset 2 from its 108-wide column and spaced 26 apart below the 28-high
            // title.
            auto* entry = entriesOf (browser)[(size_t) buttonCount++];
            EXPECT_EQ (entry->getBounds(), juce::Rectangle<int> (column * 108 + 10, top + 28 + k * 26, 104, 23))
                << entry->getButtonText();
        }
    }

    // 118 is the sum of the bank sizes above: 57 in the first row, 49 in the second and 12 in the
    // third.
    EXPECT_EQ (buttonCount, 118);
    EXPECT_EQ (entriesOf (browser).size(), 118u);
    EXPECT_EQ (entriesOf (browser).front()->getButtonText(), "Basic Saw");
    EXPECT_EQ (entriesOf (browser).front()->getName(), "Basic Saw");
    EXPECT_EQ (entriesOf (browser).back()->getButtonText(), "Chaos Drone");
}

TEST_F (PresetBrowserTest, UserBanksWithPresetsFollowTheFactoryGroups)
{
    makeUserPreset ("pads", "Soft");
    makeUserPreset ("pads", "Airy");
    // An empty bank folder gets no group, so the sixteenth title is the only user one.
    ASSERT_TRUE (UserBankStore::bankFolder ("Empty").createDirectory().wasOk());

    PresetBrowser browser ({}, nullptr, nullptr);
    EXPECT_EQ (browser.getWidth(), 772);
    EXPECT_EQ (browser.getHeight(), 1026);

    const auto titles = titlesOf (browser);
    ASSERT_EQ (titles.size(), 16u);

    // Group 15 is column 1 of row 2, at x 116 and top 678. The bank name is upper-cased behind a
    // star and drawn in soft white instead of gold.
    auto* user = titles.back();
    EXPECT_EQ (user->getText(), "* PADS");
    EXPECT_EQ (user->getBounds(), juce::Rectangle<int> (116, 678, 108, 28));
    EXPECT_EQ (user->findColour (juce::Label::textColourId), palette::whiteSoft);

    // Presets in natural order below their title.
    const auto entries = entriesOf (browser);
    ASSERT_EQ (entries.size(), 120u);
    // Airy comes before Soft although Soft was saved first. The first user entry is index 118,
    // straight after the factory ones, at y 678 + 28.
    EXPECT_EQ (entries[118]->getButtonText(), "Airy");
    EXPECT_EQ (entries[118]->getBounds(), juce::Rectangle<int> (118, 706, 104, 23));
    EXPECT_EQ (entries[119]->getButtonText(), "Soft");
    EXPECT_EQ (entries[119]->getBounds(), juce::Rectangle<int> (118, 732, 104, 23));
}

TEST_F (PresetBrowserTest, AFourthRowBeginsAfterTwentyOneGroups)
{
    for (int b = 1; b <= 7; ++b)
        makeUserPreset ("Bank " + juce::String (b), "One");

    makeUserPreset ("Bank 7", "Two");

    PresetBrowser browser ({}, nullptr, nullptr);

    const auto titles = titlesOf (browser);
    ASSERT_EQ (titles.size(), 22u);
    EXPECT_EQ (titles[20]->getText(), "* BANK 6");
    EXPECT_EQ (titles[20]->getPosition(), juce::Point<int> (6 * 108 + 8, 678));
    EXPECT_EQ (titles[21]->getText(), "* BANK 7");
    EXPECT_EQ (titles[21]->getPosition(), juce::Point<int> (8, 1026));

    EXPECT_EQ (browser.getWidth(), 772);
    // Group 21 opens row 3 at 1026, the bottom of the third row. Bank 7's two presets add 2 * 26,
    // plus 36 for the title and gap, for 1114 in all.
    EXPECT_EQ (browser.getHeight(), 1026 + 2 * 26 + 36);
}

TEST_F (PresetBrowserTest, MarksTheEntriesWhoseLabelIsCurrent)
{
    makeUserPreset ("Pads", "Soft");

    struct Case
    {
        const char* label;
        std::vector<juce::String> marked;
    };

    // Factory labels join bank and name with " - ", and user labels with " / ". Matching is exact,
    // so a change of case, the other separator or an empty label marks nothing.
    const Case cases[] = {
        { "Init - Basic Saw", { "Basic Saw" } },
        { "Lead - Classic Saw", { "Classic Saw" } },
        { "Pads / Soft", { "Soft" } },
        { "pads / soft", {} },
        { "Pads - Soft", {} },
        { "Lead / Classic Saw", {} },
        { "", {} },
    };

    for (const auto& c : cases)
    {
        PresetBrowser browser (c.label, nullptr, nullptr);
        EXPECT_EQ (markedNames (browser), c.marked) << c.label;
    }

    // The user entry that is marked is the one in the user group.
    PresetBrowser browser ("Pads / Soft", nullptr, nullptr);
    // x 118 is the entry column of the user group, column 1 of row 2.
    EXPECT_TRUE (isMarked (*entryNamed (browser, "Soft", 118)));
}

TEST_F (PresetBrowserTest, OpensUnderThePresetButtonWithTheCurrentEntryMarked)
{
    auto& browser = launch();

    EXPECT_EQ (markedNames (browser), std::vector<juce::String> { "Basic Saw" });
    EXPECT_EQ (browser.getWidth(), 772);
    // The box is modal, so clicks elsewhere in the editor are held until it closes.
    EXPECT_TRUE (openBox()->isCurrentlyModal());
}

TEST_F (PresetBrowserTest, AFactoryPickAppliesTheProgramAndCloses)
{
    setPlain ("hold", 1.0f);
    auto& browser = launch();

    auto* entry = entryNamed (browser, "Classic Saw");
    ASSERT_NE (entry, nullptr);
    entry->triggerClick();
    pumpMessages();

    // 41 is Classic Saw's index, since 1 + 4 * 10 presets come before LEAD. Hold keeps the value
    // set before the pick, while dlyMix takes the program's 0.25.
    EXPECT_EQ (processor.getCurrentProgram(), 41);
    EXPECT_EQ (processor.getPresetLabel(), "Lead - Classic Saw");
    EXPECT_EQ (buttonLabel(), "Lead - Classic Saw");
    EXPECT_FLOAT_EQ (valueOf ("dlyMix"), 0.25f);
    EXPECT_FLOAT_EQ (valueOf ("hold"), 1.0f);
    EXPECT_EQ (openBox(), nullptr);
}

TEST_F (PresetBrowserTest, AUserPickLoadsThePresetAndCloses)
{
    makeUserPreset ("Pads", "Bright", 4321.0f);
    processor.setCurrentProgram (7);

    auto& browser = launch();
    auto* entry = entryNamed (browser, "Bright");
    ASSERT_NE (entry, nullptr);
    entry->triggerClick();
    pumpMessages();

    EXPECT_NEAR (valueOf ("cutoff"), 4321.0f, 0.5f);
    EXPECT_EQ (processor.getPresetLabel(), "Pads / Bright");
    EXPECT_EQ (buttonLabel(), "Pads / Bright");
    // Loading a user preset leaves the current program index as it was.
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (openBox(), nullptr);
}

TEST_F (PresetBrowserTest, EntriesMadeElsewhereNeverLoadAnotherPreset)
{
    // Made in a file manager: "Odd #1" would be looked up as "Odd 1", and
    // "a#b.velmor" as "ab.velmor", both of which hold other presets.
    makeUserPreset ("Odd 1", "Other", 111.0f);
    makeUserPreset ("Plain", "ab", 222.0f);
    const auto root = UserBankStore::userBanksRoot();
    ASSERT_TRUE (root.getChildFile ("Odd #1").createDirectory().wasOk());
    ASSERT_TRUE (UserBankStore::userPresetFile ("Odd 1", "Other")
                     .copyFileTo (root.getChildFile ("Odd #1").getChildFile ("x.velmor")));
    ASSERT_TRUE (UserBankStore::userPresetFile ("Plain", "ab")
                     .copyFileTo (root.getChildFile ("Plain").getChildFile ("a#b.velmor")));

    PresetBrowser browser ({}, nullptr, nullptr);
    std::vector<juce::String> titles;
    for (auto* title : titlesOf (browser))
        titles.push_back (title->getText());

    // The folder with '#' in its name is not listed, and the file with '#' in its name gets no
    // entry; only presets under their own names appear.
    EXPECT_EQ (std::count (titles.begin(), titles.end(), "* ODD #1"), 0);
    EXPECT_EQ (std::count (titles.begin(), titles.end(), "* ODD 1"), 1);
    EXPECT_EQ (entryNamed (browser, "a#b"), nullptr);
    EXPECT_NE (entryNamed (browser, "ab"), nullptr);
}

TEST_F (PresetBrowserTest, APickDismissesTheEnclosingBox)
{
    int chosen = -1;
    juce::Component parent;
    parent.setSize (800, 600);

    // The pick callback receives the program index, and the browser closes the CallOutBox around
    // it by itself, with no editor involved.
    PresetBrowser browser (
        {}, [&chosen] (int index) { chosen = index; }, nullptr);
    juce::CallOutBox box (browser, { 10, 10, 20, 20 }, &parent);
    box.enterModalState (false);

    entryNamed (browser, "Hollow Drone")->triggerClick();
    pumpMessages();

    // Hollow Drone is index 80, the last DRONE entry: 57 presets in row 0, then SEQ 6, PLUCK 6 and
    // PAD 8, put DRONE at 77 to 80.
    EXPECT_EQ (chosen, 80);
    EXPECT_FALSE (box.isCurrentlyModal());
}

TEST_F (PresetBrowserTest, PickingADeletedUserPresetChangesNothing)
{
    makeUserPreset ("Pads", "Gone", 4321.0f);
    processor.setCurrentProgram (12); // "Honey" / "Syrup Pluck"
    setPlain ("res", 0.8f);
    const auto cutoff = valueOf ("cutoff");

    auto& browser = launch();
    // The file is deleted after the browser is built, so its entry is still there. The pick must
    // fail without changing parameters or the label, but it still closes the box.
    ASSERT_TRUE (UserBankStore::userPresetFile ("Pads", "Gone").deleteFile());

    entryNamed (browser, "Gone")->triggerClick();
    pumpMessages();

    EXPECT_FLOAT_EQ (valueOf ("cutoff"), cutoff);
    EXPECT_FLOAT_EQ (valueOf ("res"), 0.8f);
    EXPECT_EQ (processor.getPresetLabel(), "Honey - Syrup Pluck");
    EXPECT_EQ (buttonLabel(), "Honey - Syrup Pluck");
    EXPECT_EQ (openBox(), nullptr);
}

TEST_F (PresetBrowserTest, APickAfterTheEditorClosedDoesNothing)
{
    makeUserPreset ("Pads", "Late", 4321.0f);
    processor.setCurrentProgram (2);
    const auto cutoff = valueOf ("cutoff");

    auto& browser = launch();
    auto* factoryEntry = entryNamed (browser, "Classic Saw");
    auto* userEntry = entryNamed (browser, "Late");
    ASSERT_NE (factoryEntry, nullptr);
    ASSERT_NE (userEntry, nullptr);

    juce::Component::SafePointer<PresetBrowser> watch (&browser);
    editor.reset();

    // The box outlives the editor until the modal manager gets to it; a click
    // that still reaches an entry must not touch the closed editor.
    if (watch != nullptr)
    {
        // onClick is called directly so the click runs now, while the entries may still exist;
        // triggerClick would only post it.
        factoryEntry->onClick();
        userEntry->onClick();
    }

    pumpMessages();

    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_EQ (processor.getPresetLabel(), "Velvet - Satin Strings");
    EXPECT_FLOAT_EQ (valueOf ("cutoff"), cutoff);
    // Once the messages have run, the box and its browser are gone.
    EXPECT_EQ (watch, nullptr);
}

TEST_F (PresetBrowserTest, TheGridScrollsOnlyWhenTallerThanItsRoom)
{
    // The second argument is the most height the viewport may take; at 1026 the whole grid fits
    // and no bar shows.
    PresetBrowserViewport fits (std::make_unique<PresetBrowser> ("", nullptr, nullptr), 1026);
    EXPECT_EQ (fits.getBounds(), juce::Rectangle<int> (0, 0, 772, 1026));
    EXPECT_FALSE (fits.getVerticalScrollBar().isVisible());
    EXPECT_EQ (fits.getViewArea(), juce::Rectangle<int> (0, 0, 772, 1026));

    // Taller than its room: the grid keeps its size and scrolls vertically,
    // with the bar beside its last column.
    PresetBrowserViewport tall (std::make_unique<PresetBrowser> ("", nullptr, nullptr), 600);
    EXPECT_EQ (tall.getHeight(), 600);
    EXPECT_EQ (tall.getWidth(), 772 + tall.getScrollBarThickness());
    EXPECT_TRUE (tall.getVerticalScrollBar().isVisible());
    EXPECT_FALSE (tall.getHorizontalScrollBar().isVisible());
    EXPECT_EQ (tall.getViewArea(), juce::Rectangle<int> (0, 0, 772, 600));
    EXPECT_EQ (tall.getBrowser().getBounds().getWidth(), 772);
    EXPECT_EQ (tall.getBrowser().getBounds().getHeight(), 1026);
}

TEST_F (PresetBrowserTest, EveryEntryCanBeScrolledIntoViewAndPicked)
{
    makeUserPreset ("Pads", "Soft");
    const auto& factory = getFactoryPresets();
    ASSERT_EQ (factory.size(), 118u);

    // i runs one past the factory presets to reach the user entry Soft at index 118. Each pick
    // closes the box, so the browser is opened anew every time.
    for (size_t i = 0; i <= factory.size(); ++i)
    {
        auto& browser = launch();
        const auto entries = entriesOf (browser);
        ASSERT_EQ (entries.size(), factory.size() + 1);

        auto& entry = *entries[i];
        const auto name = entry.getButtonText();
        bringIntoView (entry);

        auto* hit = clickableAt (entry);
        ASSERT_EQ (hit, &entry) << name;
        hit->triggerClick();
        pumpMessages();

        if (i < factory.size())
        {
            // Entry i is program i, since the entries follow program order.
            EXPECT_EQ (processor.getCurrentProgram(), (int) i) << name;
            EXPECT_EQ (buttonLabel(), makeFactoryPresetLabel (factory[i].bank, factory[i].name));
        }
        else
        {
            EXPECT_EQ (buttonLabel(), "Pads / Soft");
        }

        ASSERT_EQ (openBox(), nullptr) << name;
    }
}

TEST_F (PresetBrowserTest, TheCurrentEntryIsInViewWhenTheBrowserOpens)
{
    makeUserPreset ("Pads", "Soft");

    struct Case
    {
        int program; // -1: the user preset
        const char* marked;
    };

    // Programs from several rows and columns, the last one included. No bringIntoView is called
    // here, so the browser must scroll to its current entry when it opens.
    const Case cases[] = {
        { 0, "Basic Saw" },    { 49, "Sub Sine" },     { 92, "Mellow Keys" },
        { 106, "Twin Peaks" }, { 117, "Chaos Drone" }, { -1, "Soft" },
    };

    for (const auto& c : cases)
    {
        if (c.program >= 0)
        {
            processor.setCurrentProgram (c.program);
        }
        else
        {
            ASSERT_TRUE (UserPresetFiles::loadUserPreset (processor.parameters, "Pads", "Soft"));
        }

        auto& browser = launch();
        const auto marked = markedNames (browser);
        ASSERT_EQ (marked, std::vector<juce::String> { c.marked });

        juce::TextButton* entry = nullptr;
        for (auto* button : entriesOf (browser))
            if (isMarked (*button))
                entry = button;

        EXPECT_EQ (clickableAt (*entry), entry) << c.marked;
        // Closes the box so that the next case opens a fresh browser.
        closeAllModals();
        ASSERT_EQ (openBox(), nullptr);
    }
}

TEST_F (PresetBrowserTest, EveryProgramChangeInTheWindowIsAnnouncedToTheHost)
{
    makeUserPreset ("Pads", "Soft");
    ProgramAnnouncements heard;
    // heard records every program index the processor announces to its listeners, and whether each
    // announcement came on the message thread.
    processor.addListener (&heard);

    const auto pick = [this] (const char* name)
    {
        return [this, name]
        {
            auto& browser = launch();
            auto* entry = entryNamed (browser, name);
            ASSERT_NE (entry, nullptr) << name;
            bringIntoView (*entry);
            entry->triggerClick();
        };
    };

    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<int> announced;
    };

    // Starting from program 0, < wraps to 117 and > goes back to 0. A user pick announces nothing
    // because the program stays as it was.
    const Step steps[] = {
        { "<", [this] { Access::prevButton (*editor).triggerClick(); }, { 117 } },
        { ">", [this] { Access::nextButton (*editor).triggerClick(); }, { 0 } },
        { "> again", [this] { Access::nextButton (*editor).triggerClick(); }, { 1 } },
        { "factory pick", pick ("Classic Saw"), { 41 } },
        { "pick in the last factory row", pick ("Chaos Drone"), { 117 } },
        { "user pick", pick ("Soft"), {} }, // a user preset leaves the program as it is
    };

    for (const auto& step : steps)
    {
        // Drains messages left from the previous step so that its announcements are not counted
        // here; the second pump lets the posted click run.
        pumpMessages();
        heard.programs.clear();
        step.act();
        pumpMessages();

        EXPECT_EQ (heard.programs, step.announced) << step.what;
        EXPECT_TRUE (heard.allOnMessageThread);
    }

    processor.removeListener (&heard);
}
