/*
 * Drives the editor's controls, Hold button, preset arrows, label poll, keyboard and knobs against
 * a live processor and checks that each one is bound both ways to its parameter or program.
 * EditorBindings reuses EditorFixture unchanged. EditorClosedMidPress shows the editor in a
 * HeadlessWindow and feeds raw mouse events through its peer, so a test can destroy the editor
 * while the button is still down; its TearDown then sends the release. EditorKeys clicks through
 * the same peer and then presses keys, while GestureCount and HostEdits listen on a parameter and
 * count the begin and end of host edits. Each test runs on a fresh fixture, so values set in one
 * never reach another.
 */
#include "EditorFixture.h"
#include "HeadlessWindow.h"
#include "MessagePump.h"
#include "PresetUiFixture.h"

namespace
{
using Access = VelmorEditorTestAccess;
using EditorBindings = EditorFixture;
} // namespace

// Walks allControls() and, for each entry, moves the control and checks the parameter, then moves
// the parameter and checks the control. Tolerances are 0.1% of the range's span, so a cutoff range
// of several thousand units allows a few units of error.
TEST_F (EditorBindings, EveryControlMovesItsParameterAndFollowsIt)
{
    for (const auto& e : allControls())
    {
        SCOPED_TRACE (e.id);
        auto* control = controlIn (e.panel, e.caption);
        ASSERT_NE (control, nullptr);
        auto& p = param (e.id);
        const auto& range = p.getNormalisableRange();

        switch (e.kind)
        {
            case ControlKind::knob:
            {
                // The cast throws std::bad_cast if the control found under this caption is not a
                // ParamKnob, which fails the test instead of touching the wrong widget.
                auto& slider = dynamic_cast<ParamKnob&> (*control).slider;
                EXPECT_NEAR (slider.getMinimum(), range.start, 1.0e-6);
                // The maximum gets a looser tolerance than the minimum.
                EXPECT_NEAR (slider.getMaximum(), range.end, 1.0e-3);

                // Control to parameter.
                const auto target = range.snapToLegalValue (range.start + 0.3f * (range.end - range.start));
                // The target is 30% of the span from the start, snapped so it is a value the
                // parameter can actually hold; for a range of 0 to 1 with no interval this is 0.3.
                slider.setValue (target, juce::sendNotificationSync);
                EXPECT_NEAR (valueOf (e.id), target, 1.0e-3 * (range.end - range.start));

                // Parameter to control.
                p.setValueNotifyingHost (0.8f);
                // 0.8 is normalised, but the slider shows real units, so the expected value is
                // converted from 0..1 and snapped the same way the parameter would be.
                EXPECT_NEAR (slider.getValue(), range.snapToLegalValue (range.convertFrom0to1 (0.8f)),
                             1.0e-3 * (range.end - range.start));
                break;
            }
            case ControlKind::combo:
            {
                auto& box = dynamic_cast<ParamCombo&> (*control).box;
                // Combo item ids start at 1 while choice indices start at 0: selecting id 4 must
                // give a raw value of 3, and a raw value of 1 must select id 2.
                box.setSelectedId (4, juce::sendNotificationSync);
                EXPECT_EQ (valueOf (e.id), 3.0f);

                setValue (e.id, 1.0f);
                EXPECT_EQ (box.getSelectedId(), 2);
                break;
            }
            case ControlKind::toggle:
            {
                auto& toggle = dynamic_cast<ParamToggle&> (*control);
                // A toggle may carry a second button bound to its own parameter (secondId); both
                // buttons are checked in turn with the same steps.
                std::vector<std::pair<juce::ToggleButton*, juce::String>> buttons { { &toggle.firstButton, e.id } };

                if (toggle.hasSecond)
                    buttons.push_back ({ &toggle.secondButton, e.secondId });

                for (auto& [button, id] : buttons)
                {
                    SCOPED_TRACE (id);
                    // Raw values above 0.5 read as on.
                    const auto before = valueOf (id) > 0.5f;
                    EXPECT_EQ (button->getToggleState(), before);

                    button->setToggleState (! before, juce::sendNotificationSync);
                    EXPECT_EQ (valueOf (id) > 0.5f, ! before);

                    // Setting the parameter back to its first value must bring the button back
                    // too, which tests the parameter-to-button direction.
                    setValue (id, before ? 1.0f : 0.0f);
                    EXPECT_EQ (button->getToggleState(), before);
                }
                break;
            }
        }
    }
}

// Hold must toggle on click, move its parameter, follow the parameter, and keep its value through
// program changes from the host (programs 41 and 5) and from the next arrow, with both an on and
// an off value.
TEST_F (EditorBindings, HoldFollowsItsParameterBothWaysAndPresetsLeaveItAlone)
{
    auto& hold = Access::holdButton (*editor);
    EXPECT_TRUE (hold.getClickingTogglesState());
    EXPECT_EQ (hold.getTooltip(),
               juce::String (juce::CharPointer_UTF8 ("Hold : tient les notes/accords quand on rel\xc3\xa2"
                                                     "che les touches")));
    EXPECT_FALSE (hold.getToggleState());

    hold.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (valueOf ("hold"), 1.0f);

    setValue ("hold", 0.0f);
    EXPECT_FALSE (hold.getToggleState());
    setValue ("hold", 1.0f);
    EXPECT_TRUE (hold.getToggleState());

    // Presets, from the host or from the arrows, never touch Hold.
    processor.setCurrentProgram (41);
    Access::nextButton (*editor).onClick();
    EXPECT_TRUE (hold.getToggleState());
    EXPECT_EQ (valueOf ("hold"), 1.0f);

    hold.setToggleState (false, juce::sendNotificationSync);
    processor.setCurrentProgram (5);
    EXPECT_FALSE (hold.getToggleState());
    EXPECT_EQ (valueOf ("hold"), 0.0f);
}

// The state is saved from a second processor with Hold on and loaded into the fixture's processor;
// no messages are pumped, so the button must already show the restored value when
// setStateInformation returns.
TEST_F (EditorBindings, HoldFollowsARestoredHostState)
{
    VelmorAudioProcessor other;
    other.parameters.getParameter ("hold")->setValueNotifyingHost (1.0f);
    juce::MemoryBlock state;
    other.getStateInformation (state);

    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (Access::holdButton (*editor).getToggleState());
}

// With 118 programs, the previous arrow on program 0 wraps to 117 and the next arrow on 117 wraps
// back to 0; the button text follows each step.
TEST_F (EditorBindings, ArrowsStepThroughTheProgramsAndWrap)
{
    auto& preset = Access::presetButton (*editor);
    ASSERT_EQ (processor.getNumPrograms(), 118);
    EXPECT_EQ (preset.getButtonText(), "Init - Basic Saw");

    Access::prevButton (*editor).onClick();
    EXPECT_EQ (processor.getCurrentProgram(), 117);
    EXPECT_EQ (preset.getButtonText(), "Strange - Chaos Drone");

    Access::nextButton (*editor).onClick();
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (preset.getButtonText(), "Init - Basic Saw");

    Access::nextButton (*editor).onClick();
    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_EQ (preset.getButtonText(), processor.getProgramName (1));

    // Stepping loads the program: edits are gone.
    setValue ("cutoff", 500.0f);
    Access::prevButton (*editor).onClick();
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_NEAR (valueOf ("cutoff"), 2000.0f, 0.05f);
}

// A user preset label replaces the button text, yet the next arrow still steps from the current
// program, 41 to 42, and shows program 42's name rather than the label.
TEST_F (EditorBindings, ArrowsStepFromTheLastFactoryProgramAfterAUserPreset)
{
    processor.setCurrentProgram (41);
    processor.setPresetLabel ("My Bank / Warm Pad");
    editor->refreshPresetLabel();
    EXPECT_EQ (Access::presetButton (*editor).getButtonText(), "My Bank / Warm Pad");

    Access::nextButton (*editor).onClick();
    EXPECT_EQ (processor.getCurrentProgram(), 42);
    EXPECT_EQ (Access::presetButton (*editor).getButtonText(), processor.getProgramName (42));
}

TEST_F (EditorBindings, LabelPollShowsChangesMadeOutsideTheEditor)
{
    // The poll runs every 250 ms; its callback is called directly here so the test does not wait
    // on the timer.
    auto& poll = Access::labelPoll (*editor);
    EXPECT_TRUE (poll.isTimerRunning());
    EXPECT_EQ (poll.getTimerInterval(), 250);

    auto& preset = Access::presetButton (*editor);

    // A program change from the host does not touch the button by itself...
    processor.setCurrentProgram (41);
    EXPECT_EQ (preset.getButtonText(), "Init - Basic Saw");

    // ...the next poll shows it.
    poll.timerCallback();
    EXPECT_EQ (preset.getButtonText(), "Lead - Classic Saw");

    processor.setPresetLabel ("Bank / Name");
    poll.timerCallback();
    EXPECT_EQ (preset.getButtonText(), "Bank / Name");

    // An empty label reads as the current program's name again.
    processor.setPresetLabel ({});
    poll.timerCallback();
    EXPECT_EQ (preset.getButtonText(), "Lead - Classic Saw");
}

TEST_F (EditorBindings, ASecondWindowOverTheSameProcessorIsBoundAgain)
{
    setValue ("res", 0.4f);
    // The first editor is destroyed before the second is built over the same processor.
    editor.reset();

    editor = std::make_unique<VelmorAudioProcessorEditor> (processor);
    // The new knob must start at the value already in the parameter, 0.4, and then follow the
    // later change to 0.9.
    EXPECT_NEAR (knob ("FILTER", "Reso").slider.getValue(), 0.4, 1.0e-5);
    setValue ("res", 0.9f);
    EXPECT_NEAR (knob ("FILTER", "Reso").slider.getValue(), 0.9, 1.0e-5);
}

namespace
{
// The edits a host is told of begin and end.
struct GestureCount : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // The conditional picks which counter the single increment goes to.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? started : ended); }
    int started = 0, ended = 0;
};
} // namespace

// The window closed by the host while the mouse is still down on it, as a
// host's shortcut can: nothing the press started may outlive the window.
class EditorClosedMidPress : public EditorFixture
{
protected:
    // The editor is shown inside the headless window so that mouse events sent to the window's
    // peer reach its children.
    void SetUp() override { window.addAndMakeVisible (*editor); }

    // Tests destroy the editor mid-press; the release is sent here, to the same point as the last
    // event, after the editor is gone.
    void TearDown() override
    {
        // The button comes up after the window has gone.
        mouse (pressedAt, juce::ModifierKeys::noModifiers);
        EditorFixture::TearDown();
    }

    void press (juce::Component& target, juce::Point<float> local)
    {
        // The point is converted from the target's space to the editor's, and then passed to the
        // peer unchanged.
        pressedAt = editor->getLocalPoint (&target, local);
        mouse (pressedAt, juce::ModifierKeys::leftButtonModifier);
    }

    // With the keys of modifiers held down during the press only.
    void press (juce::Component& target, juce::Point<float> local, juce::ModifierKeys modifiers)
    {
        // currentModifiers is process-wide, so it is saved and restored; only the press event sees
        // the extra keys, not the later release.
        const auto before = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = modifiers;
        press (target, local);
        juce::ModifierKeys::currentModifiers = before;
    }

    void dragBy (juce::Point<float> offset)
    {
        // The drag moves pressedAt, so the release in TearDown happens where the drag ended.
        pressedAt += offset;
        mouse (pressedAt, juce::ModifierKeys::leftButtonModifier);
    }

    // The window is the editor's own fixed size.
    HeadlessWindow window { 1170, 710 };

private:
    void mouse (juce::Point<float> where, juce::ModifierKeys buttons)
    {
        // Each event is stamped 20 ms after the previous one, starting from the current time, so
        // timestamps always increase.
        time += 20;
        window.peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Point<float> pressedAt;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F (EditorClosedMidPress, AKeyHeldWithTheMouseIsReleased)
{
    auto& keyboard = Access::keyboard (*editor);
    // The press lands 4 px inside key 60's left edge and 4 px above the keyboard's bottom edge.
    press (keyboard, { keyboard.getKeyStartPosition (60) + 4.0f, (float) keyboard.getHeight() - 4.0f });
    ASSERT_TRUE (processor.keyboardState.isNoteOn (1, 60));

    // Notes the host plays are not the window's to end.
    processor.keyboardState.noteOn (1, 67, 0.8f);

    editor.reset();
    EXPECT_FALSE (processor.keyboardState.isNoteOn (1, 60));
    EXPECT_TRUE (processor.keyboardState.isNoteOn (1, 67));
}

TEST_F (EditorClosedMidPress, AKnobDragEndsItsHostGesture)
{
    GestureCount gestures;

    auto& cutoff = param ("cutoff");
    cutoff.addListener (&gestures);

    auto& slider = dynamic_cast<ParamKnob&> (*controlIn ("FILTER", "Cutoff")).slider;
    press (slider, slider.getLocalBounds().getCentre().toFloat());
    // Dragging 30 px upward must open exactly one host edit, which is still open when the editor
    // is destroyed.
    dragBy ({ 0.0f, -30.0f });
    ASSERT_EQ (gestures.started, 1);
    ASSERT_EQ (gestures.ended, 0);

    editor.reset();
    EXPECT_EQ (gestures.ended, 1);
    cutoff.removeListener (&gestures);
}

TEST_F (EditorClosedMidPress, AKnobResetByAltClickEndsItsHostGestureOnce)
{
    GestureCount gestures;

    auto& cutoff = param ("cutoff");
    // The value is moved off the default before listening, so the alt-click reset is a real
    // change.
    cutoff.setValueNotifyingHost (0.9f);
    cutoff.addListener (&gestures);

    // The reset is an edit of its own, begun and ended by the press.
    auto& slider = dynamic_cast<ParamKnob&> (*controlIn ("FILTER", "Cutoff")).slider;
    // Alt-click resets to the default as a whole edit, begun and ended during the press;
    // destroying the editor must not send a second end.
    press (slider, slider.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::altModifier);
    ASSERT_EQ (gestures.started, 1);
    ASSERT_EQ (gestures.ended, 1);
    ASSERT_NEAR (cutoff.getValue(), cutoff.getDefaultValue(), 1.0e-6f);

    editor.reset();
    EXPECT_EQ (gestures.ended, 1) << "an end of an edit the host never saw begin";
    cutoff.removeListener (&gestures);
}

namespace
{
// The edits a host is told of, and the changes it hears outside one.
struct HostEdits : juce::AudioProcessorParameter::Listener
{
    // A change is counted only while no edit is open; open tracks how many begins have not yet
    // been ended.
    void parameterValueChanged (int, float) override { changesOutsideAnEdit += open == 0 ? 1 : 0; }
    void parameterGestureChanged (int, bool starting) override
    {
        ++(starting ? started : ended);
        open += starting ? 1 : -1;
    }
    int started = 0, ended = 0, open = 0, changesOutsideAnEdit = 0;
};
} // namespace

// Keys pressed while the window has the focus, after a click as the platform
// window reports it.
class EditorKeys : public EditorFixture
{
protected:
    // A dialog a key opens by mistake is a real window.
    EditorKeys() { toleratePlainXServer(); }

    void SetUp() override
    {
        // Focus is cleared after showing, so any keyboard focus in a test comes only from its own
        // click.
        window.addAndMakeVisible (*editor);
        juce::Component::unfocusAllComponents();
    }

    void TearDown() override
    {
        // Any dialog left open is cancelled and the message loop is pumped so it closes before the
        // editor goes.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpMessages();
        EditorFixture::TearDown();
    }

    void click (juce::Component& target)
    {
        // The target's centre is converted to the window's space, where HeadlessWindow::click
        // takes its point.
        window.click (window.getLocalPoint (&target, target.getLocalBounds().getCentre().toFloat()));
    }

    // Returns whether the peer reports the key as used; false means the key would go on to the
    // host.
    bool press (int keyCode) { return window.peer().handleKeyPress (juce::KeyPress (keyCode)); }

    HeadlessWindow window { 1170, 710 };
};

// Four knobs in different panels, one arrow key each: after a click on the knob, one key press
// must move the value in the given direction, inside exactly one host edit, with no change heard
// outside it.
TEST_F (EditorKeys, ArrowsOnAClickedKnobStepItInsideOneHostEdit)
{
    struct Case
    {
        const char* panel;
        const char* caption;
        const char* id;
        int keyCode;
        bool up;
    };

    const Case cases[] = {
        { "FILTER", "Cutoff", "cutoff", juce::KeyPress::upKey, true },
        { "OUTPUT", "Volume", "level", juce::KeyPress::downKey, false },
        { "AMP ENV", "R", "ar", juce::KeyPress::rightKey, true },
        { "OSCILLATORS", "Semi", "osc2Semi", juce::KeyPress::leftKey, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& parameter = param (c.id);
        click (knob (c.panel, c.caption).slider);

        // The listener is added after the click, so only edits caused by the key press are
        // counted.
        HostEdits edits;
        parameter.addListener (&edits);
        const auto before = parameter.getValue();
        EXPECT_TRUE (press (c.keyCode));
        parameter.removeListener (&edits);

        EXPECT_EQ (parameter.getValue() > before, c.up) << before << " -> " << parameter.getValue();
        EXPECT_NE (parameter.getValue(), before);
        EXPECT_EQ (edits.started, 1);
        EXPECT_EQ (edits.ended, 1);
        EXPECT_EQ (edits.changesOutsideAnEdit, 0);
    }
}

// For each component that takes no keys, and for the window background, Return after a click must
// go unused and open no dialog.
TEST_F (EditorKeys, ReturnAfterAClickOnWhatTakesNoKeysReachesTheHost)
{
    // The top left corner is the window's own background.
    ASSERT_EQ (editor->getComponentAt (4, 4), editor.get());
    auto& background = *editor;

    for (auto* target : std::initializer_list<juce::Component*> {
             &Access::modWheel (*editor), &Access::bendWheel (*editor), &Access::bendLabel (*editor),
             Access::spectrum (*editor), &background })
    {
        SCOPED_TRACE (target->getName() + " " + target->getBounds().toString());
        juce::Component::unfocusAllComponents();

        if (target == &background)
            window.click ({ 4.0f, 4.0f });
        else
            click (*target);

        EXPECT_FALSE (press (juce::KeyPress::returnKey));
        pumpMessages();
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "a dialog opened";
        // Dialogs are cancelled after every case so a dialog from one case cannot hide a failure
        // in the next.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpMessages();
    }
}
