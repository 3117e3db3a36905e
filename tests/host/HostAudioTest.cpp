#include <gtest/gtest.h>

#include "HostedLumod.h"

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
