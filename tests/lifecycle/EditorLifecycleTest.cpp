#include <gtest/gtest.h>

#include "LumodAudioProcessor.h"
#include "MessageLoop.h"
#include "LumodTestSupport.h"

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

    void runAudio (LumodAudioProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        for (int block = 0; block < 4; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    }
}

// Any attachment, slider listener or timer that outlived its editor would be
// reached by the parameter changes and timer ticks after each close, and
// AddressSanitizer would report the use of freed memory; LeakSanitizer reports
// anything never freed when the process ends.
TEST (EditorLifecycle, OpeningAndClosingTwoHundredTimesLeavesNothingBehind)
{
    LumodAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    for (int cycle = 0; cycle < 200; ++cycle)
    {
        SCOPED_TRACE (cycle);
        const auto onDesktop = cycle % 10 == 0;

        {
            const auto editor = openEditor (processor);
            ASSERT_NE (editor, nullptr);
            ASSERT_EQ (processor.getActiveEditor(), editor.get());

            if (onDesktop)
                editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);

            editor->setVisible (true);
            moveEveryParameter (processor, (float) (cycle % 3) * 0.5f);

            if (onDesktop)
            {
                runAudio (processor);
                runTimersForAFewTicks();
            }
        }

        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        moveEveryParameter (processor, (float) ((cycle + 1) % 3) * 0.5f);

        if (onDesktop)
            runTimersForAFewTicks();
    }

    processor.releaseResources();
}
