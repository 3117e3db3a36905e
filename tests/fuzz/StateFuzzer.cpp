// libFuzzer target: arbitrary bytes handed to setStateInformation, as a host does with
// whatever a project file holds. One processor lives across all inputs (building one
// takes some thirty times as long as a restore). After every input
// each parameter must lie in its range, a block must come out finite, an input that
// the binary header already rules out must change nothing, a replaced state must carry
// the right root, and a fresh processor must accept the state saved from it and restore
// the same values. Any breach aborts.
#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

extern "C" const char* __ubsan_default_options();
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

// Undefined behaviour stops the run like any other finding.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

namespace
{
constexpr int blockSize = 64;

struct Harness
{
    Harness()
    {
        processor.prepareToPlay (44100.0, blockSize);
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    LumodAudioProcessor processor;
};

Harness* harness = nullptr;

[[noreturn]] void fail (const char* what, const juce::String& detail = {})
{
    std::fprintf (stderr, "state fuzzer: %s %s\n", what, detail.toRawUTF8());
    std::abort();
}

bool sameValues (const ParameterValues& a, const ParameterValues& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (! juce::exactlyEqual (a[i], b[i]))
            return false;

    return true;
}

// What the header alone decides: too short, another magic, or a length that is not positive.
bool headerRulesOut (const std::uint8_t* data, size_t size)
{
    if (size <= 8)
        return true;

    if (juce::ByteOrder::littleEndianInt (data) != 0x21324356)
        return true;

    return (int) juce::ByteOrder::littleEndianInt (data + 4) <= 0;
}

void checkBlockIsFinite (LumodAudioProcessor& processor)
{
    std::vector<float> alternating ((size_t) blockSize);

    for (int i = 0; i < blockSize; ++i)
        alternating[(size_t) i] = i % 2 == 0 ? 1.0f : -0.5f;

    for (const auto& channel : runBlocks (processor, { blockSize }, { alternating, alternating }))
        for (auto sample : channel)
            if (! std::isfinite (sample))
                fail ("non-finite output sample");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    harness = new Harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return -1;

    auto& processor = harness->processor;
    const auto valuesBefore = rawValues (processor);
    const auto stateBefore = processor.parameters.state;

    processor.setStateInformation (data, (int) size);

    const auto replaced = ! (processor.parameters.state == stateBefore);

    if (replaced && headerRulesOut (data, size))
        fail ("a block with a bad header replaced the state");

    if (replaced && ! processor.parameters.state.getType().toString().equalsIgnoreCase ("lumodPlugin"))
        fail ("a foreign root replaced the state:", processor.parameters.state.getType().toString());

    if (! replaced && ! sameValues (valuesBefore, rawValues (processor)))
        fail ("a rejected block changed parameter values");

    if (const auto outOfRange = parameterOutOfRange (processor); outOfRange.isNotEmpty())
        fail ("a parameter out of its range:", outOfRange);

    checkBlockIsFinite (processor);

    if (replaced)
    {
        // What the processor saves, any processor must take back: a fresh one, which never
        // saw the input, restores it to the same values.
        const auto valuesRestored = rawValues (processor);
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        LumodAudioProcessor fresh;
        const auto freshState = fresh.parameters.state;
        fresh.setStateInformation (saved.getData(), (int) saved.getSize());

        if (fresh.parameters.state == freshState)
            fail ("a fresh processor refused a re-saved state of", juce::String ((int) saved.getSize()) + " bytes");

        if (! sameValues (valuesRestored, rawValues (fresh)))
            fail ("restoring the re-saved state gave other parameter values");
    }

    return 0;
}
