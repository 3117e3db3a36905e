#pragma once

#include <cstddef>
#include <string_view>

// Follows the framework's XML reader through a text as far as nesting goes: where it
// enters an element's children and where it leaves them. Quoted attribute values,
// comments and CDATA hide tags from the reader, so they are skipped as it skips them.
// Wherever the reader would report an error, or could read a character differently
// (outside ASCII, in a tag), the text counts as too deep: the reader would not have
// produced a document from it anyway, or might recurse where this scan does not.
class XmlNestingScan
{
public:
    // True when the reader, given this text, would not recurse deeper than maximumDepth.
    static bool staysWithin (std::string_view text, int maximumDepth);

private:
    enum class Tag { open, closed, unsure };

    explicit XmlNestingScan (std::string_view textToScan) : text (textToScan) {}

    bool staysWithin (int maximumDepth);
    bool at (char c) const;
    bool startsWith (std::string_view s) const;
    bool skipPast (std::string_view terminator, size_t opening);
    bool skipSpaceCommentsAndInstructions();
    bool skipDocumentType();
    Tag readStartTag();
    bool skipName();

    std::string_view text;
    size_t pos = 0;
};
