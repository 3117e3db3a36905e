#include <gtest/gtest.h>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"
#include "MessageLoop.h"

namespace
{
    // Runs the message loop until a timer of our own has fired a few times, so
    // that any timer the editor left running would have fired too.
    void runTimersForAFewTicks()
    {
        struct Probe final : juce::Timer
        {
            int ticks = 0;
            void timerCallback() override { ++ticks; }
        } probe;

        probe.startTimer (41);

        while (probe.ticks < 3)
            juce::detail::dispatchNextMessageOnSystemQueue (false);
    }

    void moveEveryParameter (LumodAudioProcessor& processor, float normalisedValue)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (normalisedValue);
    }
}

// Any attachment, slider listener or timer that outlived its editor would be
// reached by the parameter changes and timer ticks after each close, and
// AddressSanitizer would report the use of freed memory; LeakSanitizer reports
// anything never freed when the process ends.
TEST (EditorLifecycle, OpeningAndClosingTwoHundredTimesLeavesNothingBehind)
{
    EditorOnProcessor e;
    auto& processor = e.processor;
    processor.prepareToPlay (44100.0, 512);

    for (int cycle = 0; cycle < 200; ++cycle)
    {
        SCOPED_TRACE (cycle);
        const auto onDesktop = cycle % 10 == 0;

        auto& editor = e.open();
        ASSERT_EQ (processor.getActiveEditor(), &editor);

        if (onDesktop)
            editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);

        editor.setVisible (true);
        moveEveryParameter (processor, (float) (cycle % 3) * 0.5f);

        if (onDesktop)
        {
            runBlocks (processor, { 512, 512, 512, 512 });
            runTimersForAFewTicks();
        }

        e.close();

        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        moveEveryParameter (processor, (float) ((cycle + 1) % 3) * 0.5f);

        if (onDesktop)
            runTimersForAFewTicks();
    }
}
