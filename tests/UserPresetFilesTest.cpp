/*
 * Tests saving and loading user presets. saveUserPreset turns the processor's parameter state into
 * a VELMORPRESET document with one STATE child and writes it to the file UserBankStore gives for
 * the bank and preset names. loadUserPreset reads such a file back into the parameters. Both set
 * the processor's preset label to "bank / name" when they succeed and leave it unchanged when they
 * fail. Each test gets a fresh TemporaryHome and processor, and the tests pin down the exact bytes
 * written, how odd values and documents are read, that failed writes keep the old file, and that
 * nothing lands outside the banks root.
 */
#include "ProcessorHelpers.h"
#include "TemporaryHome.h"

#include "engine/ParameterLayout.h"
#include "plugin/VelmorAudioProcessor.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>

using namespace UserPresetFiles;
using UserBankStore::userPresetFile;

namespace
{
// Hold is the one parameter a preset load leaves as it was, so the round-trip tests skip it.
bool isHold (const char* id)
{
    return std::string (id) == "hold";
}

// Every sound parameter somewhere else than its default, "hold" on.
void editEverything (VelmorAudioProcessor& processor, float offset)
{
    // Each parameter gets a normalised position from the fractional part of the offset plus its
    // index times the step. With offset 0.1 the first two positions are 0.718034 and 0.336068;
    // with 0.55 the first is 0.168034. Different offsets therefore let the tests tell saved values
    // from later edits.
    int index = 0;

    for (const auto* id : parameterIds)
    {
        const auto position = std::fmod (offset + 0.618034f * (float) ++index, 1.0f);
        processor.parameters.getParameter (id)->setValueNotifyingHost (position);
    }
}

// Records plain values by id so they can be compared after a save, an edit and a load.
std::map<std::string, float> snapshot (VelmorAudioProcessor& processor)
{
    std::map<std::string, float> values;

    for (const auto* id : parameterIds)
        values[id] = valueOf (processor, id);

    return values;
}

// Returns the raw bytes so line endings and non-ASCII bytes can be checked. A file that cannot be
// read, or is empty, gives an empty string.
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || data.isEmpty())
        return {};

    return std::string (static_cast<const char*> (data.getData()), data.getSize());
}

// Splits at LF only, so each line keeps the CR that should precede it.
juce::StringArray linesOf (const std::string& bytes)
{
    juce::StringArray lines;
    size_t start = 0;

    // Each LF found ends a line, so a file ending in CRLF leaves an empty last entry, which
    // DocumentIsIndentedCrLfAscii counts.
    for (auto end = bytes.find ('\n'); end != std::string::npos; end = bytes.find ('\n', start))
    {
        lines.add (juce::String (bytes.substr (start, end - start)));
        start = end + 1;
    }

    lines.add (juce::String (bytes.substr (start)));
    return lines;
}

class UserPresetFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TemporaryHome>();
        root = UserBankStore::userBanksRoot();

        // Everything below writes into the root; make sure it really is the
        // temporary one before any test does.
        ASSERT_EQ (root, home->expectedBanksRoot());
        ASSERT_TRUE (root.isAChildOf (home->getFolder()));

        processor = std::make_unique<VelmorAudioProcessor>();
    }

    void TearDown() override
    {
        processor.reset();
        home.reset();
    }

    // Puts hand-written text where the store looks for a preset.
    void writePresetText (const juce::String& bank, const juce::String& name, const juce::String& text)
    {
        const auto file = userPresetFile (bank, name);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // Loads one "STATE" body (the PARAM lines) wrapped in a preset document.
    bool loadStateBody (const juce::String& body)
    {
        // Only the body changes between calls, so each call overwrites the same Test/Body file and
        // the load reads the newest text.
        writePresetText ("Test", "Body",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<VELMORPRESET name=\"Body\" version=\"1\">\n<STATE>\n"
                             + body + "\n</STATE>\n</VELMORPRESET>\n");
        return loadUserPreset (processor->parameters, "Test", "Body");
    }

    // Every file under HOME must be inside the banks root.
    void expectNothingOutsideTheRoot()
    {
        // Ancestors of the root, such as ".config", are allowed too, since the root itself lives
        // under them.
        for (const auto& entry : home->getFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            EXPECT_TRUE (entry == root || entry.isAChildOf (root) || root.isAChildOf (entry))
                << entry.getFullPathName();
    }

    std::unique_ptr<TemporaryHome> home;
    juce::File root;
    std::unique_ptr<VelmorAudioProcessor> processor;
};
} // namespace

// Saving leaves the program number alone. The document has exactly the attributes name and
// version, in that order, and one STATE element with one PARAM per parameter id. The saved cutoff
// is the plain value 640, not a normalised one.
TEST_F (UserPresetFilesTest, SaveWritesThePresetDocumentAndSetsTheLabel)
{
    processor->setCurrentProgram (7);
    setPlain (*processor, "cutoff", 640.0f);

    ASSERT_TRUE (saveUserPreset (processor->parameters, "My Presets", "Lead 1"));

    const auto file = root.getChildFile ("My Presets").getChildFile ("Lead 1.velmor");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (processor->getPresetLabel(), "My Presets / Lead 1");
    EXPECT_EQ (processor->getCurrentProgram(), 7);

    const auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "VELMORPRESET");
    EXPECT_EQ (document->getNumAttributes(), 2);
    EXPECT_EQ (document->getAttributeName (0), "name");
    EXPECT_EQ (document->getAttributeValue (0), "Lead 1");
    EXPECT_EQ (document->getAttributeName (1), "version");
    EXPECT_EQ (document->getAttributeValue (1), "1");
    ASSERT_EQ (document->getNumChildElements(), 1);

    const auto* state = document->getFirstChildElement();
    EXPECT_EQ (state->getTagName(), "STATE");
    EXPECT_EQ (state->getNumChildElements(), numParameters);

    std::map<juce::String, int> seen;

    for (const auto* param : state->getChildIterator())
    {
        EXPECT_EQ (param->getTagName(), "PARAM");
        ++seen[param->getStringAttribute ("id")];

        if (param->getStringAttribute ("id") == "cutoff")
        {
            EXPECT_NEAR (param->getDoubleAttribute ("value"), 640.0, 0.01);
        }
    }

    for (const auto* id : parameterIds)
        EXPECT_EQ (seen[id], 1) << id;
}

TEST_F (UserPresetFilesTest, DocumentIsIndentedCrLfAscii)
{
    processor->setPresetLabel ("Init - Basic Saw");
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "Lead 1"));

    const auto bytes = bytesOf (userPresetFile ("Bank", "Lead 1"));
    ASSERT_FALSE (bytes.empty());

    // Every byte must be ASCII, every LF must follow a CR, and every CR must come before an LF, so
    // no bare line ending passes.
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        ASSERT_LT ((unsigned char) bytes[i], 0x80u) << "at " << i;

        if (bytes[i] == '\n')
        {
            ASSERT_TRUE (i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }

        if (bytes[i] == '\r')
        {
            ASSERT_TRUE (i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
        }
    }

    const auto lines = linesOf (bytes);
    // The expected lines are the XML declaration, a blank line, the root and STATE openings, one
    // line per parameter, the two closings, and the empty string after the last CRLF.
    ASSERT_EQ (lines.size(), 4 + numParameters + 3);

    EXPECT_EQ (lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r");
    EXPECT_EQ (lines[1], "\r");
    EXPECT_EQ (lines[2], "<VELMORPRESET name=\"Lead 1\" version=\"1\">\r");
    // The label that was current before the save is written on STATE as presetLabel.
    EXPECT_EQ (lines[3], "  <STATE presetLabel=\"Init - Basic Saw\">\r");

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& line = lines[4 + i];
        EXPECT_TRUE (line.startsWith ("    <PARAM id=\"")) << line;
        EXPECT_TRUE (line.contains ("\" value=\"")) << line;
        EXPECT_TRUE (line.endsWith ("\"/>\r")) << line;
    }

    EXPECT_EQ (lines[4 + numParameters], "  </STATE>\r");
    EXPECT_EQ (lines[5 + numParameters], "</VELMORPRESET>\r");
    EXPECT_EQ (lines[6 + numParameters], "");
}

TEST_F (UserPresetFilesTest, AttributesWrapOnceALineExceedsSixtyCharacters)
{
    // " name=\"...\"" is 8 characters plus the name: 52 letters make exactly
    // 60 and stay on the line, 53 make 61 and push "version" to the next one,
    // indented by the tag's length plus one.
    const auto fits = juce::String::repeatedString ("x", 52);
    const auto wraps = juce::String::repeatedString ("y", 53);

    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", fits));
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", wraps));

    const auto fitting = linesOf (bytesOf (userPresetFile ("Bank", fits)));
    EXPECT_EQ (fitting[2], "<VELMORPRESET name=\"" + fits + "\" version=\"1\">\r");

    const auto wrapped = linesOf (bytesOf (userPresetFile ("Bank", wraps)));
    EXPECT_EQ (wrapped[2], "<VELMORPRESET name=\"" + wraps + "\"\r");
    // "<VELMORPRESET" is 13 characters, so 13 spaces plus the attribute's own leading space put
    // "version" in the same column as "name" on the line above.
    EXPECT_EQ (wrapped[3], juce::String::repeatedString (" ", 13) + " version=\"1\">\r");
    EXPECT_TRUE (wrapped[4].startsWith ("  <STATE"));
}

TEST_F (UserPresetFilesTest, NamesAreEscapedToAsciiInTheDocumentButKeptWhole)
{
    // "Rock & Roll: Ünï 😀 <"x"> it's!" with a tab and a line break inside.
    const auto name = juce::String::fromUTF8 ("Rock & Roll: \xc3\x9cn\xc3\xaf \xf0\x9f\x98\x80 <\"x\"> it's!\tA\r\nB");
    const auto bank = juce::String::fromUTF8 ("B\xc3\xa4nk");

    ASSERT_TRUE (saveUserPreset (processor->parameters, bank, name));
    // The second save carries the first one's label in its state.
    ASSERT_TRUE (saveUserPreset (processor->parameters, bank, "Plain"));

    // The file name lost the colon, the brackets and the quotes; the letters stay.
    const auto file = root.getChildFile (bank).getChildFile (
        juce::String::fromUTF8 ("Rock & Roll \xc3\x9cn\xc3\xaf \xf0\x9f\x98\x80 x it's!\tA\r\nB.velmor"));
    ASSERT_TRUE (file.existsAsFile());

    // Non-ASCII letters and control characters are written as numeric character references.
    // Ampersand, angle brackets and double quotes become named entities, while the apostrophe
    // stays literal. Parsing the file gives back the exact name.
    const auto bytes = bytesOf (file);
    EXPECT_NE (bytes.find (" name=\"Rock &amp; Roll: &#220;n&#239; &#128512; &lt;&quot;x&quot;&gt; it's!"
                           "&#9;A&#13;&#10;B\""),
               std::string::npos)
        << bytes;

    for (const auto c : bytes)
        ASSERT_LT ((unsigned char) c, 0x80u);

    // The label written by the second save is the first save's bank and name, escaped the same
    // way.
    const auto labelled = bytesOf (userPresetFile (bank, "Plain"));
    EXPECT_NE (labelled.find ("presetLabel=\"B&#228;nk / Rock &amp; Roll"), std::string::npos) << labelled;

    // Reading it back gives the exact texts again.
    const auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("name"), name);

    ASSERT_TRUE (loadUserPreset (processor->parameters, bank, name));
    EXPECT_EQ (processor->getPresetLabel(), bank + " / " + name);
}

TEST_F (UserPresetFilesTest, ANameNearTheFileSystemsLimitSaves)
{
    // Sixty four-byte characters: 247 bytes with the extension, under the usual
    // 255-byte limit, however the temporary file on the way is named.
    juce::String name;
    for (int i = 0; i < 60; ++i)
        name += juce::String::charToString ((juce::juce_wchar) 0x1F3B9);

    const auto state = copyStateAsXml (processor->parameters);
    ASSERT_TRUE (saveUserPresetFile ("Keys", name, *state));
    EXPECT_TRUE (userPresetFile ("Keys", name).existsAsFile());
    // Exactly one file in the folder afterwards shows that no temporary file was left beside the
    // preset.
    EXPECT_EQ (root.getChildFile ("Keys").findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

// copyFileWhole must fail without touching the target both when the source is missing and when it
// is 17 << 20 = 17,825,792 bytes. It must succeed for a small file.
TEST_F (UserPresetFilesTest, ACopyFromASourceItCannotTakeLeavesTheTarget)
{
    const auto target = root.getChildFile ("Keep.velmor");
    ASSERT_TRUE (target.replaceWithText ("kept"));

    // Missing, and far too large to be a preset (sparse, so nothing is written).
    const auto huge = root.getChildFile ("Huge.velmor");
    ASSERT_TRUE (huge.create().wasOk());
    // resize_file extends the empty file to that size without writing any data.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), (std::uintmax_t) 17 << 20);

    for (const auto& source : { root.getChildFile ("Missing.velmor"), huge })
    {
        SCOPED_TRACE (source.getFileName());
        EXPECT_FALSE (copyFileWhole (source, target));
        EXPECT_EQ (target.loadFileAsString(), "kept");
    }

    // The copy itself, for contrast.
    const auto small = root.getChildFile ("Small.velmor");
    ASSERT_TRUE (small.replaceWithText ("new"));
    EXPECT_TRUE (copyFileWhole (small, target));
    EXPECT_EQ (target.loadFileAsString(), "new");
}

// The name attribute keeps the typed name with only the surrounding spaces removed, so the colon
// and the full length stay. The file name is cleaned and cut: the 80-character name is stored
// whole, but its file is named after the first 64 characters.
TEST_F (UserPresetFilesTest, SavedNameIsTrimmedButOtherwiseUncleaned)
{
    const auto longName = juce::String::repeatedString ("0123456789", 8);
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "  Lead: 1  "));
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", longName));

    const auto colon = juce::parseXML (root.getChildFile ("Bank").getChildFile ("Lead 1.velmor"));
    ASSERT_NE (colon, nullptr);
    EXPECT_EQ (colon->getStringAttribute ("name"), "Lead: 1");

    const auto longOne =
        juce::parseXML (root.getChildFile ("Bank").getChildFile (longName.substring (0, 64) + ".velmor"));
    ASSERT_NE (longOne, nullptr);
    EXPECT_EQ (longOne->getStringAttribute ("name"), longName);
}

// Each save writes the label that was current beforehand, then sets the label to the new bank and
// name. That is why the third save records "Bank / Second".
TEST_F (UserPresetFilesTest, SavedStateCarriesThePreviousLabel)
{
    // A new processor has no label yet, so the state has no such attribute.
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "First"));
    const auto first = juce::parseXML (userPresetFile ("Bank", "First"));
    ASSERT_NE (first, nullptr);
    EXPECT_FALSE (first->getFirstChildElement()->hasAttribute ("presetLabel"));

    processor->setPresetLabel ("Init - Basic Saw");
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "Second"));
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Other", "Third"));

    const auto second = juce::parseXML (userPresetFile ("Bank", "Second"));
    const auto third = juce::parseXML (userPresetFile ("Other", "Third"));
    ASSERT_NE (second, nullptr);
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (second->getFirstChildElement()->getStringAttribute ("presetLabel"), "Init - Basic Saw");
    EXPECT_EQ (third->getFirstChildElement()->getStringAttribute ("presetLabel"), "Bank / Second");
    EXPECT_EQ (processor->getPresetLabel(), "Other / Third");
}

// Load restores every saved parameter except hold, sets the label from the bank and name, and
// leaves the program number alone. Hold keeps the value set after the save.
TEST_F (UserPresetFilesTest, SaveAndLoadRoundTripEverySoundParameterButNotHold)
{
    processor->setCurrentProgram (12);
    editEverything (*processor, 0.1f);
    setPlain (*processor, "hold", 1.0f);
    const auto saved = snapshot (*processor);

    ASSERT_TRUE (saveUserPreset (processor->parameters, "Round", "Trip"));

    editEverything (*processor, 0.55f);
    setPlain (*processor, "hold", 0.0f);
    processor->setPresetLabel ("Something else");

    ASSERT_TRUE (loadUserPreset (processor->parameters, "Round", "Trip"));

    for (const auto* id : parameterIds)
        if (! isHold (id))
            expectNear (valueOf (*processor, id), saved.at (id), id);

    EXPECT_EQ (valueOf (*processor, "hold"), 0.0f);
    EXPECT_EQ (processor->getPresetLabel(), "Round / Trip");
    EXPECT_EQ (processor->getCurrentProgram(), 12);
}

// Both names clean to "Lead 1", so the second save overwrites the first file. The document keeps
// the second typed name, and loading by the cleaned name gives cutoff 800.
TEST_F (UserPresetFilesTest, NamesThatCleanAlikeShareOneFileAndTheLastSaveWins)
{
    setPlain (*processor, "cutoff", 500.0f);
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "Lead: 1"));
    setPlain (*processor, "cutoff", 800.0f);
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "Lead 1?"));

    const auto files = root.getChildFile ("Bank").findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0].getFileName(), "Lead 1.velmor");

    const auto document = juce::parseXML (files[0]);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("name"), "Lead 1?");

    setPlain (*processor, "cutoff", 3000.0f);
    ASSERT_TRUE (loadUserPreset (processor->parameters, "Bank", "Lead 1"));
    expectNear (valueOf (*processor, "cutoff"), 800.0f, "cutoff");
}

// A load fails without changing the parameters or the label for each of these: a missing file,
// empty or non-XML text, an unclosed document, a wrong root tag, a STATE root, and a root with no
// child element, whether it is empty, whitespace only or text only. A directory at the file's path
// fails the same way.
TEST_F (UserPresetFilesTest, UnreadablePresetsChangeNothing)
{
    const char* contents[] = {
        "",
        "not xml at all",
        "<VELMORPRESET name=\"x\" version=\"1\"><STATE><PARAM id=\"cutoff\" value=\"500\"/>",
        "<OTHER name=\"x\" version=\"1\"><STATE><PARAM id=\"cutoff\" value=\"500\"/></STATE></OTHER>",
        "<STATE><PARAM id=\"cutoff\" value=\"500\"/></STATE>",
        "<VELMORPRESET name=\"x\" version=\"1\"/>",
        "<VELMORPRESET name=\"x\" version=\"1\">   </VELMORPRESET>",
        "<VELMORPRESET name=\"x\" version=\"1\">only some text</VELMORPRESET>",
    };

    setPlain (*processor, "cutoff", 700.0f);
    setPlain (*processor, "res", 0.9f);
    processor->setPresetLabel ("Before");

    EXPECT_FALSE (loadUserPreset (processor->parameters, "Nowhere", "Missing"));

    for (const auto* text : contents)
    {
        writePresetText ("Bad", "One", text);
        EXPECT_FALSE (loadUserPreset (processor->parameters, "Bad", "One")) << text;
        expectNear (valueOf (*processor, "cutoff"), 700.0f, text);
        expectNear (valueOf (*processor, "res"), 0.9f, text);
        EXPECT_EQ (processor->getPresetLabel(), "Before") << text;
    }

    // A folder where the file should be reads as missing.
    const auto asFolder = userPresetFile ("Bad", "Folder");
    ASSERT_TRUE (asFolder.createDirectory());
    EXPECT_FALSE (loadUserPreset (processor->parameters, "Bad", "Folder"));
    EXPECT_EQ (processor->getPresetLabel(), "Before");
}

// The root tag is matched ignoring case, and the first child element is read as the state whatever
// its tag. Its presetLabel is not applied, so the label comes from the bank and name.
TEST_F (UserPresetFilesTest, RootTagIgnoresCaseAndTheStateTagIsNotRead)
{
    writePresetText ("Bank", "Lower",
                     "<velmorpreset><Whatever presetLabel=\"ignored\"><PARAM id=\"cutoff\" value=\"500\"/>"
                     "</Whatever></velmorpreset>");

    ASSERT_TRUE (loadUserPreset (processor->parameters, "Bank", "Lower"));
    expectNear (valueOf (*processor, "cutoff"), 500.0f, "cutoff");
    EXPECT_EQ (processor->getPresetLabel(), "Bank / Lower");
}

// A state with no PARAM elements sets every parameter except hold to its default, so a load
// replaces the whole sound rather than merging into it.
TEST_F (UserPresetFilesTest, AnEmptyStateResetsEverythingButHold)
{
    editEverything (*processor, 0.3f);
    setPlain (*processor, "hold", 1.0f);

    writePresetText ("Bank", "Empty", "<VELMORPRESET name=\"Empty\" version=\"1\"><STATE/></VELMORPRESET>");
    ASSERT_TRUE (loadUserPreset (processor->parameters, "Bank", "Empty"));

    for (const auto* id : parameterIds)
    {
        if (isHold (id))
            continue;

        auto* parameter = processor->parameters.getParameter (id);
        expectNear (valueOf (*processor, id), parameter->convertFrom0to1 (parameter->getDefaultValue()), id);
    }

    // A few defaults straight from the parameter table.
    expectNear (valueOf (*processor, "cutoff"), 2000.0f, "cutoff");
    expectNear (valueOf (*processor, "res"), 0.2f, "res");
    expectNear (valueOf (*processor, "osc2Fine"), 7.0f, "osc2Fine");
    EXPECT_EQ (valueOf (*processor, "lfoShape"), 1.0f);
    EXPECT_EQ (valueOf (*processor, "fourPole"), 1.0f);
    EXPECT_EQ (valueOf (*processor, "hold"), 1.0f);
    EXPECT_EQ (processor->getPresetLabel(), "Bank / Empty");
}

// Text before STATE does not stop it being found. res is absent from the file, so it returns to
// its default 0.2 instead of keeping 0.9.
TEST_F (UserPresetFilesTest, StrayTextBeforeTheStateDoesNotHideIt)
{
    setPlain (*processor, "res", 0.9f);

    writePresetText ("Bank", "Stray",
                     "<VELMORPRESET name=\"Stray\" version=\"1\">hello"
                     "<STATE><PARAM id=\"cutoff\" value=\"500\"/></STATE></VELMORPRESET>");

    ASSERT_TRUE (loadUserPreset (processor->parameters, "Bank", "Stray"));
    expectNear (valueOf (*processor, "cutoff"), 500.0f, "cutoff");
    expectNear (valueOf (*processor, "res"), 0.2f, "res");
    EXPECT_EQ (processor->getPresetLabel(), "Bank / Stray");
}

// Each case loads a state holding only that one parameter. Values read are clamped to range and
// rounded to step: cutoff 99999 becomes 18000, osc2Semi 3.4 becomes 3 and osc1Wave 2.6 becomes 3,
// while "fa" at 0 rises to 0.001.
TEST_F (UserPresetFilesTest, ValuesSnapIntoTheirRangesAndSteps)
{
    const struct
    {
        const char* id;
        const char* value;
        float expected;
    } cases[] = {
        { "cutoff", "99999", 18000.0f }, { "cutoff", "-5", 30.0f },     { "osc2Semi", "3.4", 3.0f },
        { "osc2Semi", "-99", -24.0f },   { "osc1Wave", "99", 29.0f },   { "osc1Wave", "2.6", 3.0f },
        { "drive", "0", 0.5f },          { "dlyFb", "1", 0.92f },       { "lfoShape", "-1", 0.0f },
        { "fourPole", "5", 1.0f },       { "dlyTime", "1e6", 2000.0f }, { "fa", "0", 0.001f },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (loadStateBody (juce::String ("<PARAM id=\"") + c.id + "\" value=\"" + c.value + "\"/>"));
        expectNear (valueOf (*processor, c.id), c.expected, std::string (c.id) + " = " + c.value);
    }
}

// Values are parsed as numbers from where they start. Text with no number, NaN and the infinities
// read as 0, and "0.25xyz" reads as 0.25. "1e999" and "-1e999" end at the ends of the range, 1 and
// -1.
TEST_F (UserPresetFilesTest, TextThatIsNotANumberReadsAsZero)
{
    // "fenv" runs from -1 to 1 with default 0.5, so 0, the default and both
    // ends are all told apart.
    const struct
    {
        const char* value;
        float expected;
    } cases[] = {
        { "abc", 0.0f },     { "", 0.0f },      { "nan", 0.0f },       { "NaN", 0.0f },
        { "inf", 0.0f },     { "-inf", 0.0f },  { "-Infinity", 0.0f }, { "0.25xyz", 0.25f },
        { "  -0.4", -0.4f }, { "1e999", 1.0f }, { "-1e999", -1.0f },   { "+0.75", 0.75f },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (loadStateBody (juce::String ("<PARAM id=\"fenv\" value=\"") + c.value + "\"/>"));
        const auto value = valueOf (*processor, "fenv");
        EXPECT_FALSE (std::isnan (value)) << c.value;
        expectNear (value, c.expected, c.value);
    }
}

TEST_F (UserPresetFilesTest, MissingValuesMeanDefaultsAndUnknownIdsAreSkipped)
{
    // A later entry for an id wins, and an entry without a value means the default, so res ends at
    // 0.2, sub at 0.75 and dlyDiv at 2. Entries with no id, an empty id or an unknown id are
    // skipped. Ids are case sensitive, so "Noise" leaves noise at 0. The tag is not checked, so
    // ANYTAG sets chMix, and a child element inside PARAM does not stop level being read.
    ASSERT_TRUE (loadStateBody ("<PARAM id=\"res\" value=\"0.9\"/>\n"
                                "<PARAM id=\"res\"/>\n"
                                "<PARAM id=\"sub\" value=\"0.25\"/>\n"
                                "<PARAM id=\"sub\" value=\"0.75\"/>\n"
                                "<PARAM id=\"dlyDiv\" value=\"6\"/>\n"
                                "<PARAM id=\"dlyDiv\"/>\n"
                                "<PARAM value=\"0.5\"/>\n"
                                "<PARAM id=\"\" value=\"0.5\"/>\n"
                                "<PARAM id=\"Noise\" value=\"0.5\"/>\n"
                                "<PARAM id=\"nosuch\" value=\"0.5\"/>\n"
                                "<ANYTAG id=\"chMix\" value=\"0.4\"/>\n"
                                "some text\n"
                                "<PARAM id=\"level\" value=\"0.1\"><child/></PARAM>"));

    expectNear (valueOf (*processor, "res"), 0.2f, "res");
    expectNear (valueOf (*processor, "sub"), 0.75f, "sub");
    EXPECT_EQ (valueOf (*processor, "dlyDiv"), 2.0f);
    expectNear (valueOf (*processor, "noise"), 0.0f, "noise");
    expectNear (valueOf (*processor, "chMix"), 0.4f, "chMix");
    expectNear (valueOf (*processor, "level"), 0.1f, "level");
}

// All four combinations of hold before the load and hold in the file leave hold as it was.
TEST_F (UserPresetFilesTest, HoldInAFileIsIgnored)
{
    for (const auto holdBefore : { 0.0f, 1.0f })
    {
        for (const auto* fileValue : { "0", "1" })
        {
            setPlain (*processor, "hold", holdBefore);
            ASSERT_TRUE (loadStateBody (juce::String ("<PARAM id=\"hold\" value=\"") + fileValue + "\"/>"));
            EXPECT_EQ (valueOf (*processor, "hold"), holdBefore) << "file says " << fileValue;
        }
    }
}

// The preset names an external DTD outside the banks root, and that DTD defines the entity used as
// the cutoff value. juce::XmlDocument::parse on the file is shown to load it and produce "5000".
// loadUserPreset and readXmlFile must not do so: they may either reject the document or leave the
// value as something other than 5000.
TEST_F (UserPresetFilesTest, ReadingNeverFollowsADoctypeOutOfTheStore)
{
    const auto outside = home->getFolder().getChildFile ("outside.dtd");
    ASSERT_TRUE (outside.replaceWithText ("<!ENTITY cut \"5000\">"));

    const juce::String text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE VELMORPRESET SYSTEM \"" + outside.getFullPathName()
        + "\">\n<VELMORPRESET><STATE><PARAM id=\"cutoff\" value=\"&cut;\"/></STATE></VELMORPRESET>";
    writePresetText ("Bank", "Entity", text);

    // The framework's file reader would pull the value in from outside.
    const auto followed = juce::XmlDocument::parse (userPresetFile ("Bank", "Entity"));
    ASSERT_NE (followed, nullptr);
    ASSERT_EQ (followed->getFirstChildElement()->getFirstChildElement()->getStringAttribute ("value"), "5000");

    loadUserPreset (processor->parameters, "Bank", "Entity");
    EXPECT_NE (valueOf (*processor, "cutoff"), 5000.0f);

    const auto read = readXmlFile (userPresetFile ("Bank", "Entity"));
    if (read != nullptr)
    {
        EXPECT_NE (read->getFirstChildElement()->getFirstChildElement()->getStringAttribute ("value"), "5000");
    }
}

// A plain file where the bank folder should be makes the save fail, and both the file's text and
// the label are kept.
TEST_F (UserPresetFilesTest, ABankFolderThatIsAFileFailsTheSave)
{
    const auto blocker = root.getChildFile ("Blocked");
    ASSERT_TRUE (blocker.replaceWithText ("keep me"));
    processor->setPresetLabel ("Before");

    EXPECT_FALSE (saveUserPreset (processor->parameters, "Blocked", "Lead 1"));
    EXPECT_EQ (blocker.loadFileAsString(), "keep me");
    EXPECT_EQ (processor->getPresetLabel(), "Before");
}

TEST_F (UserPresetFilesTest, AFolderInPlaceOfThePresetFileFailsTheSave)
{
    const auto target = userPresetFile ("Bank", "Lead 1");
    ASSERT_TRUE (target.createDirectory());
    ASSERT_TRUE (target.getChildFile ("inside.txt").replaceWithText ("keep me"));
    processor->setPresetLabel ("Before");

    EXPECT_FALSE (saveUserPreset (processor->parameters, "Bank", "Lead 1"));
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (target.getChildFile ("inside.txt").loadFileAsString(), "keep me");
    EXPECT_EQ (processor->getPresetLabel(), "Before");

    // No temporary file is left behind to show up as a preset.
    EXPECT_TRUE (UserBankStore::listBankPresets ("Bank").isEmpty());
    // Exactly one entry remains, the blocking directory, so any file written on the way to the
    // failed save has been removed.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

// A save that cannot finish writing must fail and leave the earlier file byte for byte, with no
// extra file in the folder. That earlier file must still load with cutoff 500.
TEST_F (UserPresetFilesTest, AShortWriteLeavesTheOldPresetWhole)
{
    setPlain (*processor, "cutoff", 500.0f);
    ASSERT_TRUE (saveUserPreset (processor->parameters, "Bank", "Lead 1"));

    const auto file = userPresetFile ("Bank", "Lead 1");
    const auto before = bytesOf (file);
    ASSERT_FALSE (before.empty());

    setPlain (*processor, "cutoff", 800.0f);
    processor->setPresetLabel ("Before");

    // The process's file size limit cuts the write short the way a full disk
    // would, and unlike permissions it holds for root too.
    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    auto limited = previous;
    // The limit is half the size of the earlier file, so the new document, which is at least as
    // large, cannot be written in full.
    limited.rlim_cur = (rlim_t) before.size() / 2;

    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it
    // makes the write fail with an error instead. The limit and the handler are restored before
    // any ASSERT can return early.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    const auto limitSet = setrlimit (RLIMIT_FSIZE, &limited) == 0;
    const auto saved = saveUserPreset (processor->parameters, "Bank", "Lead 1");
    const auto limitRestored = setrlimit (RLIMIT_FSIZE, &previous) == 0;
    std::signal (SIGXFSZ, previousHandler);

    ASSERT_TRUE (limitSet);
    ASSERT_TRUE (limitRestored);
    EXPECT_FALSE (saved);
    EXPECT_EQ (bytesOf (file), before);
    EXPECT_EQ (processor->getPresetLabel(), "Before");

    const auto files = file.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0], file);

    ASSERT_TRUE (loadUserPreset (processor->parameters, "Bank", "Lead 1"));
    expectNear (valueOf (*processor, "cutoff"), 500.0f, "cutoff");
}

// Each name must map into the root. A save may succeed, and then the file exists, the label
// changes and the preset loads back. Or it may fail and leave the label unchanged. Afterwards no
// file may exist outside the root, including at the path the "../" names aim at.
TEST_F (UserPresetFilesTest, HostileNamesSaveInsideTheRootOrFailCleanly)
{
    const char* hostile[] = {
        "..",           "../x",      "../../../../../../tmp/velmor-escape",
        "/etc/passwd",  "..\\..\\x", "~",
        "~root",        "~/.bashrc", "line\nbreak",
        "\x01\x02\x1f",
    };

    for (const auto* raw : hostile)
    {
        const auto name = juce::String::fromUTF8 (raw);
        const auto target = userPresetFile (name, name);
        ASSERT_TRUE (target.isAChildOf (root)) << raw;

        processor->setPresetLabel ("Before");

        if (saveUserPreset (processor->parameters, name, name))
        {
            EXPECT_TRUE (target.existsAsFile()) << raw;
            EXPECT_EQ (processor->getPresetLabel(), name + " / " + name);
            EXPECT_TRUE (loadUserPreset (processor->parameters, name, name)) << raw;
        }
        else
        {
            EXPECT_EQ (processor->getPresetLabel(), "Before") << raw;
        }
    }

    // 64 four-byte letters would be too long a file name for the disk: the
    // preset and the bank are saved under as many as fit, and load back.
    const auto tooLong = juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x98\x80"), 70);
    // userPresetFile cuts the uncut 70-character name the same way the save did, so lookups by the
    // typed name find the files.
    EXPECT_TRUE (saveUserPreset (processor->parameters, "Bank", tooLong));
    EXPECT_TRUE (saveUserPreset (processor->parameters, tooLong, "Lead"));
    EXPECT_TRUE (userPresetFile ("Bank", tooLong).existsAsFile());
    EXPECT_TRUE (userPresetFile (tooLong, "Lead").existsAsFile());
    EXPECT_TRUE (loadUserPreset (processor->parameters, "Bank", tooLong));

    expectNothingOutsideTheRoot();
    EXPECT_FALSE (juce::File ("/tmp/velmor-escape.velmor").exists());
}

// writeXmlFile creates the missing folders "a" and "b". A shorter second document replaces the
// first entirely: the exact bytes show no tail left over from the 1000-character attribute.
TEST_F (UserPresetFilesTest, WriteXmlFileMakesMissingFoldersAndReplacesWhole)
{
    const auto file = root.getChildFile ("a").getChildFile ("b").getChildFile ("doc.xml");

    juce::XmlElement big ("BIG");
    big.setAttribute ("text", juce::String::repeatedString ("long ", 200));
    ASSERT_TRUE (writeXmlFile (big, file));

    juce::XmlElement small ("SMALL");
    ASSERT_TRUE (writeXmlFile (small, file));
    EXPECT_EQ (bytesOf (file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<SMALL/>\r\n");
}

// stateFromPresetXml returns null for null, for a root tag other than VELMORPRESET in any case,
// and for a root with no child element. Otherwise it skips text and returns a copy of the first
// child element, which outlives the document.
TEST_F (UserPresetFilesTest, StateFromPresetXmlTakesTheFirstElementOfAPresetRoot)
{
    EXPECT_EQ (stateFromPresetXml (nullptr), nullptr);

    juce::XmlElement other ("OTHER");
    other.createNewChildElement ("STATE");
    EXPECT_EQ (stateFromPresetXml (&other), nullptr);

    juce::XmlElement empty ("VelmorPreset");
    EXPECT_EQ (stateFromPresetXml (&empty), nullptr);

    juce::XmlElement preset ("VelmorPreset");
    preset.addTextElement ("stray");
    preset.createNewChildElement ("First")->setAttribute ("a", 1);
    preset.createNewChildElement ("Second");

    const auto state = stateFromPresetXml (&preset);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getTagName(), "First");
    EXPECT_EQ (state->getIntAttribute ("a"), 1);

    // A copy: the document can go.
    EXPECT_NE (state.get(), preset.getChildByName ("First"));
}

// makePresetXml keeps the name untrimmed, sets version "1", and holds a copy of the state that is
// equal in content but is a different element.
TEST_F (UserPresetFilesTest, MakePresetXmlWrapsACopyOfTheState)
{
    juce::XmlElement state ("STATE");
    state.setAttribute ("presetLabel", "Init - Basic Saw");
    state.createNewChildElement ("PARAM")->setAttribute ("id", "cutoff");

    const auto document = makePresetXml ("  Name  ", state);
    EXPECT_EQ (document->getTagName(), "VELMORPRESET");
    EXPECT_EQ (document->getStringAttribute ("name"), "  Name  ");
    EXPECT_EQ (document->getStringAttribute ("version"), "1");
    ASSERT_EQ (document->getNumChildElements(), 1);
    EXPECT_TRUE (document->getFirstChildElement()->isEquivalentTo (&state, false));
    EXPECT_NE (document->getFirstChildElement(), &state);
}
