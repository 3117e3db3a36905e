/*
 * Checks that the processor's state survives a save and a restore, and how setStateInformation
 * treats damaged or unusual blocks. A saved block is a four-byte magic, a little-endian length,
 * UTF-8 XML text and one zero byte; wrapBytes and wrap build such blocks by hand with any magic or
 * length, while stateXml, paramXml and nested build the XML. Each case first sets every parameter
 * to nonDefaultValues, so a restore that did nothing, one that fell back to defaults and one that
 * read the data can be told apart. Rejected blocks must leave the very same state tree in place;
 * accepted ones must leave every parameter in range and the audio finite, which
 * expectSaneAndWorking checks.
 */
#include <gtest/gtest.h>
#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Values = ParameterValues;

// In allParameterIDs order; every entry differs from its parameter's default (Depth -7.5 against
// 0, MonoStereo 0 against 1), so a reset to defaults shows in every slot.
const Values nonDefaultValues { -7.5f, 0.3f, 123.0f, 2.0f, 3.0f, 12.25f, 0.75f, 400.0f, 3.0f, 2.0f, 0.0f };

// The way a host changes a parameter: a normalised value through the parameter object.
void setValues (LumodAudioProcessor& p, const Values& values)
{
    for (size_t i = 0; i < allParameterIDs.size(); ++i)
        setParameter (p, allParameterIDs[i], values[i]);
}

// Saves into an empty block, so only the state's own bytes are in it.
juce::MemoryBlock save (LumodAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restore (LumodAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The binary wrapper around a text, with the length field given or computed.
juce::MemoryBlock wrapBytes (const std::string& text, std::optional<juce::uint32> lengthField = {}, const char* magic = "VC2!")
{
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    // writeInt writes little-endian, as the saved layout uses; the cast keeps the bit pattern, so
    // a field of 0xffffffff goes out as the same four bytes.
    out.writeInt ((int) lengthField.value_or ((juce::uint32) text.size()));
    out.write (text.data(), text.size());
    // The closing zero is not counted in the length field, so the block is nine bytes longer than
    // its text.
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Takes the block by value and appends to the copy, leaving the caller's block unchanged.
juce::MemoryBlock appended (juce::MemoryBlock block, const std::string& bytes)
{
    block.append (bytes.data(), bytes.size());
    return block;
}

juce::MemoryBlock wrap (const juce::String& xml, std::optional<juce::uint32> lengthField = {}, const char* magic = "VC2!")
{
    return wrapBytes (xml.toStdString(), lengthField, magic);
}

// Bytes rather than text, for the cases that put broken UTF-8 around it.
std::string idAttribute (const char* id)
{
    return "id=\"" + std::string (id) + "\"";
}

juce::String paramXml (const char* id, const juce::String& value)
{
    return "<PARAM " + juce::String (idAttribute (id)) + " value=\"" + value + "\"/>";
}

// The root with elements nested the given number of levels below it.
juce::String nested (int levels)
{
    // The PARAM sits levels + 1 below the root, so nested (63) puts it 64 deep and nested (64) 65
    // deep, the two sides of the depth a restore accepts.
    return "<lumodPlugin>" + juce::String::repeatedString ("<a>", levels) + paramXml (ParameterIDs::speedL, "100")
         + juce::String::repeatedString ("</a>", levels) + "</lumodPlugin>";
}

juce::String stateXml (const Values& values, const juce::String& rootTag = "lumodPlugin")
{
    // Begins with the same declaration that saved text starts with, so hand-built states look like
    // saved ones.
    juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootTag + ">";

    // One PARAM per parameter, each value printed by juce::String's float formatting.
    for (size_t i = 0; i < allParameterIDs.size(); ++i)
        xml << paramXml (allParameterIDs[i], juce::String (values[i]));

    return xml + "</" + rootTag + ">";
}

void expectValues (const Values& actual, const Values& expected)
{
    for (size_t i = 0; i < allParameterIDs.size(); ++i)
        EXPECT_FLOAT_EQ (actual[i], expected[i]) << allParameterIDs[i];
}

// Every parameter inside its range, and a block of audio comes out finite.
void expectSaneAndWorking (LumodAudioProcessor& p)
{
    EXPECT_EQ (parameterOutOfRange (p), "");

    // Prepared at 44.1 kHz with 512-sample blocks, matching the three blocks fed below.
    p.prepareToPlay (44100.0, 512);
    std::vector<std::vector<float>> input (2, std::vector<float> (3 * 512));

    // The same sine on both channels, restarting every 512 samples so each block gets identical
    // input.
    for (auto& channel : input)
        for (size_t i = 0; i < channel.size(); ++i)
            channel[i] = std::sin ((float) (i % 512) * 0.05f);

    const auto output = runBlocks (p, { 512, 512, 512 }, input);

    // ASSERT stops at the first non-finite sample rather than reporting each later one.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < output[c].size(); ++i)
            ASSERT_TRUE (std::isfinite (output[c][i])) << "channel " << c << " sample " << i;
}
} // namespace

//==============================================================================
TEST (State, RoundTripsEveryParameterIntoAFreshProcessor)
{
    // The three cases cover mid-range values, every lower end with mono, and every upper end with
    // stereo.
    struct Case { const char* name; Values values; };
    const Case cases[] = {
        { "non-default", nonDefaultValues },
        { "lower ends, mono", { -20.0f, 0.2f, 60.0f, 1.0f, 1.0f, -20.0f, 0.2f, 60.0f, 1.0f, 1.0f, 0.0f } },
        { "upper ends", { 20.0f, 0.8f, 480.0f, 3.0f, 3.0f, 20.0f, 0.8f, 480.0f, 3.0f, 3.0f, 1.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LumodAudioProcessor source;
        setValues (source, c.values);
        // Checks the source first, so a failure in restoring cannot hide one in setting.
        expectValues (rawValues (source), c.values);

        // A separate fresh processor, so nothing held by the source object can reach the result.
        LumodAudioProcessor target;
        restore (target, save (source));
        expectValues (rawValues (target), c.values);
    }
}

TEST (State, SavedBlockHasTheBinaryXmlLayout)
{
    const Values cases[] = { nonDefaultValues, { 20.0f, 0.8f, 480.0f, 3.0f, 3.0f, 20.0f, 0.8f, 480.0f, 3.0f, 3.0f, 1.0f } };

    for (const auto& values : cases)
    {
        LumodAudioProcessor p;
        setValues (p, values);
        const auto block = save (p);
        const auto* bytes = static_cast<const char*> (block.getData());
        const auto size = block.getSize();

        // Nine bytes is the overhead: four of magic, four of length and the closing zero; anything
        // more means some text.
        ASSERT_GT (size, 9u);
        EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
        // The length counts the text alone, between the header and the closing zero.
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (size - 9));
        EXPECT_EQ (bytes[size - 1], 0);

        // The text spans from byte 8 to just before the closing zero.
        const juce::String text (juce::CharPointer_UTF8 (bytes + 8), juce::CharPointer_UTF8 (bytes + size - 1));
        // A zero byte inside would end the juce::String early and make its UTF-8 size smaller than
        // the span it was built from.
        EXPECT_EQ ((size_t) text.getNumBytesAsUTF8(), size - 9) << "no zero byte inside the text";
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;

        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "lumodPlugin");
        EXPECT_EQ (xml->getNumAttributes(), 0);
        // Eleven children, one per parameter and nothing else.
        ASSERT_EQ (xml->getNumChildElements(), 11);

        std::map<juce::String, float> saved;

        for (auto* child : xml->getChildIterator())
        {
            EXPECT_EQ (child->getTagName(), "PARAM");
            EXPECT_EQ (child->getNumAttributes(), 2);
            EXPECT_TRUE (child->hasAttribute ("value"));
            // Keyed by id, so a duplicated id would shrink the map below 11 and fail the check
            // after the loop.
            saved[child->getStringAttribute ("id")] = (float) child->getDoubleAttribute ("value");
        }

        ASSERT_EQ (saved.size(), 11u);

        for (size_t i = 0; i < allParameterIDs.size(); ++i)
            EXPECT_FLOAT_EQ (saved[allParameterIDs[i]], values[i]) << allParameterIDs[i];
    }
}

TEST (State, SavingIntoAFilledBlockLeavesOnlyTheNewState)
{
    LumodAudioProcessor p;
    setValues (p, nonDefaultValues);
    const auto fresh = save (p);

    // Old contents shorter than, equal to and far longer than the new state; each must be replaced
    // whole, not partly overwritten or appended to.
    for (const size_t oldSize : { (size_t) 1, fresh.getSize(), (size_t) 100000 })
    {
        SCOPED_TRACE (oldSize);
        juce::MemoryBlock block (oldSize);
        // The 0xab filler makes any leftover old byte show up in the comparison.
        block.fillWith (0xab);
        p.getStateInformation (block);
        EXPECT_EQ (block, fresh);
    }
}

TEST (State, RejectedDataChangesNothing)
{
    LumodAudioProcessor donor;
    // The donor's values differ from nonDefaultValues, so accepting any case would show in the
    // check below.
    setValues (donor, { 5.0f, 0.7f, 90.0f, 3.0f, 2.0f, -3.0f, 0.25f, 300.0f, 2.0f, 1.0f, 1.0f });
    const auto valid = save (donor);
    // The donor's values as hand-built XML, valid apart from whatever each case damages.
    const auto validText = stateXml (rawValues (donor));

    struct Case { juce::String name; juce::MemoryBlock data; };
    std::vector<Case> cases;

    // Every prefix of a valid block up to 8 bytes: none reaches past the header to any text.
    for (size_t n = 0; n <= 8; ++n)
        cases.push_back ({ juce::String ((int) n) + " bytes", juce::MemoryBlock (valid.getData(), n) });

    cases.push_back ({ "wrong magic", wrap (validText, {}, "VC1!") });
    cases.push_back ({ "magic in other case", wrap (validText, {}, "vc2!") });
    cases.push_back ({ "magic byte-swapped", wrap (validText, {}, "!2CV") });
    // In this case and the three after it only the length field is wrong; the text itself stays
    // valid.
    cases.push_back ({ "length zero", wrap (validText, 0u) });
    // With the top bit set the field is negative as a signed 32-bit int, while the largest
    // positive value is accepted further down.
    cases.push_back ({ "length with top bit set", wrap (validText, 0x80000000u | (juce::uint32) validText.getNumBytesAsUTF8()) });
    cases.push_back ({ "length all ones", wrap (validText, 0xffffffffu) });
    // Half the length ends the text midway, leaving XML that does not close.
    cases.push_back ({ "text cut in the middle", wrap (validText, (juce::uint32) validText.getNumBytesAsUTF8() / 2) });
    cases.push_back ({ "not XML", wrap ("lumodPlugin " + juce::String (ParameterIDs::depthL) + "=5") });
    cases.push_back ({ "unclosed root", wrap ("<lumodPlugin>" + paramXml (ParameterIDs::depthL, "5")) });
    cases.push_back ({ "blanks only", wrap ("   ") });
    cases.push_back ({ "declaration only", wrap ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") });
    cases.push_back ({ "comment only", wrap ("<!-- lumodPlugin -->") });
    cases.push_back ({ "unterminated quote", wrap ("<lumodPlugin><PARAM id=\"" + juce::String (ParameterIDs::depthL) + " value=\"5\"/></lumodPlugin>") });
    cases.push_back ({ "unterminated CDATA", wrap ("<lumodPlugin><![CDATA[" + paramXml (ParameterIDs::depthL, "5") + "</lumodPlugin>") });
    cases.push_back ({ "lone bracket", wrap ("<") });
    // In this case and the four after it the block carries invalid UTF-8 of the kind its name
    // gives, and the whole block is rejected.
    cases.push_back ({ "broken UTF-8 at the end", wrapBytes (validText.toStdString() + "\xff") });
    cases.push_back ({ "lone continuation byte", wrapBytes ("<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " value=\"1\x98\"/></lumodPlugin>") });
    cases.push_back ({ "lead bytes without continuation bytes", wrapBytes (validText.toStdString() + "\xea\xea\xea\xea>") });
    cases.push_back ({ "overlong slash", wrapBytes ("<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " value=\"1\"\xc0\xaf></lumodPlugin>") });
    cases.push_back ({ "encoded surrogate", wrapBytes ("<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " value=\"\xed\xa0\x80\"/></lumodPlugin>") });
    cases.push_back ({ "processing instruction before text", wrap ("<lumodPlugin>" + paramXml (ParameterIDs::speedL, "100") + "<?lumod?>text</lumodPlugin>") });
    cases.push_back ({ "processing instruction in an entity name", wrap ("<lumodPlugin>&<a><?p?>text</a>;" + paramXml (ParameterIDs::speedL, "100") + "</lumodPlugin>") });
    cases.push_back ({ "binary attribute of absurd size", wrap ("<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " value=\"100\" base64:note=\"-1.AAAA\"/></lumodPlugin>") });
    cases.push_back ({ "elements nested 100000 deep", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a>", 100000) + "</lumodPlugin>") });
    // One level past the deepest nesting that is read; the 64-deep case further down is accepted.
    cases.push_back ({ "elements nested 65 deep", wrap (nested (64)) });
    // Each of these four repeats 100000 times a pattern that opens elements without closing them,
    // in forms other than plain tags; all must be rejected like plain deep nesting.
    cases.push_back ({ "end tags hidden in quoted values", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a x='</a>' y=\"/>\">", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "nesting behind a blank between tag and name", wrap ("<lumodPlugin>" + juce::String::repeatedString ("< a>", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "nesting behind comments inside tags", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a <!-- x --> >", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "nesting after unquoted values", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a x=\"1\"><b y=2>", 100000) + "</lumodPlugin>") });
    // The root must be lumodPlugin in full; other letter case is accepted further down, but
    // another name or a longer one is not.
    cases.push_back ({ "foreign root", wrap (stateXml (rawValues (donor), "otherPlugin")) });
    cases.push_back ({ "root with a longer name", wrap (stateXml (rawValues (donor), "lumodPluginX")) });
    cases.push_back ({ "parameters without a root", wrap (paramXml (ParameterIDs::depthL, "5")) });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LumodAudioProcessor p;
        setValues (p, nonDefaultValues);
        // ValueTree's == compares identity, so this tells whether the restore swapped in another
        // tree, while the XML text below catches changes made in place.
        const auto stateBefore = p.parameters.state;
        const auto xmlBefore = p.parameters.copyState().toXmlString();

        restore (p, c.data);

        expectValues (rawValues (p), nonDefaultValues);
        EXPECT_TRUE (p.parameters.state == stateBefore) << "the tree was replaced";
        EXPECT_EQ (p.parameters.copyState().toXmlString(), xmlBefore);
    }
}

TEST (State, AcceptsOverlongLengthsAndRootTagsInOtherCase)
{
    // Differs from nonDefaultValues in every slot but MonoStereo, so reaching it shows the restore
    // read the data.
    const Values target { 5.0f, 0.7f, 90.0f, 3.0f, 2.0f, -3.0f, 0.25f, 300.0f, 2.0f, 1.0f, 0.0f };
    const auto text = stateXml (target);

    struct Case { const char* name; juce::MemoryBlock data; };
    const Case cases[] = {
        { "length one too long", wrap (text, (juce::uint32) text.getNumBytesAsUTF8() + 1) },
        { "largest positive length", wrap (text, 0x7fffffffu) },
        { "root in capitals", wrap (stateXml (target, "LUMODPLUGIN")) },
        { "root in lower case", wrap (stateXml (target, "lumodplugin")) },
        { "non-ASCII text", wrap (stateXml (target).replace ("</lumodPlugin>", juce::String::fromUTF8 ("<note text=\"L\xc3\xbcmod \xe2\x9c\x93\"/></lumodPlugin>"))) },
        // The reader stops at the zero byte; what follows is never read.
        { "overlong length, bytes after the zero", appended (wrap (text, 0x7fffffffu), "\xff\xfe<<<<&#x;<?pi?>" + std::string (300, '<')) },
        { "hundreds of flat elements", wrap (stateXml (target).replace ("</lumodPlugin>", juce::String::repeatedString ("<note a=\"1\"/>", 300) + "</lumodPlugin>")) },
        { "tags inside a comment", wrap (stateXml (target).replace ("</lumodPlugin>", "<!--" + juce::String::repeatedString ("<a>", 1000) + "--></lumodPlugin>")) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LumodAudioProcessor p;
        setValues (p, nonDefaultValues);
        restore (p, c.data);
        expectValues (rawValues (p), target);
        // Accepted data must also leave the processor able to run.
        expectSaneAndWorking (p);
    }
}

TEST (State, ParsedButOddValuesLeaveEveryParameterInRange)
{
    // Builds a full state at nonDefaultValues except for one parameter, so the odd value is the
    // only thing that can move that parameter.
    const auto allBut = [] (const char* id, const juce::String& value)
    {
        juce::String xml = "<lumodPlugin>";

        for (size_t i = 0; i < allParameterIDs.size(); ++i)
            xml << paramXml (allParameterIDs[i], juce::String (allParameterIDs[i]) == id ? value : juce::String (nonDefaultValues[i]));

        return xml + "</lumodPlugin>";
    };

    // expected lists only the parameters each case pins; all others need only stay in range and
    // keep the audio finite.
    struct Case { juce::String name; juce::String xml; std::map<juce::String, float> expected; };
    // A parameter missing from a parsed state falls back to its default (Speed 240); text that is
    // not a number reads as 0 and is clamped (Speed 60, Peak Time 0.2); where an element repeats
    // the later one wins, where an attribute repeats the first one does; ids differing in letter
    // case, such as DPL, change nothing.
    const Case cases[] = {
        { "depth above range", "<lumodPlugin>" + paramXml (ParameterIDs::depthL, "100") + "</lumodPlugin>", { { ParameterIDs::depthL, 20.0f } } },
        { "speed below range", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "-5") + "</lumodPlugin>", { { ParameterIDs::speedL, 60.0f } } },
        { "huge speed", "<lumodPlugin>" + paramXml (ParameterIDs::speedR, "1e30") + "</lumodPlugin>", { { ParameterIDs::speedR, 480.0f } } },
        { "peak time above range", "<lumodPlugin>" + paramXml (ParameterIDs::peakTimeL, "2") + "</lumodPlugin>", { { ParameterIDs::peakTimeL, 0.8f } } },
        { "shape code 7", "<lumodPlugin>" + paramXml (ParameterIDs::firstFunctionR, "7") + "</lumodPlugin>", { { ParameterIDs::firstFunctionR, 3.0f } } },
        { "shape code -1", "<lumodPlugin>" + paramXml (ParameterIDs::secondFunctionL, "-1") + "</lumodPlugin>", { { ParameterIDs::secondFunctionL, 1.0f } } },
        { "mono/stereo 5", "<lumodPlugin>" + paramXml (ParameterIDs::monoStereo, "5") + "</lumodPlugin>", { { ParameterIDs::monoStereo, 1.0f } } },
        { "unknown ids only", "<lumodPlugin>" + paramXml ("xyz", "3") + paramXml ("DPL", "3") + "</lumodPlugin>", { { ParameterIDs::depthL, 0.0f } } },
        { "no PARAM at all", "<lumodPlugin/>", { { ParameterIDs::speedL, 240.0f }, { ParameterIDs::monoStereo, 1.0f } } },
        { "non-numeric depth", "<lumodPlugin>" + paramXml (ParameterIDs::depthL, "loud") + "</lumodPlugin>", { { ParameterIDs::depthL, 0.0f } } },
        { "non-numeric speed", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "") + "</lumodPlugin>", { { ParameterIDs::speedL, 60.0f } } },
        { "nan speed", allBut (ParameterIDs::speedL, "nan"), { { ParameterIDs::speedL, 60.0f } } },
        { "-nan speed", allBut (ParameterIDs::speedR, "-nan"), { { ParameterIDs::speedR, 60.0f } } },
        { "NaN depth", allBut (ParameterIDs::depthR, "NaN"), { { ParameterIDs::depthR, 0.0f } } },
        { "nan peak time", allBut (ParameterIDs::peakTimeL, " nan"), { { ParameterIDs::peakTimeL, 0.2f } } },
        { "nan shape code", allBut (ParameterIDs::firstFunctionL, "nan"), { { ParameterIDs::firstFunctionL, 1.0f } } },
        { "nan mono/stereo", allBut (ParameterIDs::monoStereo, "nan"), { { ParameterIDs::monoStereo, 0.0f } } },
        { "inf speed", allBut (ParameterIDs::speedL, "inf"), { { ParameterIDs::speedL, 480.0f } } },
        { "-inf speed", allBut (ParameterIDs::speedL, "-inf"), { { ParameterIDs::speedL, 60.0f } } },
        { "1e999 speed", allBut (ParameterIDs::speedL, "1e999"), { { ParameterIDs::speedL, 480.0f } } },
        { "-1e999 depth", allBut (ParameterIDs::depthL, "-1e999"), { { ParameterIDs::depthL, -20.0f } } },
        { "exponent of eleven digits", allBut (ParameterIDs::speedL, "1e99929802322"), { { ParameterIDs::speedL, 480.0f } } },
        { "negative exponent of eleven digits", allBut (ParameterIDs::speedL, "1e-00099929802322"), { { ParameterIDs::speedL, 60.0f } } },
        { "value missing", "<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + "/></lumodPlugin>", { { ParameterIDs::speedL, 240.0f } } },
        { "id missing", "<lumodPlugin><PARAM value=\"nan\"/></lumodPlugin>", {} },
        { "element twice, then nan", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "100") + paramXml (ParameterIDs::speedL, "nan") + "</lumodPlugin>", { { ParameterIDs::speedL, 60.0f } } },
        { "value repeated", "<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " value=\"100\" value=\"nan\"/></lumodPlugin>", { { ParameterIDs::speedL, 100.0f } } },
        { "other element names", "<lumodPlugin><param " + idAttribute (ParameterIDs::speedL) + " value=\"nan\"/></lumodPlugin>", { { ParameterIDs::speedL, 60.0f } } },
        // The framework's parser reads these two, though they are not well-formed.
        { "mismatched end tag", "<lumodPlugin>" + paramXml (ParameterIDs::depthL, "5") + "</lumod>", { { ParameterIDs::depthL, 5.0f }, { ParameterIDs::speedL, 240.0f } } },
        { "unquoted attribute", "<lumodPlugin><PARAM id=" + juce::String (ParameterIDs::depthL) + " value=5/></lumodPlugin>", { { ParameterIDs::depthL, 0.0f }, { ParameterIDs::speedL, 240.0f } } },
        { "character references", "<lumodPlugin><PARAM id=\"sp&#x4C;\" value=\"&#49;&#x30;0\"/><PARAM " + idAttribute (ParameterIDs::depthL) + " value=\"&amp;&lt;&gt;&quot;&apos;\"/></lumodPlugin>",
          { { ParameterIDs::speedL, 100.0f }, { ParameterIDs::depthL, 0.0f } } },
        { "nested elements and text", juce::String ("<lumodPlugin>text<PARAM ") + idAttribute (ParameterIDs::speedL) + " value=\"100\">" + paramXml (ParameterIDs::depthL, "nan") + "</PARAM></lumodPlugin>", { { ParameterIDs::speedL, 100.0f } } },
        { "elements nested 64 deep", nested (63), { { ParameterIDs::speedL, 240.0f }, { ParameterIDs::depthL, 0.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LumodAudioProcessor p;
        setValues (p, nonDefaultValues);
        // Wrapped without a declaration, which the restore does not require.
        restore (p, wrap (c.xml));

        const auto values = rawValues (p);

        for (size_t i = 0; i < allParameterIDs.size(); ++i)
        {
            const auto it = c.expected.find (allParameterIDs[i]);

            if (it != c.expected.end())
            {
                EXPECT_FLOAT_EQ (values[i], it->second) << allParameterIDs[i];
            }
        }

        expectSaneAndWorking (p);
    }
}

// Each state is restored, saved and restored again into a fresh processor; the second restore must
// match the first, so repeated ids, elements and attributes, out-of-range or non-numeric values
// and unknown elements are settled once, on the first restore.
TEST (State, OddStatesSaveWhatTheyRestored)
{
    const std::pair<const char*, juce::String> cases[] = {
        { "value repeated", "<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " value=\"100\" value=\"300\"/></lumodPlugin>" },
        { "id repeated", "<lumodPlugin><PARAM " + idAttribute (ParameterIDs::speedL) + " " + idAttribute (ParameterIDs::speedR) + " value=\"100\"/></lumodPlugin>" },
        { "element repeated", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "100") + paramXml (ParameterIDs::speedL, "300") + "</lumodPlugin>" },
        { "out of range and non-numeric", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "1000") + paramXml (ParameterIDs::depthL, "loud") + "</lumodPlugin>" },
        { "nan", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "nan") + "</lumodPlugin>" },
        { "no PARAM at all", "<lumodPlugin/>" },
        { "one PARAM among 250 unknown elements", "<lumodPlugin>" + paramXml (ParameterIDs::speedL, "100") + juce::String::repeatedString ("<note/>", 250) + "</lumodPlugin>" },
    };

    for (const auto& [name, xml] : cases)
    {
        SCOPED_TRACE (name);
        LumodAudioProcessor restored;
        setValues (restored, nonDefaultValues);
        restore (restored, wrap (xml));

        LumodAudioProcessor reloaded;
        // Saves the restored processor's own state, not the odd text, so the comparison covers
        // both save and restore.
        restore (reloaded, save (restored));
        expectValues (rawValues (reloaded), rawValues (restored));
    }
}
