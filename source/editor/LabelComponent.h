#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class LabelComponent final : public juce::Component
{
public:
    LabelComponent();
    ~LabelComponent() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelComponent)
};
