#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

#include "ModulationOscillator.h"
#include "TableHandOff.h"

class LumodAudioProcessor final : public juce::AudioProcessor
{
public:
    LumodAudioProcessor();
    ~LumodAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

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
    juce::AudioProcessorValueTreeState parameters;

private:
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
    struct RawChannelValues
    {
        float depth, speed, peakTime, firstFunction, secondFunction;

        bool operator== (const RawChannelValues& other) const noexcept;
    };

    // What the oscillator is handed: signed linear depth, cycle and peak times, shape codes.
    struct OscillatorSettings
    {
        float depth, periodSeconds, peakSeconds;
        int first, second;
    };

    // Values that depend on one length only (the peak, the second flank or the
    // cycle), kept while that length stays. The two channels share a pool of two.
    struct LengthCache
    {
        std::vector<float> values;
        int length = -1;
        int count = 0;
    };

    void reserveAudioStorage();
    static OscillatorSettings toOscillatorSettings (const RawChannelValues& raw);
    bool isBuiltFrom (int index, const RawChannelValues& raw) const noexcept;
    void rebuildOscillator (int index, const RawChannelValues& raw);
    void rebuildTable (int index, const OscillatorSettings& settings);
    void fillFirstFlank (int index, int code);
    void fillSecondFlank (int index, int code);
    void applyGainTables (juce::AudioBuffer<float>& buffer);

    std::array<RawChannelValues, 2> builtFrom {};
    std::array<bool, 2> hasBuilt { false, false };
    std::array<LengthCache, 2> firstCosines, secondCosines, gaussOffsets;
    std::array<TableHandOff, 2> handOffs { TableHandOff (longestTable), TableHandOff (longestTable) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumodAudioProcessor)
};
