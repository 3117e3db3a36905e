#pragma once

#include <cmath>

// The arithmetic of one gain entry on each curved flank, at the precision each step
// takes. The oscillator's fillers and the cached rebuild both compute through it, so
// that they give the same bits. The cosines and the Gaussian terms depend only on the
// cycle and peak lengths; the depth enters in the last, cheap step.
namespace FlankArithmetic
{
    // +1, -1 or 0 as a float: the depth's sign turns the curve over.
    inline float signOf (float value) noexcept
    {
        return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
    }

    // What an entry takes from the signed depth: its sign, its magnitude and 1 - magnitude.
    struct Depth
    {
        explicit Depth (float depth) noexcept
            : sign (signOf (depth)), magnitude (std::abs (depth)), base (1.0f - magnitude)
        {
        }

        float sign, magnitude, base;
    };

    // Half cosine: the cosine at an entry of the first flank (0 to peak - 1) or of the
    // second (counted from the peak), then the entry it gives.
    float firstFlankCosine (int index, int peak);
    float secondFlankCosine (int indexFromPeak, int secondLength);

    inline float halfCosineEntry (float cosine, const Depth& d) noexcept
    {
        return ((cosine * d.sign + 1.0f) * 0.5f) * d.magnitude + d.base;
    }

    // Gaussian flank: the bell's width for a cycle, its value less a half at a distance
    // from the peak, then the entry it gives. Both flanks follow the same bell.
    double gaussianWidth (int cycle);
    float gaussianHalfOffset (int distanceFromPeak, double width);

    inline float gaussianEntry (float halfOffset, const Depth& d) noexcept
    {
        const auto t = halfOffset * (d.sign * -1.0f);
        return (float) ((double) t + 0.5) * d.magnitude + d.base;
    }
}
