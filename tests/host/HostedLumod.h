#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The built Lumod.vst3 as a host sees it: found by its bundle path, described
// by JUCE's VST3 scanner and instantiated through the plug-in format manager.
// Every call runs on the message thread (the test's main thread).
class HostedLumod final
{
public:
    // The bundle that the build made (Lumod.vst3).
    static juce::File getBundle();

    // The bundle's one plug-in description, as a host's scan reports it.
    // Fails the current test (and returns an empty description) when the scan finds none.
    static juce::PluginDescription getDescription();

    // A new instance as a host creates it, not yet prepared; null (and a failed
    // test) when the format manager cannot create one.
    static std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 44100.0,
                                                                      int blockSize = 512);

    // A new instance, prepared to play at this sample rate and block size.
    static std::unique_ptr<juce::AudioPluginInstance> createPreparedInstance (double sampleRate = 44100.0,
                                                                              int blockSize = 512);

private:
    HostedLumod() = delete;
};
