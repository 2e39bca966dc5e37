/*
 * Builds the preset grid. buildGroups collects the factory presets, starting a group at each
 * change of bank, then each user bank whose name and presets survive BankPack cleaning, and marks
 * entries whose label equals the current one. The constructor places groups seven to a row, each
 * row as deep as its longest group, and sizes the component to fit. addGroup makes a title label
 * and one button per entry; a click goes through pick to the matching callback, then the
 * surrounding call-out box is dismissed.
 */
#include "editor/PresetBrowser.h"

#include "editor/PresetDialogs.h"
#include "editor/VelmorLookAndFeel.h"
#include "presets/BankPack.h"
#include "presets/PresetLibrary.h"
#include "presets/UserBankStore.h"

namespace
{
constexpr int groupsPerRow = 7;
constexpr int columnWidth = 108;
constexpr int margin = 8;
constexpr int titleHeight = 28;
// Entries are 23 pixels tall on a 26-pixel pitch, leaving a 3-pixel gap.
constexpr int entryPitch = 26;
constexpr int entryWidth = 104;
constexpr int entryHeight = 23;
constexpr int rowGap = 36;

const juce::Colour entryColour { 0xff3d3025 };

std::vector<PresetBrowser::Group> buildGroups (const juce::String& currentLabel)
{
    std::vector<PresetBrowser::Group> groups;

    const auto& factory = getFactoryPresets();

    for (size_t i = 0; i < factory.size(); ++i)
    {
        const juce::String bank (factory[i].bank);
        const juce::String name (factory[i].name);

        // A new group starts only when the bank differs from the previous program's, so a bank
        // that reappears after another gets a second group.
        if (groups.empty() || groups.back().title != bank)
            groups.push_back ({ bank, {} });

        // programIndex is the position in the factory list, and is what pick hands back.
        groups.back().entries.push_back ({ name, (int) i, {}, makeFactoryPresetLabel (bank, name) == currentLabel });
    }

    // A folder or file made outside the plug-in can list under a name that the
    // store looks up elsewhere ("Odd #1" as "Odd 1"); it is left out rather than
    // offering another bank's presets or loading another preset.
    for (const auto& bank : UserBankStore::listUserBanks())
    {
        if (! BankPack::survivesCleaning (bank))
            continue;

        // The "* " prefix marks user banks in titles; a bank with no surviving presets is dropped.
        PresetBrowser::Group group { "* " + bank, {} };

        for (const auto& name : UserBankStore::listBankPresets (bank))
            if (BankPack::survivesCleaning (name))
                group.entries.push_back ({ name, -1, bank, makeUserPresetLabel (bank, name) == currentLabel });

        if (! group.entries.empty())
            groups.push_back (std::move (group));
    }

    return groups;
}
} // namespace

PresetBrowser::PresetBrowser (const juce::String& currentLabel, ProgramChosen programChosen,
                              UserPresetChosen userPresetChosen) :
    onProgramChosen (std::move (programChosen)), onUserPresetChosen (std::move (userPresetChosen))
{
    const auto groups = buildGroups (currentLabel);

    auto rowTop = margin;

    for (size_t rowStart = 0; rowStart < groups.size(); rowStart += groupsPerRow)
    {
        // With 9 groups, the rows cover groups 0–6 and 7–8.
        const auto rowEnd = juce::jmin (groups.size(), rowStart + groupsPerRow);
        size_t depth = 0;

        for (auto g = rowStart; g < rowEnd; ++g)
        {
            addGroup (groups[g], (int) (g - rowStart), rowTop);
            depth = juce::jmax (depth, groups[g].entries.size());
        }

        // A row whose longest group has 5 entries moves the next row down by 5 * 26 + 36 = 166
        // pixels.
        rowTop += (int) depth * entryPitch + rowGap;
    }

    // Width uses at most seven columns: 3 groups give 3 * 108 + 16 = 340; no groups give 16 wide
    // by 8 tall.
    const auto columns = (int) juce::jmin (groups.size(), (size_t) groupsPerRow);
    setSize (columns * columnWidth + 2 * margin, rowTop);
}

PresetBrowser::~PresetBrowser() = default;

void PresetBrowser::addGroup (const Group& group, int column, int rowTop)
{
    // A group counts as a user group by its first entry's index; an empty group is treated as
    // factory.
    const auto isUserGroup = ! group.entries.empty() && group.entries.front().programIndex < 0;

    auto* title = titleLabels.add (std::make_unique<juce::Label>());
    title->setText (group.title.toUpperCase(), juce::dontSendNotification);
    title->setJustificationType (juce::Justification::centred);
    title->setFont (juce::Font (12.5f, juce::Font::bold));
    title->setColour (juce::Label::textColourId, isUserGroup ? palette::whiteSoft : palette::gold);
    title->setBounds (column * columnWidth + margin, rowTop, columnWidth, titleHeight);
    addAndMakeVisible (title);

    // Buttons sit 2 pixels into their 108-pixel column and are 104 wide.
    const auto x = column * columnWidth + margin + 2;

    for (size_t k = 0; k < group.entries.size(); ++k)
    {
        const auto& entry = group.entries[k];

        auto* button = entryButtons.add (std::make_unique<juce::TextButton> (entry.name));
        button->setColour (juce::TextButton::buttonColourId, entry.isCurrent ? palette::gold : entryColour);
        button->setColour (juce::TextButton::textColourOffId,
                           entry.isCurrent ? juce::Colour (0xff000000) : palette::cream);
        button->setBounds (x, rowTop + titleHeight + (int) k * entryPitch, entryWidth, entryHeight);

        // Only the first current entry is kept, for the viewport to scroll to.
        if (entry.isCurrent && currentEntryBounds.isEmpty())
            currentEntryBounds = button->getBounds();

        // The browser owns the button, so the action never outlives it.
        button->onClick = [this, entry] { pick (entry); };
        addAndMakeVisible (button);
    }
}

void PresetBrowser::pick (const Entry& entry)
{
    if (entry.programIndex >= 0)
    {
        if (onProgramChosen != nullptr)
            onProgramChosen (entry.programIndex);
    }
    else if (onUserPresetChosen != nullptr)
    {
        onUserPresetChosen (entry.bank, entry.name);
    }

    // Dismisses even when no callback was set.
    dismissCallOut (*this);
}
