#pragma once

#include <cstdint>
#include <vector>

// One cycle of gain factors for one channel, with the settings it is built from.
struct ModulationOscillator
{
    ModulationOscillator();

    void setParameters (float depth, float periodSeconds, float peakSeconds);
    void setFunctions (int first, int second);

    std::uint64_t position = 0;
    std::vector<float> table;
    int cycleSamples;
    float periodSeconds;
    int peakSample;
    float peakSeconds;
    float depth;
    float sampleRate = 44100.0f;
};
