/*
 * Builds one processor and checks the name it reports to hosts.
 */
#include <gtest/gtest.h>
#include "LumodAudioProcessor.h"

TEST (ProcessorSmoke, BuildsAndNamesItself)
{
    LumodAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Lumod");
}
