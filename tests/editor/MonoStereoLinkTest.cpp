#include <gtest/gtest.h>

#include "CoverComponent.h"
#include "LumodAudioProcessor.h"
#include "MessageLoop.h"
#include "LumodTestSupport.h"

namespace
{
// The editor's children by z-order, back to front.
enum Child
{
    depthL = 0, peakTimeL = 1, speedL = 2, firstFunctionL = 3, secondFunctionL = 4,
    depthR = 8, peakTimeR = 9, speedR = 10, firstFunctionR = 11, secondFunctionR = 12,
    monoStereo = 16, cover = 20, legendR = 23
};

const Child leftRow[] = { depthL, peakTimeL, speedL, firstFunctionL, secondFunctionL };
const Child rightRow[] = { depthR, peakTimeR, speedR, firstFunctionR, secondFunctionR };
const char* const leftIDs[] = { "dpL", "ptL", "spL", "ffL", "sfL" };
const char* const rightIDs[] = { "dpR", "ptR", "spR", "ffR", "sfR" };

// Values away from the defaults, different for the two rows.
const float leftValues[] = { -12.0f, 0.3f, 120.0f, 2.0f, 3.0f };
const float rightValues[] = { 6.5f, 0.7f, 420.0f, 3.0f, 2.0f };

// A real processor with its editor, driven on the message thread as a user would.
struct OpenEditor
{
    LumodAudioProcessor processor;
    OpenedEditor editor;

    OpenEditor (float monoStereoValue = 1.0f)
    {
        for (int i = 0; i < 5; ++i)
        {
            set (leftIDs[i], leftValues[i]);
            set (rightIDs[i], rightValues[i]);
        }

        set ("ms", monoStereoValue);
    }

    void open()
    {
        editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        ASSERT_NE (dynamic_cast<CoverComponent*> (editor->getChildComponent (cover)), nullptr);
        ASSERT_NE (dynamic_cast<juce::ImageComponent*> (editor->getChildComponent (legendR)), nullptr);
    }

    void set (const char* id, float value)
    {
        auto& p = *processor.parameters.getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    float value (const char* id)
    {
        auto& p = *processor.parameters.getParameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    juce::Slider& slider (Child c) { return dynamic_cast<juce::Slider&> (*editor->getChildComponent (c)); }
    bool veiled() { return editor->getChildComponent (cover)->isVisible(); }

    // The user moves a control, which tells its listeners at once, as a drag does;
    // the asynchronous follow-ups then run.
    void move (Child c, double newValue)
    {
        slider (c).setValue (newValue, juce::sendNotificationSync);
        settle();
    }

    static void settle() { runMessageLoop (50); }

    void expectRightParameters (const float (&expected)[5])
    {
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (rightIDs[i]);
            EXPECT_FLOAT_EQ (value (rightIDs[i]), expected[i]);
        }
    }

    void expectRightFollowsLeft()
    {
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (rightIDs[i]);
            EXPECT_FLOAT_EQ (value (rightIDs[i]), value (leftIDs[i]));
            EXPECT_DOUBLE_EQ (slider (rightRow[i]).getValue(), slider (leftRow[i]).getValue());
        }
    }
};
} // namespace

TEST (UserMonoStereoLink, SwitchingToMonoCopiesAllFiveLeftValuesAndVeils)
{
    OpenEditor e;
    e.open();
    ASSERT_FALSE (e.veiled());

    // The copies travel through the right sliders' asynchronous notifications.
    e.slider (monoStereo).setValue (0.0, juce::sendNotificationSync);
    e.expectRightParameters (rightValues);
    OpenEditor::settle();

    EXPECT_TRUE (e.veiled());
    EXPECT_FLOAT_EQ (e.value ("ms"), 0.0f);
    e.expectRightParameters (leftValues);
    e.expectRightFollowsLeft();
}

TEST (UserMonoStereoLink, InMonoEveryLeftChangeCopiesAllFiveAgain)
{
    OpenEditor e (0.0f);
    e.open();

    struct Move { Child control; double value; };
    const Move moves[] = {
        { depthL, 9.0 }, { peakTimeL, 0.65 }, { speedL, 333.0 }, { firstFunctionL, 1.0 }, { secondFunctionL, 1.0 },
    };

    for (const auto& m : moves)
    {
        SCOPED_TRACE (leftIDs[std::distance (std::begin (leftRow), std::find (std::begin (leftRow), std::end (leftRow), m.control))]);

        // The host moves the right row under the veil; the next left change overrides all of it.
        for (int i = 0; i < 5; ++i)
            e.set (rightIDs[i], rightValues[i]);

        e.move (m.control, m.value);
        EXPECT_TRUE (e.veiled());
        e.expectRightFollowsLeft();
    }
}

TEST (UserMonoStereoLink, SwitchingToStereoUnveilsAndCopiesNothing)
{
    OpenEditor e (0.0f);
    e.open();

    e.move (monoStereo, 1.0);
    EXPECT_FALSE (e.veiled());
    e.expectRightParameters (rightValues);

    // From now on the rows are independent, in both directions.
    e.move (depthL, -3.0);
    e.move (speedL, 90.0);
    e.move (firstFunctionR, 1.0);
    EXPECT_FALSE (e.veiled());
    EXPECT_FLOAT_EQ (e.value ("dpR"), rightValues[0]);
    EXPECT_FLOAT_EQ (e.value ("spR"), rightValues[2]);
    EXPECT_FLOAT_EQ (e.value ("ffR"), 1.0f);
    EXPECT_FLOAT_EQ (e.value ("ffL"), leftValues[3]);
}

TEST (UserMonoStereoLink, RightRowChangesNeverRunTheLink)
{
    // In mono, a run of the link would copy the left values back over the change.
    OpenEditor e (0.0f);
    e.open();

    const float changed[] = { 1.5f, 0.45f, 200.0f, 1.0f, 2.0f };

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (rightIDs[i]);
        e.set (rightIDs[i], changed[i]);
        OpenEditor::settle();
        EXPECT_FLOAT_EQ (e.value (rightIDs[i]), changed[i]);
        EXPECT_DOUBLE_EQ (e.slider (rightRow[i]).getValue(), (double) changed[i]);
        EXPECT_TRUE (e.veiled());
    }
}

TEST (UserMonoStereoLink, OpeningInMonoVeilsAndCopiesNothing)
{
    OpenEditor e (0.0f);
    e.open();
    OpenEditor::settle();

    EXPECT_TRUE (e.veiled());
    e.expectRightParameters (rightValues);

    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ (e.slider (rightRow[i]).getValue(), (double) rightValues[i]) << rightIDs[i];
}

TEST (UserMonoStereoLink, WithTheEditorClosedTheChannelsStayIndependent)
{
    struct Case { const char* name; bool openAndCloseFirst; };
    const Case cases[] = { { "never opened", false }, { "opened and closed", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpenEditor e (0.0f);

        if (c.openAndCloseFirst)
        {
            e.open();
            e.editor.reset();
        }

        e.set ("dpL", 18.0f);
        e.set ("sfL", 1.0f);
        e.set ("ms", 0.0f);
        OpenEditor::settle();
        e.expectRightParameters (rightValues);
    }
}

TEST (UserMonoStereoLink, VeilDimsTheRightRowAndTakesItsMouseButNotTheLegends)
{
    // On its own the veil is half-transparent grey.
    CoverComponent veil;
    veil.setSize (10, 10);
    juce::Image alone (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (alone);
        veil.paintEntireComponent (g, false);
    }
    {
        // Compared as stored (premultiplied), where reading back would round.
        const juce::Image::BitmapData pixels (alone, juce::Image::BitmapData::readOnly);
        const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (5, 5));
        EXPECT_EQ (pixel->getNativeARGB(), juce::Colour (0x80808080u).getPixelARGB().getNativeARGB());
    }

    OpenEditor e;
    e.open();
    auto& editor = *e.editor;
    editor.setVisible (true); // as the host's window shows it; hidden components take no mouse
    const auto stereo = editor.createComponentSnapshot (editor.getLocalBounds());

    const juce::Point<int> knobCentre (98, 530), selector (649, 530), legendCentre (700, 528), leftKnob (98, 410);
    EXPECT_TRUE (editor.getChildComponent (depthR)->isParentOf (editor.getComponentAt (knobCentre))
                 || editor.getComponentAt (knobCentre) == editor.getChildComponent (depthR));

    e.move (monoStereo, 0.0);
    const auto mono = editor.createComponentSnapshot (editor.getLocalBounds());

    EXPECT_EQ (editor.getChildComponent (cover)->getBounds(), juce::Rectangle<int> (0, 480, 800, 120));
    EXPECT_EQ (editor.getComponentAt (knobCentre), editor.getChildComponent (cover));
    EXPECT_EQ (editor.getComponentAt (selector), editor.getChildComponent (cover));
    EXPECT_EQ (editor.getComponentAt (legendCentre), editor.getChildComponent (legendR));
    EXPECT_NE (editor.getComponentAt (leftKnob), editor.getChildComponent (cover));

    // Over the bare background of the right row: 0xff98bbd9 under half grey.
    const auto expected = juce::Colour (0xff98bbd9).overlaidWith (juce::Colour (0x80808080));
    const auto dimmed = mono.getPixelAt (10, 590);
    EXPECT_EQ (stereo.getPixelAt (10, 590).getARGB(), 0xff98bbd9u);
    EXPECT_NEAR (dimmed.getRed(), expected.getRed(), 1);
    EXPECT_NEAR (dimmed.getGreen(), expected.getGreen(), 1);
    EXPECT_NEAR (dimmed.getBlue(), expected.getBlue(), 1);

    // The right legend is drawn undimmed over the veil; the left row is untouched.
    const auto legendBounds = editor.getChildComponent (legendR)->getBounds();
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
            if (mono.getPixelAt (x, y).getARGB() == 0xffe5802eu)
                ++undimmedOrange;

    EXPECT_GT (undimmedOrange, 50);
}
