/*
 * Drives LumodAudioProcessor directly through the shared test helpers and checks its output sample
 * by sample against referenceTable, which the tests treat as the plain oscillator's table for a
 * channel's current settings. The tests cover varied and empty blocks, zero depth passing input
 * through, the -20 dB range, a cycle shortened mid-run, re-activation at other rates, the mono
 * layout, the MonoStereo parameter and the cached table rebuild. runBlocks returns the output per
 * channel, and blocksCovering builds block sequences that add up to a given total.
 */
#include <gtest/gtest.h>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

namespace
{
    // Block sizes repeating the pattern, the last one cut so that they add up to total.
    std::vector<int> blocksCovering (int total, const std::vector<int>& pattern)
    {
        std::vector<int> blocks;
        // Walks the pattern cyclically and cuts the last block to what remains. For example, a
        // total of 10 with pattern {4, 0} gives 4, 0, 4, 0, 2.
        for (size_t k = 0, done = 0; (int) done < total; ++k)
        {
            const auto size = std::min (pattern[k % pattern.size()], total - (int) done);
            blocks.push_back (size);
            done += (size_t) size;
        }
        return blocks;
    }

    // Depth +6 dB, Speed 240 bpm, Peak Time 0.5, both functions at code 1. A 240 bpm cycle is 0.25
    // s, which is 11025 samples at 44100 Hz.
    const ChannelSettings plus6 { 6.0f, 240.0f, 0.5f, 1, 1 };
}

//==============================================================================
TEST (AudioCallback, FreshProcessorFollowsTheCycleOverAnyBlockSizes)
{
    // Sizes of one sample, odd sizes, empty blocks and a block exactly one cycle long all cross
    // cycle and block boundaries at different places.
    const std::vector<int> patterns[] = { { 512 }, { 64 }, { 0, 1, 7, 0, 333 }, { 4096, 0 }, { 11025 } };

    for (const auto& pattern : patterns)
    {
        SCOPED_TRACE ("first block " + juce::String (pattern.front()) + ", " + juce::String ((int) pattern.size()) + " sizes");
        LumodAudioProcessor processor;
        setChannel (processor, 0, plus6);

        // Three full cycles plus one sample, so the wrap back to entry 0 is checked as well.
        const auto out = runBlocks (processor, blocksCovering (3 * 11025 + 1, pattern));
        const auto table = referenceTable (processor, 0);
        ASSERT_EQ (table.size(), 11025u);

        EXPECT_EQ (out[0][0], 1.0f);
        // 0.501187 is 10^(-6/20): at +6 dB the left gain dips by 6 dB at entry 5512, half of the
        // 11025-sample cycle.
        EXPECT_EQ (sixDecimals (out[0][5512]), sixDecimals (0.501187));

        for (size_t n = 0; n < out[0].size(); ++n)
        {
            ASSERT_EQ (out[0][n], table[n % 11025]) << "sample " << n;
            // The right channel keeps its default 0 dB depth, so its gain is exactly 1.0
            // throughout.
            ASSERT_EQ (out[1][n], 1.0f) << "sample " << n;
        }
    }
}

TEST (AudioCallback, EmptyBlockRebuildsTablesAndKeepsPositions)
{
    LumodAudioProcessor processor;
    // Before any block has run, each table holds the oscillator's single 0.0 entry.
    EXPECT_EQ (processor.getOscillatorTable (0), std::vector<float> (1, 0.0f));
    EXPECT_EQ (processor.getOscillatorTable (1), std::vector<float> (1, 0.0f));

    setChannel (processor, 0, plus6);
    setChannel (processor, 1, { -6.0f, 120.0f, 0.3f, 2, 3 });
    // An empty block is enough to rebuild both tables from the new settings.
    runBlocks (processor, { 0 });

    EXPECT_EQ (processor.getOscillatorTable (0), referenceTable (processor, 0));
    EXPECT_EQ (processor.getOscillatorTable (1), referenceTable (processor, 1));
    // 120 bpm gives a 0.5 s cycle, which is 22050 samples at 44100 Hz.
    EXPECT_EQ (processor.getOscillatorTable (1).size(), 22050u);

    // The empty blocks between the two 100-sample blocks must not move the positions: the 200
    // output samples follow entries 0 to 199 without a gap.
    const auto out = runBlocks (processor, { 100, 0, 0, 100 });
    const auto left = referenceTable (processor, 0);
    const auto right = referenceTable (processor, 1);

    for (size_t n = 0; n < 200; ++n)
    {
        ASSERT_EQ (out[0][n], left[n]) << "sample " << n;
        ASSERT_EQ (out[1][n], right[n]) << "sample " << n;
    }
}

TEST (AudioCallback, ZeroDepthPassesTheInputThrough)
{
    // Different speeds, peak times and codes, all at 0 dB, so none of these combinations may
    // change a sample.
    const ChannelSettings cases[] = { { 0.0f, 60.0f, 0.2f, 1, 3 }, { 0.0f, 480.0f, 0.8f, 3, 2 }, { 0.0f, 173.0f, 0.41f, 2, 1 } };

    juce::Random random (42);
    std::vector<std::vector<float>> input (2, std::vector<float> (19000));
    for (auto& channel : input)
        for (auto& sample : channel)
            sample = random.nextFloat() * 2.0f - 1.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.speed) + " bpm");
        LumodAudioProcessor processor;
        setChannel (processor, 0, c);
        setChannel (processor, 1, c);

        // The comparison is exact, so the output must be the random input bit for bit.
        EXPECT_EQ (runBlocks (processor, blocksCovering (19000, { 256, 1000 }), input), input);
    }
}

TEST (AudioCallback, MinusTwentyDecibelsRunsBetweenATenthAndUnity)
{
    for (int code = 1; code <= 3; ++code)
    {
        SCOPED_TRACE ("codes " + juce::String (code));
        LumodAudioProcessor processor;
        setChannel (processor, 0, { -20.0f, 240.0f, 0.5f, code, code });

        // -20 dB gives 10^(-20/20) = 0.1. With a negative depth the cycle starts at 0.1 in entry 0
        // and reaches unity at the peak entry 5512, whatever the codes.
        const auto out = runBlocks (processor, { 11025 })[0];
        const auto [lowest, highest] = std::minmax_element (out.begin(), out.end());

        EXPECT_NEAR (*lowest, 0.1f, 1.0e-6f);
        EXPECT_NEAR (*highest, 1.0f, 1.0e-6f);
        EXPECT_NEAR (out[0], 0.1f, 1.0e-6f);
        EXPECT_NEAR (out[5512], 1.0f, 1.0e-6f);
    }
}

TEST (AudioCallback, ShorterCycleTakesThePositionModuloItsLength)
{
    LumodAudioProcessor processor;
    setChannel (processor, 0, { 6.0f, 60.0f, 0.5f, 2, 3 });
    // At 60 bpm the cycle is 44100 samples, so 20000 samples leave the position at 20000.
    runBlocks (processor, { 20000 });

    // 480 bpm gives a 0.125 s cycle: 5512.5 samples, which becomes a 5512-entry table.
    setParameter (processor, ParameterIDs::speedL, 480.0f);
    const auto out = runBlocks (processor, { 64, 6000 })[0];
    const auto table = referenceTable (processor, 0);
    ASSERT_EQ (table.size(), 5512u);

    // The position is kept and taken modulo the new length, so sample n reads entry (20000 + n) %
    // 5512 and the first output is entry 3464.
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ (out[n], table[(20000 + n) % 5512]) << "sample " << n;
}

TEST (AudioCallback, ActivationChangesNothing)
{
    struct Case { double rate; int blockSize; };
    const Case cases[] = { { 48000.0, 512 }, { 96000.0, 32 }, { 44100.0, 4096 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate));
        LumodAudioProcessor processor;
        setChannel (processor, 0, plus6);
        processor.prepareToPlay (c.rate, c.blockSize);
        const auto before = runBlocks (processor, { 1000 })[0];

        processor.releaseResources();
        // After a release, doubling the rate and halving the block size must neither reset the
        // position nor resize the table. The table stays at 11025 entries, the 240 bpm length at
        // 44100 Hz, and the output carries on from entry 1000.
        processor.prepareToPlay (c.rate * 2.0, c.blockSize / 2);
        const auto after = runBlocks (processor, { 11025 })[0];

        const auto table = referenceTable (processor, 0);
        ASSERT_EQ (table.size(), 11025u);
        EXPECT_EQ (before[0], 1.0f);
        for (size_t n = 0; n < after.size(); ++n)
            ASSERT_EQ (after[n], table[(1000 + n) % 11025]) << "sample " << n;
    }
}

TEST (AudioCallback, MonoLayoutUsesTheLeftOscillatorAndStillBuildsTheRight)
{
    LumodAudioProcessor processor;
    ASSERT_TRUE (processor.setBusesLayout (monoLayout()));

    setChannel (processor, 0, plus6);
    setChannel (processor, 1, { -12.0f, 120.0f, 0.7f, 3, 2 });
    // With one channel the output follows the left table, even though the right channel has other
    // settings.
    const auto out = runBlocks (processor, { 700, 700 }, 1)[0];

    const auto left = referenceTable (processor, 0);
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ (out[n], left[n]) << "sample " << n;

    // The right table is rebuilt from its own settings even though no right channel is processed.
    EXPECT_EQ (processor.getOscillatorTable (1), referenceTable (processor, 1));

    setParameter (processor, ParameterIDs::speedR, 60.0f);
    runBlocks (processor, { 16 }, 1);
    EXPECT_EQ (processor.getOscillatorTable (1), referenceTable (processor, 1));
    // 60 bpm gives a 1 s cycle of 44100 entries.
    EXPECT_EQ (processor.getOscillatorTable (1).size(), 44100u);
}

TEST (AudioCallback, MonoStereoSwitchChangesNothing)
{
    std::vector<std::vector<float>> outputs;

    // MonoStereo at 0 and at 1 with otherwise identical settings. The output pairs must match, so
    // within the processor this parameter changes no audio.
    for (auto ms : { 0.0f, 1.0f })
    {
        LumodAudioProcessor processor;
        setParameter (processor, ParameterIDs::monoStereo, ms);
        setChannel (processor, 0, { 7.5f, 300.0f, 0.25f, 3, 1 });
        setChannel (processor, 1, { -3.0f, 90.0f, 0.66f, 2, 2 });
        auto out = runBlocks (processor, blocksCovering (30000, { 128, 77 }));
        outputs.push_back (out[0]);
        outputs.push_back (out[1]);
    }

    EXPECT_EQ (outputs[0], outputs[2]);
    EXPECT_EQ (outputs[1], outputs[3]);
}

// The processor's rebuild reuses cosines and exponentials between blocks and between
// channels; whatever the sequence of settings, its tables must be the oscillator's own.
TEST (AudioCallback, CachedRebuildEqualsThePlainOscillator)
{
    LumodAudioProcessor processor;
    juce::Random random (7);

    // Neighbouring values (60 and 61 bpm, 240 and 241, Peak Time 0.2 and 0.21, Depth -0.01, 0 and
    // 0.01) must each give their own table, not one reused from a nearby setting.
    const float speeds[] = { 60.0f, 61.0f, 97.0f, 240.0f, 241.0f, 480.0f };
    const float peakTimes[] = { 0.2f, 0.21f, 0.5f, 0.8f };
    const float depths[] = { -20.0f, -6.0f, -0.01f, 0.0f, 0.01f, 6.0f, 20.0f };

    for (int step = 0; step < 300; ++step)
    {
        SCOPED_TRACE ("step " + juce::String (step));

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto ids = channelParameterIDs (channel);

            // nextInt (6) also yields 5, the default case, in which that channel keeps its
            // settings for the step.
            switch (random.nextInt (6))
            {
                case 0:  setParameter (processor, ids.depth, depths[random.nextInt (7)]); break;
                case 1:  setParameter (processor, ids.speed, speeds[random.nextInt (6)]); break;
                case 2:  setParameter (processor, ids.peakTime, peakTimes[random.nextInt (4)]); break;
                // nextInt ({ 1, 4 }) draws from the half-open range, so the codes are 1 to 3.
                case 3:  setParameter (processor, ids.firstFunction, (float) random.nextInt ({ 1, 4 })); break;
                case 4:  setParameter (processor, ids.secondFunction, (float) random.nextInt ({ 1, 4 })); break;
                default: break;
            }
        }

        // Now and then the right channel takes the left's values, as the mono link does.
        if (random.nextInt (4) == 0)
            for (size_t i = 0; i < 5; ++i)
                setParameter (processor, channelParameterIDs (1).all()[i], rawValue (processor, channelParameterIDs (0).all()[i]));

        // Blocks of 0, 64 or 128 samples; even an empty block rebuilds the tables.
        runBlocks (processor, { random.nextInt (3) * 64 });

        ASSERT_EQ (processor.getOscillatorTable (0), referenceTable (processor, 0));
        ASSERT_EQ (processor.getOscillatorTable (1), referenceTable (processor, 1));
    }
}
