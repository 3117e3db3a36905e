/*
 * Checks the processor's parameters the way a host meets them: their order, IDs, names, ranges and
 * defaults, the whole-number codes of the shape parameters, the texts shown for values, the values
 * read back from typed text, and what any normalised float sent by a host turns into. Parameters
 * are found by ID with parameterWithId, which walks getParameters in host order. Typed text goes
 * through valueForText, which maps the framework's normalised result back to the parameter's own
 * units. Each test builds its own processor and reuses it across its rows, so every row sets the
 * value it checks rather than relying on the row before.
 */
#include <gtest/gtest.h>
#include "FrameworkAssertions.h"
#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

#include <cmath>
#include <limits>

namespace
{
// Parameters are looked up the way a host sees them: by position in the
// processor's list, or by the ID that position carries.
juce::RangedAudioParameter& parameterWithId (LumodAudioProcessor& processor, const juce::String& id)
{
    // Only ranged parameters can match; the cast yields null for any other kind, which the
    // condition skips.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->getParameterID() == id)
            return *ranged;

    // ADD_FAILURE marks the test failed but lets it go on, so the caller still needs a reference
    // to use.
    ADD_FAILURE() << "no parameter " << id;
    // Any existing parameter will do here: the test has already failed, and returning one keeps
    // the caller from touching a null reference.
    return *processor.parameters.getParameter (ParameterIDs::depthL);
}

// The value that the framework takes from typed text, in the parameter's own units.
float valueForText (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    // getValueForText gives a normalised value and convertFrom0to1 maps it back; on Speed's linear
    // range of 60 to 480, typing 120 gives (120 - 60) / 420 ≈ 0.1429, which maps back to 120.
    return parameter.convertFrom0to1 (parameter.getValueForText (text));
}
}

// One row per parameter pins every property a host or a saved state depends on, so reordering,
// renaming or re-ranging a parameter fails here first.
TEST (Parameters, LayoutInHostOrderWithRangesAndDefaults)
{
    // Says which concrete framework class the row's parameter must be an instance of.
    enum class Kind { floating, integer };

    // The IDs spelled out, as hosts and saved states know them, once: everywhere else the
    // tests name them through ParameterIDs.
    struct Row { const char* id; const char* name; Kind kind; float minimum, maximum, interval, defaultValue; };
    // Rows are in host order: row i must match both getParameters()[i] and allParameterIDs[i],
    // since hosts address parameters by position as well as by ID.
    const Row rows[] = {
        { "dpL", "Depth",          Kind::floating, -20.0f, 20.0f,  0.01f, 0.0f },
        { "ptL", "Peak Time",      Kind::floating, 0.2f,   0.8f,   0.01f, 0.5f },
        { "spL", "Speed",          Kind::floating, 60.0f,  480.0f, 1.0f,  240.0f },
        { "ffL", "First Function", Kind::integer,  1.0f,   3.0f,   1.0f,  1.0f },
        { "sfL", "SecondFunction", Kind::integer,  1.0f,   3.0f,   1.0f,  1.0f },
        { "dpR", "Depth",          Kind::floating, -20.0f, 20.0f,  0.01f, 0.0f },
        { "ptR", "Peak Time",      Kind::floating, 0.2f,   0.8f,   0.01f, 0.5f },
        { "spR", "Speed",          Kind::floating, 60.0f,  480.0f, 1.0f,  240.0f },
        { "ffR", "First Function", Kind::integer,  1.0f,   3.0f,   1.0f,  1.0f },
        { "sfR", "SecondFunction", Kind::integer,  1.0f,   3.0f,   1.0f,  1.0f },
        { "ms",  "MonoStereo",     Kind::integer,  0.0f,   1.0f,   1.0f,  1.0f },
    };

    LumodAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // ASSERT ends the test on a count mismatch, so the loop below never indexes past either list.
    ASSERT_EQ (parameters.size(), (int) std::size (rows));

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.id);

        // A null result means the parameter is not ranged; ASSERT_NE then ends the test before it
        // is dereferenced.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), row.id);
        // allParameterIDs, which the other tests use to walk the parameters, must list them in the
        // same order as the processor.
        EXPECT_STREQ (allParameterIDs[(size_t) i], row.id);
        EXPECT_EQ (parameter->getVersionHint(), 0);
        // 1024 is longer than any name, so the full name is compared uncut.
        EXPECT_EQ (parameter->getName (1024), row.name);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());

        if (row.kind == Kind::floating)
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);
        else
            EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (parameter), nullptr);

        // Skew 1 means a linear mapping: for Peak Time, normalised 0.5 lands on 0.2 + 0.5 × 0.6 =
        // 0.5, its default.
        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.minimum);
        EXPECT_FLOAT_EQ (range.end, row.maximum);
        EXPECT_FLOAT_EQ (range.interval, row.interval);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);

        // The default is stored normalised; converting it back must give the row's value in units,
        // e.g. Speed's (240 - 60) / 420 ≈ 0.4286 maps back to 240.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue);
        // A fresh processor must already hold its default, not just report it.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), row.defaultValue);

        // What the audio callback reads: the raw value, in the parameter's own units.
        const auto* raw = processor.parameters.getRawParameterValue (row.id);
        // getRawParameterValue returns null for an ID the tree does not know; asserting first
        // keeps load from dereferencing it.
        ASSERT_NE (raw, nullptr);
        EXPECT_FLOAT_EQ (raw->load(), row.defaultValue);
    }
}

TEST (Parameters, ShapeCodesReachTheRawValuesAsWholeNumbers)
{
    struct Row { float normalised, code; };
    // With a range of 1 to 3 and step 1, normalised x maps to 1 + 2x rounded to the nearest whole
    // number: 0.2 gives 1.4 → 1, 0.3 gives 1.6 → 2, 0.74 gives 2.48 → 2 and 0.76 gives 2.52 → 3.
    const Row rows[] = { { 0.0f, 1.0f }, { 0.2f, 1.0f }, { 0.3f, 2.0f }, { 0.5f, 2.0f },
                         { 0.74f, 2.0f }, { 0.76f, 3.0f }, { 1.0f, 3.0f } };

    LumodAudioProcessor processor;

    // The four shape parameters share the same 1 to 3 range, so one table serves them all.
    for (const auto* id : { ParameterIDs::firstFunctionL, ParameterIDs::secondFunctionL, ParameterIDs::firstFunctionR, ParameterIDs::secondFunctionR })
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE (juce::String (id) + " at " + juce::String (row.normalised));
            parameterWithId (processor, id).setValueNotifyingHost (row.normalised);
            // EXPECT_EQ rather than a float tolerance: the raw value must be exactly the whole
            // number.
            EXPECT_EQ (rawValue (processor, id), row.code);
        }
    }
}

TEST (Parameters, ValueTexts)
{
    struct Row { const char* id; float value; int maximumLength; const char* text; };
    // Depth texts carry a minus sign and one decimal for either sign of value, so 6 and -6 both
    // show as -6.0 dB and 0 as -0.0 dB; Speed shows a whole number with bpm.
    const Row rows[] = {
        { ParameterIDs::depthL, 0.0f,    1024, "-0.0 dB" },
        { ParameterIDs::depthL, 6.0f,    1024, "-6.0 dB" },
        { ParameterIDs::depthL, -6.0f,   1024, "-6.0 dB" },
        { ParameterIDs::depthR, 20.0f,   1024, "-20.0 dB" },
        { ParameterIDs::depthR, -20.0f,  1024, "-20.0 dB" },
        { ParameterIDs::depthR, -12.34f, 1024, "-12.3 dB" },
        { ParameterIDs::speedL, 240.0f,  1024, "240 bpm" },
        { ParameterIDs::speedL, 60.0f,   1024, "60 bpm" },
        { ParameterIDs::speedR, 137.0f,  1024, "137 bpm" },
        // A host asking for a short text still gets the whole of it.
        { ParameterIDs::depthL, -20.0f,  4,    "-20.0 dB" },
        { ParameterIDs::speedR, 480.0f,  4,    "480 bpm" },
        // The other parameters keep the framework's texts.
        { ParameterIDs::peakTimeL, 0.5f, 1024, "0.50" },
        { ParameterIDs::firstFunctionR, 3.0f, 1024, "3" },
        { ParameterIDs::monoStereo, 0.0f, 1024, "0" },
    };

    LumodAudioProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + juce::String (row.value) + " max " + juce::String (row.maximumLength));
        auto& parameter = parameterWithId (processor, row.id);
        // getText takes a normalised value, so the row's value in units is converted first; the
        // maximum length is passed through to show that it does not shorten the result.
        EXPECT_EQ (parameter.getText (parameter.convertTo0to1 (row.value), row.maximumLength), row.text);
    }
}

TEST (Parameters, TypedTextGivesValuesInsideTheRange)
{
    struct Row { const char* id; const char* text; float value; };
    // Speed snaps to whole numbers, so 300.4 reads as 300; Depth's 0.01 step keeps -12.34 within
    // the tolerance below.
    const Row rows[] = {
        { ParameterIDs::depthL, "-6.0 dB",  -6.0f },
        { ParameterIDs::depthL, "6",        6.0f },
        { ParameterIDs::depthR, " -20 dB",  -20.0f },
        { ParameterIDs::depthR, "-12.34",   -12.34f },
        { ParameterIDs::speedL, "120 bpm",  120.0f },
        { ParameterIDs::speedL, "120",      120.0f },
        { ParameterIDs::speedR, "300.4",    300.0f },
        // Text with no number reads as 0, which the range clamps.
        { ParameterIDs::speedL, "fast",     60.0f },
        { ParameterIDs::speedL, "",         60.0f },
        { ParameterIDs::depthL, "deep",     0.0f },
        { ParameterIDs::speedR, "1000 bpm", 480.0f },
        { ParameterIDs::depthR, "-99",      -20.0f },
        // A NaN would slip past the range clamp and give a cycle of no defined length.
        { ParameterIDs::speedL, "nan",      60.0f },
        { ParameterIDs::speedR, "-nan",     60.0f },
        { ParameterIDs::speedL, "NaN bpm",  60.0f },
        { ParameterIDs::depthL, "nan",      0.0f },
        { ParameterIDs::speedL, "inf",      480.0f },
        { ParameterIDs::speedL, "-inf",     60.0f },
        { ParameterIDs::depthR, "inf",      20.0f },
        { ParameterIDs::depthR, "-inf",     -20.0f },
        // Exponents too long for the framework's number reader.
        { ParameterIDs::speedL, "1e99999999999 bpm", 480.0f },
        { ParameterIDs::depthL, "-2e-99999999999",   0.0f },
        // Peak Time reads numbers the same way, and keeps the framework's texts.
        { ParameterIDs::peakTimeL, "0.37",               0.37f },
        { ParameterIDs::peakTimeR, "nan",                0.2f },
        { ParameterIDs::peakTimeL, "-nan",               0.2f },
        { ParameterIDs::peakTimeR, "inf",                0.8f },
        { ParameterIDs::peakTimeL, "1e99999999999",      0.8f },
        { ParameterIDs::peakTimeR, "-1e99999999999",     0.2f },
    };

    LumodAudioProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " \"" + row.text + "\"");
        auto& parameter = parameterWithId (processor, row.id);
        // Goes through the framework's text-to-value path and back into units, as a host's text
        // entry does.
        const auto value = valueForText (parameter, row.text);

        // Checked on its own because a NaN compares unequal to everything and would otherwise show
        // only as a mismatch.
        ASSERT_FALSE (std::isnan (value));
        // The tolerance absorbs float rounding of values such as -12.34 on the 0.01 grid.
        EXPECT_NEAR (value, row.value, 1.0e-4f);
    }
}

// Depth's text shows the attenuation, so a depth of 6 displays as -6.0 dB, and typing that text
// back yields -6, not the original 6.
TEST (Parameters, DepthTextTypedBackGivesTheAttenuation)
{
    LumodAudioProcessor processor;
    auto& depth = parameterWithId (processor, ParameterIDs::depthL);

    const auto text = depth.getText (depth.convertTo0to1 (6.0f), 1024);
    EXPECT_FLOAT_EQ (valueForText (depth, text), -6.0f);
}

// A host can send any float as a normalised value. A NaN reads as 0 in the parameter's
// own units, clamped into the range, as typed or saved text does; infinities and values
// outside 0 to 1 take the nearer end. The raw value, the text and the normalised value
// agree afterwards, whatever the parameter held before.
TEST (Parameters, HostValuesOutsideTheRangeGiveAValueInside)
{
    // nanValue is where a NaN lands: 0 in units, clamped into the range, so Depth gives 0, Peak
    // Time 0.2, Speed 60, the shape codes 1 and MonoStereo 0.
    struct Row { const char* id; float nanValue, minimum, maximum; };
    const Row rows[] = {
        { ParameterIDs::depthL, 0.0f, -20.0f, 20.0f }, { ParameterIDs::peakTimeL, 0.2f, 0.2f, 0.8f }, { ParameterIDs::speedL, 60.0f, 60.0f, 480.0f },
        { ParameterIDs::firstFunctionL, 1.0f, 1.0f, 3.0f },    { ParameterIDs::secondFunctionL, 1.0f, 1.0f, 3.0f },
        { ParameterIDs::depthR, 0.0f, -20.0f, 20.0f }, { ParameterIDs::peakTimeR, 0.2f, 0.2f, 0.8f }, { ParameterIDs::speedR, 60.0f, 60.0f, 480.0f },
        { ParameterIDs::firstFunctionR, 1.0f, 1.0f, 3.0f },    { ParameterIDs::secondFunctionR, 1.0f, 1.0f, 3.0f },
        { ParameterIDs::monoStereo,  0.0f, 0.0f, 1.0f },
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    LumodAudioProcessor processor;

    for (const auto& row : rows)
    {
        struct Sent { const char* what; float normalised, expected; };
        // Each sent value with what it must become: NaN of either sign gives nanValue, +inf and 2
        // give the maximum, -inf and -1 the minimum.
        const Sent sent[] = { { "NaN", nan, row.nanValue }, { "-NaN", -nan, row.nanValue },
                              { "+inf", infinity, row.maximum }, { "-inf", -infinity, row.minimum },
                              { "2", 2.0f, row.maximum }, { "-1", -1.0f, row.minimum } };

        for (const auto& s : sent)
        {
            // Starting from each end of the range shows that the result does not depend on the
            // value held before.
            for (const auto before : { 0.0f, 1.0f })
            {
                SCOPED_TRACE (juce::String (row.id) + " " + s.what + " after " + juce::String (before));
                auto& parameter = parameterWithId (processor, row.id);
                parameter.setValueNotifyingHost (before);

                // The framework's range asserts on a NaN in Debug builds before it converts it.
                const AllowFrameworkAssertionsFrom nanReachesTheRange ("juce_NormalisableRange.h");
                parameter.setValueNotifyingHost (s.normalised);

                const auto raw = rawValue (processor, row.id);
                EXPECT_FLOAT_EQ (raw, s.expected);
                // Exact equality: the stored normalised value and the raw value must agree, not
                // merely lie close.
                EXPECT_EQ (parameter.convertFrom0to1 (parameter.getValue()), raw);
                // Converting the sent value directly must give the same raw value, so
                // convertFrom0to1 maps NaN and out-of-range input the way the setter does.
                EXPECT_EQ (parameter.convertFrom0to1 (s.normalised), raw);
                // The text for the sent value must equal the text for where it landed, e.g. Speed
                // sent 2 reads as 480 bpm.
                EXPECT_EQ (parameter.getText (s.normalised, 1024), parameter.getText (parameter.convertTo0to1 (s.expected), 1024));
            }
        }
    }
}
