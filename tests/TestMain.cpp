#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The parameter state, components and hosted plug-ins all need the framework's
// message machinery: the main thread becomes its message thread here.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
