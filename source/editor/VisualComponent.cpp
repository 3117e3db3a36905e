#include "VisualComponent.h"

VisualComponent::VisualComponent() = default;
VisualComponent::~VisualComponent() = default;

void VisualComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::darkgrey);
    g.fillRect (0, 0, getWidth(), getHeight());

    g.setColour (juce::Colours::grey);
    g.fillRect (5, 5, getWidth() - 10, getHeight() - 10);

    const auto curve0 = makeCurvePath (curves[0]);
    const auto curve1 = makeCurvePath (curves[1]);

    // Channel 0 last, so the left curve lies over the right one where they meet.
    g.setColour (tertiaryColour);
    g.strokePath (curve1, juce::PathStrokeType (2.0f));

    g.setColour (secondaryColour);
    g.strokePath (curve0, juce::PathStrokeType (2.0f));
}

// Nothing to lay out: paint reads the current size every time.
void VisualComponent::resized() {}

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

// 101 points whatever the curve's length, so drawing costs the same for any table.
juce::Path VisualComponent::makeCurvePath (const std::vector<float>& curve) const
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto n = (int) curve.size();

    const auto y = [h] (float value)
    {
        const auto scaled = (float) (h - 10) * value;
        return (float) (h - 5) - scaled;
    };

    juce::Path path;
    path.startNewSubPath (5.0f, y (curve[0]));

    for (int k = 1; k <= 99; ++k)
    {
        const auto x = 5 + (k * (w - 10)) / 100;
        const auto i = (k * n) / 100;
        path.lineTo ((float) x, y (curve[(size_t) i]));
    }

    // The last point takes the last value, not the one at index n.
    path.lineTo ((float) (w - 5), y (curve[(size_t) (n - 1)]));
    return path;
}
