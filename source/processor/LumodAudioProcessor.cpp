#include "LumodAudioProcessor.h"
#include "LumodAudioProcessorEditor.h"
#include "LumodParameters.h"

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

    publishTables();

    applyGainTables (buffer);
}

std::vector<float> LumodAudioProcessor::getOscillatorTable (int channel)
{
    auto& snapshot = snapshots[(size_t) channel];
    const juce::SpinLock::ScopedLockType lock (snapshot.lock);
    return snapshot.values;
}

//==============================================================================
namespace
{
    // The longest cycle: Speed 60 bpm, one second at the oscillators' 44100 samples per second.
    constexpr size_t longestTable = 44100;

    float signOf (float value) noexcept
    {
        return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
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

    for (auto& snapshot : snapshots)
    {
        snapshot.values.reserve (longestTable);
        snapshot.values.assign (1, 0.0f);
    }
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

    return { signOf (raw.depth) * (1.0f - attenuation),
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
    snapshots[i].pending = true;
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
    const auto sign = signOf (oscillator.depth);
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

    const auto* offsets = cachedValues (gaussOffsets, (size_t) index, oscillator.cycleSamples, peak + 1,
                                        [] (int distance, int cycle)
                                        {
                                            return ModulationOscillator::gaussHalfOffset (distance, ModulationOscillator::gaussWidth (cycle));
                                        });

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
    const auto sign = signOf (oscillator.depth);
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

    const auto* offsets = cachedValues (gaussOffsets, (size_t) index, oscillator.cycleSamples, secondLength,
                                        [] (int distance, int cycle)
                                        {
                                            return ModulationOscillator::gaussHalfOffset (distance, ModulationOscillator::gaussWidth (cycle));
                                        });

    for (int i = 0; i < secondLength; ++i)
        table[i] = ModulationOscillator::gaussEntry (offsets[i], sign, magnitude, base);
}

// Hands each finished rebuild to the editor's snapshot, unless the editor is copying it right now.
void LumodAudioProcessor::publishTables()
{
    for (size_t i = 0; i < snapshots.size(); ++i)
        if (snapshots[i].pending)
            publishTable (i);
}

void LumodAudioProcessor::publishTable (size_t index)
{
    auto& snapshot = snapshots[index];

    if (! snapshot.lock.tryEnter())
        return;

    const auto& table = oscillators[index].table;
    snapshot.values.assign (table.begin(), table.end());
    snapshot.lock.exit();
    snapshot.pending = false;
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
namespace
{
    // The framework's XML reader misbehaves on some texts that no saved state holds, so
    // the text is checked before the reader sees it. A saved state is well-formed UTF-8
    // with fourteen tags, one leading XML declaration, no references and no binary data.

    // UTF-8 as the standard defines it: every lead byte followed by exactly its
    // continuation bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
    // The reader steps over the end of the text after a broken sequence, and its own
    // validity check lets some through.
    bool isWellFormedUtf8 (std::string_view text)
    {
        for (size_t i = 0; i < text.size();)
        {
            const auto lead = (unsigned char) text[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            const size_t extra = lead >= 0xc2 && lead <= 0xdf ? 1
                               : lead >= 0xe0 && lead <= 0xef ? 2
                               : lead >= 0xf0 && lead <= 0xf4 ? 3
                                                              : 0;

            if (extra == 0 || text.size() - i <= extra)
                return false;

            auto codePoint = (juce::uint32) (lead & (0x3f >> extra));

            for (size_t k = 1; k <= extra; ++k)
            {
                const auto next = (unsigned char) text[i + k];

                if ((next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (juce::uint32) (next & 0x3f);
            }

            if ((extra == 2 && (codePoint < 0x800 || (codePoint >= 0xd800 && codePoint <= 0xdfff)))
                || (extra == 3 && (codePoint < 0x10000 || codePoint > 0x10ffff)))
                return false;

            i += extra + 1;
        }

        return true;
    }

    // The reader loops for ever on a processing instruction followed by text inside an element.
    bool hasOnlyALeadingDeclaration (std::string_view text)
    {
        const auto first = text.find ("<?");

        return first == std::string_view::npos
            || (first == text.find_first_not_of (" \t\r\n")
                && text.find ("<?", first + 2) == std::string_view::npos);
    }

    // Each '&' must start one of the five named entities or a complete numeric character
    // reference: the reader steps over the end of the text after a cut-off "&#x", and
    // parses any other reference's name as markup of its own.
    bool hasOnlyCharacterReferences (std::string_view text)
    {
        const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

        for (auto amp = text.find ('&'); amp != std::string_view::npos; amp = text.find ('&', amp + 1))
        {
            const auto rest = text.substr (amp + 1);
            const auto startsWith = [&rest] (std::string_view name) { return rest.substr (0, name.size()) == name; };

            if (startsWith ("amp;") || startsWith ("quot;") || startsWith ("apos;") || startsWith ("lt;") || startsWith ("gt;"))
                continue;

            if (! startsWith ("#"))
                return false;

            const auto hex = startsWith ("#x") || startsWith ("#X");
            auto i = hex ? (size_t) 2 : (size_t) 1;
            juce::uint32 codePoint = 0;

            for (; i < rest.size() && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) rest[i]) >= 0 : isDigit (rest[i])); ++i)
            {
                codePoint = codePoint * (hex ? 16u : 10u) + (juce::uint32) juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) rest[i]);

                if (codePoint > 0x10ffff)
                    return false;
            }

            if (i == (hex ? 2u : 1u) || i >= rest.size() || rest[i] != ';' || codePoint == 0)
                return false;
        }

        return true;
    }

    // The framework decodes an attribute named "base64:..." into a block of whatever size
    // its text names, up to gigabytes, or fails the allocation with an exception.
    bool hasNoBinaryAttributes (std::string_view text)
    {
        return text.find ("base64:") == std::string_view::npos;
    }

    // The reader recurses once per nesting level, so that tens of thousands of tags
    // overflow the stack.
    constexpr std::ptrdiff_t maximumTagsInState = 256;

    bool isSafeToParse (const void* data, int sizeInBytes)
    {
        if (sizeInBytes <= 8)
            return true; // the framework reads nothing from these

        const auto lengthField = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        const auto length = juce::jlimit (0, sizeInBytes - 8, lengthField);
        const std::string_view text (static_cast<const char*> (data) + 8, (size_t) length);

        return isWellFormedUtf8 (text)
            && hasOnlyALeadingDeclaration (text)
            && hasOnlyCharacterReferences (text)
            && hasNoBinaryAttributes (text)
            && std::count (text.begin(), text.end(), '<') <= maximumTagsInState;
    }

    // The framework's number reader overflows an int on an exponent of ten digits or
    // more; four digits keep the meaning, since 1e9999 lies beyond every range already.
    std::string withShortExponents (std::string text)
    {
        const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != 'e' && text[i] != 'E')
                continue;

            auto start = i + 1;

            if (start < text.size() && (text[start] == '+' || text[start] == '-'))
                ++start;

            auto significant = start;

            while (significant < text.size() && text[significant] == '0')
                ++significant;

            auto end = significant;

            while (end < text.size() && isDigit (text[end]))
                ++end;

            if (end - significant > 4)
                text.replace (start, end - start, "9999");
        }

        return text;
    }

    // The framework reads a repeated attribute from its first copy but saves its last one,
    // so that the next saved state would not say what was restored; the first copy stays.
    void keepFirstCopy (juce::ValueTree& element, const juce::Identifier& name)
    {
        int copies = 0;

        for (int i = 0; i < element.getNumProperties(); ++i)
            if (element.getPropertyName (i) == name)
                ++copies;

        if (copies < 2)
            return;

        const auto first = element.getProperty (name);

        while (element.hasProperty (name))
            element.removeProperty (name, nullptr);

        element.setProperty (name, first, nullptr);
    }

    // The parameter elements as the parameter state will read them, mended where the
    // framework's reading goes wrong. A value text such as "nan" reads as a NaN, which the
    // parameters' range clamps let through to the audio thread, so it is read like any
    // text without a number.
    void mendParameterElements (juce::ValueTree& state)
    {
        static const juce::Identifier idId ("id"), valueId ("value");

        for (auto child : state)
        {
            keepFirstCopy (child, idId);
            keepFirstCopy (child, valueId);

            const auto& value = child.getProperty (valueId);

            if (! value.isString())
                continue;

            const auto original = value.toString().toStdString();
            const auto shortened = withShortExponents (original);

            if (shortened != original)
                child.setProperty (valueId, juce::String::fromUTF8 (shortened.c_str()), nullptr);

            if (std::isnan ((float) child.getProperty (valueId)))
                child.setProperty (valueId, 0.0f, nullptr);
        }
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
    if (! isSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    auto newState = juce::ValueTree::fromXml (*xml);
    mendParameterElements (newState);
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
