/*
 * Draws the editor's sliders and buttons in the colours its owner assigns. Rotary knobs are a
 * filled circle with an outline and a short pointer. Linear sliders are a rounded track line with
 * a small square thumb. Text buttons are a flat face offset from a grey shadow, and pressing moves
 * the face halfway toward it.
 */
#include "OrvelAudioLookAndFeel.h"

OrvelAudioLookAndFeel::OrvelAudioLookAndFeel()
{
    // Sliders drawn with this look and feel find black for thumbColourId unless they set their
    // own.
    setColour (juce::Slider::thumbColourId, juce::Colours::black);
}

OrvelAudioLookAndFeel::~OrvelAudioLookAndFeel() = default;

//==============================================================================
void OrvelAudioLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                              float sliderPos, float, float,
                                              juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto fx = (float) x;
    const auto fy = (float) y;
    const auto fw = (float) width;
    const auto fh = (float) height;

    // Two- and three-value styles get the same single track and thumb.
    const auto horizontal = slider.isHorizontal();
    // The track is a quarter of the slider's cross dimension, capped at 6: a 20-pixel-high
    // horizontal slider gets 5, a 40-pixel one gets 6.
    const auto trackWidth = juce::jmin (6.0f, horizontal ? fh * 0.25f : fw * 0.25f);

    juce::Path track;

    if (horizontal)
    {
        track.startNewSubPath (fx, fy + fh * 0.5f);
        track.lineTo (fx + fw, fy + fh * 0.5f);
    }
    else
    {
        // Vertical tracks run from bottom to top through the horizontal centre.
        track.startNewSubPath (fx + fw * 0.5f, fy + fh);
        track.lineTo (fx + fw * 0.5f, fy);
    }

    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.strokePath (track, juce::PathStrokeType (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The thumb is a square whose side equals the thumb radius, centred on sliderPos along the
    // track and on the track line across it.
    const auto t = (float) getSliderThumbRadius (slider);
    const auto thumb = slider.isVertical()
                           ? juce::Rectangle<float> (fx + fw * 0.5f - t * 0.5f, sliderPos - t * 0.5f, t, t)
                           : juce::Rectangle<float> (sliderPos - t * 0.5f, fy + fh * 0.5f - t * 0.5f, t, t);

    // Filled in the tertiary colour and outlined in the secondary, the same as the knobs.
    g.setColour (tertiaryColour);
    g.fillRoundedRectangle (thumb, 1.0f);
    g.setColour (secondaryColour);
    g.drawRoundedRectangle (thumb, 1.0f, 2.0f);
}

void OrvelAudioLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                              float sliderPosProportional, float rotaryStartAngle,
                                              float rotaryEndAngle, juce::Slider&)
{
    // Left unclamped: a tiny knob simply draws with a radius of zero or less.
    const auto radius = (float) juce::jmin (width / 2, height / 2) - 4.0f;
    // Centred in the given bounds, whatever their aspect.
    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;
    // Linear between the start and end angles: a proportion of 0.5 lands exactly halfway.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const auto body = juce::Rectangle<float> (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f);

    g.setColour (tertiaryColour);
    g.fillEllipse (body);
    g.setColour (secondaryColour);
    g.drawEllipse (body, 2.0f);

    juce::Path pointer;
    // A 2-pixel bar running inward from the rim for a third of the radius. It is drawn pointing up
    // around the origin, then rotated by angle and moved to the centre, and filled in the
    // secondary colour still set from the outline.
    pointer.addRectangle (-1.0f, -radius, 2.0f, radius * 0.33f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
    g.fillPath (pointer);
}

//==============================================================================
void OrvelAudioLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& backgroundColour,
                                                  bool, bool shouldDrawButtonAsDown)
{
    // The shadow starts 4 pixels in from the top-left, or less on tiny buttons, and reaches the
    // far edges.
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto left = juce::jmin (4, w);
    const auto top = juce::jmin (4, h);
    const juce::Rectangle<int> area (left, top, w - left, h - top);

    g.setColour (juce::Colours::darkgrey.withAlpha (0.5f));
    g.fillRect (area);

    // The face is the shadow rectangle moved up-left by 4, or by 2 when down, so pressing halves
    // the visible gap.
    const auto offset = shouldDrawButtonAsDown ? -2 : -4;
    g.setColour (backgroundColour);
    g.fillRect (area.translated (offset, offset));
}

void OrvelAudioLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                            bool, bool shouldDrawButtonAsDown)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);

    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId
                                                  : juce::TextButton::textColourOffId;
    auto colour = button.findColour (colourId);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);

    const auto width = button.getWidth();
    const auto height = button.getHeight();
    // The vertical inset is 30% of the height, capped at 4: a 10-pixel button gets 3.
    const auto yIndent = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    const auto cornerSize = juce::jmin (width, height) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // Side insets grow with the corner size, divided by 4 instead of 2 on a side joined to a
    // neighbour, but never exceed 60% of the font height. At 100 by 24 with a 15-pixel font:
    // cornerSize 12, fontHeight 9, so each free side gets min(9, 8) = 8.
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = width - leftIndent - rightIndent;

    // Nothing is drawn when the insets leave no width.
    if (textWidth <= 0)
        return;

    // Pressed text shifts 2 pixels down-right, following the face as it moves toward its shadow.
    const auto offset = shouldDrawButtonAsDown ? 2 : 0;
    // Fits the text into at most two lines, 4 pixels shorter than the space between the vertical
    // insets.
    g.drawFittedText (button.getButtonText(),
                      leftIndent + offset, yIndent + offset, textWidth, height - yIndent * 2 - 4,
                      juce::Justification::centred, 2);
}
