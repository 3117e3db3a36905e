#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "ModulationOscillator.h"

// Fills an oscillator's table as its own setFunctions does, to the bit, but takes the
// cosines and Gaussian terms from caches kept per length: they depend only on the
// cycle and peak lengths, so a change of depth alone recomputes none of them. The two
// channels share the caches, so channels with equal lengths compute them once.
class GainTableBuilder
{
public:
    // Room for cycles of up to longestCycle samples, so that filling never allocates.
    explicit GainTableBuilder (int longestCycle);

    // The oscillator's setFunctions (first, second), after its setParameters; channel is 0 or 1.
    void setFunctions (ModulationOscillator& oscillator, size_t channel, int first, int second);

private:
    enum class Flank { first, second };

    // Values that depend on one length only (the peak, the second flank or the cycle),
    // kept while that length stays.
    struct LengthCache
    {
        std::vector<float> values;
        int length = -1;
        int count = 0;
    };

    using CachePair = std::array<LengthCache, 2>;

    void fillFlank (ModulationOscillator& oscillator, size_t channel, int code, Flank flank);

    template <typename Compute>
    static const float* cachedValues (CachePair& pair, size_t channel, int length, int needed, Compute compute);

    const int longestCycle;
    CachePair firstCosines, secondCosines, gaussianHalfOffsets;
};
