/*
 * Computes the flank terms out of line: the first cosine falls from 1 to -1 over the peak, the
 * second rises from -1 to 1 over the second flank, and the bell term is exp(-d²/width) less a
 * half.
 */
#include "FlankArithmetic.h"

#include <cmath>

namespace FlankArithmetic
{
namespace
{
    constexpr double pi = 3.141592653589793;
}

float firstFlankCosine (int index, int peak)
{
    const auto a = (float) (((double) index * pi) / (double) peak);
    return std::cos (a);
}

float secondFlankCosine (int indexFromPeak, int secondLength)
{
    const auto a = (float) (((double) indexFromPeak * pi) / (double) secondLength);
    return (float) std::cos ((double) a - pi);
}

double gaussianWidth (int cycle)
{
    return std::pow ((double) cycle * 0.1, 2.0);
}

float gaussianHalfOffset (int distanceFromPeak, double width)
{
    const auto q = (float) std::pow ((double) distanceFromPeak, 2.0);
    const auto e = std::exp ((float) ((double) (q * -1.0f) / width));
    return (float) ((double) e - 0.5);
}
}
