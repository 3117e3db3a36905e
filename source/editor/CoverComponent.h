#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CoverComponent final : public juce::Component
{
public:
    CoverComponent();
    ~CoverComponent() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoverComponent)
};
