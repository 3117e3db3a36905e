/*
 * Checks ModulationOscillator through its public fields. setParameters takes a signed depth, a
 * period and a peak time in seconds, and sizes the table to the period in samples; setFunctions
 * then writes the entries from two flank codes. Worked six-decimal values pin down the flank
 * shapes. Further tests cover the round-to-even cycle length, zero depth, the value at the peak,
 * codes outside 1 to 3 and a position left beyond a shortened table. Every test calls
 * setParameters before setFunctions.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "LumodTestSupport.h"
#include "ModulationOscillator.h"

namespace
{
    // The signed depths that Depth +6 dB and -6 dB give.
    const float plus6dB = depthFromDecibels (6.0f);
    const float minus6dB = depthFromDecibels (-6.0f);

    ModulationOscillator built (float depth, float period, float peak, int first, int second)
    {
        ModulationOscillator oscillator;
        oscillator.setParameters (depth, period, peak);
        oscillator.setFunctions (first, second);
        return oscillator;
    }
}

TEST (ModulationOscillator, StartsWithOneZeroEntry)
{
    ModulationOscillator oscillator;
    // A fresh oscillator has position 0, a single 0.0 entry and a 44100 Hz rate.
    EXPECT_EQ (oscillator.position, 0u);
    EXPECT_EQ (oscillator.table, std::vector<float> (1, 0.0f));
    EXPECT_EQ (oscillator.sampleRate, 44100.0f);
}

TEST (ModulationOscillator, WorkedExamplesAtSixDecimals)
{
    struct Case { float depth; int code; double expected[5]; };
    // A positive depth dips from 1.0 to 0.501187 at the peak, and a negative depth rises from
    // 0.501187 to 1.0. Code 3 stays near the end value longer (0.999036 at the quarter), while
    // codes 1 and 2 pass near 0.7506 there. Only code 1 leaves the last entry short of the first.
    const Case cases[] = {
        { plus6dB,  1, { 1.000000, 0.750594, 0.501187, 0.750548, 0.999910 } },
        { plus6dB,  2, { 1.000000, 0.750594, 0.501187, 0.750523, 1.000000 } },
        { plus6dB,  3, { 1.000000, 0.999036, 0.501187, 0.999036, 1.000000 } },
        { minus6dB, 1, { 0.501187, 0.750594, 1.000000, 0.750639, 0.501278 } },
        { minus6dB, 2, { 0.501187, 0.750594, 1.000000, 0.750665, 0.501187 } },
        { minus6dB, 3, { 0.501187, 0.502151, 1.000000, 0.502151, 0.501187 } },
    };
    // The first entry, the quarter, the peak, three quarters and the last entry of an 11025-entry
    // cycle.
    const int entries[] = { 0, 2756, 5512, 8268, 11024 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("depth " + juce::String (c.depth) + ", codes " + juce::String (c.code));
        // A period of 0.25 s and a peak at 0.125 s give 11025 samples and a peak at entry 5512,
        // from 5512.5.
        const auto oscillator = built (c.depth, 0.25f, 0.125f, c.code, c.code);

        EXPECT_EQ (oscillator.cycleSamples, 11025);
        EXPECT_EQ (oscillator.peakSample, 5512);
        ASSERT_EQ (oscillator.table.size(), 11025u);

        for (int k = 0; k < 5; ++k)
        {
            SCOPED_TRACE ("entry " + juce::String (entries[k]));
            EXPECT_EQ (sixDecimals (oscillator.table[(size_t) entries[k]]), sixDecimals (c.expected[k]));
        }
    }
}

TEST (ModulationOscillator, GaussianFlankIsNotPulledBackAtTheCycleEnds)
{
    // A peak at 0.05 s in a 0.25 s cycle sits at entry 2205. With code 3, entry 0 is 0.990864, not
    // 1.0, so the flank is not forced to the end value.
    const auto peakAtAFifth = built (plus6dB, 0.25f, 0.05f, 3, 3);
    EXPECT_EQ (peakAtAFifth.peakSample, 2205);
    EXPECT_EQ (sixDecimals (peakAtAFifth.table[0]), sixDecimals (0.990864));

    const auto peakAtFourFifths = built (plus6dB, 0.25f, 0.2f, 3, 3);
    EXPECT_EQ (peakAtFourFifths.peakSample, 8820);
    EXPECT_EQ (sixDecimals (peakAtFourFifths.table[11024]), sixDecimals (0.990831));
}

TEST (ModulationOscillator, CycleLengthRoundsToNearestEven)
{
    struct Case { float period; int samples; };
    const Case cases[] = {
        { 60.0f / 100.0f, 26460 },  // 26460.002
        { 0.125f, 5512 },           // 5512.5 goes to the even neighbour
        { 1.0f, 44100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.period));

        for (int code = 1; code <= 3; ++code)
        {
            SCOPED_TRACE ("codes " + juce::String (code));
            ModulationOscillator oscillator;
            // The peak sits at half the period. Each code uses a fresh oscillator, so the table
            // grows from its single entry.
            oscillator.setParameters (plus6dB, c.period, c.period * 0.5f);
            ASSERT_EQ (oscillator.cycleSamples, c.samples);
            ASSERT_EQ (oscillator.table.size(), (size_t) c.samples);

            // Every entry written: none stays at the 0.0 the lengthening added.
            oscillator.setFunctions (code, code);
            for (size_t i = 0; i < oscillator.table.size(); ++i)
                ASSERT_GE (oscillator.table[i], 1.0f - plus6dB - 1.0e-6f) << "entry " << i;
        }
    }
}

TEST (ModulationOscillator, ZeroDepthIsUnityEverywhere)
{
    for (int first = 1; first <= 3; ++first)
        for (int second = 1; second <= 3; ++second)
        {
            SCOPED_TRACE (juce::String (first) + ", " + juce::String (second));
            // Depth 0 must give exactly 1.0 in every entry for all nine code pairs.
            const auto oscillator = built (0.0f, 0.3f, 0.1f, first, second);
            for (auto value : oscillator.table)
                ASSERT_EQ (value, 1.0f);
        }
}

TEST (ModulationOscillator, PeakHoldsTheSecondFlanksValue)
{
    struct Case { float depth; float expected; };
    // The peak entry takes the second flank's value for all nine code pairs: 1 - depth (0.501187)
    // for +6 dB and 1.0 for -6 dB.
    const Case cases[] = { { plus6dB, 1.0f - plus6dB }, { minus6dB, 1.0f } };

    for (const auto& c : cases)
        for (int first = 1; first <= 3; ++first)
            for (int second = 1; second <= 3; ++second)
            {
                SCOPED_TRACE (juce::String (c.depth) + ": " + juce::String (first) + ", " + juce::String (second));
                const auto oscillator = built (c.depth, 0.25f, 0.1f, first, second);
                EXPECT_FLOAT_EQ (oscillator.table[(size_t) oscillator.peakSample], c.expected);
            }
}

TEST (ModulationOscillator, InvalidCodesWriteNothing)
{
    // Each pair has at least one code outside 1 to 3.
    const std::pair<int, int> codes[] = { { 0, 1 }, { 1, 0 }, { 4, 2 }, { 3, 4 }, { -1, -1 } };

    for (const auto& [first, second] : codes)
    {
        SCOPED_TRACE (juce::String (first) + ", " + juce::String (second));

        // A short cycle, then a longer one: the added entries stay 0.0.
        auto oscillator = built (plus6dB, 0.125f, 0.0625f, 2, 2);
        const auto before = oscillator.table;

        oscillator.setParameters (minus6dB, 0.25f, 0.125f);
        oscillator.setFunctions (first, second);

        ASSERT_EQ (oscillator.table.size(), 11025u);
        // Invalid codes leave the old entries as they were, even though the depth and its sign
        // have changed.
        EXPECT_TRUE (std::equal (before.begin(), before.end(), oscillator.table.begin()));
        EXPECT_TRUE (std::all_of (oscillator.table.begin() + (long) before.size(), oscillator.table.end(),
                                  [] (float v) { return juce::exactlyEqual (v, 0.0f); }));
    }
}

TEST (ModulationOscillator, ShrinkingLeavesThePositionBeyondTheEnd)
{
    // A 1 s cycle of 44100 entries, with the position set beyond the shorter length that follows.
    auto oscillator = built (plus6dB, 1.0f, 0.5f, 1, 1);
    oscillator.position = 40000;

    oscillator.setParameters (plus6dB, 0.125f, 0.0625f);
    oscillator.setFunctions (1, 1);

    EXPECT_EQ (oscillator.table.size(), 5512u);
    // Neither setParameters nor setFunctions wraps or clamps the position; the audio callback
    // tests show the processor taking it modulo the table length.
    EXPECT_EQ (oscillator.position, 40000u);
}
