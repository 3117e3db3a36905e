#include <gtest/gtest.h>
#include "LumodAudioProcessor.h"
#include "LumodAudioProcessorEditor.h"
#include "LumodTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
int countThreadsOfThisProcess()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}

// Points every place where the framework would put a file of ours (home,
// settings, data, cache, temporary files, the working directory) at one
// empty directory while it lives, so that anything written shows up there.
class IsolatedFileSystem final
{
public:
    IsolatedFileSystem()
    {
        root.createDirectory();

        for (const auto* name : variables)
        {
            const auto* value = std::getenv (name);
            saved.push_back (value != nullptr ? std::optional<std::string> (value) : std::nullopt);
            setenv (name, root.getFullPathName().toRawUTF8(), 1);
        }

        root.setAsCurrentWorkingDirectory();
    }

    ~IsolatedFileSystem()
    {
        previousWorkingDirectory.setAsCurrentWorkingDirectory();

        for (size_t i = 0; i < std::size (variables); ++i)
        {
            if (saved[i].has_value())
                setenv (variables[i], saved[i]->c_str(), 1);
            else
                unsetenv (variables[i]);
        }

        root.deleteRecursively();
    }

    // Hidden files included.
    juce::StringArray listEverything() const
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getRelativePathFrom (root));

        return names;
    }

private:
    static constexpr const char* variables[] = { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                 "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR" };
    const juce::File previousWorkingDirectory = juce::File::getCurrentWorkingDirectory();
    const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("lumodIsolated", {}, false);
    std::vector<std::optional<std::string>> saved;

    JUCE_DECLARE_NON_COPYABLE (IsolatedFileSystem)
};
}

TEST (Processor, ConstantAnswers)
{
    LumodAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Lumod");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

TEST (Processor, OneUnnamedProgramWhateverTheHostAsks)
{
    LumodAudioProcessor processor;

    for (const int index : { 0, 1, 7, -1 })
    {
        SCOPED_TRACE (index);
        processor.setCurrentProgram (index);
        processor.changeProgramName (index, "Verse");

        EXPECT_EQ (processor.getNumPrograms(), 1);
        EXPECT_EQ (processor.getCurrentProgram(), 0);
        EXPECT_EQ (processor.getProgramName (index), "");
        EXPECT_EQ (processor.getProgramName (0), "");
    }
}

// The processor holds no pointer to any editor it made: no word of the processor object
// points into an editor. The framework's own record of the active editor is set only by
// createEditorIfNeeded, which this test does not call.
TEST (Processor, EachEditorIsNewAndBoundToThisProcessorWhichKeepsNoPointerToIt)
{
    LumodAudioProcessor processor;

    const std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditor());
    const std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());

    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getAudioProcessor(), &processor);
    EXPECT_EQ (second->getAudioProcessor(), &processor);

    const auto pointsInto = [] (std::uintptr_t word, const juce::AudioProcessorEditor& editor)
    {
        const auto* start = reinterpret_cast<const char*> (dynamic_cast<const void*> (&editor));
        const auto begin = reinterpret_cast<std::uintptr_t> (start);
        return word >= begin && word < begin + sizeof (LumodAudioProcessorEditor);
    };

    const auto* words = reinterpret_cast<const unsigned char*> (&processor);

    for (size_t offset = 0; offset + sizeof (std::uintptr_t) <= sizeof (LumodAudioProcessor); offset += alignof (std::uintptr_t))
    {
        std::uintptr_t word;
        std::memcpy (&word, words + offset, sizeof (word));
        EXPECT_FALSE (pointsInto (word, *first) || pointsInto (word, *second)) << "at byte " << offset;
    }
}

TEST (Processor, StereoBusesByDefault)
{
    LumodAudioProcessor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
}

TEST (Processor, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;

    struct Row { const char* what; Set input, output; bool accepted; };
    const Row rows[] = {
        { "stereo/stereo",             Set::stereo(),               Set::stereo(),               true },
        { "mono/mono",                 Set::mono(),                 Set::mono(),                 true },
        { "mono/stereo",               Set::mono(),                 Set::stereo(),               false },
        { "stereo/mono",               Set::stereo(),               Set::mono(),                 false },
        { "disabled/stereo",           Set::disabled(),             Set::stereo(),               false },
        { "stereo/disabled",           Set::stereo(),               Set::disabled(),             false },
        { "disabled/disabled",         Set::disabled(),             Set::disabled(),             false },
        { "5.1/5.1",                   Set::create5point1(),        Set::create5point1(),        false },
        { "stereo/5.1",                Set::stereo(),               Set::create5point1(),        false },
        { "one discrete/one discrete", Set::discreteChannels (1),   Set::discreteChannels (1),   false },
        { "two discrete/two discrete", Set::discreteChannels (2),   Set::discreteChannels (2),   false },
    };

    LumodAudioProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto layout = busesLayout (row.input, row.output);

        EXPECT_EQ (processor.isBusesLayoutSupported (layout), row.accepted);
        // The framework's own route, as the wrapper uses it when a host proposes a layout.
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), row.accepted);
    }
}

TEST (Processor, HostCanSwitchToMonoAndBack)
{
    LumodAudioProcessor processor;
    using Set = juce::AudioChannelSet;

    ASSERT_TRUE (processor.setBusesLayout (monoLayout()));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 1);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);

    EXPECT_FALSE (processor.setBusesLayout (busesLayout (Set::mono(), Set::stereo())));
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);

    ASSERT_TRUE (processor.setBusesLayout (busesLayout (Set::stereo(), Set::stereo())));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

// The wrapper's compatibility class builds and destroys a processor whenever a
// host asks it for data, so building one must leave no trace.
TEST (Processor, BuildingAndDestroyingLeavesNothingBehind)
{
    // Counting windows brings up the framework's desktop, which asks the
    // system's settings tool for the theme; that happens before we look.
    const auto windowsBefore = juce::ComponentPeer::getNumPeers();

    // The framework's shared timer thread comes and goes with the timers that
    // exist; one timer of ours keeps it running so that only threads the
    // processor itself would leave behind change the count.
    struct IdleTimer final : juce::Timer { void timerCallback() override {} } idleTimer;
    idleTimer.startTimer (1000 * 1000);

    IsolatedFileSystem files;
    const auto threadsBefore = countThreadsOfThisProcess();
    auto* const loggerBefore = juce::Logger::getCurrentLogger();

    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        ASSERT_NE (dynamic_cast<LumodAudioProcessor*> (processor.get()), nullptr);
        EXPECT_EQ (processor->getName(), "Lumod");
    }

    EXPECT_EQ (countThreadsOfThisProcess(), threadsBefore);
    EXPECT_EQ (juce::Logger::getCurrentLogger(), loggerBefore);
    EXPECT_EQ (juce::ComponentPeer::getNumPeers(), windowsBefore);
    EXPECT_EQ (files.listEverything().joinIntoString (", "), "");
}
