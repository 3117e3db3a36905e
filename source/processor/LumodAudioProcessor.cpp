#include "LumodAudioProcessor.h"
#include "LumodAudioProcessorEditor.h"
#include "LumodParameters.h"

LumodAudioProcessor::LumodAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      oscillators (2),
      parameters (*this, nullptr, juce::Identifier ("lumodPlugin"), LumodParameters::createLayout())
{
    depthL = parameters.getRawParameterValue ("dpL");
    peakTimeL = parameters.getRawParameterValue ("ptL");
    speedL = parameters.getRawParameterValue ("spL");
    firstFunctionL = parameters.getRawParameterValue ("ffL");
    secondFunctionL = parameters.getRawParameterValue ("sfL");
    depthR = parameters.getRawParameterValue ("dpR");
    peakTimeR = parameters.getRawParameterValue ("ptR");
    speedR = parameters.getRawParameterValue ("spR");
    firstFunctionR = parameters.getRawParameterValue ("ffR");
    secondFunctionR = parameters.getRawParameterValue ("sfR");
}

LumodAudioProcessor::~LumodAudioProcessor() = default;

//==============================================================================
const juce::String LumodAudioProcessor::getName() const { return "Lumod"; }

// The modulation runs at its own fixed rate, so activation changes nothing.
void LumodAudioProcessor::prepareToPlay (double, int) {}
void LumodAudioProcessor::releaseResources() {}

void LumodAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

std::vector<float> LumodAudioProcessor::getOscillatorTable (int channel)
{
    return oscillators[(size_t) channel].table;
}

double LumodAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool LumodAudioProcessor::acceptsMidi() const { return false; }
bool LumodAudioProcessor::producesMidi() const { return false; }
bool LumodAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* LumodAudioProcessor::createEditor()
{
    return new LumodAudioProcessorEditor (*this, parameters);
}

bool LumodAudioProcessor::hasEditor() const { return true; }

int LumodAudioProcessor::getNumPrograms() { return 1; }
int LumodAudioProcessor::getCurrentProgram() { return 0; }
void LumodAudioProcessor::setCurrentProgram (int) {}
const juce::String LumodAudioProcessor::getProgramName (int) { return {}; }
void LumodAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
namespace
{
    // The framework's XML parser recurses once per nesting level, so a block with tens of
    // thousands of tags would overflow the stack; a saved state holds fourteen.
    constexpr std::ptrdiff_t maximumTagsInState = 256;

    bool hasFewEnoughTags (const void* data, int sizeInBytes)
    {
        if (sizeInBytes <= 8)
            return true;

        const auto lengthField = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        const auto length = juce::jlimit (0, sizeInBytes - 8, lengthField);
        const auto* text = static_cast<const char*> (data) + 8;
        return std::count (text, text + length, '<') <= maximumTagsInState;
    }

    // The framework reads a value text such as "nan" as a NaN, which the parameters'
    // range clamps let through to the audio thread; read it like any text without a number.
    void readNaNValuesAsNoNumber (juce::ValueTree& state)
    {
        static const juce::Identifier valueId ("value");

        for (auto child : state)
            if (std::isnan ((float) child.getProperty (valueId)))
                child.setProperty (valueId, 0.0f, nullptr);
    }
}

void LumodAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

void LumodAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! hasFewEnoughTags (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    auto newState = juce::ValueTree::fromXml (*xml);
    readNaNValuesAsNoNumber (newState);
    parameters.replaceState (newState);
}

//==============================================================================
bool LumodAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new LumodAudioProcessor();
}
