/*
 * Runs the audio side. Each block takes a snapshot of the ten per-channel parameter values and
 * rebuilds a channel's gain table only when its snapshot has changed. It then publishes the new
 * table for the editor and multiplies each input channel by its table, read cyclically. State is
 * saved as the parameter tree's XML. It loads only after SavedStateGuard accepts the bytes and the
 * root tag matches the tree's type.
 */
#include "LumodAudioProcessor.h"
#include "FlankArithmetic.h"
#include "LumodAudioProcessorEditor.h"
#include "LumodParameters.h"
#include "ParameterIDs.h"
#include "SavedStateGuard.h"

#include <cstring>

LumodAudioProcessor::LumodAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      oscillators (2),
      parameters (*this, nullptr, juce::Identifier ("lumodPlugin"), LumodParameters::createLayout())
{
    // The pointers are looked up once here, so processBlock only has to load atomics.
    depthL = parameters.getRawParameterValue (ParameterIDs::depthL);
    peakTimeL = parameters.getRawParameterValue (ParameterIDs::peakTimeL);
    speedL = parameters.getRawParameterValue (ParameterIDs::speedL);
    firstFunctionL = parameters.getRawParameterValue (ParameterIDs::firstFunctionL);
    secondFunctionL = parameters.getRawParameterValue (ParameterIDs::secondFunctionL);
    depthR = parameters.getRawParameterValue (ParameterIDs::depthR);
    peakTimeR = parameters.getRawParameterValue (ParameterIDs::peakTimeR);
    speedR = parameters.getRawParameterValue (ParameterIDs::speedR);
    firstFunctionR = parameters.getRawParameterValue (ParameterIDs::firstFunctionR);
    secondFunctionR = parameters.getRawParameterValue (ParameterIDs::secondFunctionR);

    // Room for the longest cycle up front, so that no Speed makes the audio thread allocate.
    for (auto& oscillator : oscillators)
        oscillator.table.reserve (longestTable);
}

LumodAudioProcessor::~LumodAudioProcessor() = default;

//==============================================================================
const juce::String LumodAudioProcessor::getName() const { return "Lumod"; }

namespace
{
    // Depth in dB as the oscillator's signed linear depth: ±6 dB gives ±0.498813, 0 dB gives 0.
    float signedDepth (float decibels)
    {
        // At -20 dB the attenuation is 0.1, so the depth is -0.9; +20 dB gives +0.9.
        const auto attenuation = std::pow (10.0f, (-std::abs (decibels)) / 20.0f);
        return FlankArithmetic::signOf (decibels) * (1.0f - attenuation);
    }

    // Multiplies the samples by the table, read cyclically from the oscillator's position.
    void multiplyByTable (float* samples, int numSamples, ModulationOscillator& oscillator)
    {
        if (numSamples <= 0)
            return; // an empty block leaves the position alone, even beyond a shortened table

        const auto* table = oscillator.table.data();
        const auto length = (std::uint64_t) oscillator.table.size();
        const auto count = (std::uint64_t) numSamples;
        // A position past the end, left by a table that has since shrunk, is brought back into
        // range before any reading.
        auto position = oscillator.position < length ? oscillator.position : oscillator.position % length;

        for (std::uint64_t done = 0; done < count;)
        {
            // Each run stops at the table's end or the block's end. For example, with length 100,
            // position 95 and 10 samples, the runs are 5 and 5, leaving position 5.
            const auto run = std::min (length - position, count - done);

            for (std::uint64_t i = 0; i < run; ++i)
                samples[done + i] *= table[position + i];

            done += run;
            position += run;

            if (position == length)
                position = 0;
        }

        oscillator.position = position;
    }
}

// The modulation runs at its own fixed rate, so activation changes nothing.
void LumodAudioProcessor::prepareToPlay (double, int) {}
void LumodAudioProcessor::releaseResources() {}

void LumodAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Output channels that have no input get silence rather than whatever the buffer held.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // One snapshot per block, so each table is built from values read together, even if the host
    // changes them meanwhile.
    const std::array<ChannelValues, 2> values {
        ChannelValues { depthL->load(), speedL->load(), peakTimeL->load(), firstFunctionL->load(), secondFunctionL->load() },
        ChannelValues { depthR->load(), speedR->load(), peakTimeR->load(), firstFunctionR->load(), secondFunctionR->load() }
    };

    // builtFrom is empty before a channel's first block, so that block always builds the channel's
    // table.
    for (size_t channel = 0; channel < oscillators.size(); ++channel)
    {
        // The same five values would build the same table again, so only a change rebuilds.
        if (builtFrom[channel] == values[channel])
            continue;

        const auto& v = values[channel];
        // Speed is in beats per minute: 240 gives 0.25 s, which is 11025 samples at 44100. A Peak
        // Time of 0.4 then puts the peak at 0.1 s, sample 4410.
        const auto periodSeconds = 60.0f / v.speed;
        auto& oscillator = oscillators[channel];
        // setParameters must come first, because it sizes the table and places the peak that the
        // fill reads.
        oscillator.setParameters (signedDepth (v.depth), periodSeconds, v.peakTime * periodSeconds);
        // The choice values arrive as floats and are rounded to integer codes.
        tableBuilder.setFunctions (oscillator, channel, juce::roundToInt (v.firstFunction), juce::roundToInt (v.secondFunction));

        builtFrom[channel] = values[channel];
        // The editor reads this published copy through getOscillatorTable, not the table that the
        // audio thread keeps rewriting.
        handOffs[channel].publish (oscillator.table);
    }

    applyGainTables (buffer);
}

std::vector<float> LumodAudioProcessor::getOscillatorTable (int channel)
{
    return handOffs[(size_t) channel].read();
}

// Field by field, so that values just stored are read back at the width they were
// written: a wider read of two fresh stores waits for them to reach the cache.
bool LumodAudioProcessor::ChannelValues::operator== (const ChannelValues& other) const noexcept
{
    const auto bits = [] (float value)
    {
        std::uint32_t result;
        std::memcpy (&result, &value, sizeof (result));
        return result;
    };

    // XOR-ing the bit patterns makes a NaN match an identical NaN and makes 0 differ from -0,
    // where float == would do neither.
    return ((bits (depth) ^ bits (other.depth))
          | (bits (speed) ^ bits (other.speed))
          | (bits (peakTime) ^ bits (other.peakTime))
          | (bits (firstFunction) ^ bits (other.firstFunction))
          | (bits (secondFunction) ^ bits (other.secondFunction))) == 0;
}

void LumodAudioProcessor::applyGainTables (juce::AudioBuffer<float>& buffer)
{
    // Only input channels are modulated. With the mono or stereo layouts allowed, that is at most
    // the two oscillators, and mono uses only the left one.
    for (int channel = 0; channel < getTotalNumInputChannels(); ++channel)
        multiplyByTable (buffer.getWritePointer (channel), buffer.getNumSamples(), oscillators[(size_t) channel]);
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
    // The whole parameter tree is saved as XML, so the function choices travel with the rest of
    // the settings.
    const auto state = parameters.copyState();
    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

void LumodAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Bytes that the guard rejects leave the current state untouched.
    if (! SavedStateGuard::isSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // The root's name in any letter case, as XmlElement::hasTagName compares (which
    // asserts on a match in other case).
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    // The new tree is built from the XML through the guard, not used as parsed.
    parameters.replaceState (SavedStateGuard::toStateTree (*xml));
}

//==============================================================================
bool LumodAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    // Only mono or stereo is allowed, with the input matching the output, which keeps the channel
    // count within the two oscillators.
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new LumodAudioProcessor();
}
