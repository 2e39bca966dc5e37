#include "editor/ParamKnob.h"

#include "editor/ControlText.h"

ParamKnob::ParamKnob (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID,
                      const juce::String& caption)
{
    setupControlLabel (label, caption);
    addAndMakeVisible (label);

    // Sweeps 288 degrees from lower left through the top to lower right.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 76, 16);

    if ((parameter = parameters.getParameter (parameterID)) != nullptr)
    {
        const auto& range = parameter->getNormalisableRange();
        const auto defaultValue =
            range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));
        slider.setDoubleClickReturnValue (true, (double) defaultValue);
    }

    addAndMakeVisible (slider);

    attachment =
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, parameterID, slider);

    // The attachment installs the parameter's own text functions; the knob
    // shows its own units instead.
    const auto suffix = unitSuffixFor (parameterID);
    const auto wholeNumbers = slider.getInterval() >= 1.0;

    slider.textFromValueFunction = [suffix, wholeNumbers] (double value)
    { return knobValueToText (value, suffix, wholeNumbers); };
    slider.valueFromTextFunction = [] (const juce::String& text) { return knobTextToValue (text); };
    slider.updateText();

    // Not the mouse button: a click that resets to the default (with Alt) opens
    // and closes its edit at once, while the button stays down.
    slider.onDragStart = [this] { dragging = true; };
    slider.onDragEnd = [this] { dragging = false; };

    slider.addKeyListener (this);
}

ParamKnob::~ParamKnob()
{
    slider.removeKeyListener (this);

    // Closed in the middle of a drag (by a host's shortcut), the knob gets no
    // mouse-up, so the edit it began with the host would stay open: end it here.
    if (parameter != nullptr && dragging)
        parameter->endChangeGesture();
}

// A clicked knob keeps the keyboard focus (in its value box), and the slider
// steps its value on the arrow keys without telling the host that an edit
// begins and ends: the step is made here, inside one.
bool ParamKnob::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto code = key.getKeyCode();
    const auto isArrow = code == juce::KeyPress::upKey || code == juce::KeyPress::downKey
                         || code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey;

    if (parameter == nullptr || dragging || ! isArrow || key.getModifiers().isAnyModifierKeyDown())
        return false;

    parameter->beginChangeGesture();
    const auto used = slider.keyPressed (key);
    parameter->endChangeGesture();
    return used;
}

void ParamKnob::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto l = juce::jmin (h, 16);

    label.setBounds (0, 0, w, l);
    slider.setBounds (0, l, w, h - l);
}
