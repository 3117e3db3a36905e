#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

#include "ModulationOscillator.h"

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

    // The editor's copy of one channel's table: the audio thread only ever
    // try-locks it and publishes a finished rebuild; a failed try waits for the next block.
    struct TableSnapshot
    {
        juce::SpinLock lock;
        std::vector<float> values;
        bool pending = false;
    };

    void reserveAudioStorage();
    static OscillatorSettings toOscillatorSettings (const RawChannelValues& raw);
    bool isBuiltFrom (int index, const RawChannelValues& raw) const noexcept;
    void rebuildOscillator (int index, const RawChannelValues& raw);
    void rebuildTable (int index, const OscillatorSettings& settings);
    void fillFirstFlank (int index, int code);
    void fillSecondFlank (int index, int code);
    void publishTables();
    void publishTable (size_t index);
    void applyGainTables (juce::AudioBuffer<float>& buffer);

    std::array<RawChannelValues, 2> builtFrom {};
    std::array<bool, 2> hasBuilt { false, false };
    std::array<LengthCache, 2> firstCosines, secondCosines, gaussOffsets;
    std::array<TableSnapshot, 2> snapshots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumodAudioProcessor)
};
