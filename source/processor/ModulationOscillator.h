#pragma once

#include <cstdint>
#include <vector>

// One cycle of gain factors for one channel, with the settings it is built from.
// A plain record: the audio callback rebuilds and reads it, the editor plots copies.
struct ModulationOscillator
{
    ModulationOscillator();

    // Stores the settings, sizes the table to one cycle and places the peak.
    void setParameters (float newDepth, float newPeriodSeconds, float newPeakSeconds);

    // Fills the table: 1 straight line, 2 half cosine, 3 Gaussian flank on each
    // side of the peak. Any other code leaves the table as it is.
    void setFunctions (int first, int second);

    void fillFirstLinear();
    void fillFirstSine();
    void fillFirstGauss();
    void fillSecondLinear();
    void fillSecondSine();
    void fillSecondGauss();

    //==============================================================================
    std::uint64_t position = 0;
    std::vector<float> table;
    int cycleSamples;
    float periodSeconds;
    int peakSample;
    float peakSeconds;
    float depth;
    float sampleRate = 44100.0f;

private:
    void fillGauss (int begin, int end);

    template <typename ValueOf>
    void fillRange (int begin, int end, ValueOf valueOf);
};
