/*
 * Fills its whole bounds with grey at half opacity, dimming whatever lies beneath.
 */
#include "CoverComponent.h"

CoverComponent::CoverComponent() = default;
CoverComponent::~CoverComponent() = default;

void CoverComponent::paint (juce::Graphics& g)
{
    g.fillAll (coverColour.withAlpha (0.5f));
}
