#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's named colours; every piece of editor drawing takes its colours from here.
namespace palette
{
inline const juce::Colour goldLight { 0xfff6dc8e };
inline const juce::Colour goldDark { 0xff8c6820 };
inline const juce::Colour whiteSoft { 0xfff3f4f7 };
inline const juce::Colour textGrey { 0xffcfd2d9 };
inline const juce::Colour greyMuted { 0xff62656d };
inline const juce::Colour silver { 0xffb9bcc4 };
inline const juce::Colour cream { 0xffeedfba };
inline const juce::Colour backgroundDark { 0xff120d09 };
inline const juce::Colour gold { 0xffe3b04b };
} // namespace palette

// The diagonal gold used for outlines and gold fills: light at the top-left
// corner of r, dark at its bottom-right corner.
juce::ColourGradient makeGoldGradient (juce::Rectangle<float> r);

// Draws every framework control inside the editor window in dark brown and gold.
class VelmorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VelmorLookAndFeel();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

    juce::Font getComboBoxFont (juce::ComboBox& box) override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorLookAndFeel)
};
