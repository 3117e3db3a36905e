/*
 * Renders each drawing method of the custom look and feel into an offscreen transparent image and
 * probes chosen pixels: the rotary knob, tiny knobs, linear sliders, button backgrounds and button
 * text. PaletteLookAndFeel sets the three palette colours as the editor does. Canvas binds a
 * Graphics to a cleared ARGB image, so each case starts from empty pixels. Colour checks go
 * through sameColour, which allows small per-channel differences from anti-aliasing.
 */
#include <gtest/gtest.h>

#include "LumodTestSupport.h"
#include "OrvelAudioLookAndFeel.h"

#include <cmath>

namespace
{
    const juce::Colour transparent (0x00000000);

    ::testing::AssertionResult sameColour (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

        // Alpha must be within tolerance. Colour channels are compared only when the expected
        // colour is visible, so with the default tolerance a transparent expectation accepts any
        // pixel of alpha 0 to 3, whatever its colour bits.
        if (close (actual.getAlpha(), expected.getAlpha())
            && (expected.getAlpha() == 0
                || (close (actual.getRed(), expected.getRed()) && close (actual.getGreen(), expected.getGreen())
                    && close (actual.getBlue(), expected.getBlue()))))
            return ::testing::AssertionSuccess();

        // Prints both colours with alpha so a failure can be read straight from the log.
        return ::testing::AssertionFailure() << actual.toDisplayString (true) << " instead of "
                                             << expected.toDisplayString (true);
    }

    // The look and feel with the editor's palette, as the editor sets it up.
    struct PaletteLookAndFeel
    {
        PaletteLookAndFeel()
        {
            lookAndFeel.primaryColour = Palette::primary;
            lookAndFeel.secondaryColour = Palette::secondary;
            lookAndFeel.tertiaryColour = Palette::tertiary;
        }

        OrvelAudioLookAndFeel lookAndFeel;
    };

    // A drawing surface of transparent pixels.
    struct Canvas
    {
        juce::Image image;
        juce::Graphics g;

        // The image is cleared to transparent. The Graphics context can draw into it because
        // members initialise in declaration order and image is declared first.
        Canvas (int w, int h) : image (juce::Image::ARGB, w, h, true), g (image) {}
        juce::Colour at (int x, int y) const { return image.getPixelAt (x, y); }
    };
}

//==============================================================================
TEST (OrvelLookAndFeel, KnobPointsAlongItsAngleOverAnOutlinedBody)
{
    constexpr auto pi = juce::MathConstants<float>::pi;

    struct Direction { int dx, dy; const char* name; };
    const Direction up { 0, -1, "up" }, right { 1, 0, "right" }, down { 0, 1, "down" }, left { -1, 0, "left" };
    const Direction all[] = { up, right, down, left };

    // Angles run clockwise from straight up.
    struct KnobCase { float startAngle, endAngle, proportion; Direction pointer; };
    // Proportion 0 points along the start angle and 1 along the end angle. For the range -π/2 to
    // π/2 that is left, then up at half way, then right; the second range starts at the right and
    // passes through down to left.
    const KnobCase cases[] = {
        { -0.5f * pi, 0.5f * pi, 0.0f, left },
        { -0.5f * pi, 0.5f * pi, 0.5f, up },
        { -0.5f * pi, 0.5f * pi, 1.0f, right },
        { 0.5f * pi, 1.5f * pi, 0.0f, right },
        { 0.5f * pi, 1.5f * pi, 0.5f, down },
        { 0.5f * pi, 1.5f * pi, 1.0f, left },
    };

    PaletteLookAndFeel palette;
    auto& lookAndFeel = palette.lookAndFeel;
    // A default slider, passed because drawRotarySlider takes one.
    juce::Slider slider;

    // A 100 x 100 area at (10, 20): centre (60, 70), radius 50 - 4 = 46.
    const float cx = 60.0f, cy = 70.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.startAngle) + ".." + juce::String (c.endAngle) + " at " + juce::String (c.proportion));
        // A fresh canvas per case, so no earlier pointer remains in the pixels.
        Canvas canvas (130, 130);
        lookAndFeel.drawRotarySlider (canvas.g, 10, 20, 100, 100, c.proportion, c.startAngle, c.endAngle, slider);

        // The pixel whose corner lies on the axis, d pixels from the centre.
        const auto sample = [&] (Direction d, float distance)
        {
            // Shifts half a pixel across the axis. For up, x is 60 - 0.5 = 59.5, so the probe is
            // column 59; at distance 36.5, y is 70 - 36.5 = 33.5, row 33.
            const auto x = cx + (float) d.dx * distance - (d.dx == 0 ? 0.5f : 0.0f);
            const auto y = cy + (float) d.dy * distance - (d.dy == 0 ? 0.5f : 0.0f);
            return canvas.at ((int) std::floor (x), (int) std::floor (y));
        };

        // The centre shows body colour in every case, because the pointer only runs inward from
        // the rim.
        EXPECT_TRUE (sameColour (canvas.at (60, 70), Palette::tertiary));

        for (const auto& d : all)
        {
            SCOPED_TRACE (d.name);
            const auto isPointer = (d.dx == c.pointer.dx && d.dy == c.pointer.dy);

            // The pointer reaches 0.33 of the radius in from the rim.
            EXPECT_TRUE (sameColour (sample (d, 36.5f), isPointer ? Palette::secondary : Palette::tertiary));
            // At 25 the probe is inside the body but short of the pointer, which starts about 30.8
            // from the centre (46 minus 0.33 of 46).
            EXPECT_TRUE (sameColour (sample (d, 25.0f), Palette::tertiary));
            // 45.5 lies on the outline just inside the rim at 46; 48.5 lies beyond it.
            EXPECT_TRUE (sameColour (sample (d, 45.5f), Palette::secondary));
            EXPECT_TRUE (sameColour (sample (d, 48.5f), transparent));
        }

        // The top-left corner of the drawing area, outside the round body.
        EXPECT_TRUE (sameColour (canvas.at (12, 22), transparent));
    }
}

TEST (OrvelLookAndFeel, TinyKnobDrawsWithARadiusOfZeroOrLess)
{
    PaletteLookAndFeel palette;
    auto& lookAndFeel = palette.lookAndFeel;
    juce::Slider slider;

    // Every area here lies within columns and rows 10 to 19, so (35, 35) is outside all of them,
    // and any paint there means the shape spread past its bounds.
    for (const auto side : { 9, 8, 5, 1, 0 })
    {
        SCOPED_TRACE (side);
        Canvas canvas (40, 40);
        lookAndFeel.drawRotarySlider (canvas.g, 10, 10, side, side, 0.5f, 0.0f, 1.0f, slider);
        EXPECT_TRUE (sameColour (canvas.at (35, 35), transparent));
    }
}

//==============================================================================
TEST (OrvelLookAndFeel, LinearSliderDrawsAThinTrackAndASquareThumb)
{
    // The track colour expected when the slider sets no backgroundColourId of its own.
    const juce::Colour defaultTrack (0xff263238);
    const juce::Colour ownTrack (0xff00aa00);

    struct LinearCase
    {
        juce::Slider::SliderStyle style;
        int w, h;
        float thumbPos;
        float trackWidth;
        bool ownColour;
    };

    // Each case gives style, size, thumb position and expected track thickness; the 12-wide and
    // 14-high sliders expect 3 and 3.5 instead of 6.
    const LinearCase cases[] = {
        { juce::Slider::LinearVertical, 40, 100, 70.0f, 6.0f, false },
        { juce::Slider::LinearVertical, 24, 100, 30.0f, 6.0f, false },
        { juce::Slider::LinearVertical, 12, 100, 30.0f, 3.0f, false },
        { juce::Slider::LinearHorizontal, 100, 40, 70.0f, 6.0f, false },
        { juce::Slider::LinearHorizontal, 100, 14, 30.0f, 3.5f, true },
        { juce::Slider::TwoValueVertical, 40, 100, 60.0f, 6.0f, false },
        { juce::Slider::ThreeValueHorizontal, 100, 40, 40.0f, 6.0f, true },
    };

    PaletteLookAndFeel palette;
    auto& lookAndFeel = palette.lookAndFeel;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.style) + " " + juce::String (c.w) + "x" + juce::String (c.h));
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSize (c.w, c.h);

        if (c.ownColour)
            slider.setColour (juce::Slider::backgroundColourId, ownTrack);

        const auto trackColour = c.ownColour ? ownTrack : defaultTrack;
        // isVertical is also true for the two-value vertical style, so that case takes the same
        // path as the plain vertical ones.
        const auto vertical = slider.isVertical();

        // Along the slider the first coordinate, across it the second.
        const auto at = [vertical] (const Canvas& canvas, int along, int across)
        {
            return vertical ? canvas.at (across, along) : canvas.at (along, across);
        };

        Canvas canvas (c.w, c.h);
        // The two- and three-value positions are ignored: one thumb, at the slider position.
        lookAndFeel.drawLinearSlider (canvas.g, 0, 0, c.w, c.h, c.thumbPos, 5.0f, 95.0f, c.style, slider);

        const auto acrossSize = vertical ? c.w : c.h;
        const auto middle = acrossSize / 2;

        // Track thickness: the coverage summed across the track, away from the thumb.
        const auto farFromThumb = c.thumbPos < 50.0f ? 85 : 15;
        float coverage = 0.0f;

        // Anti-aliased edges contribute fractional alpha, so the sum across the slider gives the
        // track thickness in pixels, for example 3.5 for the 14-pixel horizontal case.
        for (int i = 0; i < acrossSize; ++i)
            coverage += at (canvas, farFromThumb, i).getFloatAlpha();

        EXPECT_NEAR (coverage, c.trackWidth, 0.1f);
        EXPECT_TRUE (sameColour (at (canvas, farFromThumb, middle), trackColour));

        // Thumb: a t x t square (t = the thumb radius) centred on the position,
        // filled orange with a dark blue edge; its corners are filled, not round.
        const auto t = lookAndFeel.getSliderThumbRadius (slider);
        // The position is truncated and half uses integer division, so every probe lands on a
        // whole pixel.
        const auto pos = (int) c.thumbPos;
        const auto half = t / 2;

        // The centre and two inner corners must show the fill colour, and one pixel outside the
        // top and right sides the edge colour. Two pixels further along, the track shows again;
        // three pixels above the top, nothing is drawn.
        EXPECT_TRUE (sameColour (at (canvas, pos, middle), Palette::tertiary));
        EXPECT_TRUE (sameColour (at (canvas, pos - half + 1, middle - half + 1), Palette::tertiary));
        EXPECT_TRUE (sameColour (at (canvas, pos + half - 2, middle + half - 2), Palette::tertiary));
        EXPECT_TRUE (sameColour (at (canvas, pos, middle - half - 1), Palette::secondary));
        EXPECT_TRUE (sameColour (at (canvas, pos + half, middle), Palette::secondary));
        EXPECT_TRUE (sameColour (at (canvas, pos + half + 2, middle), trackColour));
        EXPECT_TRUE (sameColour (at (canvas, pos, middle - half - 3), transparent));
    }
}

//==============================================================================
TEST (OrvelLookAndFeel, ButtonFaceSitsOverAnOffsetShadow)
{
    const juce::Colour face (0xffffffff);
    const juce::Colour shadow (0x80555555);

    struct Probe { int x, y; juce::Colour colour; };
    struct ButtonCase { int w, h; bool down; std::vector<Probe> probes; };

    // Each case lists probe pixels with the colour expected at each; the shadow is expected as
    // half-transparent grey.
    const ButtonCase cases[] = {
        // Up: face (0, 0, 36, 26) over the shadow at (4, 4, 36, 26).
        { 40, 30, false, { { 0, 0, face }, { 35, 25, face }, { 37, 15, shadow }, { 15, 28, shadow },
                           { 39, 29, shadow }, { 37, 2, transparent }, { 2, 28, transparent } } },
        // Down: the face moves to (2, 2, 36, 26).
        { 40, 30, true, { { 1, 1, transparent }, { 2, 2, face }, { 37, 27, face }, { 38, 15, shadow },
                          { 15, 28, shadow }, { 39, 29, shadow }, { 39, 2, transparent } } },
        // Narrower and lower than 4 pixels: nothing to draw in that direction.
        { 3, 30, false, { { 0, 0, transparent }, { 1, 10, transparent }, { 2, 29, transparent } } },
        { 30, 3, true, { { 0, 0, transparent }, { 10, 1, transparent }, { 29, 2, transparent } } },
    };

    PaletteLookAndFeel palette;
    auto& lookAndFeel = palette.lookAndFeel;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + (c.down ? " down" : " up"));
        juce::TextButton button ("OK");
        button.setSize (c.w, c.h);

        Canvas canvas (c.w, c.h);
        // The fourth argument, true, marks the button as highlighted; only the down flag varies
        // between cases.
        lookAndFeel.drawButtonBackground (canvas.g, button, face, true, c.down);

        for (const auto& p : c.probes)
        {
            SCOPED_TRACE (juce::String (p.x) + ", " + juce::String (p.y));
            EXPECT_TRUE (sameColour (canvas.at (p.x, p.y), p.colour));
        }
    }
}

TEST (OrvelLookAndFeel, ButtonTextTakesItsStateColourAndMovesWhenDown)
{
    const juce::Colour offColour (0xff000000);
    const juce::Colour onColour (0xffcc0000);

    // What a drawing left behind: the bounding box of every pixel with any alpha, the highest
    // alpha seen and the first pixel that reached it.
    struct Drawn { juce::Rectangle<int> inked; int maxAlpha; juce::Colour strongest; };

    const auto draw = [&] (int w, int h, bool enabled, bool toggled, bool down)
    {
        // Everything is built anew on each call, so no state from one draw carries into the next.
        PaletteLookAndFeel palette;
        auto& lookAndFeel = palette.lookAndFeel;
        juce::Component parent;
        juce::TextButton button ("MMMM");
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, w, h);
        button.setColour (juce::TextButton::textColourOffId, offColour);
        button.setColour (juce::TextButton::textColourOnId, onColour);
        button.setToggleState (toggled, juce::dontSendNotification);
        // Disabling the parent disables the button too.
        parent.setEnabled (enabled);

        Canvas canvas (w, h);
        // The highlighted flag stays false; only toggled, enabled and down vary.
        lookAndFeel.drawButtonText (canvas.g, button, false, down);

        Drawn result { {}, 0, {} };

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const auto pixel = canvas.at (x, y); pixel.getAlpha() > 0)
                {
                    result.inked = result.inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                          : result.inked.getUnion ({ x, y, 1, 1 });

                    if (pixel.getAlpha() > result.maxAlpha)
                    {
                        result.maxAlpha = pixel.getAlpha();
                        result.strongest = pixel;
                    }
                }

        return result;
    };

    const auto up = draw (120, 40, true, false, false);
    ASSERT_FALSE (up.inked.isEmpty());
    // Enabled text reaches full alpha somewhere, and that pixel has the off colour.
    EXPECT_EQ (up.maxAlpha, 255);
    EXPECT_TRUE (sameColour (up.strongest, offColour));

    const auto on = draw (120, 40, true, true, false);
    EXPECT_TRUE (sameColour (on.strongest, onColour));

    const auto disabled = draw (120, 40, false, false, false);
    // Disabled text peaks at half alpha, 128, yet covers exactly the same pixels as the enabled
    // text.
    EXPECT_EQ (disabled.maxAlpha, 128);
    EXPECT_EQ (disabled.inked, up.inked);

    const auto down = draw (120, 40, true, false, true);
    // Pressing shifts the text 2 pixels right and 2 down, the same offset as the pressed button
    // face.
    EXPECT_EQ (down.inked, up.inked.translated (2, 2));

    // Indents of 3 on each side of a 4-pixel button leave no room for text.
    EXPECT_TRUE (draw (4, 40, true, false, false).inked.isEmpty());
}
