#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Every preset that can be picked in one click: a group per factory bank in
// program order, then a group per user bank that holds presets, laid out in
// rows of seven groups. Built once when it opens, so it shows the user banks as
// they are on disk at that moment; marks the entries whose label is the
// current one. After a pick it closes the call-out box it sits in.
class PresetBrowser : public juce::Component
{
public:
    using ProgramChosen = std::function<void (int programIndex)>;
    using UserPresetChosen = std::function<void (const juce::String& bank, const juce::String& presetName)>;

    struct Entry
    {
        juce::String name;
        int programIndex = -1; // -1 for a user preset
        juce::String bank;     // empty for a factory program
        bool isCurrent = false;
    };

    struct Group
    {
        juce::String title;
        std::vector<Entry> entries;
    };

    PresetBrowser (const juce::String& currentLabel, ProgramChosen programChosen, UserPresetChosen userPresetChosen);
    ~PresetBrowser() override;

    // Where the first entry marked current sits; empty when none is marked.
    juce::Rectangle<int> getCurrentEntryBounds() const noexcept { return currentEntryBounds; }

private:
    void addGroup (const Group& group, int column, int rowTop);
    void pick (const Entry& entry);

    ProgramChosen onProgramChosen;
    UserPresetChosen onUserPresetChosen;
    juce::OwnedArray<juce::Label> titleLabels;
    juce::OwnedArray<juce::TextButton> entryButtons;
    juce::Rectangle<int> currentEntryBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
