/*
 * Finds the built VST3 bundle, scans it with the framework's VST3 format and creates instances
 * from the single description found. createPreparedInstance adds the rate, the block size and the
 * prepareToPlay call a host makes before sending audio. Failures are reported to the running test
 * with ADD_FAILURE and reach callers as an empty description or a null instance.
 */
#include "HostedLumod.h"

#include <gtest/gtest.h>

juce::File HostedLumod::getBundle()
{
    return juce::File (LUMOD_BUNDLE_PATH);
}

juce::PluginDescription HostedLumod::getDescription()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, getBundle().getFullPathName());

    if (found.size() != 1)
    {
        ADD_FAILURE() << "scanning " << getBundle().getFullPathName() << " found " << found.size()
                      << " plug-ins, expected 1";
        return {};
    }

    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> HostedLumod::createInstance (double sampleRate, int blockSize)
{
    const auto description = getDescription();

    // An empty identifier means getDescription has already failed the test, so no second failure
    // is added here.
    if (description.fileOrIdentifier.isEmpty())
        return nullptr;

    juce::AudioPluginFormatManager manager;
    manager.addFormat (new juce::VST3PluginFormat());

    juce::String error;
    auto instance = manager.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        ADD_FAILURE() << "the host could not create Lumod: " << error;

    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> HostedLumod::createPreparedInstance (double sampleRate, int blockSize)
{
    auto instance = createInstance (sampleRate, blockSize);

    if (instance != nullptr)
    {
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }

    return instance;
}
