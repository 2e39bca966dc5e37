/*
 * Draws the editor's framework controls in dark brown and gold. The constructor sets the colour
 * IDs that stock drawing code reads. The overrides hand-draw text buttons, the vertical wheels,
 * rotary knobs and call-out boxes from the geometry and position values the framework passes in.
 * The class keeps no state of its own between calls. makeGoldGradient supplies the shared diagonal
 * gold for the wheel thumb outline and the call-out border.
 */
#include "editor/VelmorLookAndFeel.h"

#include <cmath>

// Runs from goldLight at the top-left corner to goldDark at the bottom-right corner. The extra
// stop at 0.45 puts the middle gold a little before the halfway point of that diagonal.
juce::ColourGradient makeGoldGradient (juce::Rectangle<float> r)
{
    juce::ColourGradient gradient (palette::goldLight, r.getX(), r.getY(), palette::goldDark, r.getRight(),
                                   r.getBottom(), false);
    gradient.addColour (0.45, palette::gold);
    return gradient;
}

// These colours serve the controls this class does not draw itself, such as combo boxes, popup
// menus, labels and toggle buttons. They also reach the overrides: a text button's buttonColourId
// or buttonOnColourId arrives in drawButtonBackground as its backgroundColour.
VelmorLookAndFeel::VelmorLookAndFeel()
{
    setColour (juce::ResizableWindow::backgroundColourId, palette::backgroundDark);
    setColour (juce::Label::textColourId, palette::textGrey);
    setColour (juce::Slider::textBoxTextColourId, palette::cream);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::thumbColourId, palette::gold);
    setColour (juce::Slider::trackColourId, palette::gold);
    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0a0705));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff17110c));
    setColour (juce::ComboBox::textColourId, palette::cream);
    setColour (juce::ComboBox::outlineColourId, palette::goldDark);
    setColour (juce::ComboBox::arrowColourId, palette::gold);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff17110c));
    setColour (juce::PopupMenu::textColourId, palette::cream);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, palette::gold);
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::black);
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3d3025));
    setColour (juce::TextButton::textColourOffId, palette::cream);
    setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    setColour (juce::TextButton::buttonOnColourId, palette::gold);
    setColour (juce::ToggleButton::textColourId, palette::cream);
    setColour (juce::ToggleButton::tickColourId, palette::gold);
    setColour (juce::ToggleButton::tickDisabledColourId, palette::greyMuted);
}

void VelmorLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                                              bool shouldDrawButtonAsDown)
{
    // The half-pixel inset puts the 1-pixel outline drawn below on pixel centres, so the component
    // edge does not clip half of it.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f);

    // Disabled buttons draw at half alpha. The darker tint when pressed and the brighter tint on
    // hover are applied on top of that.
    auto base = backgroundColour.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    if (shouldDrawButtonAsDown)
        base = base.darker (0.25f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.brighter (0.18f);

    // A vertical gradient from a lighter to a darker shade of base gives the raised look. Both x
    // values are 0, so only y matters.
    g.setGradientFill (juce::ColourGradient (base.brighter (0.3f), 0.0f, bounds.getY(), base.darker (0.4f), 0.0f,
                                             bounds.getBottom(), false));
    g.fillRoundedRectangle (bounds, 6.0f);

    g.setColour (palette::goldDark);
    g.drawRoundedRectangle (bounds, 6.0f, 1.0f);

    // The faint top highlight sits at a fixed y of 2 in local coordinates. It is inset 6 pixels
    // from each side so it stays inside the 6-pixel corner radius.
    g.setColour (juce::Colour (0x38ffffff));
    g.drawLine (bounds.getX() + 6.0f, 2.0f, bounds.getRight() - 6.0f, 2.0f, 1.0f);
}

juce::Font VelmorLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font height is 60% of the button height, capped at 13. A 20-pixel button gets 12, and
    // any button from about 22 pixels up gets 13.
    return juce::Font (juce::jmin (0.6f * (float) buttonHeight, 13.0f));
}

juce::Font VelmorLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (13.0f);
}

void VelmorLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    // Every linear slider in the window is a vertical wheel.
    const auto cx = (float) x + 0.5f * (float) width;
    // The track is a 10-pixel-wide rounded bar centred on the slider, inset 4 pixels at the top
    // and bottom.
    const juce::Rectangle<float> track (cx - 5.0f, (float) y + 4.0f, 10.0f, (float) height - 8.0f);

    g.setColour (juce::Colour (0xff0a0705));
    g.fillRoundedRectangle (track, 5.0f);
    g.setColour (palette::goldDark);
    g.drawRoundedRectangle (track, 5.0f, 1.0f);

    // The thumb is at most 34 wide and leaves 2 pixels either side on narrower sliders, so a
    // 30-pixel slider gets a 26-pixel thumb. The thumb is 18 high and centred on sliderPos, which
    // the framework gives in pixels.
    const auto thumbW = juce::jmin (34.0f, (float) width - 4.0f);
    const juce::Rectangle<float> thumb (cx - thumbW / 2.0f, sliderPos - 9.0f, thumbW, 18.0f);

    // The shadow is the thumb shape moved 2 pixels down, drawn before the body so the body covers
    // all of it except the lower edge.
    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (thumb.translated (0.0f, 2.0f), 5.0f);

    juce::ColourGradient body (palette::whiteSoft, 0.0f, thumb.getY(), palette::greyMuted, 0.0f, thumb.getY() + 18.0f,
                               false);
    body.addColour (0.45, palette::silver);
    g.setGradientFill (body);
    g.fillRoundedRectangle (thumb, 5.0f);

    g.setGradientFill (makeGoldGradient (thumb));
    g.drawRoundedRectangle (thumb, 5.0f, 1.6f);

    // The dark line across the thumb sits exactly at sliderPos and marks the value.
    g.setColour (juce::Colour (0xb21c140d));
    g.drawLine (thumb.getX() + 5.0f, sliderPos, thumb.getRight() - 5.0f, sliderPos, 1.5f);
}

void VelmorLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider&)
{
    // R is half the shorter side after a 5-pixel inset, so the knob stays round in a non-square
    // slot. For example, a 60x80 slot gives a 50x70 area, R of 25 and an arc radius of 23.
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat().reduced (5.0f);
    const auto R = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;
    const auto cx = area.getCentreX();
    const auto cy = area.getCentreY();
    // The angle moves linearly from the start angle to the end angle, so a proportional position
    // of 0.5 lands halfway along the arc.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const auto arcRadius = R - 2.0f;

    juce::Path track;
    // The dark full-range track goes down first. The value arc is then stroked twice over it: a
    // wide translucent gold glow, then a thin gradient line on top.
    track.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (juce::Colour (0xff0a0705));
    g.strokePath (track, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::Path valueArc;
    valueArc.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, rotaryStartAngle, angle, true);
    g.setColour (palette::gold.withAlpha ((juce::uint8) 0x38));
    g.strokePath (valueArc, juce::PathStrokeType (8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setGradientFill (
        juce::ColourGradient (palette::goldLight, cx - R, cy - R, palette::goldDark, cx + R, cy + R, false));
    g.strokePath (valueArc, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The gold face has a radius of 0.78 R. Its shadow, 2.5 pixels lower, is filled first so only
    // the lower rim shows.
    const auto F = 0.78f * R;
    g.setColour (juce::Colour (0x8c000000));
    g.fillEllipse (cx - F, cy - F + 2.5f, 2.0f * F, 2.0f * F);

    g.setGradientFill (
        juce::ColourGradient (palette::goldLight, cx - F, cy - F, palette::goldDark, cx + F, cy + F, false));
    g.fillEllipse (cx - F, cy - F, 2.0f * F, 2.0f * F);

    // The cap's light side turns with the knob.
    const auto C = 0.66f * R;
    // The gradient's light end sits at (cx + dx, cy + dy), offset 0.8 radians from the pointer
    // angle, and its silver end sits at the opposite point. Turning the knob therefore turns the
    // light with it.
    const auto phi = angle - 0.8f;
    const auto dx = C * std::cos (phi);
    const auto dy = C * std::sin (phi);
    juce::ColourGradient cap (palette::whiteSoft, cx + dx, cy + dy, palette::silver, cx - dx, cy - dy, false);
    cap.addColour (0.3, juce::Colour (0xffc4c7ce));
    cap.addColour (0.52, palette::greyMuted);
    cap.addColour (0.78, juce::Colour (0xffdfe1e6));
    g.setGradientFill (cap);
    g.fillEllipse (cx - C, cy - C, 2.0f * C, 2.0f * C);

    g.setColour (juce::Colour (0x802a2018));
    g.drawEllipse (cx - C, cy - C, 2.0f * C, 2.0f * C, 1.0f);

    // This radial highlight stays fixed at the upper left whatever the angle, unlike the cap
    // gradient above.
    const auto hx = cx - 0.35f * C;
    const auto hy = cy - 0.45f * C;
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0x8cffffff), hx, hy, juce::Colour (0x00ffffff), hx + 0.7f * C, hy, true));
    g.fillEllipse (cx - 0.85f * C, cy - 0.9f * C, C, 0.8f * C);

    juce::Path pointer;
    // The pointer is built around the origin, reaching from 0.92 C to 0.42 C above the centre. It
    // is then rotated by angle and moved to the centre, so an angle of 0 points straight up, where
    // addCentredArc also starts its arcs.
    pointer.addRoundedRectangle (-1.8f, -0.92f * C, 3.6f, 0.5f * C, 1.8f);
    g.setColour (juce::Colour (0xff1c140d));
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (cx, cy));
}

void VelmorLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g, const juce::Path& path,
                                                  juce::Image&)
{
    // The brown gradient and the 1.8-pixel gold outline both follow the same path, arrow included.
    // The bounds of that path set the extent of both gradients.
    const auto b = path.getBounds();

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2e2318), 0.0f, b.getY(), juce::Colour (0xff150f0a), 0.0f,
                                             b.getBottom(), false));
    g.fillPath (path);

    g.setGradientFill (makeGoldGradient (b));
    g.strokePath (path, juce::PathStrokeType (1.8f));
}
