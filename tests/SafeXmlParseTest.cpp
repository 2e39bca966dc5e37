// The hostile-input XML reader: the tree it gives for well-formed text, and
// what it refuses.

#include "presets/SafeXmlParse.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
juce::String treeOf (const juce::XmlElement& element)
{
    return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}
} // namespace

TEST (SafeXmlParse, WellFormedTextGivesTheFrameworksTree)
{
    // Only our own test texts go to the framework's reader here.
    const char* const texts[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <STATE presetLabel=\"Lead - A\"><PARAM id=\"cutoff\" value=\"2000.0\"/></STATE>",
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VELMORPRESET name=\"P\" version=\"1\">\r\n  <STATE>\r\n"
         "    <PARAM id=\"res\" value=\"0.2\"/>\r\n  </STATE>\r\n</VELMORPRESET>\r\n"),
        "<A b=\"&amp;&lt;&gt;&quot;&apos;\" c='single' d=\"&#233;&#x1F600;&#9;&#10;&#13;\"/>",
        "<A>  text &amp; more <!-- note --> still <B/> tail </A>",
        "<A><![CDATA[raw <b> & ]]><B/></A>",
        "<!-- before --><A z=\"1\" a=\"2\" m=\"3\"/><!-- after -->\n",
        "<A>caf\xc3\xa9</A>",
        "<!DOCTYPE A [<!ENTITY who \"world\">]><A x=\"hello &who;\">&who;</A>",
        "<A><?pi data?><B/></A>",
    };

    for (const auto* text : texts)
    {
        SCOPED_TRACE (text);
        const auto expected = juce::parseXML (juce::String::fromUTF8 (text));
        ASSERT_NE (expected, nullptr);
        const auto parsed = parseXmlSafely (juce::String::fromUTF8 (text));
        ASSERT_NE (parsed, nullptr);
        EXPECT_EQ (treeOf (*parsed), treeOf (*expected));
    }

    // A byte order mark, which the framework's file reading removes, is read
    // past here too.
    const auto marked = parseXmlSafely (juce::String::fromUTF8 ("\xef\xbb\xbf<A>caf\xc3\xa9</A>"));
    ASSERT_NE (marked, nullptr);
    EXPECT_EQ (marked->getTagName(), "A");
    EXPECT_EQ (marked->getAllSubText(), juce::String::fromUTF8 ("caf\xc3\xa9"));
}

TEST (SafeXmlParse, ControlCharactersTheFrameworkWritesReadBack)
{
    juce::XmlElement element ("STATE");
    const auto label = juce::String::fromUTF8 ("a\x01 b\x1f c\x0b") + juce::String::charToString (0xfffe);
    element.setAttribute ("presetLabel", label);
    element.addTextElement (juce::String::fromUTF8 ("t\x02"));

    const auto parsed = parseXmlSafely (element.toString());
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getStringAttribute ("presetLabel"), label);
    EXPECT_EQ (parsed->getAllSubText(), juce::String::fromUTF8 ("t\x02"));

    // The character that would stand for NUL never stands for anything.
    const auto viaEntity = parseXmlSafely (
        juce::String::fromUTF8 ("<!DOCTYPE A [<!ENTITY e \"&#38;#x10FF00;\">]><A b=\"&#1;\">x&e;tail</A>"));
    ASSERT_NE (viaEntity, nullptr);
    EXPECT_EQ (viaEntity->getAllSubText(), "x" + juce::String::charToString (0x10ff00) + "tail");
    EXPECT_EQ (viaEntity->getStringAttribute ("b"), juce::String::charToString (1));

    // A text holding a stand-in of its own keeps both as XML says: the
    // reference is refused, the character is kept.
    EXPECT_EQ (parseXmlSafely (juce::String::fromUTF8 ("<A b=\"\xf4\x8f\xbc\x81&#1;\"/>")), nullptr);
    const auto kept = parseXmlSafely (juce::String::fromUTF8 ("<A b=\"\xf4\x8f\xbc\x81\"/>"));
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getStringAttribute ("b"), juce::String::charToString (0x10ff01));

    // Also when the stand-in is in character data; one in a comment, which
    // is dropped, is in nobody's way.
    const auto inComment = parseXmlSafely (juce::String::fromUTF8 ("<A b=\"x&#1;\"><!-- \xf4\x8f\xbc\x81 --></A>"));
    ASSERT_NE (inComment, nullptr);
    EXPECT_EQ (inComment->getStringAttribute ("b"), "x" + juce::String::charToString (1));

    EXPECT_EQ (parseXmlSafely (juce::String::fromUTF8 ("<A><![CDATA[\xf4\x8f\xbc\x81]]>&#1;</A>")), nullptr);
    const auto inData = parseXmlSafely (juce::String::fromUTF8 ("<A><![CDATA[\xf4\x8f\xbc\x81]]></A>"));
    ASSERT_NE (inData, nullptr);
    EXPECT_EQ (inData->getAllSubText(), juce::String::charToString (0x10ff01));
}

TEST (SafeXmlParse, HalvesOfCharactersTheFrameworkWritesReadBackMended)
{
    // Typed on Windows, an emoji can arrive as its two UTF-16 halves, each a
    // character of its own in the text; the framework's writer puts each as a
    // reference, which XML does not allow.
    const auto half = [] (juce::juce_wchar c) { return juce::String::charToString (c); };
    const auto emoji = juce::String::charToString (0x1f600);
    const auto replacement = juce::String::charToString (0xfffd);

    struct Case
    {
        juce::String written, readBack;
    };

    const Case cases[] = {
        { "Lead " + half (0xd83d) + half (0xde00), "Lead " + emoji },
        { half (0xd83d) + half (0xde00) + "/" + half (0xd83d) + half (0xde00), emoji + "/" + emoji },
        { "a" + half (0xd83d) + "b", "a" + replacement + "b" },
        { half (0xde00) + half (0xd83d), replacement + replacement },
        { half (0xd83d) + half (0x01), replacement + half (0x01) },
        { half (0xdbff) + half (0xdf01), juce::String::charToString (0x10ff01) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.readBack);
        juce::XmlElement element ("STATE");
        element.setAttribute ("presetLabel", c.written);
        element.addTextElement (c.written);

        const auto parsed = parseXmlSafely (element.toString());
        ASSERT_NE (parsed, nullptr) << element.toString();
        EXPECT_EQ (parsed->getStringAttribute ("presetLabel"), c.readBack);
        EXPECT_EQ (parsed->getAllSubText(), c.readBack);
    }

    // Two halves that make a stand-in leave the control characters' references
    // as they are, as a stand-in written whole does.
    juce::XmlElement both ("STATE");
    both.setAttribute ("presetLabel", half (0xdbff) + half (0xdf01) + half (0x01));
    EXPECT_EQ (parseXmlSafely (both.toString()), nullptr);

    // A number past the last character reads as the replacement character too.
    const auto past = parseXmlSafely (juce::String ("<A b=\"&#x110000;&#99999999999;\"/>"));
    ASSERT_NE (past, nullptr);
    EXPECT_EQ (past->getStringAttribute ("b"), replacement + replacement);
}

TEST (SafeXmlParse, RefusesMalformedAndDangerousDocuments)
{
    std::string deep;
    for (int i = 0; i < 1001; ++i)
        deep += "<A>";
    for (int i = 0; i < 1001; ++i)
        deep += "</A>";

    // Each entity ten of the one before: 10^11 times the first when expanded.
    std::string laughs = "<!DOCTYPE A [<!ENTITY l0 \"hahahahahahahahahaha\">";

    for (int i = 1; i < 12; ++i)
    {
        laughs += "<!ENTITY l" + std::to_string (i) + " \"";

        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string (i - 1) + ";";

        laughs += "\">";
    }

    laughs += "]><A>&l11;</A>";

    const std::string texts[] = {
        "",
        "not xml",
        "<A>",
        "<A></B>",
        "<A b=\"1\" b=\"2\"/>",
        "<A b=1/>",
        "<A/>junk",
        "<A/><B/>",
        "<A>&undeclared;</A>",
        "<A>&#0;</A>",
        "<?xml version=\"1.0\"?><A><?xml version=\"1.0\"?><B/></A>",
        "<!DOCTYPE A [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><A>&e;</A>",
        "<!DOCTYPE A [<!ENTITY % p \"x\">]><A/>",
        "<!DOCTYPE A SYSTEM \"file:///etc/passwd\"><A>&e;</A>",
        "<A>\xff\xfe</A>",
        deep,
        laughs,
    };

    for (const auto& text : texts)
        EXPECT_EQ (parseXmlSafely (text.data(), text.size()), nullptr) << text.substr (0, 80);

    // A NUL ends the text: what follows is never read.
    const std::string withNul ("<A/>\0<B>", 8);
    ASSERT_NE (parseXmlSafely (withNul.data(), withNul.size()), nullptr);
}

TEST (SafeXmlParse, DocumentsThatWouldCostTooMuchAreRefused)
{
    // Attribute names: each new one costs the framework's shared pool and
    // every later attribute check; the instrument uses a handful.
    const auto withNames = [] (int count, bool oneElementEach)
    {
        std::string text = "<A";

        for (int i = 0; i < count; ++i)
            text += (oneElementEach ? "><B n" : " n") + std::to_string (i) + "=\"\"" + (oneElementEach ? "/" : "");

        return text + (oneElementEach ? "></A>" : "/>");
    };

    // An entity within the 1 MB that may grow freely, and one grown about
    // fifty times past it, which expat's own factor of 100 would still allow.
    const auto withEntity = [] (int references)
    {
        std::string text = "<!DOCTYPE A [<!ENTITY e \"" + std::string (150, 'x') + "\">]><A>";

        for (int i = 0; i < references; ++i)
            text += "&e;";

        return text + "</A>";
    };

    const struct
    {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        { "256 attribute names on one element", withNames (256, false), true },
        { "257 attribute names on one element", withNames (257, false), false },
        { "257 attribute names, one per element", withNames (257, true), false },
        { "an entity grown to 300 kB", withEntity (2000), true },
        { "an entity grown to 3 MB", withEntity (20000), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseXmlSafely (c.text.data(), c.text.size()) != nullptr, c.accepted) << c.what;
}

TEST (SafeXmlParse, StateBlockFraming)
{
    const std::string xml = "<STATE a=\"1\"/>";

    const auto block = [&] (juce::uint32 magic, juce::int32 length, bool withText)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt (length);

        if (withText)
            out.write (xml.data(), xml.size());

        out.writeByte (0);
        return out.getMemoryBlock();
    };

    const struct
    {
        juce::MemoryBlock data;
        bool accepted;
    } cases[] = {
        { block (0x21324356, (int) xml.size(), true), true },
        { block (0x21324356, 1000, true), true },                  // cut to the data; the NUL ends it
        { block (0x21324356, (int) xml.size() - 1, true), false }, // cut inside the element
        { block (0x21324357, (int) xml.size(), true), false },
        { block (0x21324356, 0, true), false },
        { block (0x21324356, -1, true), false },
        { block (0x21324356, 5, false), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseXmlStateBlock (c.data.getData(), (int) c.data.getSize()) != nullptr, c.accepted);

    EXPECT_EQ (parseXmlStateBlock (nullptr, 100), nullptr);
    EXPECT_EQ (parseXmlStateBlock (cases[0].data.getData(), 8), nullptr);
}
