#include <gtest/gtest.h>

#include <array>

#include "LumodAudioProcessor.h"
#include "LumodAudioProcessorEditor.h"
#include "MessageLoop.h"
#include "LumodTestSupport.h"

namespace
{
    // The editor's children, back to front.
    enum Z
    {
        depthL, peakTimeL, speedL, firstFunctionL, secondFunctionL, gaussL, sineL, xL,
        depthR, peakTimeR, speedR, firstFunctionR, secondFunctionR, gaussR, sineR, xR,
        monoStereo, monoStereoCaption, captions, view, cover, logo, legendL, legendR,
        resizeCorner, numChildren
    };

    struct SliderCase
    {
        int zIndex;
        const char* parameterID;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition textBox;
        double doubleClickValue;
        float otherValue; // differs from the default, and from the other row's
    };

    const SliderCase sliderCases[] = {
        { depthL, "dpL", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.0, -7.5f },
        { peakTimeL, "ptL", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.5, 0.3f },
        { speedL, "spL", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 240.0, 300.0f },
        { firstFunctionL, "ffL", juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 2.0f },
        { secondFunctionL, "sfL", juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 3.0f },
        { depthR, "dpR", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.0, 12.25f },
        { peakTimeR, "ptR", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.5, 0.7f },
        { speedR, "spR", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 240.0, 90.0f },
        { firstFunctionR, "ffR", juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 3.0f },
        { secondFunctionR, "sfR", juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 2.0f },
        { monoStereo, "ms", juce::Slider::LinearHorizontal, juce::Slider::NoTextBox, 1.0, 0.0f },
    };

    const char* const leftIDs[] = { "dpL", "ptL", "spL", "ffL", "sfL" };
    const char* const rightIDs[] = { "dpR", "ptR", "spR", "ffR", "sfR" };
    const int rightSliders[] = { depthR, peakTimeR, speedR, firstFunctionR, secondFunctionR };

    // A real processor and its parameter state, with the editor opened on it.
    struct EditorOnProcessor
    {
        LumodAudioProcessor processor;
        OpenedEditor editor;

        void open()
        {
            editor = openEditor (processor);
            ASSERT_NE (editor, nullptr);
            ASSERT_EQ (editor->getNumChildComponents(), (int) numChildren);
        }

        juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameters.getParameter (id); }
        float value (const char* id) { auto& p = parameter (id); return p.convertFrom0to1 (p.getValue()); }
        void set (const char* id, float v) { auto& p = parameter (id); p.setValueNotifyingHost (p.convertTo0to1 (v)); }

        juce::Component& child (int z) { return *editor->getChildComponent (z); }
        juce::Slider& slider (int z) { return dynamic_cast<juce::Slider&> (child (z)); }
    };
}

TEST (EditorConstruction, SlidersShowTheirParametersAndKeepTheirSettings)
{
    for (const auto withOtherValues : { false, true })
    {
        SCOPED_TRACE (withOtherValues ? "values set before opening" : "defaults");
        EditorOnProcessor e;

        if (withOtherValues)
            for (const auto& c : sliderCases)
                e.set (c.parameterID, c.otherValue);

        e.open();

        for (const auto& c : sliderCases)
        {
            SCOPED_TRACE (c.parameterID);
            auto& slider = e.slider (c.zIndex);
            EXPECT_NEAR (slider.getValue(), withOtherValues ? c.otherValue : c.doubleClickValue, 1.0e-6);
            EXPECT_EQ (slider.getSliderStyle(), c.style);
            EXPECT_EQ (slider.getTextBoxPosition(), c.textBox);
            EXPECT_TRUE (slider.isTextBoxEditable());
            EXPECT_EQ (slider.getTextBoxWidth(), 50);
            EXPECT_EQ (slider.getTextBoxHeight(), 20);
            EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
            EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), c.doubleClickValue);
        }

        // The veil follows the switch; opening copies nothing to the right row,
        // not even once the sliders' queued notifications are delivered.
        EXPECT_EQ (e.child (cover).isVisible(), withOtherValues);
        deliverPendingMessages();

        for (const auto& c : sliderCases)
        {
            SCOPED_TRACE (c.parameterID);
            EXPECT_NEAR (e.value (c.parameterID), withOtherValues ? c.otherValue : c.doubleClickValue, 1.0e-6);
        }
    }
}

TEST (EditorConstruction, ChildrenAreStackedInOrder)
{
    EditorOnProcessor e;
    e.open();

    const std::pair<int, const char*> labels[] = {
        { gaussL, "Gauss." }, { sineL, "sine" }, { xL, "x" },
        { gaussR, "Gauss." }, { sineR, "sine" }, { xR, "x" },
        { monoStereoCaption, "Mono / Stereo" },
    };

    for (const auto& [z, text] : labels)
    {
        SCOPED_TRACE (text);
        auto* label = dynamic_cast<juce::Label*> (&e.child (z));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), text);
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));
    }

    auto& caption = dynamic_cast<juce::Label&> (e.child (monoStereoCaption));
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (caption.findColour (juce::Label::backgroundColourId), juce::Colour (0xff98bbd9));

    EXPECT_NE (dynamic_cast<LabelComponent*> (&e.child (captions)), nullptr);
    EXPECT_NE (dynamic_cast<VisualComponent*> (&e.child (view)), nullptr);
    EXPECT_NE (dynamic_cast<CoverComponent*> (&e.child (cover)), nullptr);

    for (const auto z : { logo, legendL, legendR })
        EXPECT_NE (dynamic_cast<juce::ImageComponent*> (&e.child (z)), nullptr) << z;

    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (&e.child (resizeCorner)), nullptr);

    for (int z = 0; z < numChildren; ++z)
        EXPECT_TRUE (e.child (z).isVisible() || z == cover) << z;
}

TEST (EditorConstruction, OpensAtItsDefaultSizeWithTheCustomLook)
{
    EditorOnProcessor e;
    e.open();

    EXPECT_EQ (e.editor->getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    EXPECT_TRUE (e.editor->isResizable());

    auto* constrainer = e.editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 100);
    EXPECT_EQ (constrainer->getMinimumHeight(), 100);

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
    {
        EXPECT_EQ (constrainer->getMaximumWidth(), display->totalArea.getWidth());
        EXPECT_EQ (constrainer->getMaximumHeight(), display->totalArea.getHeight());
    }

    auto* timer = dynamic_cast<juce::Timer*> (e.editor.get());
    ASSERT_NE (timer, nullptr);
    EXPECT_TRUE (timer->isTimerRunning());
    EXPECT_EQ (timer->getTimerInterval(), 41);

    auto* lookAndFeel = dynamic_cast<OrvelAudioLookAndFeel*> (&e.editor->getLookAndFeel());
    ASSERT_NE (lookAndFeel, nullptr);
    EXPECT_EQ (lookAndFeel->primaryColour, juce::Colour (0xff98bbd9));
    EXPECT_EQ (lookAndFeel->secondaryColour, juce::Colour (0xff195280));
    EXPECT_EQ (lookAndFeel->tertiaryColour, juce::Colour (0xffff8f33));
    EXPECT_EQ (&e.child (depthR).getLookAndFeel(), lookAndFeel);
}

//==============================================================================
TEST (MonoStereoLink, MonoCopiesAllFiveLeftValuesAndVeilsTheRightRow)
{
    EditorOnProcessor e;

    for (const auto& c : sliderCases)
        if (c.zIndex != monoStereo)
            e.set (c.parameterID, c.otherValue);

    e.open();
    ASSERT_FALSE (e.child (cover).isVisible());

    const auto rightParameters = [&e]
    {
        std::array<float, 5> values {};

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = e.value (rightIDs[i]);

        return values;
    };

    // Called right after the change, before the message loop has run.
    const auto expectRightFollowsLeft = [&e] (const std::array<float, 5>& rightBefore)
    {
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (rightIDs[i]);
            EXPECT_NEAR (e.slider (rightSliders[i]).getValue(), e.value (leftIDs[i]), 1.0e-6);
            EXPECT_EQ (e.value (rightIDs[i]), rightBefore[(size_t) i]) << "the copy reached the parameter at once";
        }

        // The right parameters follow once the queued notifications arrive.
        deliverPendingMessages();

        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (rightIDs[i]);
            EXPECT_NEAR (e.value (rightIDs[i]), e.value (leftIDs[i]), 1.0e-6);
        }
    };

    {
        SCOPED_TRACE ("switched to mono");
        const auto before = rightParameters();
        e.set ("ms", 0.0f);
        EXPECT_TRUE (e.child (cover).isVisible());
        expectRightFollowsLeft (before);
    }

    {
        SCOPED_TRACE ("a right value changed under the veil, then a left knob moved");
        e.set ("ptR", 0.25f);
        e.set ("dpR", 3.0f);
        EXPECT_NEAR (e.slider (peakTimeR).getValue(), 0.25, 1.0e-6);
        EXPECT_NEAR (e.slider (depthR).getValue(), 3.0, 1.0e-6);

        const auto before = rightParameters();
        e.set ("dpL", -15.0f);
        expectRightFollowsLeft (before);
    }

    {
        SCOPED_TRACE ("each left control runs the link");
        const std::pair<const char*, float> moves[] = { { "ptL", 0.6f }, { "spL", 120.0f }, { "ffL", 3.0f }, { "sfL", 2.0f } };

        for (const auto& [id, v] : moves)
        {
            SCOPED_TRACE (id);
            e.set ("spR", 479.0f);
            const auto before = rightParameters();
            e.set (id, v);
            expectRightFollowsLeft (before);
        }
    }
}

TEST (MonoStereoLink, StereoHidesTheVeilAndCopiesNothing)
{
    EditorOnProcessor e;
    e.set ("ms", 0.0f);
    e.set ("dpL", -6.0f);
    e.set ("dpR", 4.0f);
    e.open();
    ASSERT_TRUE (e.child (cover).isVisible());

    e.set ("ms", 1.0f);
    EXPECT_FALSE (e.child (cover).isVisible());

    e.set ("dpL", -9.0f);
    e.set ("ptL", 0.4f);
    deliverPendingMessages();

    EXPECT_NEAR (e.value ("dpR"), 4.0f, 1.0e-6);
    EXPECT_NEAR (e.value ("ptR"), 0.5f, 1.0e-6);
    EXPECT_NEAR (e.slider (depthR).getValue(), 4.0, 1.0e-6);
}
