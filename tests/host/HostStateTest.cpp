#include <gtest/gtest.h>

#include "HostedLumod.h"

#include <array>
#include <string>

namespace
{
// Normalised values for the eleven parameters in the order hosts list them.
using Values = std::array<float, 11>;

// The component's own bytes inside the host's saved state: the framework's VST3 host
// keeps them base64-encoded under "IComponent".
juce::MemoryBlock componentState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml != nullptr)
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}
} // namespace

// A host saves one instance's state (the plug-in's block followed by the wrapper's
// private block with Bypass) and restores it into another.
TEST (HostState, RestoresEveryParameterAndBypassInASecondInstance)
{
    struct Case { const char* name; Values values; bool bypassed; };
    const Case cases[] = {
        // Depth -7.5 and 12.25 dB, Peak Time 0.3 and 0.75, Speed 123 and 400 bpm, codes 2/3 and 3/2, mono.
        { "non-default, bypassed",
          { 12.5f / 40.0f, 0.1f / 0.6f, 63.0f / 420.0f, 0.5f, 1.0f, 32.25f / 40.0f, 0.55f / 0.6f, 340.0f / 420.0f, 1.0f, 0.5f, 0.0f },
          true },
        { "lower ends, not bypassed", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto source = HostedLumod::createPreparedInstance();
        const auto target = HostedLumod::createPreparedInstance();
        ASSERT_NE (source, nullptr);
        ASSERT_NE (target, nullptr);

        auto* sourceBypass = source->getBypassParameter();
        auto* targetBypass = target->getBypassParameter();
        ASSERT_NE (sourceBypass, nullptr);
        ASSERT_NE (targetBypass, nullptr);

        // The target starts out different in every value, so that nothing passes by default.
        for (size_t i = 0; i < c.values.size(); ++i)
        {
            source->getParameters()[(int) i]->setValueNotifyingHost (c.values[i]);
            target->getParameters()[(int) i]->setValueNotifyingHost (c.values[i] < 0.5f ? 1.0f : 0.0f);
        }

        sourceBypass->setValueNotifyingHost (c.bypassed ? 1.0f : 0.0f);
        targetBypass->setValueNotifyingHost (c.bypassed ? 0.0f : 1.0f);

        juce::MemoryBlock saved;
        source->getStateInformation (saved);

        const auto component = componentState (saved);
        const auto* bytes = static_cast<const char*> (component.getData());
        ASSERT_GT (component.getSize(), 23u);
        EXPECT_EQ (std::string (bytes, 4), "VC2!");
        EXPECT_EQ (std::string (bytes + component.getSize() - 15, 15), "JUCEPrivateData");

        target->setStateInformation (saved.getData(), (int) saved.getSize());

        for (int i = 0; i < (int) c.values.size(); ++i)
            EXPECT_FLOAT_EQ (target->getParameters()[i]->getValue(), source->getParameters()[i]->getValue())
                << target->getParameters()[i]->getName (100);

        EXPECT_EQ (targetBypass->getValue() >= 0.5f, c.bypassed);

        source->releaseResources();
        target->releaseResources();
    }
}
