#include "SavedStateGuard.h"
#include "NumberText.h"
#include "XmlNestingScan.h"

#include <cmath>
#include <string_view>

namespace SavedStateGuard
{
namespace
{
    // The framework's XML reader misbehaves on some texts that no saved state holds, so
    // the text is checked before the reader sees it. A saved state is well-formed UTF-8,
    // two levels deep, with one leading XML declaration, no references and no binary data.

    // UTF-8 as the standard defines it: every lead byte followed by exactly its
    // continuation bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
    // The reader steps over the end of the text after a broken sequence, and its own
    // validity check lets some through.
    bool isWellFormedUtf8 (std::string_view text)
    {
        for (size_t i = 0; i < text.size();)
        {
            const auto lead = (unsigned char) text[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            const size_t extra = lead >= 0xc2 && lead <= 0xdf ? 1
                               : lead >= 0xe0 && lead <= 0xef ? 2
                               : lead >= 0xf0 && lead <= 0xf4 ? 3
                                                              : 0;

            if (extra == 0 || text.size() - i <= extra)
                return false;

            auto codePoint = (juce::uint32) (lead & (0x3f >> extra));

            for (size_t k = 1; k <= extra; ++k)
            {
                const auto next = (unsigned char) text[i + k];

                if ((next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (juce::uint32) (next & 0x3f);
            }

            if ((extra == 2 && (codePoint < 0x800 || (codePoint >= 0xd800 && codePoint <= 0xdfff)))
                || (extra == 3 && (codePoint < 0x10000 || codePoint > 0x10ffff)))
                return false;

            i += extra + 1;
        }

        return true;
    }

    // The reader loops for ever on a processing instruction followed by text inside an element.
    bool hasOnlyALeadingDeclaration (std::string_view text)
    {
        const auto first = text.find ("<?");

        return first == std::string_view::npos
            || (first == text.find_first_not_of (" \t\r\n")
                && text.find ("<?", first + 2) == std::string_view::npos);
    }

    // Each '&' must start one of the five named entities or a complete numeric character
    // reference: the reader steps over the end of the text after a cut-off "&#x", and
    // parses any other reference's name as markup of its own.
    bool hasOnlyCharacterReferences (std::string_view text)
    {
        const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

        for (auto amp = text.find ('&'); amp != std::string_view::npos; amp = text.find ('&', amp + 1))
        {
            const auto rest = text.substr (amp + 1);
            const auto startsWith = [&rest] (std::string_view name) { return rest.substr (0, name.size()) == name; };

            if (startsWith ("amp;") || startsWith ("quot;") || startsWith ("apos;") || startsWith ("lt;") || startsWith ("gt;"))
                continue;

            if (! startsWith ("#"))
                return false;

            const auto hex = startsWith ("#x") || startsWith ("#X");
            auto i = hex ? (size_t) 2 : (size_t) 1;
            juce::uint32 codePoint = 0;

            for (; i < rest.size() && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) rest[i]) >= 0 : isDigit (rest[i])); ++i)
            {
                codePoint = codePoint * (hex ? 16u : 10u) + (juce::uint32) juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) rest[i]);

                if (codePoint > 0x10ffff)
                    return false;
            }

            if (i == (hex ? 2u : 1u) || i >= rest.size() || rest[i] != ';' || codePoint == 0)
                return false;
        }

        return true;
    }

    // The framework decodes an attribute named "base64:..." into a block of whatever size
    // its text names, up to gigabytes, or fails the allocation with an exception.
    bool hasNoBinaryAttributes (std::string_view text)
    {
        return text.find ("base64:") == std::string_view::npos;
    }

    // The reader recurses once per nesting level of elements, and so do the framework's
    // conversions and destructors of the tree, so deep nesting overflows the stack. A
    // saved state nests two levels deep.
    constexpr int maximumNesting = 64;

    // Nesting is capped before parsing, so this recursion stays shallow.
    void dropText (juce::XmlElement& element)
    {
        element.deleteAllTextElements();

        for (auto* child : element.getChildIterator())
            dropText (*child);
    }

    // The framework reads a repeated attribute from its first copy but saves its last one,
    // so that the next saved state would not say what was restored; the first copy stays.
    void keepFirstCopy (juce::ValueTree& element, const juce::Identifier& name)
    {
        int copies = 0;

        for (int i = 0; i < element.getNumProperties(); ++i)
            if (element.getPropertyName (i) == name)
                ++copies;

        if (copies < 2)
            return;

        const auto first = element.getProperty (name);

        while (element.hasProperty (name))
            element.removeProperty (name, nullptr);

        element.setProperty (name, first, nullptr);
    }
}

bool isSafeToParse (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true; // the framework reads nothing from these

    const auto lengthField = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto length = juce::jlimit (0, sizeInBytes - 8, lengthField);
    const std::string_view window (static_cast<const char*> (data) + 8, (size_t) length);

    // The framework's reader stops at the first zero byte; what follows it is never read.
    const auto text = window.substr (0, window.find ('\0'));

    return isWellFormedUtf8 (text)
        && hasOnlyALeadingDeclaration (text)
        && hasOnlyCharacterReferences (text)
        && hasNoBinaryAttributes (text)
        && XmlNestingScan::staysWithin (text, maximumNesting);
}

juce::ValueTree toStateTree (juce::XmlElement& xml)
{
    // A tree holds no text: the conversion drops it, and asserts on it.
    dropText (xml);
    auto state = juce::ValueTree::fromXml (xml);

    // A value text such as "nan" reads as a NaN, so it is read like any text without a
    // number, and a saved state then says what the parameter holds.
    static const juce::Identifier idId ("id"), valueId ("value");

    for (auto child : state)
    {
        keepFirstCopy (child, idId);
        keepFirstCopy (child, valueId);

        const auto& value = child.getProperty (valueId);

        if (! value.isString())
            continue;

        const auto original = value.toString().toStdString();
        const auto shortened = NumberText::withShortExponents (original);

        if (shortened != original)
            child.setProperty (valueId, juce::String::fromUTF8 (shortened.c_str()), nullptr);

        if (std::isnan ((float) child.getProperty (valueId)))
            child.setProperty (valueId, 0.0f, nullptr);
    }

    return state;
}
}
