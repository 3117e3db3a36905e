/*
 * Builds one cycle of gain factors. setParameters turns seconds into sample counts and sizes the
 * table. setFunctions then fills the first flank, entries 0 up to the peak, and the second flank,
 * from the peak to the end. Every filler writes through fillRange and uses the depth, peak and
 * cycle stored by the last setParameters, so that call must come first.
 */
#include "ModulationOscillator.h"
#include "FlankArithmetic.h"

#include <juce_core/juce_core.h>

// A single entry of 0 keeps the table non-empty before the first build.
ModulationOscillator::ModulationOscillator() : table (1, 0.0f) {}

void ModulationOscillator::setParameters (float newDepth, float newPeriodSeconds, float newPeakSeconds)
{
    depth = newDepth;
    periodSeconds = newPeriodSeconds;
    peakSeconds = newPeakSeconds;

    // For example, 0.25 s at 44100 gives 11025 samples. resize keeps the existing entries and sets
    // any new ones to 0.
    cycleSamples = juce::roundToInt (periodSeconds * sampleRate);
    table.resize ((size_t) cycleSamples, 0.0f);
    peakSample = juce::roundToInt (sampleRate * peakSeconds);
}

void ModulationOscillator::setFunctions (int first, int second)
{
    if (first < 1 || first > 3 || second < 1 || second > 3)
        return;

    switch (first)
    {
        case 1:  fillFirstLinear(); break;
        case 2:  fillFirstSine();   break;
        default: fillFirstGauss();  break;
    }

    switch (second)
    {
        case 1:  fillSecondLinear(); break;
        case 2:  fillSecondSine();   break;
        default: fillSecondGauss();  break;
    }
}

// Writes valueOf (i) to entries begin to end - 1. Indices wrap at the table's length;
// with a table one cycle long that is the index itself, and the loop runs unchecked.
template <typename ValueOf>
void ModulationOscillator::fillRange (int begin, int end, ValueOf valueOf)
{
    const auto size = table.size();
    auto* data = table.data();

    if (begin >= 0 && (size_t) end <= size)
    {
        for (int i = begin; i < end; ++i)
            data[i] = valueOf (i);

        return;
    }

    for (int i = begin; i < end; ++i)
        data[(size_t) i % size] = valueOf (i);
}

//==============================================================================
void ModulationOscillator::fillFirstLinear()
{
    // With depth 0.9 and peak 4410, entry 0 is 1.0 and the line falls to 0.1 at the peak. A
    // negative depth rises from 1 + depth to 1 instead. This flank also writes the peak entry,
    // which the second flank then overwrites.
    const auto slope = (depth * -1.0f) / (float) peakSample;
    const auto offset = (double) (depth > 0.0f ? 0.0f : depth) + 1.0;

    fillRange (0, peakSample + 1, [=] (int i) { return (float) ((double) ((float) i * slope) + offset); });
}

void ModulationOscillator::fillSecondLinear()
{
    // The mirror of the first flank: with a positive depth it climbs from 1 - depth at the peak
    // back to 1 at the cycle's end.
    const auto slope = depth / (float) (cycleSamples - peakSample);
    const auto offset = 1.0 - (double) (depth < 0.0f ? 0.0f : depth);

    const auto peak = peakSample;
    fillRange (peak, cycleSamples, [=] (int i) { return (float) ((double) ((float) (i - peak) * slope) + offset); });
}

void ModulationOscillator::fillFirstSine()
{
    const FlankArithmetic::Depth d (depth);
    const auto peak = peakSample;

    // With a positive depth, index 0 gives entry 1, and the entries approach 1 - depth toward the
    // peak, as the straight flank does.
    fillRange (0, peak, [=] (int i) { return FlankArithmetic::halfCosineEntry (FlankArithmetic::firstFlankCosine (i, peak), d); });
}

void ModulationOscillator::fillSecondSine()
{
    const FlankArithmetic::Depth d (depth);
    const auto peak = peakSample;
    const auto secondLength = cycleSamples - peakSample;

    fillRange (peak, cycleSamples, [=] (int i) { return FlankArithmetic::halfCosineEntry (FlankArithmetic::secondFlankCosine (i - peak, secondLength), d); });
}

void ModulationOscillator::fillFirstGauss()
{
    fillGauss (0, peakSample);
}

void ModulationOscillator::fillSecondGauss()
{
    fillGauss (peakSample, cycleSamples);
}

// Both flanks follow the same bell around the peak; only their ranges differ.
void ModulationOscillator::fillGauss (int begin, int end)
{
    const FlankArithmetic::Depth d (depth);
    // The width follows the whole cycle, not the flank, and the bell is centred on the peak. There
    // the entry is 1 - depth for a positive depth, rising toward 1 further from the peak.
    const auto width = FlankArithmetic::gaussianWidth (cycleSamples);
    const auto peak = peakSample;

    fillRange (begin, end, [=] (int i) { return FlankArithmetic::gaussianEntry (FlankArithmetic::gaussianHalfOffset (i - peak, width), d); });
}
