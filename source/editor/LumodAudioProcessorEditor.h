/*
 * Declares the editor, which listens to its own sliders, runs a timer and keeps a reference to the
 * processor it reads curves from. The declaration order is deliberate, because members are
 * destroyed in reverse. Components and sliders come first, then the attachments bound to them,
 * then the look and feel. The attachments therefore go before their sliders, and the look and feel
 * goes first of all.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "CoverComponent.h"
#include "LabelComponent.h"
#include "LumodAudioProcessor.h"
#include "OrvelAudioLookAndFeel.h"
#include "VisualComponent.h"

class LumodAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                        public juce::Timer,
                                        public juce::Slider::Listener
{
public:
    LumodAudioProcessorEditor (LumodAudioProcessor& processorToEdit, juce::AudioProcessorValueTreeState& state);
    ~LumodAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

    void sliderValueChanged (juce::Slider* slider) override;

private:
    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    //==============================================================================
    LumodAudioProcessor& audioProcessor;

    // Receives both channels' curves on every timer tick.
    VisualComponent visualComponent;
    LabelComponent labelComponent;
    juce::Label monoStereoLabel;
    // Lies over the right row; visible only in mono.
    CoverComponent coverComponent;

    juce::ImageComponent logoComponent;
    // Kept as members alongside the components that show them.
    juce::Image logoImage;
    juce::ImageComponent functionSymbolsComponentL;
    juce::ImageComponent functionSymbolsComponentR;
    juce::Image functionSymbolsImageL;
    juce::Image functionSymbolsImageR;

    // Hue, saturation, brightness and alpha. The primary colour matches LabelComponent's own copy,
    // so the caption strip and the editor background agree.
    juce::Colour primaryColour { 0.575f, 0.3f, 0.85f, 1.0f };
    juce::Colour secondaryColour { 0.575f, 0.8f, 0.5f, 1.0f };
    juce::Colour tertiaryColour { 0.075f, 0.8f, 1.0f, 1.0f };

    //==============================================================================
    juce::Slider depthSliderL;
    juce::Slider speedSliderL;
    juce::Slider peakTimeSliderL;
    juce::Slider depthSliderR;
    juce::Slider speedSliderR;
    juce::Slider peakTimeSliderR;
    // Two selectors per channel, one for each flank shape.
    juce::Slider firstFunctionSliderL;
    juce::Slider secondFunctionSliderL;
    juce::Slider firstFunctionSliderR;
    juce::Slider secondFunctionSliderR;
    // Position 0 means mono and 1 stereo.
    juce::Slider monoStereoSlider;

    // Legend captions, added in the constructor but given no bounds in resized.
    juce::Label xLabelL;
    juce::Label sineLabelL;
    juce::Label gaussLabelL;
    juce::Label xLabelR;
    juce::Label sineLabelR;
    juce::Label gaussLabelR;

    //==============================================================================
    // Declared after every slider so that each detaches while its slider still exists.
    std::unique_ptr<Attachment> depthAttachmentL;
    // Each is created in the constructor right after its slider is added.
    std::unique_ptr<Attachment> peakTimeAttachmentL;
    std::unique_ptr<Attachment> speedAttachmentL;
    std::unique_ptr<Attachment> firstFunctionAttachmentL;
    std::unique_ptr<Attachment> secondFunctionAttachmentL;
    std::unique_ptr<Attachment> depthAttachmentR;
    std::unique_ptr<Attachment> peakTimeAttachmentR;
    std::unique_ptr<Attachment> speedAttachmentR;
    std::unique_ptr<Attachment> firstFunctionAttachmentR;
    std::unique_ptr<Attachment> secondFunctionAttachmentR;
    std::unique_ptr<Attachment> monoStereoAttachment;

    // Last, so it is destroyed first, after the destructor has taken it off.
    OrvelAudioLookAndFeel customLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumodAudioProcessorEditor)
};
