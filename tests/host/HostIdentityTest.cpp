/*
 * Checks the plug-in's identity from a host's side. The description a VST3 scan reports and the
 * one a created instance gives must agree on format, name, maker, version and effect category, and
 * the instance must report two input and two output channels. A prepared instance must have one
 * stereo bus each way and take and produce no MIDI. Its parameters must come in a fixed order with
 * fixed names and value texts, with the wrapper's Bypass last.
 */
#include <gtest/gtest.h>

#include "HostedLumod.h"

// A host's scan reads the bundle's module info; an instance describes itself
// from the factory. Both must name the same effect.
TEST (HostIdentity, ScanAndInstanceDescribeLumodAlike)
{
    const auto instance = HostedLumod::createInstance();
    ASSERT_NE (instance, nullptr);

    const std::pair<const char*, juce::PluginDescription> descriptions[] = {
        { "scan", HostedLumod::getDescription() },
        { "instance", instance->getPluginDescription() },
    };

    // Both descriptions are checked against the same fields, and SCOPED_TRACE labels any failure
    // with "scan" or "instance".
    for (const auto& [source, description] : descriptions)
    {
        SCOPED_TRACE (source);
        EXPECT_EQ (description.pluginFormatName, "VST3");
        EXPECT_EQ (description.name, "Lumod");
        EXPECT_EQ (description.manufacturerName, "Orvel Audio");
        EXPECT_EQ (description.version, "1.0.0");
        // Uses contains rather than equality, so the category string may carry further parts
        // besides "Fx".
        EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
        EXPECT_FALSE (description.isInstrument);
    }

    // The scan learns no channel counts from the module info; the instance knows them.
    EXPECT_EQ (instance->getPluginDescription().numInputChannels, 2);
    EXPECT_EQ (instance->getPluginDescription().numOutputChannels, 2);
}

TEST (HostIdentity, PreparedInstanceHasStereoBusesAndNoMidi)
{
    const auto instance = HostedLumod::createPreparedInstance (48000.0, 256);
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Lumod");
    EXPECT_EQ (instance->getBusCount (true), 1);
    EXPECT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST (HostIdentity, ParametersInOrderWithTheirTextsThenBypass)
{
    const auto instance = HostedLumod::createInstance();
    ASSERT_NE (instance, nullptr);

    // One row per parameter: its name, then its getText at the default, at normalised 0 and at
    // normalised 1.
    struct Row { const char* name; const char* atDefault; const char* atMinimum; const char* atMaximum; };
    const Row rows[] = {
        { "Depth",          "-0.0 dB", "-20.0 dB", "-20.0 dB" },
        { "Peak Time",      "0.50",    "0.20",     "0.80" },
        { "Speed",          "240 bpm", "60 bpm",   "480 bpm" },
        { "First Function", "1",       "1",        "3" },
        { "SecondFunction", "1",       "1",        "3" },
        { "Depth",          "-0.0 dB", "-20.0 dB", "-20.0 dB" },
        { "Peak Time",      "0.50",    "0.20",     "0.80" },
        { "Speed",          "240 bpm", "60 bpm",   "480 bpm" },
        { "First Function", "1",       "1",        "3" },
        { "SecondFunction", "1",       "1",        "3" },
        { "MonoStereo",     "1",       "0",        "1" },
    };

    const auto& parameters = instance->getParameters();
    // The eleven rows plus the wrapper's Bypass.
    ASSERT_EQ (parameters.size(), (int) std::size (rows) + 1);

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        SCOPED_TRACE (juce::String ("parameter ") + juce::String (i));
        const auto& row = rows[i];
        // Rows and parameters are matched by index, so reordering or renaming the plug-in's
        // parameters fails here.
        const auto* parameter = parameters[i];

        EXPECT_EQ (parameter->getName (1024), row.name);
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 1024), row.atDefault);
        EXPECT_EQ (parameter->getText (0.0f, 1024), row.atMinimum);
        EXPECT_EQ (parameter->getText (1.0f, 1024), row.atMaximum);
        EXPECT_TRUE (parameter->isAutomatable());
    }

    // The last parameter must be named Bypass and must also be the one the instance returns as its
    // bypass parameter.
    EXPECT_EQ (parameters.getLast()->getName (1024), "Bypass");
    EXPECT_EQ (instance->getBypassParameter(), parameters.getLast());
}
