#include "LumodAudioProcessor.h"
#include "LumodAudioProcessorEditor.h"
#include "LumodParameters.h"
#include "SavedStateGuard.h"

#include <cstring>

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

    reserveAudioStorage();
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

    const RawChannelValues left { depthL->load(), speedL->load(), peakTimeL->load(),
                                  firstFunctionL->load(), secondFunctionL->load() };
    const RawChannelValues right { depthR->load(), speedR->load(), peakTimeR->load(),
                                   firstFunctionR->load(), secondFunctionR->load() };

    // The same five values would build the same table again, so only a change rebuilds.
    if (! isBuiltFrom (0, left))
        rebuildOscillator (0, left);

    if (! isBuiltFrom (1, right))
        rebuildOscillator (1, right);

    applyGainTables (buffer);
}

std::vector<float> LumodAudioProcessor::getOscillatorTable (int channel)
{
    return handOffs[(size_t) channel].read();
}

//==============================================================================
namespace
{
    // A Gaussian entry's depth-free part at a distance from the peak, in a cycle of the given length.
    float gaussOffsetAt (int distance, int cycle)
    {
        return ModulationOscillator::gaussHalfOffset (distance, ModulationOscillator::gaussWidth (cycle));
    }

    // Values of compute (index, length) for indices below needed, computed once per length
    // and taken from whichever of the two caches already holds that length.
    template <typename Cache, typename Compute>
    const float* cachedValues (std::array<Cache, 2>& pool, size_t owner, int length, int needed, Compute compute)
    {
        auto* cache = pool[0].length == length ? &pool[0]
                    : pool[1].length == length ? &pool[1]
                                               : nullptr;

        if (cache == nullptr)
        {
            cache = &pool[owner];
            cache->length = length;
            cache->count = 0;
        }

        for (; cache->count < needed; ++cache->count)
            cache->values[(size_t) cache->count] = compute (cache->count, length);

        return cache->values.data();
    }

    // Multiplies the samples by the table, read cyclically from the oscillator's position.
    void multiplyByTable (float* samples, int numSamples, ModulationOscillator& oscillator)
    {
        if (numSamples <= 0)
            return; // an empty block leaves the position alone, even beyond a shortened table

        const auto* table = oscillator.table.data();
        const auto length = (std::uint64_t) oscillator.table.size();
        const auto count = (std::uint64_t) numSamples;
        auto position = oscillator.position < length ? oscillator.position : oscillator.position % length;

        for (std::uint64_t done = 0; done < count;)
        {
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

// Storage for the longest table up front, so that no Speed makes the audio thread allocate.
void LumodAudioProcessor::reserveAudioStorage()
{
    for (auto& oscillator : oscillators)
        oscillator.table.reserve (longestTable);

    for (auto* pool : { &firstCosines, &secondCosines, &gaussOffsets })
        for (auto& cache : *pool)
            cache.values.resize (longestTable);
}

// Bit for bit: the same bits always build the same table. Field by field, so that
// values just stored are read back at the width they were written.
bool LumodAudioProcessor::RawChannelValues::operator== (const RawChannelValues& other) const noexcept
{
    const auto bits = [] (float value)
    {
        std::uint32_t result;
        std::memcpy (&result, &value, sizeof (result));
        return result;
    };

    return ((bits (depth) ^ bits (other.depth))
          | (bits (speed) ^ bits (other.speed))
          | (bits (peakTime) ^ bits (other.peakTime))
          | (bits (firstFunction) ^ bits (other.firstFunction))
          | (bits (secondFunction) ^ bits (other.secondFunction))) == 0;
}

LumodAudioProcessor::OscillatorSettings LumodAudioProcessor::toOscillatorSettings (const RawChannelValues& raw)
{
    const auto attenuation = std::pow (10.0f, (-std::abs (raw.depth)) / 20.0f);
    const auto periodSeconds = 60.0f / raw.speed;

    return { ModulationOscillator::signOf (raw.depth) * (1.0f - attenuation),
             periodSeconds,
             raw.peakTime * periodSeconds,
             juce::roundToInt (raw.firstFunction),
             juce::roundToInt (raw.secondFunction) };
}

bool LumodAudioProcessor::isBuiltFrom (int index, const RawChannelValues& raw) const noexcept
{
    return hasBuilt[(size_t) index] && raw == builtFrom[(size_t) index];
}

void LumodAudioProcessor::rebuildOscillator (int index, const RawChannelValues& raw)
{
    const auto i = (size_t) index;

    rebuildTable (index, toOscillatorSettings (raw));
    builtFrom[i] = raw;
    hasBuilt[i] = true;
    handOffs[i].publish (oscillators[i].table);
}

// The oscillator's own setParameters and setFunctions, with the cosines and
// exponentials taken from the caches where the table's shape allows it.
void LumodAudioProcessor::rebuildTable (int index, const OscillatorSettings& settings)
{
    auto& oscillator = oscillators[(size_t) index];
    oscillator.setParameters (settings.depth, settings.periodSeconds, settings.peakSeconds);

    const auto validCodes = settings.first >= 1 && settings.first <= 3
                         && settings.second >= 1 && settings.second <= 3;
    const auto bothFlanksInside = oscillator.peakSample > 0
                               && oscillator.peakSample < oscillator.cycleSamples
                               && (size_t) oscillator.cycleSamples <= longestTable;

    if (! (validCodes && bothFlanksInside))
    {
        oscillator.setFunctions (settings.first, settings.second);
        return;
    }

    fillFirstFlank (index, settings.first);
    fillSecondFlank (index, settings.second);
}

void LumodAudioProcessor::fillFirstFlank (int index, int code)
{
    auto& oscillator = oscillators[(size_t) index];

    if (code == 1)
    {
        oscillator.fillFirstLinear();
        return;
    }

    const auto peak = oscillator.peakSample;
    const auto sign = ModulationOscillator::signOf (oscillator.depth);
    const auto magnitude = std::abs (oscillator.depth);
    const auto base = 1.0f - magnitude;
    auto* table = oscillator.table.data();

    if (code == 2)
    {
        const auto* cosines = cachedValues (firstCosines, (size_t) index, peak, peak, ModulationOscillator::firstSineCosine);

        for (int i = 0; i < peak; ++i)
            table[i] = ModulationOscillator::sineEntry (cosines[i], sign, magnitude, base);

        return;
    }

    const auto* offsets = cachedValues (gaussOffsets, (size_t) index, oscillator.cycleSamples, peak + 1, gaussOffsetAt);

    for (int i = 0; i < peak; ++i)
        table[i] = ModulationOscillator::gaussEntry (offsets[peak - i], sign, magnitude, base);
}

void LumodAudioProcessor::fillSecondFlank (int index, int code)
{
    auto& oscillator = oscillators[(size_t) index];

    if (code == 1)
    {
        oscillator.fillSecondLinear();
        return;
    }

    const auto peak = oscillator.peakSample;
    const auto secondLength = oscillator.cycleSamples - peak;
    const auto sign = ModulationOscillator::signOf (oscillator.depth);
    const auto magnitude = std::abs (oscillator.depth);
    const auto base = 1.0f - magnitude;
    auto* table = oscillator.table.data() + peak;

    if (code == 2)
    {
        const auto* cosines = cachedValues (secondCosines, (size_t) index, secondLength, secondLength,
                                            ModulationOscillator::secondSineCosine);

        for (int i = 0; i < secondLength; ++i)
            table[i] = ModulationOscillator::sineEntry (cosines[i], sign, magnitude, base);

        return;
    }

    const auto* offsets = cachedValues (gaussOffsets, (size_t) index, oscillator.cycleSamples, secondLength, gaussOffsetAt);

    for (int i = 0; i < secondLength; ++i)
        table[i] = ModulationOscillator::gaussEntry (offsets[i], sign, magnitude, base);
}

void LumodAudioProcessor::applyGainTables (juce::AudioBuffer<float>& buffer)
{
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
    const auto state = parameters.copyState();
    const std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

void LumodAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! SavedStateGuard::isSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // The root's name in any letter case, as XmlElement::hasTagName compares (which
    // asserts on a match in other case).
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    parameters.replaceState (SavedStateGuard::toStateTree (*xml));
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
