#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The caption strip above the channel rows: one caption per layout column.
class LabelComponent final : public juce::Component
{
public:
    LabelComponent();
    ~LabelComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    //==============================================================================
    juce::Label depthLabel;
    juce::Label skewLabel;
    juce::Label speedLabel;
    juce::Label functionLabel;

    juce::Colour primaryColour { 0.575f, 0.3f, 0.85f, 1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelComponent)
};
