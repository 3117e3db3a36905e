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
void LumodAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

void LumodAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml != nullptr && xml->hasTagName (parameters.state.getType()))
        parameters.replaceState (juce::ValueTree::fromXml (*xml));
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
