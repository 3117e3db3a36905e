#include "NumberText.h"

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

float read (const juce::String& text)
{
    return juce::String::fromUTF8 (withShortExponents (text.toStdString()).c_str()).getFloatValue();
}
}
