/*
 * Builds the plugin window: rotary knobs and vertical selectors for each channel, each bound to
 * its parameter through a slider attachment, plus a mono/stereo switch, captions, the curve
 * display, the logo and a veil over the right row. A 41 ms timer pulls both channels' oscillator
 * tables from the processor into the display and repaints it. Moving a left-channel control or the
 * switch calls sliderValueChanged. In mono it copies every left value to its right counterpart and
 * shows the veil; in stereo it hides the veil. resized lays everything out from four equal columns
 * and two rows sized from the height.
 */
#include "LumodAudioProcessorEditor.h"

#include "BinaryData.h"
#include "ParameterIDs.h"

namespace
{
    // Used when the desktop reports no display at all (a headless host): large
    // enough that no real screen is cut off, small enough to keep the layout sane.
    constexpr int fallbackMaximumWidth = 7680;
    constexpr int fallbackMaximumHeight = 4320;

    // Returns the primary display's whole area, or a rectangle at the origin with the fallback
    // size when there is none.
    juce::Rectangle<int> primaryDisplayArea()
    {
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->totalArea;

        return { fallbackMaximumWidth, fallbackMaximumHeight };
    }
}

LumodAudioProcessorEditor::LumodAudioProcessorEditor (LumodAudioProcessor& processorToEdit,
                                                      juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (processorToEdit),
      audioProcessor (processorToEdit)
{
    // The palette is copied into the look and feel so that knobs and selectors draw in the same
    // colours as the editor's background and captions.
    setLookAndFeel (&customLookAndFeel);
    customLookAndFeel.primaryColour = primaryColour;
    customLookAndFeel.secondaryColour = secondaryColour;
    customLookAndFeel.tertiaryColour = tertiaryColour;

    setResizable (true, true);
    const auto displayArea = primaryDisplayArea();
    // The window can shrink to 100 by 100 and grow to the size of the primary display or the
    // fallback.
    setResizeLimits (100, 100, displayArea.getWidth(), displayArea.getHeight());
    // Every child is already a constructed member, so the layout that follows this size change
    // gives each one its bounds, even those made visible further down.
    setSize (800, 600);

    // Each attachment comes right after its slider is added, so the slider shows
    // the parameter's value before anything else about it is set.
    const auto addKnob = [this, &state] (juce::Slider& slider, std::unique_ptr<Attachment>& attachment,
                                         const char* parameterID, double doubleClickValue)
    {
        addAndMakeVisible (slider);
        attachment = std::make_unique<Attachment> (state, parameterID, slider);
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 20);
        // No popup bubble while dragging; the text box below shows the value instead.
        slider.setPopupDisplayEnabled (false, false, this, 2000);
        // Alt-double-click resets the knob: depth to 0, peak time to 0.5, speed to 240.
        slider.setDoubleClickReturnValue (true, doubleClickValue, juce::ModifierKeys::altModifier);
    };

    // Same as a knob, but with a linear vertical slider, no text box and no double-click reset.
    const auto addSelector = [this, &state] (juce::Slider& slider, std::unique_ptr<Attachment>& attachment,
                                             const char* parameterID)
    {
        addAndMakeVisible (slider);
        attachment = std::make_unique<Attachment> (state, parameterID, slider);
        slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 50, 20);
        slider.setPopupDisplayEnabled (false, false, this, 2000);
    };

    const auto addLegendLabel = [this] (juce::Label& label, const char* text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    };

    // Left row first, then the right row, each with the same defaults.
    addKnob (depthSliderL, depthAttachmentL, ParameterIDs::depthL, 0.0);
    addKnob (peakTimeSliderL, peakTimeAttachmentL, ParameterIDs::peakTimeL, 0.5);
    addKnob (speedSliderL, speedAttachmentL, ParameterIDs::speedL, 240.0);
    addSelector (firstFunctionSliderL, firstFunctionAttachmentL, ParameterIDs::firstFunctionL);
    addSelector (secondFunctionSliderL, secondFunctionAttachmentL, ParameterIDs::secondFunctionL);
    addLegendLabel (gaussLabelL, "Gauss.");
    addLegendLabel (sineLabelL, "sine");
    addLegendLabel (xLabelL, "x");

    addKnob (depthSliderR, depthAttachmentR, ParameterIDs::depthR, 0.0);
    addKnob (peakTimeSliderR, peakTimeAttachmentR, ParameterIDs::peakTimeR, 0.5);
    addKnob (speedSliderR, speedAttachmentR, ParameterIDs::speedR, 240.0);
    addSelector (firstFunctionSliderR, firstFunctionAttachmentR, ParameterIDs::firstFunctionR);
    addSelector (secondFunctionSliderR, secondFunctionAttachmentR, ParameterIDs::secondFunctionR);
    addLegendLabel (gaussLabelR, "Gauss.");
    addLegendLabel (sineLabelR, "sine");
    addLegendLabel (xLabelR, "x");

    // The switch has no text box; its two end positions are read as mode 0 and mode 1 in
    // sliderValueChanged.
    addAndMakeVisible (monoStereoSlider);
    monoStereoSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    monoStereoAttachment = std::make_unique<Attachment> (state, ParameterIDs::monoStereo, monoStereoSlider);
    monoStereoSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 50, 20);
    monoStereoSlider.setPopupDisplayEnabled (false, false, this, 2000);

    // Only now, so that the attachments setting the initial values copy nothing.
    depthSliderL.addListener (this);
    // Only the left controls and the switch are listened to. Moving a right control never copies
    // anything, so in stereo it changes only its own parameter.
    speedSliderL.addListener (this);
    peakTimeSliderL.addListener (this);
    firstFunctionSliderL.addListener (this);
    secondFunctionSliderL.addListener (this);
    monoStereoSlider.addListener (this);

    monoStereoLabel.setText ("Mono / Stereo", juce::dontSendNotification);
    monoStereoLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    monoStereoLabel.setColour (juce::Label::backgroundColourId, primaryColour);
    monoStereoLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (monoStereoLabel);

    addAndMakeVisible (labelComponent);
    addAndMakeVisible (visualComponent);
    visualComponent.setColours (primaryColour, secondaryColour, tertiaryColour);

    addAndMakeVisible (coverComponent);

    // The logo goes through the image cache; each symbol image is decoded afresh whenever an
    // editor is built.
    logoImage = juce::ImageCache::getFromMemory (BinaryData::lumodlogo_png, BinaryData::lumodlogo_pngSize);
    logoComponent.setImage (logoImage);
    addAndMakeVisible (logoComponent);

    // The left and right rows show different symbol images beside their selectors.
    functionSymbolsImageL = juce::ImageFileFormat::loadFrom (BinaryData::lumodFunctionSymbols_png,
                                                             (size_t) BinaryData::lumodFunctionSymbols_pngSize);
    functionSymbolsComponentL.setImage (functionSymbolsImageL);
    addAndMakeVisible (functionSymbolsComponentL);

    functionSymbolsImageR = juce::ImageFileFormat::loadFrom (BinaryData::lumodFunctionSymbolsAlt_png,
                                                             (size_t) BinaryData::lumodFunctionSymbolsAlt_pngSize);
    functionSymbolsComponentR.setImage (functionSymbolsImageR);
    addAndMakeVisible (functionSymbolsComponentR);

    // About 24 display refreshes per second.
    startTimer (41);

    // A state saved in mono opens veiled; nothing is copied until a control moves.
    coverComponent.setVisible ((int) monoStereoSlider.getValue() == 0);
}

LumodAudioProcessorEditor::~LumodAudioProcessorEditor()
{
    // Clears the pointer so that no component still refers to customLookAndFeel when that member
    // is destroyed.
    setLookAndFeel (nullptr);
}

//==============================================================================
void LumodAudioProcessorEditor::paint (juce::Graphics& g)
{
    // No background image: the plain primary colour shows between and behind the children.
    g.fillAll (primaryColour);
}

void LumodAudioProcessorEditor::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto trunc = [] (double value) { return static_cast<int> (value); };

    // Four columns: depth, peak time, speed, then the two function selectors with their symbol
    // legend between them.
    const int col = W / 4;
    // A row is one column wide or a fifth of the height, whichever is less. At 800 by 600: col 200
    // and rowH 120, so the right row starts at 480 and the left at 360.
    const double rowH = juce::jmin ((double) col, H * 0.2);
    const double rightTop = H - rowH;
    const double leftTop = rightTop - rowH;
    // Centres a rowH square in each column; knobs are 4 pixels smaller so that they don't touch
    // the next row. At 800 by 600, knobX is 40 and knob 116.
    const double knobX = (col - rowH) * 0.5;
    const int knob = trunc (rowH - 4.0);
    const int selH = trunc (rowH * 0.6);
    const double selDrop = rowH * 0.1;
    // Selectors are a sixth of a column wide and sit a tenth of a row below its top. At col 200
    // they are 33 by 72, the first at 633 and the second at 800 - 66 = 734.
    const int selW = col / 6;
    const int selTopL = trunc (leftTop + selDrop);
    const int selTopR = trunc (rightTop + selDrop);
    const int legW = col / 3;
    const int legH = trunc (rowH / 5.0 * 3.0);
    // The legend is centred on the middle of the fourth column: 700 - 33 = 667 at 800 wide, which
    // fills exactly the gap between the two selectors.
    const int legX = trunc (col * 3.5 - legW * 0.5);
    // Captions are a twentieth of the height, directly above the left row: 30 high from y 330 at
    // 800 by 600.
    const double capH = H * 0.05;
    const double capTop = leftTop - capH;
    // The switch is half a row high and sits right above the captions, with its label one
    // caption-height higher: at 800 by 600 the switch spans 270 to 330 and the label 240 to 270.
    const double swH = rowH * 0.5;
    const int swX = trunc (W * 0.05);

    depthSliderL.setBounds (trunc (knobX), trunc (leftTop), knob, knob);
    peakTimeSliderL.setBounds (trunc (col + knobX), trunc (leftTop), knob, knob);
    speedSliderL.setBounds (trunc (2 * col + knobX), trunc (leftTop), knob, knob);
    firstFunctionSliderL.setBounds (3 * col + selW, selTopL, selW, selH);
    secondFunctionSliderL.setBounds (4 * col - 2 * selW, selTopL, selW, selH);
    functionSymbolsComponentL.setBounds (legX, selTopL, legW, legH);
    // The right legend is placed here with the left one, at the same x on the right row's selector
    // line.
    functionSymbolsComponentR.setBounds (legX, selTopR, legW, legH);

    depthSliderR.setBounds (trunc (knobX), trunc (rightTop), knob, knob);
    peakTimeSliderR.setBounds (trunc (col + knobX), trunc (rightTop), knob, knob);
    speedSliderR.setBounds (trunc (2 * col + knobX), trunc (rightTop), knob, knob);
    firstFunctionSliderR.setBounds (3 * col + selW, selTopR, selW, selH);
    secondFunctionSliderR.setBounds (4 * col - 2 * selW, selTopR, selW, selH);

    labelComponent.setBounds (0, trunc (capTop), W, trunc (capH));
    // The display takes the middle half of the width and the middle three fifths of the space
    // above the captions: y 66, height 198 at 600 high.
    visualComponent.setBounds (W / 4, trunc (capTop / 5.0), W / 2, trunc (capTop * 3.0 / 5.0));
    monoStereoSlider.setBounds (swX, trunc (capTop - swH), col / 2, trunc (swH));
    monoStereoLabel.setBounds (swX, trunc ((capTop - swH) - swH * 0.5), col / 2, trunc (capH));
    // The veil covers exactly the right row across the full width, so it hides and blocks every
    // right-channel control.
    coverComponent.setBounds (0, trunc (rightTop), W, trunc (rowH));
    // The logo is rowH wide but a fifth of the height tall, so it is square only when rowH is that
    // fifth.
    logoComponent.setBounds (trunc (W * 0.025), trunc (H * 0.025), trunc (rowH), trunc (H * 0.2));
}

//==============================================================================
void LumodAudioProcessorEditor::timerCallback()
{
    // Every tick refetches both tables, whether or not any parameter changed.
    visualComponent.setCurve (0, audioProcessor.getOscillatorTable (0));
    visualComponent.setCurve (1, audioProcessor.getOscillatorTable (1));
    visualComponent.repaint();
}

// Copies all five left values on any call, not just the one that moved; switching to mono
// therefore syncs the right row at once.
void LumodAudioProcessorEditor::sliderValueChanged (juce::Slider*)
{
    // The mode is read afresh each time: the switch's attachment keeps it current.
    const auto mode = (int) monoStereoSlider.getValue();

    // The right sliders notify their attachments asynchronously, and this editor doesn't listen to
    // them, so the copies cannot call back into this method.
    if (mode == 0)
    {
        depthSliderR.setValue (depthSliderL.getValue(), juce::sendNotificationAsync);
        peakTimeSliderR.setValue (peakTimeSliderL.getValue(), juce::sendNotificationAsync);
        speedSliderR.setValue (speedSliderL.getValue(), juce::sendNotificationAsync);
        firstFunctionSliderR.setValue (firstFunctionSliderL.getValue(), juce::sendNotificationAsync);
        secondFunctionSliderR.setValue (secondFunctionSliderL.getValue(), juce::sendNotificationAsync);
        coverComponent.setVisible (true);
    }
    else if (mode == 1)
    {
        // Stereo only lifts the veil; the right row keeps whatever values it was last given.
        coverComponent.setVisible (false);
    }
}
