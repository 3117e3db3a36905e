/*
 * Tests the caption strip on its own: which labels it creates and in what child order, how their
 * bounds scale with the strip's size, and what a snapshot of it paints. The two helpers find
 * captions among the strip's children by type and by text, so the tests depend only on the strip's
 * child list.
 */
#include <gtest/gtest.h>

#include "LabelComponent.h"
#include "LumodTestSupport.h"

namespace
{
// The captions back to front, as the strip adds them.
std::vector<juce::Label*> captionsOf (LabelComponent& strip)
{
    std::vector<juce::Label*> labels;

    for (auto* child : strip.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labels.push_back (label);

    return labels;
}

// Returns the first caption with exactly this text, or null when none matches, which the bounds
// test asserts against.
juce::Label* captionWithText (LabelComponent& strip, const juce::String& text)
{
    for (auto* label : captionsOf (strip))
        if (label->getText() == text)
            return label;

    return nullptr;
}
} // namespace

TEST (LabelComponent, CaptionsAreBlackOnLightBlueAndCentredInSetUpOrder)
{
    LabelComponent strip;
    const auto labels = captionsOf (strip);

    // Four labels and four children in all, so the strip holds nothing but its captions.
    ASSERT_EQ (labels.size(), 4u);
    ASSERT_EQ (strip.getNumChildComponents(), 4);

    // This is child order, not column order: Speed comes before Skew here.
    const char* backToFront[] = { "Depth", "Speed", "Skew", "Function" };

    for (size_t i = 0; i < labels.size(); ++i)
    {
        SCOPED_TRACE (backToFront[i]);
        EXPECT_EQ (labels[i]->getText(), backToFront[i]);
        EXPECT_TRUE (labels[i]->isVisible());
        EXPECT_EQ (labels[i]->findColour (juce::Label::textColourId), juce::Colour (0xff000000));
        EXPECT_EQ (labels[i]->findColour (juce::Label::backgroundColourId), Palette::primary);
        EXPECT_EQ (labels[i]->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FALSE (labels[i]->isEditable());
    }
}

TEST (LabelComponent, CaptionBoundsFollowTheStripSize)
{
    // For 800 x 30 each column is 200 wide, and a caption starts 40 in, is 120 wide, 3 down and 24
    // tall; at 1000 the same proportions of 250 give 50 and 150. One extra pixel at 801 narrows
    // the width to 119 while the left edges stay put.
    struct Case { int w, h; int x[4]; int y, width, height; };

    // x in the column order Depth, Skew, Speed, Function.
    const Case cases[] = {
        {  800, 30, { 40, 240, 440, 640 }, 3, 120, 24 },
        {  801, 30, { 40, 240, 440, 640 }, 3, 119, 24 },
        { 1000, 30, { 50, 300, 550, 800 }, 3, 150, 24 },
        {  100,  5, {  5,  30,  55,  80 }, 0,  15,  4 },
    };

    const char* columns[] = { "Depth", "Skew", "Speed", "Function" };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));

        LabelComponent strip;
        strip.setSize (c.w, c.h);

        for (int column = 0; column < 4; ++column)
        {
            SCOPED_TRACE (columns[column]);
            auto* label = captionWithText (strip, columns[column]);
            ASSERT_NE (label, nullptr);
            EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (c.x[column], c.y, c.width, c.height));
        }
    }
}

TEST (LabelComponent, DrawsOnlyItsCaptionsWithTheTextInBlack)
{
    LabelComponent strip;
    strip.setSize (800, 30);

    // In an 800 x 30 snapshot the captions span rows 3 to 26 and columns 40 to 159, 240 to 359,
    // 440 to 559 and 640 to 759; the probes below sit on both sides of those edges.
    const auto image = strip.createComponentSnapshot (strip.getLocalBounds());

    // Outside the captions the strip leaves the editor's background alone.
    for (const auto x : { 0, 20, 39, 160, 200, 239, 799 })
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (image.getPixelAt (x, 15).getARGB(), 0x00000000u);
    }

    EXPECT_EQ (image.getPixelAt (20, 2).getARGB(), 0x00000000u);

    // Each caption fills its bounds and writes its text in black near the middle.
    const int left[] = { 40, 240, 440, 640 };

    for (const auto x : left)
    {
        SCOPED_TRACE (x);
        // Rows 3 and 26 and columns x to x + 119 are filled, while rows 2 and 27, just outside,
        // stay transparent.
        EXPECT_EQ (image.getPixelAt (x, 3), Palette::primary);
        EXPECT_EQ (image.getPixelAt (x + 119, 26), Palette::primary);
        EXPECT_EQ (image.getPixelAt (x, 2).getARGB(), 0x00000000u);
        EXPECT_EQ (image.getPixelAt (x, 27).getARGB(), 0x00000000u);

        int darkPixels = 0;

        // Counts near-black pixels in the central 60 columns; more than 10 shows that text was
        // drawn, without fixing its exact shape.
        for (int y = 3; y < 27; ++y)
            for (int dx = 30; dx < 90; ++dx)
                if (image.getPixelAt (x + dx, y).getBrightness() < 0.2f)
                    ++darkPixels;

        EXPECT_GT (darkPixels, 10);
    }
}
