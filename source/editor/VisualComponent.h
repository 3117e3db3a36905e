#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The plot of both channels' gain cycles: a grey field in a dark-grey frame,
// 1.0 at the field's top edge and 0.0 at its bottom edge.
class VisualComponent final : public juce::Component
{
public:
    VisualComponent();
    ~VisualComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void setColours (juce::Colour primary, juce::Colour secondary, juce::Colour tertiary);
    void setCurve (int index, std::vector<float> values);

private:
    //==============================================================================
    juce::Path makeCurvePath (const std::vector<float>& curve) const;

    //==============================================================================
    juce::Colour primaryColour { 0.575f, 0.3f, 0.85f, 1.0f };
    juce::Colour secondaryColour { 0.92f, 0.8f, 0.5f, 1.0f };
    juce::Colour tertiaryColour { 0.075f, 0.3f, 0.85f, 1.0f };
    std::vector<std::vector<float>> curves { { 0.0f, 1.0f }, { 0.0f, 1.0f } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualComponent)
};
