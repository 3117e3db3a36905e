#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "FrameworkAssertions.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
    std::atomic<bool> testsRunning { false };

    // Built with JUCE_LOG_ASSERTIONS (the Debug test tree), every jassert that fires
    // arrives here as "JUCE Assertion failure in <file>:<line>". While the tests run
    // it fails the current test; before or after them (the leak detector reports at
    // static destruction) it ends the process with a failure, so that ctest sees it.
    // Anything else is passed on as the framework would print it.
    class AssertionFailingLogger final : public juce::Logger
    {
    public:
        void logMessage (const juce::String& message) override
        {
            const juce::String prefix ("JUCE Assertion failure in ");

            if (! message.startsWith (prefix))
            {
                juce::Logger::outputDebugString (message);
                return;
            }

            const auto place = message.fromFirstOccurrenceOf (prefix, false, false);
            const auto file = place.upToLastOccurrenceOf (":", false, false);

            if (AllowFrameworkAssertionsFrom::allows (file.toRawUTF8()))
                return;

            if (testsRunning)
            {
                // Reported at the jassert's own file:line, where a reader has to look.
                ADD_FAILURE_AT (file.toRawUTF8(), place.fromLastOccurrenceOf (":", false, false).getIntValue())
                    << message;
                return;
            }

            std::fprintf (stderr, "%s (outside any test)\n", message.toRawUTF8());
            std::fflush (stdout);
            std::fflush (stderr);
            std::_Exit (3);
        }
    };
}

// The parameter state, components and hosted plug-ins all need the framework's
// message machinery: the main thread becomes its message thread here.
int main (int argc, char** argv)
{
    // Never deleted: the leak detector's assertions come after main has returned.
    juce::Logger::setCurrentLogger (new AssertionFailingLogger());

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;

    testsRunning = true;
    const auto result = RUN_ALL_TESTS();
    testsRunning = false;
    return result;
}
