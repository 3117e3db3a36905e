/*
 * Declares the processor, which owns the two oscillators, the parameter tree, and the builder and
 * hand-offs that link them. A snapshot of five values per channel decides when a table is rebuilt,
 * and builtFrom holds the last snapshot each build used.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

#include "GainTableBuilder.h"
#include "ModulationOscillator.h"
#include "TableHandOff.h"

class LumodAudioProcessor final : public juce::AudioProcessor
{
public:
    LumodAudioProcessor();
    ~LumodAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    // Both are empty, because the oscillators keep their own fixed rate.
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // A copy of one channel's current gain cycle, for the editor's plot.
    std::vector<float> getOscillatorTable (int channel);

private:
    // The longest cycle: Speed 60 bpm, one second at the oscillators' 44100 samples per second.
    static constexpr size_t longestTable = 44100;

    //==============================================================================
    std::vector<ModulationOscillator> oscillators;

public:
    // It is public so that createEditor can pass it to the editor.
    juce::AudioProcessorValueTreeState parameters;

private:
    // Each pointer is set once in the constructor and points at one parameter's raw value.
    std::atomic<float>* depthL = nullptr;
    std::atomic<float>* peakTimeL = nullptr;
    std::atomic<float>* speedL = nullptr;
    std::atomic<float>* depthR = nullptr;
    std::atomic<float>* peakTimeR = nullptr;
    std::atomic<float>* speedR = nullptr;
    std::atomic<float>* firstFunctionL = nullptr;
    std::atomic<float>* secondFunctionL = nullptr;
    std::atomic<float>* firstFunctionR = nullptr;
    std::atomic<float>* secondFunctionR = nullptr;

    //==============================================================================
    // One channel's five raw parameter values, as read at the start of a block.
    struct ChannelValues
    {
        // The raw values as stored: Depth in dB, Speed in bpm, Peak Time as a fraction of the
        // cycle, and the two function codes as floats.
        float depth, speed, peakTime, firstFunction, secondFunction;

        // Bit for bit: the same bits always build the same table.
        bool operator== (const ChannelValues& other) const noexcept;
    };

    // Multiplies each input channel in place by its oscillator's table.
    void applyGainTables (juce::AudioBuffer<float>& buffer);

    // The snapshot that each channel's current table was built from; it is empty until that
    // channel's first build.
    std::array<std::optional<ChannelValues>, 2> builtFrom;
    // It is given longestTable, so its caches cover every Speed down to 60 bpm.
    GainTableBuilder tableBuilder { (int) longestTable };
    // One hand-off per channel, each with room for the longest table.
    std::array<TableHandOff, 2> handOffs { TableHandOff (longestTable), TableHandOff (longestTable) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumodAudioProcessor)
};
