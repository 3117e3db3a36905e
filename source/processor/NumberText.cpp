#include "NumberText.h"

#include <cmath>

namespace NumberText
{
// The framework's number reader overflows an int on an exponent of ten digits or
// more; four digits keep the meaning, since 1e9999 lies beyond every range already.
std::string withShortExponents (std::string text)
{
    const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != 'e' && text[i] != 'E')
            continue;

        auto start = i + 1;

        if (start < text.size() && (text[start] == '+' || text[start] == '-'))
            ++start;

        auto significant = start;

        while (significant < text.size() && text[significant] == '0')
            ++significant;

        auto end = significant;

        while (end < text.size() && isDigit (text[end]))
            ++end;

        if (end - significant > 4)
            text.replace (start, end - start, "9999");
    }

    return text;
}

// A NaN is read like any text that holds no number: the parameters' range clamps
// let a NaN through, and a NaN Speed gives a cycle of no defined length.
float read (const juce::String& text)
{
    const auto value = juce::String::fromUTF8 (withShortExponents (text.toStdString()).c_str()).getFloatValue();
    return std::isnan (value) ? 0.0f : value;
}
}
