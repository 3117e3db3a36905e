#include "LumodParameters.h"
#include "NumberText.h"

#include <cmath>

namespace LumodParameters
{
namespace
{
    std::unique_ptr<juce::AudioParameterFloat> makeDepth (const juce::String& id)
    {
        return std::make_unique<juce::AudioParameterFloat> (
            id, "Depth", juce::NormalisableRange<float> (-20.0f, 20.0f, 0.01f, 1.0f), 0.0f,
            juce::AudioParameterFloatAttributes()
                .withLabel ({})
                .withCategory (juce::AudioProcessorParameter::genericParameter)
                .withStringFromValueFunction (depthToText)
                .withValueFromStringFunction (textToDepth));
    }

    std::unique_ptr<juce::AudioParameterFloat> makePeakTime (const juce::String& id)
    {
        return std::make_unique<juce::AudioParameterFloat> (id, "Peak Time", 0.2f, 0.8f, 0.5f);
    }

    std::unique_ptr<juce::AudioParameterFloat> makeSpeed (const juce::String& id)
    {
        return std::make_unique<juce::AudioParameterFloat> (
            id, "Speed", juce::NormalisableRange<float> (60.0f, 480.0f, 1.0f, 1.0f), 240.0f,
            juce::AudioParameterFloatAttributes()
                .withLabel ({})
                .withCategory (juce::AudioProcessorParameter::genericParameter)
                .withStringFromValueFunction (speedToText)
                .withValueFromStringFunction (textToSpeed));
    }

    std::unique_ptr<juce::AudioParameterInt> makeChoice (const juce::String& id, const juce::String& name,
                                                         int minimum, int maximum, int defaultValue)
    {
        return std::make_unique<juce::AudioParameterInt> (id, name, minimum, maximum, defaultValue);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (makeDepth ("dpL"),
                makePeakTime ("ptL"),
                makeSpeed ("spL"),
                makeChoice ("ffL", "First Function", 1, 3, 1),
                makeChoice ("sfL", "SecondFunction", 1, 3, 1),
                makeDepth ("dpR"),
                makePeakTime ("ptR"),
                makeSpeed ("spR"),
                makeChoice ("ffR", "First Function", 1, 3, 1),
                makeChoice ("sfR", "SecondFunction", 1, 3, 1),
                makeChoice ("ms", "MonoStereo", 0, 1, 1));

    return layout;
}

juce::String depthToText (float value, int)
{
    // The sign never shows: the knob reads as an attenuation either way.
    return "-" + juce::String ((double) std::abs (value), 1, false) + " dB";
}

float textToDepth (const juce::String& text)
{
    return NumberText::read (text);
}

juce::String speedToText (float value, int)
{
    return juce::String ((double) value, 0, false) + " bpm";
}

float textToSpeed (const juce::String& text)
{
    return NumberText::read (text);
}
}
