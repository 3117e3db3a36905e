#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumodAudioProcessor)
};
