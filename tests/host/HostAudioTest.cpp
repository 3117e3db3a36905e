#include <gtest/gtest.h>

#include "HostedLumod.h"

#include <cmath>
#include <limits>

// The gain cycle as a host hears it: Depth +6 dB on the left channel, set through
// the hosted plug-in's own parameter, everything else at its default
// (Speed 240 bpm, Peak Time 0.5, straight flanks).
TEST (HostAudio, LeftChannelFollowsTheSixDecibelCycle)
{
    const auto instance = HostedLumod::createPreparedInstance (44100.0, 512);
    ASSERT_NE (instance, nullptr);

    // Hosts list the parameters in the plug-in's order; the first is the left Depth.
    auto* depthLeft = instance->getParameters()[0];
    ASSERT_EQ (depthLeft->getName (100), "Depth");
    depthLeft->setValueNotifyingHost ((6.0f + 20.0f) / 40.0f);

    std::vector<float> left, right;
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    while (left.size() < 3 * 11025)
    {
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, buffer.getNumSamples());

        instance->processBlock (buffer, midi);
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
        right.insert (right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + 512);
    }

    EXPECT_EQ (left[0], 1.0f);
    EXPECT_EQ (juce::roundToInt (left[5512] * 1.0e6), 501187);

    for (size_t n = 0; n + 11025 < left.size(); ++n)
        ASSERT_EQ (left[n + 11025], left[n]) << "sample " << n;

    EXPECT_LT (*std::min_element (left.begin(), left.begin() + 11025), 0.6f);
    EXPECT_TRUE (std::all_of (right.begin(), right.end(), [] (float g) { return juce::exactlyEqual (g, 1.0f); }));

    instance->releaseResources();
}

namespace
{
    // Runs blocks of ones through the instance and returns the left channel's output.
    std::vector<float> runOnes (juce::AudioPluginInstance& instance, int numBlocks, std::vector<float>* right = nullptr)
    {
        std::vector<float> left;
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, buffer.getNumSamples());

            instance.processBlock (buffer, midi);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);

            if (right != nullptr)
                right->insert (right->end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + 512);
        }

        return left;
    }
}

// While the host bypasses the plug-in the audio passes untouched and the oscillators
// stand still: once the bypass ends, the cycle carries on where it stopped.
TEST (HostAudio, BypassHoldsTheCycleWhereItStopped)
{
    const auto instance = HostedLumod::createPreparedInstance (44100.0, 512);
    ASSERT_NE (instance, nullptr);
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    instance->getParameters()[0]->setValueNotifyingHost ((6.0f + 20.0f) / 40.0f); // left Depth +6 dB

    const auto before = runOnes (*instance, 25); // 12800 samples: more than one 11025-sample cycle
    ASSERT_LT (*std::min_element (before.begin(), before.end()), 0.6f);

    bypass->setValueNotifyingHost (1.0f);
    std::vector<float> bypassedRight;
    const auto bypassedLeft = runOnes (*instance, 10, &bypassedRight);
    EXPECT_TRUE (std::all_of (bypassedLeft.begin(), bypassedLeft.end(), [] (float s) { return juce::exactlyEqual (s, 1.0f); }));
    EXPECT_TRUE (std::all_of (bypassedRight.begin(), bypassedRight.end(), [] (float s) { return juce::exactlyEqual (s, 1.0f); }));

    bypass->setValueNotifyingHost (0.0f);
    const auto after = runOnes (*instance, 25);

    for (size_t n = 0; n < after.size(); ++n)
        ASSERT_EQ (after[n], before[(before.size() + n) % 11025]) << "sample " << n << " after the bypass";

    instance->releaseResources();
}

// A host may send any float as a normalised value: NaN, infinities, values outside
// 0 to 1, on every parameter. The audio stays finite and never grows: the gain never
// exceeds unity.
TEST (HostAudio, HostileParameterValuesKeepTheAudioFiniteAndBounded)
{
    const auto instance = HostedLumod::createPreparedInstance (44100.0, 256);
    ASSERT_NE (instance, nullptr);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();
    const float hostile[] = { nan, -nan, infinity, -infinity, 2.0f, -1.0f, 1.0e30f, -1.0e-30f };
    const auto parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), 12); // the eleven and the wrapper's bypass

    juce::Random random (3);
    juce::AudioBuffer<float> buffer (2, 256), input (2, 256);
    juce::MidiBuffer midi;

    const auto runAndCheck = [&] (const juce::String& what)
    {
        for (int block = 0; block < 3; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < input.getNumSamples(); ++i)
                    input.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            buffer.makeCopyOf (input);
            instance->processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const auto out = buffer.getSample (c, i);
                    ASSERT_TRUE (std::isfinite (out)) << what << ", channel " << c << " sample " << i;
                    ASSERT_LE (std::abs (out), std::abs (input.getSample (c, i))) << what << ", channel " << c << " sample " << i;
                }
        }
    };

    for (int p = 0; p < 11; ++p)
    {
        for (auto value : hostile)
        {
            parameters[p]->setValueNotifyingHost (value);
            runAndCheck (parameters[p]->getName (100) + " (" + juce::String (p) + ") = " + juce::String (value));
        }

        parameters[p]->setValueNotifyingHost (random.nextFloat());
    }

    for (auto value : hostile)
    {
        for (int p = 0; p < 11; ++p)
            parameters[p]->setValueNotifyingHost (value);

        runAndCheck ("every parameter = " + juce::String (value));
    }

    instance->releaseResources();
}
