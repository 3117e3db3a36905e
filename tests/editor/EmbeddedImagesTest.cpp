/*
 * Checks the three PNG images compiled into the plugin at three levels: their raw chunk layout,
 * their decoded pixels, and how the editor shows them. The images table drives every test. Later
 * tests pick entries by position, so index 0 must stay the logo and indices 1 and 2 the left and
 * right legends. Decoding goes through JUCE's image loader, and the pixel tests scan whole images,
 * checking alpha and exact colours against the expectations stored in each entry.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

#include <algorithm>
#include <cstring>

namespace
{
// One embedded file and what it must hold: its bytes and byte count, the width and height its IHDR
// header declares, the single colour of its opaque pixels, and the editor child that has to
// display it.
struct EmbeddedImage
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    juce::Colour colour; // of every opaque pixel
    EditorChild::Index shownBy;
};

// Order matters: the legend and logo tests address entries as images[0], images[1] and images[2].
const EmbeddedImage images[] = {
    { "logo", BinaryData::lumodlogo_png, BinaryData::lumodlogo_pngSize, 640, 480, Palette::secondary,
      EditorChild::logoComponent },
    { "left legend", BinaryData::lumodFunctionSymbols_png, BinaryData::lumodFunctionSymbols_pngSize, 57, 64, Palette::secondary,
      EditorChild::functionSymbolsComponentL },
    { "right legend", BinaryData::lumodFunctionSymbolsAlt_png, BinaryData::lumodFunctionSymbolsAlt_pngSize, 57, 64, Palette::rightLegend,
      EditorChild::functionSymbolsComponentR },
};

// Decodes straight from the in-memory bytes; a buffer that fails to decode gives an invalid image,
// which the decode test asserts against.
juce::Image decode (const EmbeddedImage& image)
{
    return juce::ImageFileFormat::loadFrom (image.data, (size_t) image.size);
}

// PNG stores chunk lengths and header fields as big-endian 32-bit integers, so they are read that
// way whatever the host byte order.
juce::uint32 readBigEndian (const char* bytes)
{
    return juce::ByteOrder::bigEndianInt (bytes);
}

// The rows of an image that hold any visible pixel.
std::vector<bool> inkedRows (const juce::Image& image)
{
    std::vector<bool> rows ((size_t) image.getHeight(), false);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                rows[(size_t) y] = true;

    return rows;
}
} // namespace

TEST (EmbeddedImages, FilesAreEightBitRgbaPngsWithOnlyDensityAndSoftwareChunks)
{
    for (const auto& image : images)
    {
        SCOPED_TRACE (image.name);
        // Leaves room for the 8-byte signature plus a whole IHDR chunk, which is 4 length, 4 type,
        // 13 data and 4 CRC bytes, 25 in all.
        ASSERT_GT (image.size, 8 + 25);
        // The file must begin with the standard 8-byte PNG signature.
        ASSERT_EQ (std::memcmp (image.data, "\x89PNG\r\n\x1a\n", 8), 0);

        juce::StringArray chunks;

        // Walks the file chunk by chunk. Each chunk wraps its data in 12 bytes of length, type and
        // CRC, so the walk stops once fewer than 12 bytes remain.
        for (int offset = 8; offset + 12 <= image.size;)
        {
            const auto length = (int) readBigEndian (image.data + offset);
            // Chunk types are four bytes with no terminator, so the length is given explicitly.
            const juce::String type (image.data + offset + 4, 4);
            chunks.add (type);

            if (type == "IHDR")
            {
                // IHDR data holds width and height as 4 bytes each, then bit depth at byte 8,
                // colour type at 9, compression at 10, filter at 11 and interlace at 12.
                const auto* header = image.data + offset + 8;
                EXPECT_EQ ((int) readBigEndian (header), image.width);
                EXPECT_EQ ((int) readBigEndian (header + 4), image.height);
                EXPECT_EQ (header[8], 8);  // bits per channel
                EXPECT_EQ (header[9], 6);  // RGBA
                EXPECT_EQ (header[12], 0); // not interlaced
            }

            if (type == "tEXt")
            {
                // A tEXt chunk starts with a null-terminated keyword, so building a String from
                // the start of the data reads just the keyword.
                EXPECT_EQ (juce::String (image.data + offset + 8), "Software");
            }

            // Skips the data plus the 12 framing bytes; for example, IHDR with length 13 advances
            // the offset by 25.
            offset += length + 12;
        }

        // Compares exact order and count, so any added, missing or reordered chunk fails.
        EXPECT_EQ (chunks.joinIntoString (" "), "IHDR pHYs tEXt IDAT IEND");
    }
}

TEST (EmbeddedImages, DecodeToTheirSizesInOneColourOnATransparentBackground)
{
    for (const auto& image : images)
    {
        SCOPED_TRACE (image.name);
        const auto decoded = decode (image);
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), image.width);
        EXPECT_EQ (decoded.getHeight(), image.height);

        // Fully opaque pixels must match the entry's colour exactly; partly transparent ones are
        // only counted and their colour is not checked.
        int opaque = 0, partial = 0, offColour = 0;

        for (int y = 0; y < decoded.getHeight(); ++y)
        {
            for (int x = 0; x < decoded.getWidth(); ++x)
            {
                const auto pixel = decoded.getPixelAt (x, y);

                if (pixel.getAlpha() == 255)
                {
                    ++opaque;
                    offColour += pixel != image.colour ? 1 : 0;
                }
                else if (pixel.getAlpha() > 0)
                {
                    ++partial;
                }
            }
        }

        EXPECT_GT (opaque, 100);
        EXPECT_GT (partial, 50); // anti-aliased edges
        EXPECT_EQ (offColour, 0);

        // The bottom-left corner and the middle of the right edge must be fully clear, so the
        // artwork carries no filled background.
        for (const auto& corner : { juce::Point<int> (0, decoded.getHeight() - 1),
                                    juce::Point<int> (decoded.getWidth() - 1, decoded.getHeight() / 2) })
            EXPECT_EQ (decoded.getPixelAt (corner.x, corner.y).getAlpha(), 0);
    }
}

TEST (EmbeddedImages, LegendsHoldThreeGlyphsWithEmptyRowsBetween)
{
    for (const auto& image : { images[1], images[2] })
    {
        SCOPED_TRACE (image.name);
        const auto rows = inkedRows (decode (image));

        // Gaussian dip 0 to 18, cosine trough 22 to 41, straight line 45 to 63.
        for (int y = 0; y < 64; ++y)
        {
            SCOPED_TRACE (y);
            // Two three-row gaps split the 64 rows into the bands 0 to 18, 22 to 41 and 45 to 63.
            const auto gap = (y >= 19 && y <= 21) || (y >= 42 && y <= 44);
            EXPECT_EQ (rows[(size_t) y], ! gap);
        }
    }

    // Both legends are one drawing in two colours.
    const auto left = decode (images[1]), right = decode (images[2]);

    // Equal alpha at all 57 x 64 pixels means the legends differ only in colour; ASSERT stops at
    // the first mismatch instead of reporting thousands.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 57; ++x)
            ASSERT_EQ (left.getPixelAt (x, y).getAlpha(), right.getPixelAt (x, y).getAlpha()) << x << ", " << y;
}

// From the top, the glyphs picture codes 3, 2 and 1, as the selectors beside them run.
// Each band is told by where its first and last rows are inked: the Gaussian dip's tails
// run out to both edges, the cosine trough starts clear of them, and the straight line
// falls from the upper left to the lower right.
TEST (EmbeddedImages, LegendGlyphsFromTheTopAreCodesThreeTwoOne)
{
    // A probe row gives the columns that must be mostly opaque (alpha over 127) and the columns
    // that must be fully clear.
    struct Row { int y; std::vector<int> inked, empty; };
    struct Band { const char* glyph; Row first, last; };

    // For example, the Gaussian dip's row 0 is inked at the edges 0 and 56 but clear at the centre
    // 28, while its last row, 18, is inked only at the centre.
    const Band bands[] = {
        { "code 3, Gaussian dip",  { 0,  { 0, 56 }, { 28 } },   { 18, { 28 }, { 0, 20, 36, 56 } } },
        { "code 2, cosine trough", { 22, { 3, 53 }, { 0, 28, 56 } }, { 41, { 28 }, { 0, 20, 36, 56 } } },
        { "code 1, straight line", { 45, { 4 }, { 28, 53 } },   { 63, { 52 }, { 4, 28 } } },
    };

    for (const auto& image : { images[1], images[2] })
    {
        const auto legend = decode (image);

        for (const auto& band : bands)
        {
            for (const auto& row : { band.first, band.last })
            {
                SCOPED_TRACE (juce::String (image.name) + ", " + band.glyph + ", row " + juce::String (row.y));

                for (auto x : row.inked)
                    EXPECT_GT (legend.getPixelAt (x, row.y).getAlpha(), 127) << "x " << x;

                for (auto x : row.empty)
                    EXPECT_EQ (legend.getPixelAt (x, row.y).getAlpha(), 0) << "x " << x;
            }
        }
    }
}

TEST (EmbeddedImages, LogoStrokeLiesWithinItsArea)
{
    const auto logo = decode (images[0]);
    // Starts empty. The first inked pixel seeds it and each later one grows it by union, giving
    // the bounding box of every pixel with any alpha.
    juce::Rectangle<int> inked;

    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            if (logo.getPixelAt (x, y).getAlpha() > 0)
                inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inked.getUnion ({ x, y, 1, 1 });

    // getRight and getBottom are exclusive, hence the minus one to compare the last inked column
    // and row; the 2 pixels of slack allow for anti-aliasing.
    EXPECT_NEAR (inked.getX(), 89, 2);
    EXPECT_NEAR (inked.getRight() - 1, 522, 2);
    EXPECT_NEAR (inked.getY(), 63, 2);
    EXPECT_NEAR (inked.getBottom() - 1, 427, 2);
}

TEST (EmbeddedImages, EditorShowsTheLogoCentredAtItsAspectRatio)
{
    EditorOnProcessor e;
    auto& editor = e.open();
    ASSERT_EQ (editor.getBounds().getWidth(), 800);

    const auto isImageComponent = [] (juce::Component* c) { return dynamic_cast<juce::ImageComponent*> (c) != nullptr; };
    // Exactly three ImageComponent children, one per embedded image.
    ASSERT_EQ (std::count_if (editor.getChildren().begin(), editor.getChildren().end(), isImageComponent), 3);

    // Each shows its own image: the left row the dark-blue legend, the right row the orange one.
    for (const auto& image : images)
    {
        SCOPED_TRACE (image.name);
        const auto shown = e.child<juce::ImageComponent> (image.shownBy).getImage();
        EXPECT_EQ (shown.getWidth(), image.width);
        EXPECT_EQ (shown.getHeight(), image.height);

        // Counts pixels exactly equal to the entry's colour, so a legend shown in the other
        // legend's colour fails here.
        int inColour = 0;

        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                if (shown.getPixelAt (x, y) == image.colour)
                    ++inColour;

        EXPECT_GT (inColour, 100);
    }

    // 640 x 480 in a 120 x 120 box: drawn 120 x 90, 15 pixels down. The drawing's
    // own inked area therefore lands at its source position scaled by 0.1875.
    auto& logoComponent = e.child (EditorChild::logoComponent);
    // The component must sit at (20, 15) with the 120 x 120 box from which the scale is worked
    // out.
    ASSERT_EQ (logoComponent.getBounds(), juce::Rectangle<int> (20, 15, 120, 120));

    const auto drawn = logoComponent.createComponentSnapshot (logoComponent.getLocalBounds());
    juce::Rectangle<int> inked;

    // Alpha over 64 skips the faint fringe that resampling spreads around the stroke.
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (drawn.getPixelAt (x, y).getAlpha() > 64)
                inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inked.getUnion ({ x, y, 1, 1 });

    // Source edges 89 and 523 (exclusive) scale to about 16.7 and 98.1. Vertically, 63 and 428
    // scale to 11.8 and 80.25, plus the 15-pixel offset, giving 26.8 and 95.25.
    EXPECT_NEAR (inked.getX(), 89 * 0.1875, 1.5);
    EXPECT_NEAR (inked.getRight(), 523 * 0.1875, 1.5);
    EXPECT_NEAR (inked.getY(), 15 + 63 * 0.1875, 1.5);
    EXPECT_NEAR (inked.getBottom(), 15 + 428 * 0.1875, 1.5);
}
