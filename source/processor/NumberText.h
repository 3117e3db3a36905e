#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Reading numbers from text the way the framework does, without its faults.
namespace NumberText
{
    // Exponents cut to four significant digits: the framework's number reader
    // overflows an int on longer ones, and 1e9999 lies beyond every range already.
    std::string withShortExponents (std::string text);

    // The framework's reading of the number at the start of the text. A "nan" reads as a
    // NaN, which the parameters' ranges take as 0, as they take a host's NaN.
    float read (const juce::String& text);
}
