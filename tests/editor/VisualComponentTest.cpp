#include <gtest/gtest.h>

#include "LumodTestSupport.h"
#include "VisualComponent.h"

#include <cmath>
#include <vector>

namespace
{
constexpr juce::uint32 darkGrey = 0xff555555, fieldGrey = 0xff808080;
constexpr juce::uint32 ownCurve0 = 0xff80194a, ownCurve1 = 0xffd9b598;

juce::Image render (VisualComponent& view)
{
    return view.createComponentSnapshot (view.getLocalBounds());
}

juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

// A curve of n zeros with a single 1.0 at index one.
std::vector<float> spike (int n, int index)
{
    std::vector<float> values ((size_t) n, 0.0f);
    values[(size_t) index] = 1.0f;
    return values;
}

// The x where a black curve crosses the given row, weighted by darkness against the
// frame or field behind it; -1 when it doesn't cross.
double blackCentreOfRow (const juce::Image& image, int y)
{
    double sum = 0.0, weight = 0.0;

    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto behind = (x < 5 || x >= image.getWidth() - 5) ? 85.0 : 128.0;
        const auto darkness = juce::jmax (0.0, (behind - image.getPixelAt (x, y).getGreen()) / behind);
        sum += x * darkness;
        weight += darkness;
    }

    // + 0.5: pixel x spans x to x + 1.
    return weight > 0.01 ? sum / weight + 0.5 : -1.0;
}
} // namespace

TEST (VisualComponent, DrawsADarkGreyFrameAroundAGreyField)
{
    VisualComponent view;
    view.setSize (400, 198);
    const auto image = render (view);

    struct Case { int x, y; juce::uint32 argb; };
    const Case cases[] = {
        {   0,   0, darkGrey }, {   4,   4, darkGrey }, { 399, 197, darkGrey }, {   4, 100, darkGrey },
        { 395, 100, darkGrey }, { 100,   4, darkGrey }, { 300, 193, darkGrey }, { 200, 197, darkGrey },
        {   5,   5, fieldGrey }, { 394, 192, fieldGrey }, { 100, 100, fieldGrey }, { 300, 150, fieldGrey },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        EXPECT_EQ (argbAt (image, c.x, c.y), c.argb);
    }
}

TEST (VisualComponent, InitialCurvesAreTheSameStepWithCurveZeroOnTop)
{
    VisualComponent view;
    view.setSize (400, 198);
    const auto image = render (view);

    // Along the bottom edge up to x = 196 (k = 49), along the top edge from x = 200 (k = 50).
    for (const auto x : { 5, 100, 195 })
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (argbAt (image, x, 192), ownCurve0);
        EXPECT_EQ (argbAt (image, x, 193), ownCurve0);
        EXPECT_EQ (argbAt (image, x, 5), fieldGrey);
    }

    for (const auto x : { 201, 300, 394 })
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (argbAt (image, x, 4), ownCurve0);
        EXPECT_EQ (argbAt (image, x, 5), ownCurve0);
        EXPECT_EQ (argbAt (image, x, 192), fieldGrey);
    }

    EXPECT_NE (argbAt (image, 198, 100), fieldGrey);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_NE (argbAt (image, x, y), ownCurve1) << x << ", " << y;
}

TEST (VisualComponent, OneValueCurveIsAHorizontalLineAcrossTheField)
{
    // Y (v) = 193 - 188 v: a 2-pixel stroke centred there covers two whole rows.
    struct Case { float value; int firstRow; };
    const Case cases[] = { { 1.0f, 4 }, { 0.0f, 192 }, { 0.5f, 98 }, { 0.25f, 145 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);

        VisualComponent view;
        view.setSize (400, 198);
        view.setCurve (0, { c.value });
        view.setCurve (1, { c.value });
        const auto image = render (view);

        for (const auto x : { 5, 6, 150, 200, 393, 394 })
        {
            SCOPED_TRACE (x);
            EXPECT_EQ (argbAt (image, x, c.firstRow), ownCurve0);
            EXPECT_EQ (argbAt (image, x, c.firstRow + 1), ownCurve0);
            EXPECT_NE (argbAt (image, x, c.firstRow - 1), ownCurve0);
            EXPECT_NE (argbAt (image, x, c.firstRow + 2), ownCurve0);
        }

        // Butt ends at x = 5 and x = w - 5.
        EXPECT_EQ (argbAt (image, 4, c.firstRow + 1), darkGrey);
        EXPECT_EQ (argbAt (image, 395, c.firstRow + 1), darkGrey);
    }
}

TEST (VisualComponent, CurveZeroTakesTheSecondaryColourOverCurveOneInTheTertiary)
{
    struct Case { const char* name; bool setColours; juce::uint32 curve0, curve1; };
    const Case cases[] = {
        { "own colours", false, ownCurve0, ownCurve1 },
        { "editor's colours", true, Palette::secondary.getARGB(), Palette::tertiary.getARGB() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        VisualComponent view;
        view.setSize (400, 198);

        if (c.setColours)
            view.setColours (Palette::primary, Palette::secondary, Palette::tertiary);

        view.setCurve (0, { 1.0f });
        view.setCurve (1, { 0.0f });
        auto image = render (view);
        EXPECT_EQ (argbAt (image, 200, 5), c.curve0);
        EXPECT_EQ (argbAt (image, 200, 192), c.curve1);

        // The primary colour is stored only: nothing is drawn in it.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_NE (argbAt (image, x, y), Palette::primary.getARGB()) << x << ", " << y;

        // Where both curves lie, curve 0 is the one seen.
        view.setCurve (1, { 1.0f });
        image = render (view);
        EXPECT_EQ (argbAt (image, 200, 5), c.curve0);
        EXPECT_EQ (argbAt (image, 200, 192), fieldGrey);
    }
}

TEST (VisualComponent, SamplesOneValuePerPointAtIntegerPositions)
{
    // A single 1.0 among zeros rises as a spike at its point's x, or is not
    // drawn at all when no point samples its index.
    struct Case { int n, index; double x; };
    const Case cases[] = {
        {   100,     0,   5.0 }, {   100,     1,   8.0 }, {   100,     2,  12.0 }, {   100,     3,  16.0 },
        {   100,     4,  20.0 }, {   100,    50, 200.0 }, {   100,    99, 391.0 },
        { 11025,   110,   8.0 }, { 11025,   441,  20.0 }, { 11025,  5512, 200.0 },
        { 11025, 10914, 391.0 }, { 11025, 11024, 395.0 },
        { 11025,   440,  -1.0 }, { 11025,   442,  -1.0 }, { 11025,  5513,  -1.0 }, { 11025, 11023, -1.0 },
        {   200,   199, 395.0 }, {   200,   198, 391.0 }, {   200,   197,  -1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("n " + juce::String (c.n) + ", index " + juce::String (c.index));

        VisualComponent view;
        view.setSize (400, 198);
        view.setColours ({}, juce::Colours::black, juce::Colours::white);
        view.setCurve (0, spike (c.n, c.index));
        view.setCurve (1, { 0.0f });

        // Near the top the spike's two flanks lie within a pixel of its point.
        const auto centre = blackCentreOfRow (render (view), 10);

        if (c.x < 0.0)
            EXPECT_EQ (centre, -1.0);
        else
            EXPECT_NEAR (centre, c.x, 0.3);
    }
}
