/*
 * Tests the factory program table as seen through the processor: names, selection, what selection
 * resets and applies, the preset label, and how hosts and state listeners hear of changes. Most
 * tests first disturb the parameters with editSome so that a selection must visibly reset or
 * overwrite them. Expected values come either from parameter defaults via defaultOf or from the
 * factory records in getFactoryPresets. The parameter "hold" is left out of every comparison
 * because program changes leave it alone.
 */
#include "MessagePump.h"
#include "ProcessorHelpers.h"
#include "ProgramAnnouncements.h"
#include "engine/ParameterLayout.h"
#include "plugin/VelmorAudioProcessor.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
// getDefaultValue is normalised to 0..1, so it is converted back into the parameter's own units to
// compare with raw values.
float defaultOf (VelmorAudioProcessor& processor, const char* id)
{
    auto* parameter = processor.parameters.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getDefaultValue());
}

void expectAllDefaultExceptHold (VelmorAudioProcessor& processor)
{
    // "hold" is skipped because selection and reset both leave it as it was.
    for (const auto* id : parameterIds)
        if (std::string (id) != "hold")
            expectNear (valueOf (processor, id), defaultOf (processor, id), id);
}

// A few edits across the kinds of parameter: float, skewed, choice, switch.
void editSome (VelmorAudioProcessor& processor)
{
    setPlain (processor, "cutoff", 444.0f);
    setPlain (processor, "osc1Wave", 17.0f);
    setPlain (processor, "fourPole", 0.0f);
    setPlain (processor, "dlySync", 0.0f);
    setPlain (processor, "dlyTime", 900.0f);
    setPlain (processor, "fr", 4.0f);
    setPlain (processor, "level", 0.2f);
}

struct ParameterChangeCounter : juce::AudioProcessorListener
{
    // Counts audioProcessorParameterChanged calls per parameter index, the channel through which a
    // host hears each value change.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++changes[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, int> changes;
};

// Counts the notifications after which the state tree's label differs from
// the one last heard, whether the property changed or the tree was swapped.
struct LabelListener : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
    {
        // Only changes to the label property count; other properties of the state tree are
        // ignored.
        if (property.toString() == presetLabelProperty)
            heard (tree);
    }

    // A redirect replaces the whole tree, so the label is read again as if it had changed.
    void valueTreeRedirected (juce::ValueTree& tree) override { heard (tree); }

    void heard (const juce::ValueTree& tree)
    {
        ++notifications;
        const auto label = tree.getProperty (presetLabelProperty).toString();

        // labelChanges grows only when the value differs from the one read last, while
        // notifications grows on every call.
        if (label != lastLabel)
            ++labelChanges;

        lastLabel = label;
    }

    juce::String lastLabel;
    int notifications = 0;
    int labelChanges = 0;
};
} // namespace

TEST (Programs, ListTheFactoryTable)
{
    VelmorAudioProcessor processor;
    // There are 118 programs, indices 0 to 117. 118, -1 and the smallest int all fall outside and
    // give an empty name.
    EXPECT_EQ (processor.getNumPrograms(), 118);
    EXPECT_EQ (processor.getProgramName (0), "Init - Basic Saw");
    EXPECT_EQ (processor.getProgramName (41), "Lead - Classic Saw");
    EXPECT_EQ (processor.getProgramName (93), "Weird - Stair Climber");
    EXPECT_EQ (processor.getProgramName (117), "Strange - Chaos Drone");
    EXPECT_EQ (processor.getProgramName (118), "");
    EXPECT_EQ (processor.getProgramName (-1), "");
    EXPECT_EQ (processor.getProgramName (std::numeric_limits<int>::min()), "");

    // Renaming is ignored, both for a valid index and for one far out of range.
    processor.changeProgramName (41, "Renamed");
    processor.changeProgramName (500, "Renamed");
    EXPECT_EQ (processor.getProgramName (41), "Lead - Classic Saw");
}

TEST (Programs, OutOfRangeIndexChangesNothing)
{
    VelmorAudioProcessor processor;
    processor.setCurrentProgram (12);
    editSome (processor);
    processor.setPresetLabel ("Mine / Kept");

    // Each bad index, including the largest int, must leave program 12, the custom label and the
    // edited values as they were.
    for (const int index : { -1, 118, 1000, std::numeric_limits<int>::max() })
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), 12);
        EXPECT_EQ (processor.getPresetLabel(), "Mine / Kept");
        expectNear (valueOf (processor, "cutoff"), 444.0f, "cutoff");
        EXPECT_EQ (valueOf (processor, "fourPole"), 0.0f);
        EXPECT_EQ (valueOf (processor, "osc1Wave"), 17.0f);
    }
}

TEST (Programs, InitProgramRestoresTheDefaultSound)
{
    VelmorAudioProcessor processor;
    processor.setCurrentProgram (30);
    editSome (processor);

    // Program 0 carries the default sound. After selecting it, every parameter but hold is back at
    // its default, and the program's name is written into the state tree as the label.
    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    expectAllDefaultExceptHold (processor);
    EXPECT_EQ (processor.getPresetLabel(), "Init - Basic Saw");
    EXPECT_EQ (processor.parameters.state.getProperty (presetLabelProperty).toString(), "Init - Basic Saw");
}

TEST (Programs, ClassicSawAppliesItsValuesAndResetsTheRest)
{
    VelmorAudioProcessor processor;
    editSome (processor);
    // The edits do not survive: osc1Wave, edited to 17, reads 0, and fourPole and dlySync, edited
    // to 0, read 1 again.
    processor.setCurrentProgram (41);

    EXPECT_EQ (processor.getCurrentProgram(), 41);
    EXPECT_EQ (processor.getPresetLabel(), "Lead - Classic Saw");
    expectNear (valueOf (processor, "dlyMix"), 0.25f, "dlyMix");
    EXPECT_EQ (valueOf (processor, "dlyDiv"), 3.0f);
    expectNear (valueOf (processor, "cutoff"), 3500.0f, "cutoff");
    expectNear (valueOf (processor, "aa"), 0.005f, "aa");
    expectNear (valueOf (processor, "level"), 0.65f, "level");
    EXPECT_EQ (valueOf (processor, "fourPole"), 1.0f);
    EXPECT_EQ (valueOf (processor, "dlySync"), 1.0f);
    expectNear (valueOf (processor, "dlyTime"), 350.0f, "dlyTime");
    expectNear (valueOf (processor, "fr"), 0.3f, "fr");
    EXPECT_EQ (valueOf (processor, "osc1Wave"), 0.0f);
}

TEST (Programs, EveryProgramLandsExactlyOnItsRecord)
{
    VelmorAudioProcessor processor;
    const auto& presets = getFactoryPresets();

    for (int index = 0; index < (int) presets.size(); ++index)
    {
        SCOPED_TRACE (presets[(size_t) index].name);
        // Edits before each selection, so a value left over from the previous program or edit
        // would be caught.
        editSome (processor);
        processor.setCurrentProgram (index);

        std::map<std::string, float> expected;

        // Starts from every default, then overwrites with the record's pairs. A record naming the
        // same id twice ends on its last value.
        for (const auto* id : parameterIds)
            expected[id] = defaultOf (processor, id);

        for (const auto& pair : presets[(size_t) index].params)
            expected[pair.id] = pair.value;

        for (const auto* id : parameterIds)
            if (std::string (id) != "hold")
                expectNear (valueOf (processor, id), expected[id], id);

        // A factory program's label is its bank and name joined by " - ".
        EXPECT_EQ (processor.getPresetLabel(),
                   juce::String (presets[(size_t) index].bank) + " - " + presets[(size_t) index].name);
    }
}

TEST (Programs, ReselectingTheCurrentProgramDiscardsEdits)
{
    VelmorAudioProcessor processor;
    processor.setCurrentProgram (52);
    const auto cutoff = valueOf (processor, "cutoff");
    editSome (processor);
    // Clearing the label leaves the state property empty, so the check below also shows that
    // reselecting writes the name back.
    processor.setPresetLabel ("");

    processor.setCurrentProgram (52);
    expectNear (valueOf (processor, "cutoff"), cutoff, "cutoff");
    expectNear (valueOf (processor, "level"), 0.7f, "level");
    EXPECT_EQ (valueOf (processor, "fourPole"), 1.0f);
    EXPECT_EQ (processor.parameters.state.getProperty (presetLabelProperty).toString(), "Bass - Wubron");
}

TEST (Programs, HoldSurvivesEveryProgramChange)
{
    // Runs both hold settings through a program list that revisits 41, and then through a full
    // reset.
    for (const float hold : { 0.0f, 1.0f })
    {
        VelmorAudioProcessor processor;
        setPlain (processor, "hold", hold);

        for (const int index : { 0, 41, 117, 41 })
        {
            processor.setCurrentProgram (index);
            EXPECT_EQ (valueOf (processor, "hold"), hold) << "program " << index;
        }

        processor.resetToDefaultsExceptHold();
        EXPECT_EQ (valueOf (processor, "hold"), hold);
    }
}

TEST (Programs, ResetToDefaultsExceptHold)
{
    VelmorAudioProcessor processor;
    processor.setCurrentProgram (110);
    editSome (processor);
    setPlain (processor, "hold", 1.0f);
    processor.setPresetLabel ("Bank / Preset");

    processor.resetToDefaultsExceptHold();
    expectAllDefaultExceptHold (processor);
    EXPECT_EQ (valueOf (processor, "hold"), 1.0f);

    // Only the values go back: the program and the label stay.
    EXPECT_EQ (processor.getCurrentProgram(), 110);
    EXPECT_EQ (processor.getPresetLabel(), "Bank / Preset");
}

TEST (Programs, HostHearsTheResetThenTheProgramAndNeverHold)
{
    VelmorAudioProcessor processor;
    ParameterChangeCounter counter;
    processor.addListener (&counter);

    // Makes one selection of program 41 with the counter attached, so only the notifications
    // raised by that call are counted.
    processor.setCurrentProgram (41);
    processor.removeListener (&counter);

    // 44 resets (everything but "hold", the last parameter) plus one change
    // per pair of the program; each parameter the program sets is told twice.
    int total = 0;

    // Sums over every index that was notified at least once.
    for (const auto& [index, count] : counter.changes)
        total += count;

    const auto pairs = (int) getFactoryPresets()[41].params.size();
    EXPECT_EQ (total, 44 + pairs);
    EXPECT_EQ (counter.changes.count (numParameters - 1), 0u) << "hold was touched";
    // Index 9 is notified twice because the program sets it after the reset. Index 14 is notified
    // once because only the reset reaches it.
    EXPECT_EQ (counter.changes[9], 2) << "cutoff is reset and then set";
    EXPECT_EQ (counter.changes[14], 1) << "fourPole is only reset";
}

TEST (Programs, PresetLabel)
{
    VelmorAudioProcessor processor;

    // Nothing chosen yet: the label is the current program's name.
    EXPECT_FALSE (processor.parameters.state.hasProperty (presetLabelProperty));
    // The label property is absent at construction, so this name comes from the current-program
    // fallback.
    EXPECT_EQ (processor.getPresetLabel(), "Init - Basic Saw");

    // A user label joins bank and preset with " / ", and setting it leaves the current program
    // index untouched.
    processor.setPresetLabel (makeUserPresetLabel ("My Bank", "Lush"));
    EXPECT_EQ (processor.getPresetLabel(), "My Bank / Lush");
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Selecting a program replaces a user label with that program's name.
    processor.setCurrentProgram (88);
    EXPECT_EQ (processor.getPresetLabel(), "Keys - Clav");

    // An empty label is treated as no label and falls back to the program name again.
    processor.setPresetLabel ("");
    EXPECT_EQ (processor.getPresetLabel(), "Keys - Clav");

    EXPECT_EQ (makeFactoryPresetLabel ("Init", "Basic Saw"), "Init - Basic Saw");
}

TEST (Programs, LabelListenersHearOnlyRealChanges)
{
    VelmorAudioProcessor processor;
    LabelListener listener;
    processor.parameters.state.addListener (&listener);

    processor.setPresetLabel ("A / B");
    // Setting the same label twice raises only one notification, so a repeated value reaches no
    // listener.
    processor.setPresetLabel ("A / B");
    EXPECT_EQ (listener.labelChanges, 1);
    EXPECT_EQ (listener.notifications, 1);

    processor.setCurrentProgram (3);
    // The first selection of program 3 changes the label once. The second writes the same label
    // and raises no notification.
    processor.setCurrentProgram (3);
    EXPECT_EQ (listener.labelChanges, 2);
    EXPECT_EQ (listener.notifications, 2);

    processor.parameters.state.removeListener (&listener);
}

TEST (Programs, LabelTravelsWithTheHostStateButTheProgramDoesNot)
{
    juce::MemoryBlock state;
    {
        VelmorAudioProcessor source;
        source.setCurrentProgram (75);
        source.getStateInformation (state);
    }

    VelmorAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    // The saved state carries the label but not the program index. The restored processor
    // therefore keeps program 0 while showing the name of program 75.
    EXPECT_EQ (restored.getCurrentProgram(), 0);
    EXPECT_EQ (restored.getPresetLabel(), "Pad - PWM Pad");
}

TEST (Programs, ProgramsChosenInThePluginAreAnnouncedToTheHost)
{
    VelmorAudioProcessor processor;
    ProgramAnnouncements heard;
    processor.addListener (&heard);
    // Drains pending messages before counting begins.
    pumpMessages();

    // selectProgram is the in-plugin choice: it both applies the program and announces it. The
    // announcement is already recorded when the call returns.
    processor.selectProgram (41);
    EXPECT_EQ (heard.programs, std::vector<int> { 41 });
    EXPECT_EQ (processor.getCurrentProgram(), 41);
    EXPECT_EQ (processor.getPresetLabel(), processor.getProgramName (41));

    // Choosing the current program again reapplies it, so the host is told again.
    processor.selectProgram (41);
    EXPECT_EQ (heard.programs, (std::vector<int> { 41, 41 }));

    // Nothing changes, nothing is announced: bad indices and state restores.
    // The host's own choices are its to know: echoing them back would race the
    // host's write of its program parameter.
    const auto state = stateOf (processor);
    processor.selectProgram (-1);
    processor.selectProgram (118);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    processor.setCurrentProgram (5);
    // Pumps so that any announcement queued by these calls would arrive before the count is
    // checked.
    pumpMessages();
    EXPECT_EQ (heard.programs.size(), 2u);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_TRUE (heard.allOnMessageThread);

    processor.removeListener (&heard);
}
