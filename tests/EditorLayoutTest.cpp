/*
 * Checks the editor's fixed 1170 by 710 geometry and widget setup: the panel grid, the 90 by 104
 * cell of each control inside its panel, the bottom strip and preset bar, the order of children
 * with the overlay last, and the styles, ranges and defaults of knobs, combos, wheels and
 * keyboard. expectedPanels, Access::panels and allControls() are walked in step, so the tests
 * depend on all three keeping the same order. Each test builds its own editor through
 * EditorFixture.
 */
#include "EditorFixture.h"

namespace
{
using Access = VelmorEditorTestAccess;
using R = juce::Rectangle<int>;

// row is the grid row; bounds are in editor coordinates.
struct PanelExpectation
{
    const char* title;
    int row;
    R bounds;
};

// The window's fixed grid at 1170 by 710.
const PanelExpectation expectedPanels[] = {
    { "OSCILLATORS", 0, { 10, 44, 826, 132 } }, { "DISTORTION", 0, { 844, 44, 196, 132 } },
    { "FILTER", 1, { 10, 184, 556, 132 } },     { "FILTER ENV", 1, { 574, 184, 376, 132 } },
    { "OUTPUT", 1, { 958, 184, 196, 132 } },    { "AMP ENV", 2, { 10, 324, 376, 132 } },
    { "LFO", 2, { 394, 324, 466, 132 } },       { "CHORUS", 2, { 868, 324, 286, 132 } },
    { "DELAY", 3, { 10, 464, 466, 132 } },      { "REVERB", 3, { 484, 464, 286, 132 } },
    { "SPECTRUM", 3, { 778, 464, 382, 132 } },
};

using EditorLayout = EditorFixture;
} // namespace

TEST_F (EditorLayout, WindowIsFixedAt1170By710)
{
    EXPECT_EQ (editor->getWidth(), 1170);
    EXPECT_EQ (editor->getHeight(), 710);
    EXPECT_FALSE (editor->isResizable());

    // createEditor must return this editor type; the unique_ptr takes ownership and deletes it.
    std::unique_ptr<juce::AudioProcessorEditor> fromProcessor (processor.createEditor());
    EXPECT_NE (dynamic_cast<VelmorAudioProcessorEditor*> (fromProcessor.get()), nullptr);
}

TEST_F (EditorLayout, PanelsSitInTheirGridCells)
{
    const auto& panels = Access::panels (*editor);
    ASSERT_EQ (panels.size(), std::size (expectedPanels));

    for (size_t i = 0; i < panels.size(); ++i)
    {
        SCOPED_TRACE (expectedPanels[i].title);
        EXPECT_EQ (panels[i].title, expectedPanels[i].title);
        EXPECT_EQ (panels[i].row, expectedPanels[i].row);
        EXPECT_EQ (panels[i].bounds, expectedPanels[i].bounds);
        // Only the last panel has a stretch of -1; all others have 0.
        EXPECT_EQ (panels[i].stretch, i + 1 == panels.size() ? -1 : 0);
    }

    // The spectrum panel closes its row at x 1160.
    EXPECT_EQ (panels.back().bounds.getRight(), 1160);
}

TEST_F (EditorLayout, ControlsFillNinetyBy104CellsInPanelOrder)
{
    const auto& panels = Access::panels (*editor);
    const auto& entries = allControls();
    size_t entry = 0;

    // The last panel, the spectrum, holds no parameter control and is checked after the loop.
    for (size_t p = 0; p + 1 < panels.size(); ++p)
    {
        const auto& panel = panels[p];
        const auto origin = expectedPanels[p].bounds.getPosition();

        for (size_t i = 0; i < panel.controls.size(); ++i, ++entry)
        {
            ASSERT_LT (entry, entries.size());
            const auto& e = entries[entry];
            SCOPED_TRACE (e.id);
            EXPECT_EQ (panel.title, e.panel);

            auto* control = panel.controls[i];
            // Control i sits at the panel's origin plus (8 + 90 i, 24); in FILTER at (10, 184),
            // Cutoff is at (18, 208) and Reso at (108, 208).
            EXPECT_EQ (control->getBounds(), R (origin.x + 8 + 90 * (int) i, origin.y + 24, 90, 104));
            // The same running index picks the entry and the owned control, so ownedControls must
            // be in panel order.
            EXPECT_EQ (control, Access::ownedControls (*editor)[entry].get());

            switch (e.kind)
            {
                case ControlKind::knob:
                {
                    auto* k = dynamic_cast<ParamKnob*> (control);
                    ASSERT_NE (k, nullptr);
                    EXPECT_EQ (k->label.getText(), e.caption);
                    EXPECT_EQ (k->label.getBounds(), R (0, 0, 90, 16));
                    EXPECT_EQ (k->slider.getBounds(), R (0, 16, 90, 88));
                    break;
                }
                case ControlKind::combo:
                {
                    auto* c = dynamic_cast<ParamCombo*> (control);
                    ASSERT_NE (c, nullptr);
                    EXPECT_EQ (c->label.getText(), e.caption);
                    EXPECT_EQ (c->label.getBounds(), R (0, 0, 90, 16));
                    EXPECT_EQ (c->box.getBounds(), R (3, 37, 84, 26));
                    break;
                }
                case ControlKind::toggle:
                {
                    auto* t = dynamic_cast<ParamToggle*> (control);
                    ASSERT_NE (t, nullptr);
                    EXPECT_EQ (t->firstButton.getButtonText(), e.caption);
                    // A second button exists exactly when the entry names a second parameter.
                    EXPECT_EQ (t->hasSecond, juce::String (e.secondId).isNotEmpty());

                    if (t->hasSecond)
                    {
                        EXPECT_EQ (t->secondButton.getButtonText(), e.secondCaption);
                        EXPECT_TRUE (t->secondButton.isVisible());
                        EXPECT_EQ (t->firstButton.getBounds(), R (0, 0, 90, 40));
                        EXPECT_EQ (t->secondButton.getBounds(), R (0, 42, 90, 42));
                    }
                    else
                    {
                        EXPECT_FALSE (t->secondButton.isVisible());
                        EXPECT_EQ (t->firstButton.getBounds(), R (3, 29, 84, 26));
                    }
                    break;
                }
            }
        }
    }

    EXPECT_EQ (entry, entries.size());
    EXPECT_EQ (Access::ownedControls (*editor).size(), entries.size());

    const auto& spectrumPanel = panels.back();
    ASSERT_EQ (spectrumPanel.controls.size(), 1u);
    EXPECT_EQ (spectrumPanel.controls[0], Access::spectrum (*editor));
    // The spectrum takes the same 8 and 24 insets as a control cell: 778 + 8 = 786, 464 + 24 =
    // 488, and 382 - 16 = 366 wide.
    EXPECT_EQ (Access::spectrum (*editor)->getBounds(), R (786, 488, 366, 104));
}

TEST_F (EditorLayout, BottomStripAndPresetBarMatchTheFixedLayout)
{
    auto& e = *editor;
    EXPECT_EQ (Access::holdButton (e).getBounds(), R (6, 636, 66, 48));
    EXPECT_EQ (Access::bendWheel (e).getBounds(), R (84, 616, 44, 72));
    EXPECT_EQ (Access::bendLabel (e).getBounds(), R (84, 688, 44, 16));
    EXPECT_EQ (Access::modWheel (e).getBounds(), R (128, 616, 44, 72));
    EXPECT_EQ (Access::modLabel (e).getBounds(), R (128, 688, 44, 16));
    EXPECT_EQ (Access::keyboard (e).getBounds(), R (178, 614, 992, 92));
    // Keys are the keyboard's 992 px width over its 36 white keys.
    EXPECT_FLOAT_EQ (Access::keyboard (e).getKeyWidth(), 992.0f / 36.0f);
    EXPECT_EQ (Access::prevButton (e).getBounds(), R (730, 8, 30, 28));
    EXPECT_EQ (Access::presetButton (e).getBounds(), R (764, 8, 340, 28));
    EXPECT_EQ (Access::nextButton (e).getBounds(), R (1108, 8, 30, 28));
    EXPECT_EQ (Access::sparkles (e)->getBounds(), R (0, 0, 1170, 710));

    // "Save..." and "Banks..." follow the title's right edge, whatever the typeface.
    const auto titleRight = (int) Access::titlePath (e).getBounds().getRight();
    EXPECT_GT (titleRight, 100);
    EXPECT_EQ (Access::saveButton (e).getBounds(), R (titleRight + 20, 8, 70, 28));
    EXPECT_EQ (Access::banksButton (e).getBounds(), R (titleRight + 96, 8, 80, 28));

    // The 36 white keys of notes 36..96 fill the keyboard exactly.
    EXPECT_NEAR (Access::keyboard (e).getTotalKeyboardWidth(), 992.0f, 0.01f);
}

// The 43 owned controls come first, then 13 other children, and the overlay last so it draws over
// everything.
TEST_F (EditorLayout, ChildrenAreAddedInOrderWithTheOverlayOnTop)
{
    auto& e = *editor;
    std::vector<juce::Component*> expected;

    for (auto& c : Access::ownedControls (e))
        expected.push_back (c.get());

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             Access::spectrum (e), &Access::presetButton (e), &Access::prevButton (e), &Access::nextButton (e),
             &Access::saveButton (e), &Access::banksButton (e), &Access::holdButton (e), &Access::bendWheel (e),
             &Access::modWheel (e), &Access::bendLabel (e), &Access::modLabel (e), &Access::keyboard (e),
             Access::sparkles (e) })
        expected.push_back (c);

    ASSERT_EQ (expected.size(), 43u + 13u);
    const auto& children = e.getChildren();
    ASSERT_EQ ((size_t) children.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (children[(int) i], expected[i]) << "child " << i;
        EXPECT_TRUE (children[(int) i]->isVisible()) << "child " << i;
    }

    bool clicksOnSelf = true, clicksOnChildren = true;
    // The overlay must take no clicks on itself or its children, so controls beneath it still get
    // the mouse.
    Access::sparkles (e)->getInterceptsMouseClicks (clicksOnSelf, clicksOnChildren);
    EXPECT_FALSE (clicksOnSelf);
    EXPECT_FALSE (clicksOnChildren);
}

TEST_F (EditorLayout, ButtonsWheelsAndKeyboardAreSetUp)
{
    auto& e = *editor;
    EXPECT_EQ (Access::prevButton (e).getName(), "<");
    EXPECT_EQ (Access::prevButton (e).getButtonText(), "<");
    EXPECT_EQ (Access::nextButton (e).getName(), ">");
    EXPECT_EQ (Access::nextButton (e).getButtonText(), ">");
    EXPECT_EQ (Access::saveButton (e).getButtonText(), "Save...");
    EXPECT_EQ (Access::banksButton (e).getButtonText(), "Banks...");
    EXPECT_EQ (Access::holdButton (e).getButtonText(), "HOLD");

    for (auto* label : { &Access::bendLabel (e), &Access::modLabel (e) })
    {
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 12.5f);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xffcfd2d9));
    }
    EXPECT_EQ (Access::bendLabel (e).getText(), "Bend");
    EXPECT_EQ (Access::modLabel (e).getText(), "Mod");

    for (auto* wheel : { &Access::bendWheel (e), &Access::modWheel (e) })
    {
        EXPECT_EQ (wheel->getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (wheel->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (wheel->getInterval(), 1.0);
        EXPECT_EQ (wheel->getMinimum(), 0.0);
    }
    // The bend wheel spans 0 to 16383 and starts at 8192; the mod wheel spans 0 to 127 and starts
    // at 0.
    EXPECT_EQ (Access::bendWheel (e).getMaximum(), 16383.0);
    EXPECT_EQ (Access::bendWheel (e).getValue(), 8192.0);
    EXPECT_EQ (Access::modWheel (e).getMaximum(), 127.0);
    EXPECT_EQ (Access::modWheel (e).getValue(), 0.0);

    auto& keys = Access::keyboard (e);
    EXPECT_EQ (keys.getRangeStart(), 36);
    EXPECT_EQ (keys.getRangeEnd(), 96);
    EXPECT_EQ (keys.getLowestVisibleKey(), 36);
    // With middle C in octave 4, note 60 reads "C4" and note 36 reads "C2".
    EXPECT_EQ (keys.getOctaveForMiddleC(), 4);
    EXPECT_EQ (keys.getOrientation(), juce::MidiKeyboardComponent::horizontalKeyboard);
    EXPECT_EQ (keys.findColour (juce::MidiKeyboardComponent::keySeparatorLineColourId), juce::Colour (0xff8f7b52));
    EXPECT_EQ (keys.getWhiteNoteText (60), "C4");
    EXPECT_EQ (keys.getWhiteNoteText (36), "C2");

    // The keyboard's own children are its scroll buttons, which must stay hidden.
    for (auto* child : keys.getChildren())
        EXPECT_FALSE (child->isVisible()) << "scroll buttons stay hidden";

    // Every child draws with the window's look-and-feel.
    EXPECT_NE (dynamic_cast<VelmorLookAndFeel*> (&e.getLookAndFeel()), nullptr);
    EXPECT_EQ (&Access::holdButton (e).getLookAndFeel(), &e.getLookAndFeel());
}

TEST_F (EditorLayout, KnobsAreRotaryWithAnEditableValueBoxAndDefaultOnDoubleClick)
{
    for (const auto& e : allControls())
    {
        if (e.kind != ControlKind::knob)
            continue;

        SCOPED_TRACE (e.id);
        auto& k = knob (e.panel, e.caption);
        EXPECT_EQ (k.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (k.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (k.slider.isTextBoxEditable());
        EXPECT_EQ (k.slider.getTextBoxWidth(), 76);
        EXPECT_EQ (k.slider.getTextBoxHeight(), 16);

        // The rotary start and end angles are in radians; stopAtEnd keeps a drag from wrapping
        // past either end.
        const auto rotary = k.slider.getRotaryParameters();
        EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.7699115f);
        EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.796459f);
        EXPECT_TRUE (rotary.stopAtEnd);

        // The value box is cream text straight on the panel: no box, no outline.
        auto* box = [&]() -> juce::Label*
        {
            for (auto* child : k.slider.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label;
            return nullptr;
        }();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colour (0xffeedfba));
        EXPECT_TRUE (box->findColour (juce::Label::backgroundColourId).isTransparent());
        EXPECT_TRUE (box->findColour (juce::Label::outlineColourId).isTransparent());

        auto& p = param (e.id);
        EXPECT_TRUE (k.slider.isDoubleClickReturnEnabled());
        // Double-click returns the parameter's default, converted from 0..1 to the knob's real
        // units.
        EXPECT_NEAR (k.slider.getDoubleClickReturnValue(), p.convertFrom0to1 (p.getDefaultValue()), 1.0e-4);
    }

    // A few defaults written out, in their own units.
    EXPECT_NEAR (knob ("FILTER", "Cutoff").slider.getDoubleClickReturnValue(), 2000.0, 0.01);
    EXPECT_NEAR (knob ("OSCILLATORS", "Fine").slider.getDoubleClickReturnValue(), 7.0, 1.0e-5);
    EXPECT_NEAR (knob ("DELAY", "Time (free)").slider.getDoubleClickReturnValue(), 350.0, 0.01);
}

TEST_F (EditorLayout, CombosListTheChoiceNamesFromItemOne)
{
    auto* wave = dynamic_cast<ParamCombo*> (controlIn ("OSCILLATORS", "Wave 1"));
    ASSERT_NE (wave, nullptr);
    // Item ids start at 1, so the first item, "Saw", has id 1.
    ASSERT_EQ (wave->box.getNumItems(), 30);
    EXPECT_EQ (wave->box.getItemId (0), 1);
    EXPECT_EQ (wave->box.getItemText (0), "Saw");
    EXPECT_EQ (wave->box.getItemText (29), "Glass");

    auto* division = dynamic_cast<ParamCombo*> (controlIn ("DELAY", "Division"));
    ASSERT_NE (division, nullptr);
    ASSERT_EQ (division->box.getNumItems(), 9);
    EXPECT_EQ (division->box.getItemText (8), "1 bar");
    EXPECT_EQ (division->box.getSelectedId(), 3); // "1/8", index 2

    // The shown choice is cream, whatever order the window was built in.
    for (auto* child : wave->box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xffeedfba));
        }

    auto* shape = dynamic_cast<ParamCombo*> (controlIn ("LFO", "Shape"));
    ASSERT_NE (shape, nullptr);
    EXPECT_EQ (shape->box.getNumItems(), 5);
    // The LFO shape combo shows "Triangle" as its initial choice.
    EXPECT_EQ (shape->box.getText(), "Triangle");
}
