#include "XmlNestingScan.h"

namespace
{
    bool isSpace (char c) { return c == ' ' || (c >= 9 && c <= 13); }
    bool isAscii (char c) { return (unsigned char) c < 0x80; }

    bool isNameChar (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.';
    }
}

bool XmlNestingScan::staysWithin (std::string_view text, int maximumDepth)
{
    return XmlNestingScan (text).staysWithin (maximumDepth);
}

bool XmlNestingScan::staysWithin (int maximumDepth)
{
    if (! skipSpaceCommentsAndInstructions() || ! skipDocumentType() || ! skipSpaceCommentsAndInstructions())
        return false;

    if (! at ('<'))
        return true; // no element, nothing to recurse into

    for (int depth = 0;;)
    {
        switch (readStartTag())
        {
            case Tag::open:   if (++depth > maximumDepth) return false; break;
            case Tag::closed: break;
            case Tag::unsure: return false;
        }

        // The children of the innermost open element, up to its next child element.
        for (;;)
        {
            if (depth == 0)
                return true;

            if (! skipSpaceCommentsAndInstructions())
                return false;

            if (! at ('<'))
            {
                // Character data; the text ends inside an element only when cut off.
                pos = text.find ('<', pos);

                if (pos == std::string_view::npos)
                    return false;

                continue;
            }

            if (startsWith ("</"))
            {
                // The reader leaves the element at its end tag, or at a cut-off one,
                // where every open element ends.
                if (const auto close = text.find ('>', pos); close != std::string_view::npos)
                    pos = close + 1;

                --depth;
                continue;
            }

            if (startsWith ("<![CDATA["))
            {
                if (! skipPast ("]]>", 9))
                    return false;

                continue;
            }

            break;
        }
    }
}

bool XmlNestingScan::at (char c) const
{
    return pos < text.size() && text[pos] == c;
}

bool XmlNestingScan::startsWith (std::string_view s) const
{
    return text.substr (pos, s.size()) == s;
}

bool XmlNestingScan::skipPast (std::string_view terminator, size_t opening)
{
    const auto end = text.find (terminator, pos + opening);

    if (end == std::string_view::npos)
        return false;

    pos = end + terminator.size();
    return true;
}

// What the reader skips between tokens: blanks, comments and processing instructions.
bool XmlNestingScan::skipSpaceCommentsAndInstructions()
{
    for (;;)
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;

        if (startsWith ("<!--"))
        {
            if (! skipPast ("-->", 4))
                return false;
        }
        else if (startsWith ("<?"))
        {
            if (! skipPast ("?>", 2))
                return false;
        }
        else
        {
            return true;
        }
    }
}

bool XmlNestingScan::skipDocumentType()
{
    if (! startsWith ("<!DOCTYPE"))
        return true;

    pos += 9;

    for (int open = 1; open > 0; ++pos)
    {
        if (pos >= text.size())
            return false;

        open += text[pos] == '<' ? 1 : (text[pos] == '>' ? -1 : 0);
    }

    return true;
}

// From a '<' to the end of the start tag: open when the reader goes on into the
// element's children, closed when it does not.
XmlNestingScan::Tag XmlNestingScan::readStartTag()
{
    ++pos;

    if (! skipSpaceCommentsAndInstructions() || ! skipName())
        return Tag::unsure;

    for (;;)
    {
        if (! skipSpaceCommentsAndInstructions())
            return Tag::unsure;

        if (startsWith ("/>"))
        {
            pos += 2;
            return Tag::closed;
        }

        if (at ('>'))
        {
            ++pos;
            return Tag::open;
        }

        if (! skipName() || ! skipSpaceCommentsAndInstructions() || ! at ('='))
            return Tag::unsure;

        ++pos;

        if (! skipSpaceCommentsAndInstructions())
            return Tag::unsure;

        // The reader ends the tag at an unquoted value and reads on from there; a
        // character it might take for a blank would leave it reading on elsewhere.
        if (! at ('"') && ! at ('\''))
            return pos < text.size() && text[pos] > ' ' && text[pos] < 0x7f ? Tag::closed : Tag::unsure;

        const auto closingQuote = text.find (text[pos], pos + 1);

        if (closingQuote == std::string_view::npos)
            return Tag::unsure;

        pos = closingQuote + 1;
    }
}

// A name of ASCII name characters; a character outside ASCII after it might continue it.
bool XmlNestingScan::skipName()
{
    const auto start = pos;

    while (pos < text.size() && isNameChar (text[pos]))
        ++pos;

    return pos > start && pos < text.size() && isAscii (text[pos]);
}
