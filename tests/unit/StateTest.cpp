#include <gtest/gtest.h>
#include "LumodAudioProcessor.h"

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
const std::array<const char*, 11> parameterIds { "dpL", "ptL", "spL", "ffL", "sfL",
                                                 "dpR", "ptR", "spR", "ffR", "sfR", "ms" };

using Values = std::array<float, 11>;

const Values nonDefaultValues { -7.5f, 0.3f, 123.0f, 2.0f, 3.0f, 12.25f, 0.75f, 400.0f, 3.0f, 2.0f, 0.0f };

juce::RangedAudioParameter& parameter (LumodAudioProcessor& p, const char* id)
{
    return *p.parameters.getParameter (id);
}

// The way a host changes a parameter: a normalised value through the parameter object.
void setValues (LumodAudioProcessor& p, const Values& values)
{
    for (size_t i = 0; i < parameterIds.size(); ++i)
    {
        auto& param = parameter (p, parameterIds[i]);
        param.setValueNotifyingHost (param.convertTo0to1 (values[i]));
    }
}

Values getValues (LumodAudioProcessor& p)
{
    Values values {};

    for (size_t i = 0; i < parameterIds.size(); ++i)
        values[i] = p.parameters.getRawParameterValue (parameterIds[i])->load();

    return values;
}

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
    out.writeInt ((int) lengthField.value_or ((juce::uint32) text.size()));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock appended (juce::MemoryBlock block, const std::string& bytes)
{
    block.append (bytes.data(), bytes.size());
    return block;
}

juce::MemoryBlock wrap (const juce::String& xml, std::optional<juce::uint32> lengthField = {}, const char* magic = "VC2!")
{
    return wrapBytes (xml.toStdString(), lengthField, magic);
}

juce::String paramXml (const juce::String& id, const juce::String& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

// The root with elements nested the given number of levels below it.
juce::String nested (int levels)
{
    return "<lumodPlugin>" + juce::String::repeatedString ("<a>", levels) + paramXml ("spL", "100")
         + juce::String::repeatedString ("</a>", levels) + "</lumodPlugin>";
}

juce::String stateXml (const Values& values, const juce::String& rootTag = "lumodPlugin")
{
    juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootTag + ">";

    for (size_t i = 0; i < parameterIds.size(); ++i)
        xml << paramXml (parameterIds[i], juce::String (values[i]));

    return xml + "</" + rootTag + ">";
}

void expectValues (const Values& actual, const Values& expected)
{
    for (size_t i = 0; i < parameterIds.size(); ++i)
        EXPECT_FLOAT_EQ (actual[i], expected[i]) << parameterIds[i];
}

// Every parameter inside its range, and a block of audio comes out finite.
void expectSaneAndWorking (LumodAudioProcessor& p)
{
    for (auto* param : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        ASSERT_NE (ranged, nullptr);
        const auto raw = p.parameters.getRawParameterValue (ranged->paramID)->load();
        const auto& range = ranged->getNormalisableRange();
        EXPECT_TRUE (raw >= range.start && raw <= range.end) << ranged->paramID << " = " << raw;
        EXPECT_TRUE (param->getValue() >= 0.0f && param->getValue() <= 1.0f) << ranged->paramID;
    }

    p.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 3; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, std::sin ((float) i * 0.05f));

        p.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << "channel " << c << " sample " << i;
    }
}
} // namespace

//==============================================================================
TEST (State, RoundTripsEveryParameterIntoAFreshProcessor)
{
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
        expectValues (getValues (source), c.values);

        LumodAudioProcessor target;
        restore (target, save (source));
        expectValues (getValues (target), c.values);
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

        ASSERT_GT (size, 9u);
        EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (size - 9));
        EXPECT_EQ (bytes[size - 1], 0);

        const juce::String text (juce::CharPointer_UTF8 (bytes + 8), juce::CharPointer_UTF8 (bytes + size - 1));
        EXPECT_EQ ((size_t) text.getNumBytesAsUTF8(), size - 9) << "no zero byte inside the text";
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;

        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "lumodPlugin");
        EXPECT_EQ (xml->getNumAttributes(), 0);
        ASSERT_EQ (xml->getNumChildElements(), 11);

        std::map<juce::String, float> saved;

        for (auto* child : xml->getChildIterator())
        {
            EXPECT_EQ (child->getTagName(), "PARAM");
            EXPECT_EQ (child->getNumAttributes(), 2);
            EXPECT_TRUE (child->hasAttribute ("value"));
            saved[child->getStringAttribute ("id")] = (float) child->getDoubleAttribute ("value");
        }

        ASSERT_EQ (saved.size(), 11u);

        for (size_t i = 0; i < parameterIds.size(); ++i)
            EXPECT_FLOAT_EQ (saved[parameterIds[i]], values[i]) << parameterIds[i];
    }
}

TEST (State, SavingIntoAFilledBlockLeavesOnlyTheNewState)
{
    LumodAudioProcessor p;
    setValues (p, nonDefaultValues);
    const auto fresh = save (p);

    for (const size_t oldSize : { (size_t) 1, fresh.getSize(), (size_t) 100000 })
    {
        SCOPED_TRACE (oldSize);
        juce::MemoryBlock block (oldSize);
        block.fillWith (0xab);
        p.getStateInformation (block);
        EXPECT_EQ (block, fresh);
    }
}

TEST (State, RejectedDataChangesNothing)
{
    LumodAudioProcessor donor;
    setValues (donor, { 5.0f, 0.7f, 90.0f, 3.0f, 2.0f, -3.0f, 0.25f, 300.0f, 2.0f, 1.0f, 1.0f });
    const auto valid = save (donor);
    const auto validText = stateXml (getValues (donor));

    struct Case { juce::String name; juce::MemoryBlock data; };
    std::vector<Case> cases;

    for (size_t n = 0; n <= 8; ++n)
        cases.push_back ({ juce::String ((int) n) + " bytes", juce::MemoryBlock (valid.getData(), n) });

    cases.push_back ({ "wrong magic", wrap (validText, {}, "VC1!") });
    cases.push_back ({ "magic in other case", wrap (validText, {}, "vc2!") });
    cases.push_back ({ "magic byte-swapped", wrap (validText, {}, "!2CV") });
    cases.push_back ({ "length zero", wrap (validText, 0u) });
    cases.push_back ({ "length with top bit set", wrap (validText, 0x80000000u | (juce::uint32) validText.getNumBytesAsUTF8()) });
    cases.push_back ({ "length all ones", wrap (validText, 0xffffffffu) });
    cases.push_back ({ "text cut in the middle", wrap (validText, (juce::uint32) validText.getNumBytesAsUTF8() / 2) });
    cases.push_back ({ "not XML", wrap ("lumodPlugin dpL=5") });
    cases.push_back ({ "unclosed root", wrap ("<lumodPlugin>" + paramXml ("dpL", "5")) });
    cases.push_back ({ "blanks only", wrap ("   ") });
    cases.push_back ({ "declaration only", wrap ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") });
    cases.push_back ({ "comment only", wrap ("<!-- lumodPlugin -->") });
    cases.push_back ({ "unterminated quote", wrap ("<lumodPlugin><PARAM id=\"dpL value=\"5\"/></lumodPlugin>") });
    cases.push_back ({ "unterminated CDATA", wrap ("<lumodPlugin><![CDATA[" + paramXml ("dpL", "5") + "</lumodPlugin>") });
    cases.push_back ({ "lone bracket", wrap ("<") });
    cases.push_back ({ "broken UTF-8 at the end", wrapBytes (validText.toStdString() + "\xff") });
    cases.push_back ({ "lone continuation byte", wrapBytes ("<lumodPlugin><PARAM id=\"spL\" value=\"1\x98\"/></lumodPlugin>") });
    cases.push_back ({ "lead bytes without continuation bytes", wrapBytes (validText.toStdString() + "\xea\xea\xea\xea>") });
    cases.push_back ({ "overlong slash", wrapBytes ("<lumodPlugin><PARAM id=\"spL\" value=\"1\"\xc0\xaf></lumodPlugin>") });
    cases.push_back ({ "encoded surrogate", wrapBytes ("<lumodPlugin><PARAM id=\"spL\" value=\"\xed\xa0\x80\"/></lumodPlugin>") });
    cases.push_back ({ "processing instruction before text", wrap ("<lumodPlugin>" + paramXml ("spL", "100") + "<?lumod?>text</lumodPlugin>") });
    cases.push_back ({ "processing instruction in an entity name", wrap ("<lumodPlugin>&<a><?p?>text</a>;" + paramXml ("spL", "100") + "</lumodPlugin>") });
    cases.push_back ({ "binary attribute of absurd size", wrap ("<lumodPlugin><PARAM id=\"spL\" value=\"100\" base64:note=\"-1.AAAA\"/></lumodPlugin>") });
    cases.push_back ({ "elements nested 100000 deep", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a>", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "elements nested 65 deep", wrap (nested (64)) });
    cases.push_back ({ "end tags hidden in quoted values", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a x='</a>' y=\"/>\">", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "nesting behind a blank between tag and name", wrap ("<lumodPlugin>" + juce::String::repeatedString ("< a>", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "nesting behind comments inside tags", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a <!-- x --> >", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "nesting after unquoted values", wrap ("<lumodPlugin>" + juce::String::repeatedString ("<a x=\"1\"><b y=2>", 100000) + "</lumodPlugin>") });
    cases.push_back ({ "foreign root", wrap (stateXml (getValues (donor), "otherPlugin")) });
    cases.push_back ({ "root with a longer name", wrap (stateXml (getValues (donor), "lumodPluginX")) });
    cases.push_back ({ "parameters without a root", wrap (paramXml ("dpL", "5")) });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LumodAudioProcessor p;
        setValues (p, nonDefaultValues);
        const auto stateBefore = p.parameters.state;
        const auto xmlBefore = p.parameters.copyState().toXmlString();

        restore (p, c.data);

        expectValues (getValues (p), nonDefaultValues);
        EXPECT_TRUE (p.parameters.state == stateBefore) << "the tree was replaced";
        EXPECT_EQ (p.parameters.copyState().toXmlString(), xmlBefore);
    }
}

TEST (State, AcceptsOverlongLengthsAndRootTagsInOtherCase)
{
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
        expectValues (getValues (p), target);
        expectSaneAndWorking (p);
    }
}

TEST (State, ParsedButOddValuesLeaveEveryParameterInRange)
{
    const auto allBut = [] (const char* id, const juce::String& value)
    {
        juce::String xml = "<lumodPlugin>";

        for (size_t i = 0; i < parameterIds.size(); ++i)
            xml << paramXml (parameterIds[i], juce::String (parameterIds[i]) == id ? value : juce::String (nonDefaultValues[i]));

        return xml + "</lumodPlugin>";
    };

    struct Case { juce::String name; juce::String xml; std::map<juce::String, float> expected; };
    const Case cases[] = {
        { "depth above range", "<lumodPlugin>" + paramXml ("dpL", "100") + "</lumodPlugin>", { { "dpL", 20.0f } } },
        { "speed below range", "<lumodPlugin>" + paramXml ("spL", "-5") + "</lumodPlugin>", { { "spL", 60.0f } } },
        { "huge speed", "<lumodPlugin>" + paramXml ("spR", "1e30") + "</lumodPlugin>", { { "spR", 480.0f } } },
        { "peak time above range", "<lumodPlugin>" + paramXml ("ptL", "2") + "</lumodPlugin>", { { "ptL", 0.8f } } },
        { "shape code 7", "<lumodPlugin>" + paramXml ("ffR", "7") + "</lumodPlugin>", { { "ffR", 3.0f } } },
        { "shape code -1", "<lumodPlugin>" + paramXml ("sfL", "-1") + "</lumodPlugin>", { { "sfL", 1.0f } } },
        { "mono/stereo 5", "<lumodPlugin>" + paramXml ("ms", "5") + "</lumodPlugin>", { { "ms", 1.0f } } },
        { "unknown ids only", "<lumodPlugin>" + paramXml ("xyz", "3") + paramXml ("DPL", "3") + "</lumodPlugin>", { { "dpL", 0.0f } } },
        { "no PARAM at all", "<lumodPlugin/>", { { "spL", 240.0f }, { "ms", 1.0f } } },
        { "non-numeric depth", "<lumodPlugin>" + paramXml ("dpL", "loud") + "</lumodPlugin>", { { "dpL", 0.0f } } },
        { "non-numeric speed", "<lumodPlugin>" + paramXml ("spL", "") + "</lumodPlugin>", { { "spL", 60.0f } } },
        { "nan speed", allBut ("spL", "nan"), { { "spL", 60.0f } } },
        { "-nan speed", allBut ("spR", "-nan"), { { "spR", 60.0f } } },
        { "NaN depth", allBut ("dpR", "NaN"), { { "dpR", 0.0f } } },
        { "nan peak time", allBut ("ptL", " nan"), { { "ptL", 0.2f } } },
        { "nan shape code", allBut ("ffL", "nan"), { { "ffL", 1.0f } } },
        { "nan mono/stereo", allBut ("ms", "nan"), { { "ms", 0.0f } } },
        { "inf speed", allBut ("spL", "inf"), { { "spL", 480.0f } } },
        { "-inf speed", allBut ("spL", "-inf"), { { "spL", 60.0f } } },
        { "1e999 speed", allBut ("spL", "1e999"), { { "spL", 480.0f } } },
        { "-1e999 depth", allBut ("dpL", "-1e999"), { { "dpL", -20.0f } } },
        { "exponent of eleven digits", allBut ("spL", "1e99929802322"), { { "spL", 480.0f } } },
        { "negative exponent of eleven digits", allBut ("spL", "1e-00099929802322"), { { "spL", 60.0f } } },
        { "value missing", "<lumodPlugin><PARAM id=\"spL\"/></lumodPlugin>", { { "spL", 240.0f } } },
        { "id missing", "<lumodPlugin><PARAM value=\"nan\"/></lumodPlugin>", {} },
        { "element twice, then nan", "<lumodPlugin>" + paramXml ("spL", "100") + paramXml ("spL", "nan") + "</lumodPlugin>", { { "spL", 60.0f } } },
        { "value repeated", "<lumodPlugin><PARAM id=\"spL\" value=\"100\" value=\"nan\"/></lumodPlugin>", { { "spL", 100.0f } } },
        { "other element names", "<lumodPlugin><param id=\"spL\" value=\"nan\"/></lumodPlugin>", { { "spL", 60.0f } } },
        // The framework's parser reads these two, though they are not well-formed.
        { "mismatched end tag", "<lumodPlugin>" + paramXml ("dpL", "5") + "</lumod>", { { "dpL", 5.0f }, { "spL", 240.0f } } },
        { "unquoted attribute", "<lumodPlugin><PARAM id=dpL value=5/></lumodPlugin>", { { "dpL", 0.0f }, { "spL", 240.0f } } },
        { "character references", "<lumodPlugin><PARAM id=\"sp&#x4C;\" value=\"&#49;&#x30;0\"/><PARAM id=\"dpL\" value=\"&amp;&lt;&gt;&quot;&apos;\"/></lumodPlugin>",
          { { "spL", 100.0f }, { "dpL", 0.0f } } },
        { "nested elements and text", "<lumodPlugin>text<PARAM id=\"spL\" value=\"100\"><PARAM id=\"dpL\" value=\"nan\"/></PARAM></lumodPlugin>", { { "spL", 100.0f } } },
        { "elements nested 64 deep", nested (63), { { "spL", 240.0f }, { "dpL", 0.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LumodAudioProcessor p;
        setValues (p, nonDefaultValues);
        restore (p, wrap (c.xml));

        const auto values = getValues (p);

        for (size_t i = 0; i < parameterIds.size(); ++i)
        {
            const auto it = c.expected.find (parameterIds[i]);

            if (it != c.expected.end())
            {
                EXPECT_FLOAT_EQ (values[i], it->second) << parameterIds[i];
            }
        }

        expectSaneAndWorking (p);
    }
}

TEST (State, OddStatesSaveWhatTheyRestored)
{
    const std::pair<const char*, juce::String> cases[] = {
        { "value repeated", "<lumodPlugin><PARAM id=\"spL\" value=\"100\" value=\"300\"/></lumodPlugin>" },
        { "id repeated", "<lumodPlugin><PARAM id=\"spL\" id=\"spR\" value=\"100\"/></lumodPlugin>" },
        { "element repeated", "<lumodPlugin>" + paramXml ("spL", "100") + paramXml ("spL", "300") + "</lumodPlugin>" },
        { "out of range and non-numeric", "<lumodPlugin>" + paramXml ("spL", "1000") + paramXml ("dpL", "loud") + "</lumodPlugin>" },
        { "nan", "<lumodPlugin>" + paramXml ("spL", "nan") + "</lumodPlugin>" },
        { "no PARAM at all", "<lumodPlugin/>" },
        { "one PARAM among 250 unknown elements", "<lumodPlugin>" + paramXml ("spL", "100") + juce::String::repeatedString ("<note/>", 250) + "</lumodPlugin>" },
    };

    for (const auto& [name, xml] : cases)
    {
        SCOPED_TRACE (name);
        LumodAudioProcessor restored;
        setValues (restored, nonDefaultValues);
        restore (restored, wrap (xml));

        LumodAudioProcessor reloaded;
        restore (reloaded, save (restored));
        expectValues (getValues (reloaded), getValues (restored));
    }
}
