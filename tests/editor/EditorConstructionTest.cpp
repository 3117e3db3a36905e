/*
 * Opens the editor over a processor through EditorOnProcessor and checks what construction sets
 * up: each slider's value, style, text box and double-click return, the type, text and visibility
 * of every child, and the editor's size limits, timer and look-and-feel. The first test runs
 * twice, once with defaults and once with values set on the processor before opening. After the
 * editor exists, that test delivers the queued messages, so any write-back from the sliders'
 * notifications would show in the parameter values.
 */
#include <gtest/gtest.h>

#include "CoverComponent.h"
#include "LabelComponent.h"
#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"
#include "MessageLoop.h"
#include "OrvelAudioLookAndFeel.h"
#include "VisualComponent.h"

namespace
{
    struct SliderCase
    {
        const char* parameterID;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition textBox;
        // Also the expected default: in the defaults pass each slider must show this value, so a
        // parameter's default and its double-click value have to agree.
        double doubleClickValue;
        float otherValue; // differs from the default, and from the other row's
    };

    // The switch row's other value is 0 against a default of 1; in the second pass the cover is
    // expected to be visible.
    const SliderCase sliderCases[] = {
        { ParameterIDs::depthL, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.0, -7.5f },
        { ParameterIDs::peakTimeL, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.5, 0.3f },
        { ParameterIDs::speedL, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 240.0, 300.0f },
        { ParameterIDs::firstFunctionL, juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 2.0f },
        { ParameterIDs::secondFunctionL, juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 3.0f },
        { ParameterIDs::depthR, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.0, 12.25f },
        { ParameterIDs::peakTimeR, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 0.5, 0.7f },
        { ParameterIDs::speedR, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 240.0, 90.0f },
        { ParameterIDs::firstFunctionR, juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 3.0f },
        { ParameterIDs::secondFunctionR, juce::Slider::LinearVertical, juce::Slider::NoTextBox, 1.0, 2.0f },
        { ParameterIDs::monoStereo, juce::Slider::LinearHorizontal, juce::Slider::NoTextBox, 1.0, 0.0f },
    };
}

TEST (EditorConstruction, SlidersShowTheirParametersAndKeepTheirSettings)
{
    for (const auto withOtherValues : { false, true })
    {
        SCOPED_TRACE (withOtherValues ? "values set before opening" : "defaults");
        EditorOnProcessor e;

        // Values go in before open, so the sliders must show them as soon as they are built.
        if (withOtherValues)
            for (const auto& c : sliderCases)
                e.set (c.parameterID, c.otherValue);

        e.open();

        for (const auto& c : sliderCases)
        {
            SCOPED_TRACE (c.parameterID);
            auto& slider = e.slider (c.parameterID);
            EXPECT_NEAR (slider.getValue(), withOtherValues ? c.otherValue : c.doubleClickValue, 1.0e-6);
            EXPECT_EQ (slider.getSliderStyle(), c.style);
            EXPECT_EQ (slider.getTextBoxPosition(), c.textBox);
            // Every slider, including those with no text box, is expected to keep an editable text
            // box of 50 by 20.
            EXPECT_TRUE (slider.isTextBoxEditable());
            EXPECT_EQ (slider.getTextBoxWidth(), 50);
            EXPECT_EQ (slider.getTextBoxHeight(), 20);
            EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
            EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), c.doubleClickValue);
        }

        // The veil follows the switch; opening copies nothing to the right row,
        // not even once the sliders' queued notifications are delivered.
        EXPECT_EQ (e.child (EditorChild::coverComponent).isVisible(), withOtherValues);
        // Without this the check below would only see values from before the sliders'
        // notifications run.
        deliverPendingMessages();

        for (const auto& c : sliderCases)
        {
            SCOPED_TRACE (c.parameterID);
            // Right-row values differ from the left row's (12.25 against -7.5 for depth), so a
            // copy from one row to the other would show here.
            EXPECT_NEAR (e.value (c.parameterID), withOtherValues ? c.otherValue : c.doubleClickValue, 1.0e-6);
        }
    }
}

TEST (EditorConstruction, ChildrenAreStackedInOrder)
{
    EditorOnProcessor e;
    e.open();

    const std::pair<EditorChild::Index, const char*> labels[] = {
        { EditorChild::gaussLabelL, "Gauss." }, { EditorChild::sineLabelL, "sine" }, { EditorChild::xLabelL, "x" },
        { EditorChild::gaussLabelR, "Gauss." }, { EditorChild::sineLabelR, "sine" }, { EditorChild::xLabelR, "x" },
        { EditorChild::monoStereoLabel, "Mono / Stereo" },
    };

    for (const auto& [index, text] : labels)
    {
        SCOPED_TRACE (EditorChild::name (index));
        // A child that is not a Label fails this assertion and ends the test.
        auto* label = dynamic_cast<juce::Label*> (&e.child (index));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), text);
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));
    }

    auto& caption = e.child<juce::Label> (EditorChild::monoStereoLabel);
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (caption.findColour (juce::Label::backgroundColourId), Palette::primary);

    EXPECT_NE (dynamic_cast<LabelComponent*> (&e.child (EditorChild::labelComponent)), nullptr);
    EXPECT_NE (dynamic_cast<VisualComponent*> (&e.child (EditorChild::visualComponent)), nullptr);
    EXPECT_NE (dynamic_cast<CoverComponent*> (&e.child (EditorChild::coverComponent)), nullptr);

    // The logo and both function legends must be image components.
    for (const auto index : { EditorChild::logoComponent, EditorChild::functionSymbolsComponentL, EditorChild::functionSymbolsComponentR })
        EXPECT_NE (dynamic_cast<juce::ImageComponent*> (&e.child (index)), nullptr) << EditorChild::name (index);

    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (&e.child (EditorChild::resizeCorner)), nullptr);

    // Walks every index up to numChildren, so a new child must be visible unless it is the cover,
    // which stays hidden here because the switch keeps its default.
    for (int i = 0; i < EditorChild::numChildren; ++i)
    {
        const auto index = (EditorChild::Index) i;
        EXPECT_TRUE (e.child (index).isVisible() || index == EditorChild::coverComponent) << EditorChild::name (index);
    }
}

TEST (EditorConstruction, OpensAtItsDefaultSizeWithTheCustomLook)
{
    EditorOnProcessor e;
    auto& editor = e.open();

    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    EXPECT_TRUE (editor.isResizable());

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 100);
    EXPECT_EQ (constrainer->getMinimumHeight(), 100);

    // The upper limits are only checked when a primary display exists, which a machine without a
    // screen may lack.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
    {
        EXPECT_EQ (constrainer->getMaximumWidth(), display->totalArea.getWidth());
        EXPECT_EQ (constrainer->getMaximumHeight(), display->totalArea.getHeight());
    }

    auto* timer = dynamic_cast<juce::Timer*> (&editor);
    ASSERT_NE (timer, nullptr);
    EXPECT_TRUE (timer->isTimerRunning());
    // 41 ms gives about 24 ticks a second.
    EXPECT_EQ (timer->getTimerInterval(), 41);

    auto* lookAndFeel = dynamic_cast<OrvelAudioLookAndFeel*> (&editor.getLookAndFeel());
    ASSERT_NE (lookAndFeel, nullptr);
    EXPECT_EQ (lookAndFeel->primaryColour, Palette::primary);
    EXPECT_EQ (lookAndFeel->secondaryColour, Palette::secondary);
    EXPECT_EQ (lookAndFeel->tertiaryColour, Palette::tertiary);
    // Compares addresses: the sliders must use the very object the editor holds, not merely one of
    // the same type.
    EXPECT_EQ (&e.child (EditorChild::depthSliderR).getLookAndFeel(), lookAndFeel);
}
