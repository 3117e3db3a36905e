/*
 * Builds four centred black captions on the primary colour and spaces them across four equal
 * columns. Each caption is inset by a twentieth of the whole width on both sides and covers the
 * middle eight tenths of the height.
 */
#include "LabelComponent.h"

LabelComponent::LabelComponent()
{
    // Sets up each caption the same way; only the text differs.
    const auto setUp = [this] (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, juce::Colours::black);
        label.setColour (juce::Label::backgroundColourId, primaryColour);
        label.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    };

    setUp (depthLabel, "Depth");
    setUp (speedLabel, "Speed");
    setUp (skewLabel, "Skew");
    setUp (functionLabel, "Function");
}

LabelComponent::~LabelComponent() = default;

// The strip has no background of its own: the editor's shows between the captions.
void LabelComponent::paint (juce::Graphics&) {}

void LabelComponent::resized()
{
    // At 800 by 40: q is 200, mx 40 and top 4, so each caption is 120 by 32, starting at x 40,
    // 240, 440 and 640.
    const auto q = getWidth() / 4;
    const auto mx = getWidth() * 0.05;
    const auto top = (int) (getHeight() * 0.1);
    const auto lh = (int) (getHeight() * 0.8);
    const auto lw = (int) (q - (mx + mx));

    depthLabel.setBounds ((int) mx, top, lw, lh);
    // Skew takes the second column, over the peak-time knob that the editor places there, and
    // Speed takes the third.
    skewLabel.setBounds ((int) (q + mx), top, lw, lh);
    speedLabel.setBounds ((int) (2 * q + mx), top, lw, lh);
    functionLabel.setBounds ((int) (3 * q + mx), top, lw, lh);
}
