#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The veil over the right channel's row in mono mode: dims the row and takes its mouse events.
class CoverComponent final : public juce::Component
{
public:
    CoverComponent();
    ~CoverComponent() override;

    void paint (juce::Graphics& g) override;

private:
    //==============================================================================
    juce::Colour coverColour { juce::Colours::grey };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoverComponent)
};
