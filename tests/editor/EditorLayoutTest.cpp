/*
 * For each of five window sizes, resizes the editor and compares every placed child's bounds with
 * one row of layoutCases, picking the column through a pointer to member from placedChildren. The
 * six legend labels are expected to stay visible but with empty bounds at the origin. A snapshot
 * of the editor then checks two points, which no child may cover, against the background colour.
 */
#include <gtest/gtest.h>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

namespace
{
    using Rect = juce::Rectangle<int>;

    // Bounds of every placed child at one window size.
    struct LayoutCase
    {
        // Window size for this row; each other field is one child's expected bounds in editor
        // coordinates.
        int w, h;
        Rect depthL, peakTimeL, speedL, firstFunctionL, secondFunctionL;
        Rect depthR, peakTimeR, speedR, firstFunctionR, secondFunctionR;
        Rect monoStereo, monoStereoCaption, captions, view, cover, logo, legendL, legendR;
    };

    // The knobs step by a quarter of the width: x 40, 240, 440 at 800 wide, 0, 150, 300 at 600
    // wide and 2, 27, 52 at 100 wide. In every row the cover spans the full width and its top
    // equals the right-hand knobs' top.
    const LayoutCase layoutCases[] = {
        { 800, 600,
          { 40, 360, 116, 116 }, { 240, 360, 116, 116 }, { 440, 360, 116, 116 }, { 633, 372, 33, 72 }, { 734, 372, 33, 72 },
          { 40, 480, 116, 116 }, { 240, 480, 116, 116 }, { 440, 480, 116, 116 }, { 633, 492, 33, 72 }, { 734, 492, 33, 72 },
          { 40, 270, 100, 60 }, { 40, 240, 100, 30 }, { 0, 330, 800, 30 }, { 200, 66, 400, 198 }, { 0, 480, 800, 120 },
          { 20, 15, 120, 120 }, { 667, 372, 66, 72 }, { 667, 492, 66, 72 } },
        // Truncation moves the knobs one pixel left; only the full-width bands grow.
        { 801, 601,
          { 39, 360, 116, 116 }, { 239, 360, 116, 116 }, { 439, 360, 116, 116 }, { 633, 372, 33, 72 }, { 734, 372, 33, 72 },
          { 39, 480, 116, 116 }, { 239, 480, 116, 116 }, { 439, 480, 116, 116 }, { 633, 492, 33, 72 }, { 734, 492, 33, 72 },
          { 40, 270, 100, 60 }, { 40, 240, 100, 30 }, { 0, 330, 801, 30 }, { 200, 66, 400, 198 }, { 0, 480, 801, 120 },
          { 20, 15, 120, 120 }, { 667, 372, 66, 72 }, { 667, 492, 66, 72 } },
        // Wide: the rows are limited by the height.
        { 1000, 600,
          { 65, 360, 116, 116 }, { 315, 360, 116, 116 }, { 565, 360, 116, 116 }, { 791, 372, 41, 72 }, { 918, 372, 41, 72 },
          { 65, 480, 116, 116 }, { 315, 480, 116, 116 }, { 565, 480, 116, 116 }, { 791, 492, 41, 72 }, { 918, 492, 41, 72 },
          { 50, 270, 125, 60 }, { 50, 240, 125, 30 }, { 0, 330, 1000, 30 }, { 250, 66, 500, 198 }, { 0, 480, 1000, 120 },
          { 25, 15, 120, 120 }, { 833, 372, 83, 72 }, { 833, 492, 83, 72 } },
        // Tall: the rows are limited by the width, and the caption overlaps the switch.
        { 600, 1000,
          { 0, 700, 146, 146 }, { 150, 700, 146, 146 }, { 300, 700, 146, 146 }, { 475, 715, 25, 90 }, { 550, 715, 25, 90 },
          { 0, 850, 146, 146 }, { 150, 850, 146, 146 }, { 300, 850, 146, 146 }, { 475, 865, 25, 90 }, { 550, 865, 25, 90 },
          { 30, 575, 75, 75 }, { 30, 537, 75, 50 }, { 0, 650, 600, 50 }, { 150, 130, 300, 390 }, { 0, 850, 600, 150 },
          { 15, 25, 150, 200 }, { 500, 715, 50, 90 }, { 500, 865, 50, 90 } },
        // The minimum size.
        { 100, 100,
          { 2, 60, 16, 16 }, { 27, 60, 16, 16 }, { 52, 60, 16, 16 }, { 79, 62, 4, 12 }, { 92, 62, 4, 12 },
          { 2, 80, 16, 16 }, { 27, 80, 16, 16 }, { 52, 80, 16, 16 }, { 79, 82, 4, 12 }, { 92, 82, 4, 12 },
          { 5, 45, 12, 10 }, { 5, 40, 12, 5 }, { 0, 55, 100, 5 }, { 25, 11, 50, 33 }, { 0, 80, 100, 20 },
          { 2, 2, 20, 20 }, { 83, 62, 8, 12 }, { 83, 82, 8, 12 } },
    };

    // Which child each column places.
    struct PlacedChild
    {
        EditorChild::Index index;
        // A pointer to member of LayoutCase, so one table of children serves every size row:
        // c.*child.bounds picks that child's column.
        Rect LayoutCase::*bounds;
    };

    const PlacedChild placedChildren[] = {
        { EditorChild::depthSliderL, &LayoutCase::depthL },
        { EditorChild::peakTimeSliderL, &LayoutCase::peakTimeL },
        { EditorChild::speedSliderL, &LayoutCase::speedL },
        { EditorChild::firstFunctionSliderL, &LayoutCase::firstFunctionL },
        { EditorChild::secondFunctionSliderL, &LayoutCase::secondFunctionL },
        { EditorChild::depthSliderR, &LayoutCase::depthR },
        { EditorChild::peakTimeSliderR, &LayoutCase::peakTimeR },
        { EditorChild::speedSliderR, &LayoutCase::speedR },
        { EditorChild::firstFunctionSliderR, &LayoutCase::firstFunctionR },
        { EditorChild::secondFunctionSliderR, &LayoutCase::secondFunctionR },
        { EditorChild::monoStereoSlider, &LayoutCase::monoStereo },
        { EditorChild::monoStereoLabel, &LayoutCase::monoStereoCaption },
        { EditorChild::labelComponent, &LayoutCase::captions },
        { EditorChild::visualComponent, &LayoutCase::view },
        { EditorChild::coverComponent, &LayoutCase::cover },
        { EditorChild::logoComponent, &LayoutCase::logo },
        { EditorChild::functionSymbolsComponentL, &LayoutCase::legendL },
        { EditorChild::functionSymbolsComponentR, &LayoutCase::legendR },
    };

    // Not in placedChildren: these are checked separately, since they are expected to keep empty
    // bounds.
    const EditorChild::Index legendLabels[] = { EditorChild::gaussLabelL, EditorChild::sineLabelL, EditorChild::xLabelL,
                                                EditorChild::gaussLabelR, EditorChild::sineLabelR, EditorChild::xLabelR };
}

TEST (EditorLayout, EveryChildFollowsTheWindowSize)
{
    EditorOnProcessor e;
    auto& editor = e.open();

    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        // setSize goes through the editor's constrainer; no row here is below its 100 by 100
        // minimum.
        editor.setSize (c.w, c.h);
        // Stops this test if the editor did not take the size, since every expected bound assumes
        // it.
        ASSERT_EQ (editor.getBounds(), Rect (0, 0, c.w, c.h));

        for (const auto& child : placedChildren)
        {
            SCOPED_TRACE (EditorChild::name (child.index));
            EXPECT_EQ (e.child (child.index).getBounds(), c.*child.bounds);
        }

        for (const auto index : legendLabels)
        {
            SCOPED_TRACE (EditorChild::name (index));
            const auto& label = e.child (index);
            // Together the two checks require zero size at (0, 0) for each legend label, while the
            // next line requires it to stay visible.
            EXPECT_TRUE (label.getBounds().isEmpty() && label.getPosition().isOrigin())
                << label.getBounds().toString();
            EXPECT_TRUE (label.isVisible());
        }

        // Top-left corner and the upper right quarter hold no child.
        const auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds());
        // At 800 by 600 this point lies left of and above the logo at (20, 15); at 100 by 100 the
        // logo starts at (2, 2), so (1, 1) stays free.
        EXPECT_EQ (snapshot.getPixelAt (1, 1), Palette::primary);
        // Seven eighths across and a quarter down: at 800 by 600 that is (700, 150), to the right
        // of the view, which ends at x 600.
        EXPECT_EQ (snapshot.getPixelAt (c.w * 7 / 8, c.h / 4), Palette::primary);
    }
}
