#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's drawing style: flat knobs with a pointer, thin tracks with a
// square thumb, and offset-shadow buttons. Everything else is LookAndFeel_V4's.
class OrvelAudioLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    OrvelAudioLookAndFeel();
    ~OrvelAudioLookAndFeel() override;

    //==============================================================================
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider& slider) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    //==============================================================================
    // The owner assigns its own palette; every drawing reads these afresh.
    juce::Colour primaryColour { juce::Colours::black };
    juce::Colour secondaryColour { juce::Colours::blue };
    juce::Colour tertiaryColour { juce::Colours::red };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvelAudioLookAndFeel)
};
