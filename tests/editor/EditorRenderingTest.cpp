#include <gtest/gtest.h>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"
#include "MessageLoop.h"
#include "VisualComponent.h"

namespace
{
// Some audio through the processor, as a host plays it before the editor opens.
void play (LumodAudioProcessor& processor)
{
    processor.prepareToPlay (44100.0, 512);
    runBlocks (processor, { 512, 512, 512, 512 });
}

// What the view shows for the given curves, in the editor's colours.
juce::Image expectedView (std::vector<float> curve0, std::vector<float> curve1)
{
    VisualComponent reference;
    reference.setSize (400, 198);
    reference.setColours (Palette::primary, Palette::secondary, Palette::tertiary);

    if (! curve0.empty())
        reference.setCurve (0, std::move (curve0));

    if (! curve1.empty())
        reference.setCurve (1, std::move (curve1));

    return reference.createComponentSnapshot (reference.getLocalBounds());
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;

    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 0 : 1;

    return count;
}

// Counts the repaints a component asks for, and paints it as it would paint itself.
struct RepaintCounter final : juce::CachedComponentImage
{
    explicit RepaintCounter (juce::Component& c) : component (c) {}

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override { ++repaints; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++repaints; return true; }
    void releaseResources() override {}

    juce::Component& component;
    int repaints = 0;
};

juce::File rendersFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("renders");
}
} // namespace

TEST (EditorRendering, TimerTickCopiesBothChannelsTablesIntoTheView)
{
    // 60 bpm on the left (44100 values), 480 bpm on the right (5513).
    EditorOnProcessor p;
    setChannel (p.processor, 0, { 12.0f, 60.0f, 0.5f, 2, 3 });
    setChannel (p.processor, 1, { -9.0f, 480.0f, 0.3f, 1, 1 });
    play (p.processor);

    const auto table0 = p.processor.getOscillatorTable (0);
    const auto table1 = p.processor.getOscillatorTable (1);
    ASSERT_NE (table0.size(), table1.size());

    p.open();
    auto& view = p.child<VisualComponent> (EditorChild::visualComponent);
    ASSERT_EQ (view.getBounds(), juce::Rectangle<int> (200, 66, 400, 198));

    // Snapshots paint the view directly; only a repaint gets the new curves onto the screen.
    auto* repaintCounter = new RepaintCounter (view);
    view.setCachedComponentImage (repaintCounter);

    // Until the first tick: the initial step curves.
    const auto before = view.createComponentSnapshot (view.getLocalBounds());
    EXPECT_EQ (differingPixels (before, expectedView ({}, {})), 0);

    const auto repaintsBeforeTicks = repaintCounter->repaints;

    const auto expected = expectedView (table0, table1);
    ASSERT_GT (differingPixels (expected, before), 1000);
    ASSERT_GT (differingPixels (expected, expectedView (table1, table0)), 1000);

    // Timer ticks come from the message loop; five seconds is ample for 41 ms, even under load.
    auto shown = before;

    for (int wait = 0; wait < 100 && differingPixels (shown, expected) != 0; ++wait)
    {
        runMessageLoop (50);
        shown = view.createComponentSnapshot (view.getLocalBounds());
    }

    EXPECT_EQ (differingPixels (shown, expected), 0);
    EXPECT_GT (repaintCounter->repaints, repaintsBeforeTicks);
}

TEST (EditorRendering, WritesRenderingsOfTheWholeEditor)
{
    struct Case { const char* file; int w, h; bool mono; };
    const Case cases[] = {
        { "editor-800x600-stereo.png", 800, 600, false },
        { "editor-800x600-mono.png", 800, 600, true },
        { "editor-600x1000-stereo.png", 600, 1000, false },
    };

    const auto folder = rendersFolder();
    ASSERT_TRUE (folder.createDirectory());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);

        // Left: a deep dip, half cosine down, Gaussian flank up, peak late.
        // Right: inverted and shallower, Gaussian flank up to an early peak, straight line down.
        EditorOnProcessor p;
        setChannel (p.processor, 0, { 14.0f, 150.0f, 0.6f, 2, 3 });
        setChannel (p.processor, 1, { -8.0f, 330.0f, 0.3f, 3, 1 });
        p.set (ParameterIDs::monoStereo, c.mono ? 0.0f : 1.0f);
        play (p.processor);

        auto& editor = p.open();
        auto& view = p.child<VisualComponent> (EditorChild::visualComponent);

        // The plot shows the tables once the timer has ticked.
        const auto initialView = view.createComponentSnapshot (view.getLocalBounds());

        for (int wait = 0; wait < 100 && differingPixels (view.createComponentSnapshot (view.getLocalBounds()), initialView) == 0; ++wait)
            runMessageLoop (50);

        editor.setSize (c.w, c.h);
        ASSERT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, c.w, c.h));

        const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
        const auto file = folder.getChildFile (c.file);
        file.deleteFile();

        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        }

        const auto written = juce::ImageFileFormat::loadFrom (file);
        EXPECT_EQ (written.getWidth(), c.w);
        EXPECT_EQ (written.getHeight(), c.h);
    }
}
