#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Keeps a restored state away from the faults of the framework's XML and number
// readers: checks the text before it is parsed and mends what parses oddly.
namespace SavedStateGuard
{
    // False for a binary XML block whose text the framework's reader would misread.
    bool isSafeToParse (const void* data, int sizeInBytes);

    // The tree a parsed state gives the parameter state: the framework's own conversion,
    // with the parameter elements mended where the framework's reading goes wrong.
    juce::ValueTree toStateTree (juce::XmlElement& xml);
}
