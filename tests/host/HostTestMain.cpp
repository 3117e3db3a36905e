#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Hosting the plug-in, and opening its editor, needs the framework's message
// thread: the main thread becomes it here.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
