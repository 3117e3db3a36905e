#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <tuple>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

// processBlock of a stereo instance, with steady parameters and with Depth or Speed
// changing on every block, against a baseline that only multiplies the buffer by a
// precomputed table. Arguments: block size, then the shape code of both flanks.
namespace
{
    constexpr double hostRate = 44100.0;

    double blockSeconds (const benchmark::State& state) { return (double) state.range (0) / hostRate; }

    // Share of a block's duration at 44.1 kHz that one call takes, in percent.
    void reportRealTimeShare (benchmark::State& state)
    {
        state.counters["rt%"] = benchmark::Counter (blockSeconds (state) / 100.0,
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
    }

    // Depth 6 dB, Speed 240 bpm, the peak half-way; both flanks of the given shape.
    ChannelSettings steadySettings (int code) { return { 6.0f, 240.0f, 0.5f, code, code }; }

    void setChannels (LumodAudioProcessor& processor, int code)
    {
        for (int channel = 0; channel < 2; ++channel)
            setChannel (processor, channel, steadySettings (code));
    }

    juce::AudioBuffer<float> noise (int blockSize)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (1);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        return buffer;
    }

    // Runs one block between parameter changes, timing only the call.
    template <typename Change>
    void timeBlocksWithChanges (benchmark::State& state, Change change)
    {
        LumodAudioProcessor processor;
        setChannels (processor, (int) state.range (1));
        auto buffer = noise ((int) state.range (0));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        for (int block = 0; state.KeepRunning(); ++block)
        {
            change (processor, block);
            const auto start = std::chrono::steady_clock::now();
            processor.processBlock (buffer, midi);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime (std::chrono::duration<double> (end - start).count());
        }

        reportRealTimeShare (state);
    }
}

//==============================================================================
// What any callback doing this work needs: denormals off for the block, each channel
// multiplied by its table from a position that carries on and wraps.
static void Baseline (benchmark::State& state)
{
    const auto referenceCycle = referenceTable (steadySettings (1));
    const auto* table = referenceCycle.data();
    const auto length = referenceCycle.size();

    auto buffer = noise ((int) state.range (0));
    const auto numSamples = (size_t) buffer.getNumSamples();
    size_t positions[2] = { 0, 0 };

    for (auto _ : state)
    {
        const juce::ScopedNoDenormals noDenormals;

        for (int c = 0; c < 2; ++c)
        {
            auto* samples = buffer.getWritePointer (c);
            auto position = positions[c];

            for (size_t done = 0; done < numSamples;)
            {
                const auto run = std::min (length - position, numSamples - done);
                for (size_t i = 0; i < run; ++i)
                    samples[done + i] *= table[position + i];
                done += run;
                position += run;
                if (position == length)
                    position = 0;
            }

            positions[c] = position;
        }

        benchmark::ClobberMemory();
    }

    reportRealTimeShare (state);
}

static void Steady (benchmark::State& state)
{
    LumodAudioProcessor processor;
    setChannels (processor, (int) state.range (1));
    auto buffer = noise ((int) state.range (0));
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::ClobberMemory();
    }

    reportRealTimeShare (state);
}

static void DepthEveryBlock (benchmark::State& state)
{
    timeBlocksWithChanges (state, [] (LumodAudioProcessor& processor, int block)
    {
        setParameter (processor, ParameterIDs::depthL, (float) (block % 40 - 20) + 0.5f);
        setParameter (processor, ParameterIDs::depthR, (float) (20 - block % 40) - 0.5f);
    });
}

// Speed sweeps its whole range up and down; the right channel runs against the left.
static void SpeedEveryBlock (benchmark::State& state)
{
    timeBlocksWithChanges (state, [] (LumodAudioProcessor& processor, int block)
    {
        const auto step = block % 840;
        const auto speed = (float) (step < 420 ? 60 + step : 480 - (step - 420));
        setParameter (processor, ParameterIDs::speedL, speed);
        setParameter (processor, ParameterIDs::speedR, 540.0f - speed);
    });
}

// The longest cycles (Speed 60 to 70 bpm, 44100 to 37800 entries): the most a
// Speed change costs. The channels move in opposite directions so that neither
// finds its new lengths among the other's cached values.
static void SpeedEveryBlockNear60 (benchmark::State& state)
{
    timeBlocksWithChanges (state, [] (LumodAudioProcessor& processor, int block)
    {
        setParameter (processor, ParameterIDs::speedL, (float) (60 + block % 10));
        setParameter (processor, ParameterIDs::speedR, (float) (70 - block % 10));
    });
}

BENCHMARK (Baseline)->ArgsProduct ({ { 32, 64, 512 }, { 0 } });
BENCHMARK (Steady)->ArgsProduct ({ { 32, 64, 512 }, { 1, 2, 3 } });
BENCHMARK (DepthEveryBlock)->ArgsProduct ({ { 32, 64, 512 }, { 1, 2, 3 } })->UseManualTime();
BENCHMARK (SpeedEveryBlock)->ArgsProduct ({ { 32, 64, 512 }, { 1, 2, 3 } })->UseManualTime();
BENCHMARK (SpeedEveryBlockNear60)->ArgsProduct ({ { 64 }, { 1, 2, 3 } })->UseManualTime();

//==============================================================================
// The console report, followed by each benchmark's median time over its repetitions
// as a multiple of the baseline's at the same block size, and as a share of real time.
namespace
{
    class RatioReporter final : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            for (const auto& run : runs)
            {
                if (run.error_occurred || run.run_type != Run::RT_Iteration)
                    continue;

                auto& result = results[run.benchmark_name()];
                result.blockSize = std::stod (run.run_name.args.substr (0, run.run_name.args.find ('/')));
                result.nanoseconds.push_back (run.GetAdjustedRealTime());

                if (std::find (order.begin(), order.end(), run.benchmark_name()) == order.end())
                    order.push_back (run.benchmark_name());
            }

            ConsoleReporter::ReportRuns (runs);
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();

            std::map<double, double> baselines;
            for (const auto& [name, result] : results)
                if (name.rfind ("Baseline", 0) == 0)
                    baselines[result.blockSize] = median (result.nanoseconds);

            // Registration order, whatever order the runs were interleaved in.
            const auto family = [] (const std::string& name)
            {
                const char* families[] = { "Baseline", "Steady", "DepthEveryBlock", "SpeedEveryBlockNear60", "SpeedEveryBlock" };
                for (size_t f = 0; f < std::size (families); ++f)
                    if (name.rfind (families[f], 0) == 0)
                        return f;
                return std::size (families);
            };

            std::sort (order.begin(), order.end(), [&] (const std::string& a, const std::string& b)
            {
                return std::make_tuple (family (a), results[a].blockSize, a) < std::make_tuple (family (b), results[b].blockSize, b);
            });

            std::printf ("\n%-36s %12s %12s %10s\n", "benchmark (median)", "ns/block", "x baseline", "% of RT");
            for (const auto& name : order)
            {
                const auto& result = results[name];
                const auto nanoseconds = median (result.nanoseconds);
                const auto baseline = baselines.find (result.blockSize);

                std::printf ("%-36s %12.1f %12.2f %10.3f\n", name.c_str(), nanoseconds,
                             baseline != baselines.end() ? nanoseconds / baseline->second : 0.0,
                             100.0 * nanoseconds * 1.0e-9 / (result.blockSize / hostRate));
            }
        }

    private:
        struct Result { double blockSize = 0.0; std::vector<double> nanoseconds; };

        static double median (std::vector<double> values)
        {
            std::sort (values.begin(), values.end());
            return values[values.size() / 2];
        }

        std::map<std::string, Result> results;
        std::vector<std::string> order;
    };
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
