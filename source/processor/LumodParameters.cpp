#include "LumodParameters.h"
#include "NumberText.h"
#include "ParameterIDs.h"

#include <cmath>

namespace LumodParameters
{
namespace
{
    // A host can send a normalised NaN, and the framework's range clamps let it through
    // to the raw value (a NaN Speed leaves the cycle without a length). Such a value
    // reads as 0 in the parameter's own units, clamped into the range, as a typed or
    // saved "nan" does; every other value converts exactly as the framework's range has it.
    template <typename Parameter>
    class NanReadsAsZero final : public Parameter
    {
    public:
        template <typename... Args>
        explicit NanReadsAsZero (Args&&... args)
            : Parameter (std::forward<Args> (args)...),
              nanSafeRange (withNanAsZero (Parameter::getNormalisableRange()))
        {
        }

        const juce::NormalisableRange<float>& getNormalisableRange() const override { return nanSafeRange; }

    private:
        static juce::NormalisableRange<float> withNanAsZero (const juce::NormalisableRange<float>& original)
        {
            juce::NormalisableRange<float> result (
                original.start,
                original.end,
                [original] (float, float, float proportion) { return original.convertFrom0to1 (proportion); },
                [original] (float, float, float value) { return original.convertTo0to1 (value); },
                [original] (float, float, float value) { return original.snapToLegalValue (std::isnan (value) ? 0.0f : value); });

            result.interval = original.interval;
            return result;
        }

        const juce::NormalisableRange<float> nanSafeRange;
    };

    using FloatParameter = NanReadsAsZero<juce::AudioParameterFloat>;
    using IntParameter = NanReadsAsZero<juce::AudioParameterInt>;

    std::unique_ptr<juce::AudioParameterFloat> makeDepth (const juce::String& id)
    {
        return std::make_unique<FloatParameter> (
            id, "Depth", juce::NormalisableRange<float> (-20.0f, 20.0f, 0.01f, 1.0f), 0.0f,
            juce::AudioParameterFloatAttributes()
                .withLabel ({})
                .withCategory (juce::AudioProcessorParameter::genericParameter)
                .withStringFromValueFunction (depthToText)
                .withValueFromStringFunction (textToDepth));
    }

    std::unique_ptr<juce::AudioParameterFloat> makePeakTime (const juce::String& id)
    {
        // The framework's text for the value; the same number reading as Depth and Speed for typed text.
        return std::make_unique<FloatParameter> (
            id, "Peak Time", juce::NormalisableRange<float> (0.2f, 0.8f, 0.01f), 0.5f,
            juce::AudioParameterFloatAttributes().withValueFromStringFunction (NumberText::read));
    }

    std::unique_ptr<juce::AudioParameterFloat> makeSpeed (const juce::String& id)
    {
        return std::make_unique<FloatParameter> (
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
        return std::make_unique<IntParameter> (id, name, minimum, maximum, defaultValue);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (makeDepth (ParameterIDs::depthL),
                makePeakTime (ParameterIDs::peakTimeL),
                makeSpeed (ParameterIDs::speedL),
                makeChoice (ParameterIDs::firstFunctionL, "First Function", 1, 3, 1),
                makeChoice (ParameterIDs::secondFunctionL, "SecondFunction", 1, 3, 1),
                makeDepth (ParameterIDs::depthR),
                makePeakTime (ParameterIDs::peakTimeR),
                makeSpeed (ParameterIDs::speedR),
                makeChoice (ParameterIDs::firstFunctionR, "First Function", 1, 3, 1),
                makeChoice (ParameterIDs::secondFunctionR, "SecondFunction", 1, 3, 1),
                makeChoice (ParameterIDs::monoStereo, "MonoStereo", 0, 1, 1));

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
