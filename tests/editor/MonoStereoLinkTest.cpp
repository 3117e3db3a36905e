#include <gtest/gtest.h>

#include "CoverComponent.h"
#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"
#include "MessageLoop.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
using Row = std::array<const char*, 5>;
using RowValues = std::array<float, 5>;

const Row leftIDs = channelParameterIDs (0).all();
const Row rightIDs = channelParameterIDs (1).all();

// Values away from the defaults, different for the two rows.
const RowValues leftValues { -12.0f, 0.3f, 120.0f, 2.0f, 3.0f };
const RowValues rightValues { 6.5f, 0.7f, 420.0f, 3.0f, 2.0f };

void setRow (EditorOnProcessor& e, const Row& ids, const RowValues& values)
{
    for (size_t i = 0; i < ids.size(); ++i)
        e.set (ids[i], values[i]);
}

RowValues valuesOf (EditorOnProcessor& e, const Row& ids)
{
    RowValues values {};

    for (size_t i = 0; i < ids.size(); ++i)
        values[i] = e.value (ids[i]);

    return values;
}

// The same parameter value: within four float steps, and within a millionth.
void expectValue (float actual, float expected)
{
    EXPECT_FLOAT_EQ (actual, expected);
    EXPECT_NEAR (actual, expected, 1.0e-6);
}

void expectParameters (EditorOnProcessor& e, const Row& ids, const RowValues& expected)
{
    for (size_t i = 0; i < ids.size(); ++i)
    {
        SCOPED_TRACE (ids[i]);
        expectValue (e.value (ids[i]), expected[i]);
    }
}

void expectSliders (EditorOnProcessor& e, const Row& ids, const RowValues& expected)
{
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_DOUBLE_EQ (e.slider (ids[i]).getValue(), (double) expected[i]) << ids[i];
}

// Both rows set apart, with the switch as given.
void setRowsApart (EditorOnProcessor& e, bool mono)
{
    setRow (e, leftIDs, leftValues);
    setRow (e, rightIDs, rightValues);
    e.set (ParameterIDs::monoStereo, mono ? 0.0f : 1.0f);
}

bool veiled (EditorOnProcessor& e)
{
    return e.child<CoverComponent> (EditorChild::coverComponent).isVisible();
}

// A control moves: the host sets its parameter, or the user moves its slider, whose
// listeners hear of it at once, as in a drag.
enum class Path { host, user };

void move (EditorOnProcessor& e, Path path, const char* id, float value)
{
    if (path == Path::host)
        e.set (id, value);
    else
        e.slider (id).setValue (value, juce::sendNotificationSync);
}

// The host's event loop between user actions: queued notifications arrive, timers fire.
void settle()
{
    runMessageLoop (50);
}

//==============================================================================
enum class RightRow { copiesTheLeft, keepsItsValues };

struct Step
{
    const char* control;
    float value;
    bool veiledAfter;
    RightRow right;
};

using Steps = std::vector<Step>;

Steps joined (Steps first, const Steps& then)
{
    first.insert (first.end(), then.begin(), then.end());
    return first;
}

const Steps switchToMono { { ParameterIDs::monoStereo, 0.0f, true, RightRow::copiesTheLeft } };

const Steps eachLeftControlInMono {
    { ParameterIDs::depthL, 9.0f, true, RightRow::copiesTheLeft },
    { ParameterIDs::peakTimeL, 0.65f, true, RightRow::copiesTheLeft },
    { ParameterIDs::speedL, 333.0f, true, RightRow::copiesTheLeft },
    { ParameterIDs::firstFunctionL, 1.0f, true, RightRow::copiesTheLeft },
    { ParameterIDs::secondFunctionL, 1.0f, true, RightRow::copiesTheLeft },
};

// From then on the rows are independent, in both directions.
const Steps switchToStereoThenBothRows {
    { ParameterIDs::monoStereo, 1.0f, false, RightRow::keepsItsValues },
    { ParameterIDs::depthL, -9.0f, false, RightRow::keepsItsValues },
    { ParameterIDs::peakTimeL, 0.4f, false, RightRow::keepsItsValues },
    { ParameterIDs::speedL, 90.0f, false, RightRow::keepsItsValues },
    { ParameterIDs::firstFunctionR, 1.0f, false, RightRow::keepsItsValues },
};

// In mono a run of the link would copy the left values back over the change.
const Steps eachRightControlInMono {
    { ParameterIDs::depthR, 1.5f, true, RightRow::keepsItsValues },
    { ParameterIDs::peakTimeR, 0.45f, true, RightRow::keepsItsValues },
    { ParameterIDs::speedR, 200.0f, true, RightRow::keepsItsValues },
    { ParameterIDs::firstFunctionR, 1.0f, true, RightRow::keepsItsValues },
    { ParameterIDs::secondFunctionR, 1.0f, true, RightRow::keepsItsValues },
};

struct LinkCase
{
    const char* name;
    Path path;
    bool opensInMono;
    Steps steps;
};

const LinkCase linkCases[] = {
    { "switched to mono, then each left control", Path::host, false, joined (switchToMono, eachLeftControlInMono) },
    { "switched to mono, then each left control", Path::user, false, joined (switchToMono, eachLeftControlInMono) },
    { "opened in mono, each left control", Path::host, true, eachLeftControlInMono },
    { "opened in mono, each left control", Path::user, true, eachLeftControlInMono },
    { "switched to stereo, then both rows", Path::host, true, switchToStereoThenBothRows },
    { "switched to stereo, then both rows", Path::user, true, switchToStereoThenBothRows },
    { "opened in mono, each right control", Path::host, true, eachRightControlInMono },
    { "opened in mono, each right control", Path::user, true, eachRightControlInMono },
};
} // namespace

// In mono every left change copies all five left values to the right row; nothing else
// does. The copies travel through the right sliders' asynchronous notifications, so the
// right parameters change only once the message loop has run.
TEST (MonoStereoLink, OnlyLeftChangesInMonoCopyTheLeftRow)
{
    for (const auto& c : linkCases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.path == Path::host ? ", by the host" : ", by the user"));
        EditorOnProcessor e;
        setRowsApart (e, c.opensInMono);
        e.open();
        settle();

        // Opening veils in mono and copies nothing.
        ASSERT_EQ (veiled (e), c.opensInMono);
        expectParameters (e, rightIDs, rightValues);
        expectSliders (e, rightIDs, rightValues);
        expectParameters (e, leftIDs, leftValues);

        for (const auto& step : c.steps)
        {
            SCOPED_TRACE (juce::String (step.control) + " to " + juce::String (step.value));

            // The host gives the right row its own values first, under the veil in mono.
            setRow (e, rightIDs, rightValues);
            expectSliders (e, rightIDs, rightValues);
            const auto leftBefore = valuesOf (e, leftIDs);
            const auto rightBefore = valuesOf (e, rightIDs);

            move (e, c.path, step.control, step.value);
            EXPECT_EQ (veiled (e), step.veiledAfter);

            if (step.right == RightRow::copiesTheLeft)
            {
                for (size_t i = 0; i < rightIDs.size(); ++i)
                {
                    SCOPED_TRACE (rightIDs[i]);
                    EXPECT_NEAR (e.slider (rightIDs[i]).getValue(), e.value (leftIDs[i]), 1.0e-6);
                    EXPECT_EQ (e.value (rightIDs[i]), rightBefore[i]) << "the copy reached the parameter at once";
                }
            }

            settle();
            EXPECT_EQ (veiled (e), step.veiledAfter);
            expectValue (e.value (step.control), step.value);

            for (size_t i = 0; i < rightIDs.size(); ++i)
            {
                SCOPED_TRACE (rightIDs[i]);

                if (std::strcmp (leftIDs[i], step.control) != 0)
                    expectValue (e.value (leftIDs[i]), leftBefore[i]);

                if (step.right == RightRow::copiesTheLeft)
                {
                    expectValue (e.value (rightIDs[i]), e.value (leftIDs[i]));
                    EXPECT_DOUBLE_EQ (e.slider (rightIDs[i]).getValue(), e.slider (leftIDs[i]).getValue());
                }
                else
                {
                    const auto expected = std::strcmp (rightIDs[i], step.control) == 0 ? step.value : rightValues[i];
                    expectValue (e.value (rightIDs[i]), expected);
                    EXPECT_DOUBLE_EQ (e.slider (rightIDs[i]).getValue(), (double) expected);
                }
            }
        }
    }
}

TEST (MonoStereoLink, WithTheEditorClosedTheChannelsStayIndependent)
{
    struct Case { const char* name; bool openAndCloseFirst; };
    const Case cases[] = { { "never opened", false }, { "opened and closed", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorOnProcessor e;
        setRowsApart (e, true);

        if (c.openAndCloseFirst)
        {
            e.open();
            e.close();
        }

        e.set (ParameterIDs::depthL, 18.0f);
        e.set (ParameterIDs::secondFunctionL, 1.0f);
        e.set (ParameterIDs::monoStereo, 0.0f);
        settle();
        expectParameters (e, rightIDs, rightValues);
    }
}

TEST (MonoStereoLink, VeilDimsTheRightRowAndTakesItsMouseButNotTheLegends)
{
    // On its own the veil is half-transparent grey.
    CoverComponent veil;
    veil.setSize (10, 10);
    const auto alone = veil.createComponentSnapshot (veil.getLocalBounds());
    {
        // Compared as stored (premultiplied), where reading back would round.
        const juce::Image::BitmapData pixels (alone, juce::Image::BitmapData::readOnly);
        const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (5, 5));
        EXPECT_EQ (pixel->getNativeARGB(), Palette::veil.getPixelARGB().getNativeARGB());
    }

    EditorOnProcessor e;
    setRowsApart (e, false);
    auto& editor = e.open();
    editor.setVisible (true); // as the host's window shows it; hidden components take no mouse
    const auto stereo = editor.createComponentSnapshot (editor.getLocalBounds());

    juce::Component* const depthR = &e.child<juce::Slider> (EditorChild::depthSliderR);
    juce::Component* const cover = &e.child<CoverComponent> (EditorChild::coverComponent);
    juce::Component* const legendR = &e.child<juce::ImageComponent> (EditorChild::functionSymbolsComponentR);

    const juce::Point<int> knobCentre (98, 530), selector (649, 530), legendCentre (700, 528), leftKnob (98, 410);
    EXPECT_TRUE (depthR->isParentOf (editor.getComponentAt (knobCentre)) || editor.getComponentAt (knobCentre) == depthR);

    move (e, Path::user, ParameterIDs::monoStereo, 0.0f);
    settle();
    const auto mono = editor.createComponentSnapshot (editor.getLocalBounds());

    EXPECT_EQ (cover->getBounds(), juce::Rectangle<int> (0, 480, 800, 120));
    EXPECT_EQ (editor.getComponentAt (knobCentre), cover);
    EXPECT_EQ (editor.getComponentAt (selector), cover);
    EXPECT_EQ (editor.getComponentAt (legendCentre), legendR);
    EXPECT_NE (editor.getComponentAt (leftKnob), cover);

    // Over the bare background of the right row: the primary colour under half grey.
    const auto expected = Palette::primary.overlaidWith (Palette::veil);
    const auto dimmed = mono.getPixelAt (10, 590);
    EXPECT_EQ (stereo.getPixelAt (10, 590), Palette::primary);
    EXPECT_NEAR (dimmed.getRed(), expected.getRed(), 1);
    EXPECT_NEAR (dimmed.getGreen(), expected.getGreen(), 1);
    EXPECT_NEAR (dimmed.getBlue(), expected.getBlue(), 1);

    // The right legend is drawn undimmed over the veil; the left row is untouched.
    const auto legendBounds = legendR->getBounds();
    int legendDifferences = 0, leftRowDifferences = 0; // left row: y 360 to 479

    for (int y = 0; y < 600; ++y)
    {
        for (int x = 0; x < 800; ++x)
        {
            const auto same = stereo.getPixelAt (x, y) == mono.getPixelAt (x, y);

            if (legendBounds.contains (x, y))
                legendDifferences += (same ? 0 : 1);
            else if (y >= 360 && y < 480)
                leftRowDifferences += (same ? 0 : 1);
        }
    }

    EXPECT_GT (legendDifferences, 0); // the veil shows between the glyphs' strokes
    EXPECT_EQ (leftRowDifferences, 0);

    int undimmedOrange = 0;

    for (int y = legendBounds.getY(); y < legendBounds.getBottom(); ++y)
        for (int x = legendBounds.getX(); x < legendBounds.getRight(); ++x)
            if (mono.getPixelAt (x, y) == Palette::rightLegend)
                ++undimmedOrange;

    EXPECT_GT (undimmedOrange, 50);
}
