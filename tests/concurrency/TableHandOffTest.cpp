#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

// The audio thread rebuilds and resizes both tables while the editor's thread copies
// them: every copy must be one whole table that some block actually built.
TEST (TableHandOff, EveryCopyIsOneCompleteRebuild)
{
    const float speeds[] = { 60.0f, 240.0f, 480.0f, 133.0f };
    const float depths[] = { 6.0f, -20.0f, 0.5f };
    struct Channel { float peakTime; int first, second; };
    const Channel channels[] = { { 0.5f, 2, 3 }, { 0.3f, 3, 1 } };

    LumodAudioProcessor processor;
    std::vector<std::vector<float>> expected[2];

    for (int c = 0; c < 2; ++c)
    {
        const auto& channel = channels[c];
        const auto ids = channelParameterIDs (c);
        setParameter (processor, ids.peakTime, channel.peakTime);
        setParameter (processor, ids.firstFunction, (float) channel.first);
        setParameter (processor, ids.secondFunction, (float) channel.second);

        expected[c].push_back (std::vector<float> (1, 0.0f)); // before the first block
        for (auto speed : speeds)
            for (auto depth : depths)
                expected[c].push_back (referenceTable ({ depth, speed, channel.peakTime, channel.first, channel.second }));
    }

    std::atomic<bool> audioDone { false };
    std::atomic<int> copies { 0 };

    std::thread editor ([&]
    {
        while (! audioDone.load())
        {
            for (int c = 0; c < 2; ++c)
            {
                const auto copy = processor.getOscillatorTable (c);
                ASSERT_FALSE (copy.empty());
                ASSERT_NE (std::find (expected[c].begin(), expected[c].end(), copy), expected[c].end())
                    << "channel " << c << ": a copy of " << copy.size() << " entries that no block built";
            }
            copies.fetch_add (1);
        }
    });

    // The host's audio thread: parameter changes arrive between blocks, as the wrapper delivers them.
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    for (int block = 0; block < 600 || copies.load() < 50; ++block)
    {
        if (block % 3 == 0)
            for (int c = 0; c < 2; ++c)
            {
                setParameter (processor, channelParameterIDs (c).speed, speeds[(block / 3) % 4]);
                setParameter (processor, channelParameterIDs (c).depth, depths[(block / 7) % 3]);
            }

        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    audioDone = true;
    editor.join();
    EXPECT_GE (copies.load(), 50);
}

// The editor copies all the time, so it is often mid-copy when a block publishes. Once
// the audio thread stops, whenever that is, the copy must be the last block's table:
// a hand-off that skips a publish while the editor copies leaves the plot behind for good.
TEST (TableHandOff, AfterTheLastBlockTheCopyIsItsTable)
{
    const float speeds[] = { 60.0f, 61.0f, 479.0f, 240.0f, 97.0f };
    std::vector<std::vector<float>> expected;

    for (auto speed : speeds)
        expected.push_back (referenceTable ({ 6.0f, speed, 0.5f, 2, 3 }));

    LumodAudioProcessor processor;
    setParameter (processor, ParameterIDs::depthL, 6.0f);
    setParameter (processor, ParameterIDs::firstFunctionL, 2.0f);
    setParameter (processor, ParameterIDs::secondFunctionL, 3.0f);

    constexpr int rounds = 300;
    std::atomic<int> blocksDone { 0 }, roundsChecked { 0 }, mismatches { 0 };

    std::thread editor ([&]
    {
        for (int round = 1; round <= rounds; ++round)
        {
            while (blocksDone.load() < round)
                processor.getOscillatorTable (0);

            if (processor.getOscillatorTable (0) != expected[(size_t) round % std::size (speeds)])
                mismatches.fetch_add (1);

            roundsChecked.store (round);
        }
    });

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    for (int round = 1; round <= rounds; ++round)
    {
        setParameter (processor, ParameterIDs::speedL, speeds[(size_t) round % std::size (speeds)]);
        processor.processBlock (buffer, midi);
        blocksDone.store (round);

        while (roundsChecked.load() < round)
            std::this_thread::yield();
    }

    editor.join();
    EXPECT_EQ (mismatches.load(), 0) << "of " << rounds << " rounds";
}
