#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class VisualComponent final : public juce::Component
{
public:
    VisualComponent();
    ~VisualComponent() override;

    void setColours (juce::Colour primary, juce::Colour secondary, juce::Colour tertiary);
    void setCurve (int index, std::vector<float> values);

private:
    juce::Colour primaryColour, secondaryColour, tertiaryColour;
    std::vector<std::vector<float>> curves { { 0.0f, 1.0f }, { 0.0f, 1.0f } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualComponent)
};
