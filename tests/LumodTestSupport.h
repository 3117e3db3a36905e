#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LumodAudioProcessor.h"
#include "ModulationOscillator.h"
#include "ParameterIDs.h"

// What the tests, the fuzzer and the benchmarks share. No GoogleTest in here: the fuzzer
// and the benchmarks include it too. Where the editor fixture finds the editor other than
// the tests expect, it throws, which GoogleTest reports as a failure of the test.

//==============================================================================
// All eleven parameter IDs, in the host's order.
inline constexpr std::array<const char*, 11> allParameterIDs {
    ParameterIDs::depthL, ParameterIDs::peakTimeL, ParameterIDs::speedL, ParameterIDs::firstFunctionL, ParameterIDs::secondFunctionL,
    ParameterIDs::depthR, ParameterIDs::peakTimeR, ParameterIDs::speedR, ParameterIDs::firstFunctionR, ParameterIDs::secondFunctionR,
    ParameterIDs::monoStereo
};

// One channel's five IDs.
struct ChannelParameterIDs
{
    const char* depth;
    const char* peakTime;
    const char* speed;
    const char* firstFunction;
    const char* secondFunction;

    // In the host's order.
    std::array<const char*, 5> all() const { return { depth, peakTime, speed, firstFunction, secondFunction }; }
};

// 0 is the left channel, 1 the right.
inline ChannelParameterIDs channelParameterIDs (int channel)
{
    if (channel == 0)
        return { ParameterIDs::depthL, ParameterIDs::peakTimeL, ParameterIDs::speedL, ParameterIDs::firstFunctionL, ParameterIDs::secondFunctionL };

    return { ParameterIDs::depthR, ParameterIDs::peakTimeR, ParameterIDs::speedR, ParameterIDs::firstFunctionR, ParameterIDs::secondFunctionR };
}

// A value in the parameter's own units, set as a host sets it: normalised, through the parameter object.
inline void setParameter (LumodAudioProcessor& processor, const char* id, float value)
{
    auto& parameter = *processor.parameters.getParameter (id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

// The value the audio callback reads.
inline float rawValue (LumodAudioProcessor& processor, juce::StringRef id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

using ParameterValues = std::array<float, 11>;

// Every raw value, in the host's order.
inline ParameterValues rawValues (LumodAudioProcessor& processor)
{
    ParameterValues values {};

    for (size_t i = 0; i < allParameterIDs.size(); ++i)
        values[i] = rawValue (processor, allParameterIDs[i]);

    return values;
}

// Which parameter, if any, holds a raw or normalised value outside its range; empty when none does.
inline juce::String parameterOutOfRange (LumodAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            return parameter->getName (100) + " is not a ranged parameter";

        const auto raw = rawValue (processor, ranged->paramID);
        const auto& range = ranged->getNormalisableRange();

        if (! (raw >= range.start && raw <= range.end))
            return ranged->paramID + " = " + juce::String (raw);

        const auto normalised = parameter->getValue();

        if (! (normalised >= 0.0f && normalised <= 1.0f))
            return ranged->paramID + " normalised = " + juce::String (normalised);
    }

    return {};
}

//==============================================================================
// One channel's settings in the parameters' units.
struct ChannelSettings
{
    float depthDb, speed, peakTime;
    int first, second;
};

inline void setChannel (LumodAudioProcessor& processor, int channel, const ChannelSettings& settings)
{
    const auto ids = channelParameterIDs (channel);
    setParameter (processor, ids.depth, settings.depthDb);
    setParameter (processor, ids.peakTime, settings.peakTime);
    setParameter (processor, ids.speed, settings.speed);
    setParameter (processor, ids.firstFunction, (float) settings.first);
    setParameter (processor, ids.secondFunction, (float) settings.second);
}

// The oscillator's signed depth for a Depth in dB.
inline float depthFromDecibels (float depthDb)
{
    const auto sign = depthDb > 0.0f ? 1.0f : (depthDb < 0.0f ? -1.0f : 0.0f);
    return sign * (1.0f - std::pow (10.0f, (-std::abs (depthDb)) / 20.0f));
}

// The table a plain oscillator builds from the settings: the processor's rebuild must equal it.
inline std::vector<float> referenceTable (const ChannelSettings& settings)
{
    const auto period = 60.0f / settings.speed;

    ModulationOscillator oscillator;
    oscillator.setParameters (depthFromDecibels (settings.depthDb), period, settings.peakTime * period);
    oscillator.setFunctions (settings.first, settings.second);
    return oscillator.table;
}

// The same from the channel's current raw values, the codes rounded as the audio callback rounds them.
inline std::vector<float> referenceTable (LumodAudioProcessor& processor, int channel)
{
    const auto ids = channelParameterIDs (channel);
    return referenceTable ({ rawValue (processor, ids.depth), rawValue (processor, ids.speed), rawValue (processor, ids.peakTime),
                             juce::roundToInt (rawValue (processor, ids.firstFunction)),
                             juce::roundToInt (rawValue (processor, ids.secondFunction)) });
}

// Six decimals, as values are quoted.
inline int sixDecimals (double value)
{
    return juce::roundToInt (value * 1.0e6);
}

//==============================================================================
inline juce::AudioProcessor::BusesLayout busesLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

inline juce::AudioProcessor::BusesLayout monoLayout()
{
    return busesLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono());
}

// Runs blocks of the given sizes over the given input, one vector a channel, and returns
// each channel's output, concatenated.
inline std::vector<std::vector<float>> runBlocks (LumodAudioProcessor& processor, const std::vector<int>& blockSizes,
                                                  const std::vector<std::vector<float>>& input)
{
    const auto numChannels = (int) input.size();
    std::vector<std::vector<float>> output (input.size());
    juce::MidiBuffer midi;
    size_t done = 0;

    for (auto size : blockSizes)
    {
        juce::AudioBuffer<float> buffer (numChannels, size);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < size; ++i)
                buffer.setSample (c, i, input[(size_t) c][done + (size_t) i]);

        processor.processBlock (buffer, midi);

        for (int c = 0; c < numChannels; ++c)
            output[(size_t) c].insert (output[(size_t) c].end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + size);

        done += (size_t) size;
    }

    return output;
}

// The same over ones, so that the output is the gain.
inline std::vector<std::vector<float>> runBlocks (LumodAudioProcessor& processor, const std::vector<int>& blockSizes, int numChannels = 2)
{
    size_t total = 0;

    for (auto size : blockSizes)
        total += (size_t) size;

    return runBlocks (processor, blockSizes, std::vector<std::vector<float>> ((size_t) numChannels, std::vector<float> (total, 1.0f)));
}

//==============================================================================
// The editor's colours.
namespace Palette
{
    inline const juce::Colour primary { 0xff98bbd9 };     // light blue: background, captions
    inline const juce::Colour secondary { 0xff195280 };   // dark blue: left curve, knob rims, logo, left legend
    inline const juce::Colour tertiary { 0xffff8f33 };    // orange: right curve, knob bodies, thumbs
    inline const juce::Colour rightLegend { 0xffe5802e }; // the right legend's orange
    inline const juce::Colour veil { 0x80808080 };        // half-transparent grey over the right row in mono
}

//==============================================================================
// The editor's children, back to front, named after its members.
namespace EditorChild
{
    enum Index
    {
        depthSliderL, peakTimeSliderL, speedSliderL, firstFunctionSliderL, secondFunctionSliderL, gaussLabelL, sineLabelL, xLabelL,
        depthSliderR, peakTimeSliderR, speedSliderR, firstFunctionSliderR, secondFunctionSliderR, gaussLabelR, sineLabelR, xLabelR,
        monoStereoSlider, monoStereoLabel, labelComponent, visualComponent, coverComponent, logoComponent,
        functionSymbolsComponentL, functionSymbolsComponentR,
        resizeCorner,
        numChildren
    };

    inline const char* name (Index index)
    {
        static constexpr const char* names[] = {
            "depthSliderL", "peakTimeSliderL", "speedSliderL", "firstFunctionSliderL", "secondFunctionSliderL", "gaussLabelL", "sineLabelL", "xLabelL",
            "depthSliderR", "peakTimeSliderR", "speedSliderR", "firstFunctionSliderR", "secondFunctionSliderR", "gaussLabelR", "sineLabelR", "xLabelR",
            "monoStereoSlider", "monoStereoLabel", "labelComponent", "visualComponent", "coverComponent", "logoComponent",
            "functionSymbolsComponentL", "functionSymbolsComponentR",
            "resizeCorner"
        };

        static_assert (std::size (names) == (size_t) numChildren);
        return names[index];
    }

    // The slider attached to a parameter.
    inline Index sliderFor (const char* parameterID)
    {
        const Index sliders[] = { depthSliderL, peakTimeSliderL, speedSliderL, firstFunctionSliderL, secondFunctionSliderL,
                                  depthSliderR, peakTimeSliderR, speedSliderR, firstFunctionSliderR, secondFunctionSliderR,
                                  monoStereoSlider };
        static_assert (std::size (sliders) == allParameterIDs.size());

        for (size_t i = 0; i < allParameterIDs.size(); ++i)
            if (std::strcmp (allParameterIDs[i], parameterID) == 0)
                return sliders[i];

        throw std::invalid_argument (std::string ("no slider for parameter ") + parameterID);
    }
}

//==============================================================================
// An editor opened as a host opens it, and closed as a host's wrapper closes it: the
// processor hears of the deletion first, so it holds no dangling active editor.
struct EditorCloser
{
    void operator() (juce::AudioProcessorEditor* editor) const
    {
        editor->processor.editorBeingDeleted (editor);
        delete editor;
    }
};

using OpenedEditor = std::unique_ptr<juce::AudioProcessorEditor, EditorCloser>;

inline OpenedEditor openEditor (LumodAudioProcessor& processor)
{
    return OpenedEditor (processor.createEditorIfNeeded());
}

// A real processor, with its editor opened on it when the test says so. When the host
// stops, the editor closes first and the processor is released after it.
struct EditorOnProcessor
{
    EditorOnProcessor() = default;

    ~EditorOnProcessor()
    {
        close();
        processor.releaseResources();
    }

    juce::AudioProcessorEditor& open()
    {
        close();
        editor = openEditor (processor);

        if (editor == nullptr)
            throw std::runtime_error ("the processor opened no editor");

        if (editor->getNumChildComponents() != EditorChild::numChildren)
            throw std::runtime_error ("the editor has " + std::to_string (editor->getNumChildComponents()) + " children, not "
                                      + std::to_string ((int) EditorChild::numChildren));

        return *editor;
    }

    void close() { editor.reset(); }

    void set (const char* id, float value) { setParameter (processor, id, value); }

    // The value as the parameter object reports it, in its own units.
    float value (const char* id)
    {
        auto& parameter = *processor.parameters.getParameter (id);
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    // A child by its place in the editor, as the type it has there.
    template <typename ComponentType = juce::Component>
    ComponentType& child (EditorChild::Index index)
    {
        if (editor != nullptr)
            if (auto* c = dynamic_cast<ComponentType*> (editor->getChildComponent (index)))
                return *c;

        throw std::runtime_error (std::string ("no child ") + EditorChild::name (index) + " of the expected type");
    }

    juce::Slider& slider (const char* parameterID) { return child<juce::Slider> (EditorChild::sliderFor (parameterID)); }

    //==============================================================================
    LumodAudioProcessor processor;
    OpenedEditor editor;

    JUCE_DECLARE_NON_COPYABLE (EditorOnProcessor)
};
