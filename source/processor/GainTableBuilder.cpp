/*
 * Fills an oscillator's table one flank at a time, either through the oscillator itself or from a
 * pair of per-length caches. Straight flanks always go to the oscillator's own fillers. Curved
 * flanks read cached cosines or bell terms and apply only the depth. The first flank is filled
 * before the second, as in the oscillator, so an entry that both flanks write keeps the second
 * flank's value.
 */
#include "GainTableBuilder.h"
#include "FlankArithmetic.h"

GainTableBuilder::GainTableBuilder (int longest) : longestCycle (longest)
{
    for (auto* pair : { &firstCosines, &secondCosines, &gaussianHalfOffsets })
        for (auto& cache : *pair)
            cache.values.resize ((size_t) longestCycle);
}

void GainTableBuilder::setFunctions (ModulationOscillator& oscillator, size_t channel, int first, int second)
{
    const auto isShapeCode = [] (int code) { return code >= 1 && code <= 3; };
    // Both flanks must be non-empty and the cycle must fit the caches' room. If not, or if either
    // code is outside 1 to 3, the oscillator computes everything itself.
    const auto cachesFit = oscillator.peakSample > 0
                        && oscillator.peakSample < oscillator.cycleSamples
                        && oscillator.cycleSamples <= longestCycle;

    if (! (isShapeCode (first) && isShapeCode (second) && cachesFit))
    {
        oscillator.setFunctions (first, second);
        return;
    }

    fillFlank (oscillator, channel, first, Flank::first);
    fillFlank (oscillator, channel, second, Flank::second);
}

// The first flank covers the entries before the peak, the second the peak to the cycle's end.
void GainTableBuilder::fillFlank (ModulationOscillator& oscillator, size_t channel, int code, Flank flank)
{
    const auto isFirst = flank == Flank::first;

    if (code == 1)
    {
        if (isFirst)
            oscillator.fillFirstLinear();
        else
            oscillator.fillSecondLinear();

        return;
    }

    const auto peak = oscillator.peakSample;
    const auto cycle = oscillator.cycleSamples;
    const auto length = isFirst ? peak : cycle - peak;
    const FlankArithmetic::Depth depth (oscillator.depth);
    auto* entries = oscillator.table.data() + (isFirst ? 0 : peak);

    if (code == 2)
    {
        const auto* cosines = isFirst ? cachedValues (firstCosines, channel, length, length, FlankArithmetic::firstFlankCosine)
                                      : cachedValues (secondCosines, channel, length, length, FlankArithmetic::secondFlankCosine);

        for (int k = 0; k < length; ++k)
            entries[k] = FlankArithmetic::halfCosineEntry (cosines[k], depth);

        return;
    }

    // Both flanks follow the same bell, read by the distance from the peak.
    const auto width = FlankArithmetic::gaussianWidth (cycle);
    // The first flank reads distances from peak down to 1, so it needs peak + 1 cached terms; the
    // second reads 0 to length - 1. The cache is keyed by the cycle length, because the bell's
    // width depends on that alone.
    const auto* offsets = cachedValues (gaussianHalfOffsets, channel, cycle, isFirst ? peak + 1 : length,
                                        [width] (int distance, int) { return FlankArithmetic::gaussianHalfOffset (distance, width); });

    for (int k = 0; k < length; ++k)
        entries[k] = FlankArithmetic::gaussianEntry (offsets[isFirst ? peak - k : k], depth);
}

// compute (index, length) for the indices below needed, computed once per length and
// taken from whichever cache of the pair already holds that length.
template <typename Compute>
const float* GainTableBuilder::cachedValues (CachePair& pair, size_t channel, int length, int needed, Compute compute)
{
    // A length held in either slot is reused, whichever channel filled it, so two channels at the
    // same Speed share one set of bell terms.
    auto* cache = pair[0].length == length ? &pair[0]
                : pair[1].length == length ? &pair[1]
                                           : nullptr;

    if (cache == nullptr)
    {
        cache = &pair[channel];
        cache->length = length;
        cache->count = 0;
    }

    // The count grows lazily: a later call that needs more entries of the same length computes
    // only the missing ones.
    for (; cache->count < needed; ++cache->count)
        cache->values[(size_t) cache->count] = compute (cache->count, length);

    return cache->values.data();
}
