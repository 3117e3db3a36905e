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
    // The pieces of an entry, shared with the processor's cached rebuild so that
    // both produce the same bits. The cosines and exponentials depend only on the
    // cycle and peak lengths; the depth enters in the cheap last step.
    static float firstSineCosine (int index, int peak);
    static float secondSineCosine (int indexFromPeak, int secondLength);
    static double gaussWidth (int cycle);
    static float gaussHalfOffset (int indexFromPeak, double width);

    // +1, -1 or 0 as a float: the depth's sign turns the curve over.
    static float signOf (float value) noexcept
    {
        return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
    }

    static float sineEntry (float cosine, float sign, float magnitude, float base) noexcept
    {
        return ((cosine * sign + 1.0f) * 0.5f) * magnitude + base;
    }

    static float gaussEntry (float halfOffset, float sign, float magnitude, float base) noexcept
    {
        const auto t = halfOffset * (sign * -1.0f);
        return (float) ((double) t + 0.5) * magnitude + base;
    }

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
