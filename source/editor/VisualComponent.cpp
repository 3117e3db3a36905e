#include "VisualComponent.h"

VisualComponent::VisualComponent() = default;
VisualComponent::~VisualComponent() = default;

void VisualComponent::setColours (juce::Colour primary, juce::Colour secondary, juce::Colour tertiary)
{
    primaryColour = primary;
    secondaryColour = secondary;
    tertiaryColour = tertiary;
}

void VisualComponent::setCurve (int index, std::vector<float> values)
{
    curves[(size_t) index] = std::move (values);
}
