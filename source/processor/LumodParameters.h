#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The eleven host-automatable parameters and the value texts of Depth and Speed.
namespace LumodParameters
{
    juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    juce::String depthToText (float value, int maximumStringLength);
    float textToDepth (const juce::String& text);
    juce::String speedToText (float value, int maximumStringLength);
    float textToSpeed (const juce::String& text);
}
