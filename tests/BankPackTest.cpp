/*
 * Tests the bank-pack module: writeBankPack gathers a user bank's readable preset files into one
 * VELMORBANK document, importPresetFile turns a single preset file or a pack into presets inside
 * user banks, and withExtension and findFreeBankName pick output file and bank folder names. Each
 * test gets a fresh TemporaryHome whose banks root must equal UserBankStore's root, plus a
 * "Documents" folder beside it that serves as export target and import source. Files are written
 * straight to disk, the module is called, and the results are parsed back or listed through
 * UserBankStore.
 */
#include "TemporaryHome.h"

#include "presets/BankPack.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <gtest/gtest.h>

using namespace BankPack;
using UserBankStore::bankFolder;
using UserBankStore::userPresetFile;

namespace
{
// A small preset document whose state says which preset it came from.
juce::String presetElement (const juce::String& name, const juce::String& marker, const juce::String& tag = "VELMORPRESET")
{
    // The marker goes into the cutoff PARAM so a test can tell which source a copied preset came
    // from; the extra attribute and presetLabel show whether the whole document survived, and the
    // tag parameter lets tests build wrongly rooted documents.
    return "<" + tag + " name=\"" + name + "\" version=\"1\" extra=\"kept\">"
           + "<STATE presetLabel=\"x\"><PARAM id=\"cutoff\" value=\"" + marker + "\"/></STATE></" + tag + ">";
}

// The same as a file of its own; inside a pack the element goes without the
// declaration, which XML allows only at a document's start.
juce::String presetText (const juce::String& name, const juce::String& marker, const juce::String& tag = "VELMORPRESET")
{
    return "<?xml version=\"1.0\"?>\n" + presetElement (name, marker, tag);
}

// Yields null when the file's text is not XML, so callers assert non-null before using the result.
std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
{
    return juce::XmlDocument::parse (file.loadFileAsString());
}

juce::String markerOf (const juce::XmlElement& presetDocument)
{
    // Reads the first child element whatever its tag, so imported documents whose state element is
    // renamed (such as THING) still report their marker.
    const auto* state = presetDocument.getFirstChildElement();
    // An empty string means the document has no child element at all.
    return state == nullptr ? juce::String() : state->getChildByName ("PARAM")->getStringAttribute ("value");
}

// Every file and folder below a folder, as paths relative to it.
juce::StringArray everythingBelow (const juce::File& folder)
{
    // Holds relative paths so snapshots taken at different times or below different folders can be
    // compared with contains().
    juce::StringArray paths;

    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        paths.add (entry.getRelativePathFrom (folder));

    // Sorting makes the result independent of the order in which the file system lists entries.
    paths.sort (false);
    return paths;
}

class BankPackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TemporaryHome>();
        root = UserBankStore::userBanksRoot();
        // Every later path is built from root, so this check keeps all writes inside the temporary
        // home.
        ASSERT_EQ (root, home->expectedBanksRoot());

        outside = home->getFolder().getChildFile ("Documents");
        // Documents lies outside the banks root, which lets tests tell imported files apart from
        // the presets they produce.
        ASSERT_TRUE (outside.createDirectory());
    }

    // Destroys the TemporaryHome so the next test's SetUp starts from a new home.
    void TearDown() override { home.reset(); }

    // Writes a file by its on-disk name, as a file manager would.
    juce::File writeRaw (const juce::String& bank, const juce::String& fileName, const juce::String& text)
    {
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function;
        // createDirectory also succeeds when the bank folder already exists, so several files can
        // go into one bank.
        auto folder = root.getChildFile (bank);
        EXPECT_TRUE (folder.createDirectory());
        auto file = folder.getChildFile (fileName);
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    juce::File writeOutside (const juce::String& fileName, const juce::String& text)
    {
        auto file = outside.getChildFile (fileName);
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    // Owned by the fixture so the home outlives every call in the test body.
    std::unique_ptr<TemporaryHome> home;
    juce::File root;
    juce::File outside;
};
} // namespace

TEST_F (BankPackTest, PackHoldsTheBanksReadablePresetsWholeInNaturalOrder)
{
    // Seven files in one bank, of which only three qualify: "broken" is unreadable, "other" has a
    // STATE root, "empty" has no text, and notes.txt lacks the preset extension, while "lower" is
    // accepted despite its lower-case root tag.
    writeRaw ("Pads", "Pad 10.velmor", presetText ("Pad 10", "10"));
    writeRaw ("Pads", "Pad 2.velmor", presetText ("Pad 2", "2"));
    writeRaw ("Pads", "broken.velmor", "<VELMORPRESET name=\"broken\"><STATE>");
    writeRaw ("Pads", "other.velmor", presetText ("other", "0", "STATE"));
    writeRaw ("Pads", "empty.velmor", "");
    writeRaw ("Pads", "lower.velmor", presetText ("lower", "7", "velmorpreset"));
    writeRaw ("Pads", "notes.txt", presetText ("notes", "99"));

    ASSERT_TRUE (writeBankPack ("Pads", outside.getChildFile ("Pads.velmorbank")));

    const auto pack = parse (outside.getChildFile ("Pads.velmorbank"));
    ASSERT_NE (pack, nullptr);
    EXPECT_EQ (pack->getTagName(), "VELMORBANK");
    // The pack root carries exactly name and then version, in that order.
    ASSERT_EQ (pack->getNumAttributes(), 2);
    EXPECT_EQ (pack->getAttributeName (0), "name");
    EXPECT_EQ (pack->getAttributeValue (0), "Pads");
    EXPECT_EQ (pack->getAttributeName (1), "version");
    EXPECT_EQ (pack->getAttributeValue (1), "1");

    // lower, Pad 2, Pad 10: natural order ignoring case; the unreadable, the
    // wrongly rooted and the non-preset files are left out.
    ASSERT_EQ (pack->getNumChildElements(), 3);
    // "lower" sorts first because case is ignored (l before p), and "Pad 2" precedes "Pad 10"
    // because the digits compare as numbers.
    const char* expectedNames[] = { "lower", "Pad 2", "Pad 10" };
    const char* expectedMarkers[] = { "7", "2", "10" };

    for (int i = 0; i < 3; ++i)
    {
        const auto* child = pack->getChildElement (i);
        // Compared ignoring case because the "lower" preset keeps its own lower-case root tag in
        // the pack.
        EXPECT_TRUE (child->getTagName().equalsIgnoreCase ("VELMORPRESET"));
        EXPECT_EQ (child->getStringAttribute ("name"), expectedNames[i]);
        EXPECT_EQ (child->getStringAttribute ("extra"), "kept") << "the whole document is copied";
        EXPECT_EQ (markerOf (*child), expectedMarkers[i]);
        EXPECT_EQ (child->getFirstChildElement()->getStringAttribute ("presetLabel"), "x");
    }

    // The written text is the framework's default format: CR LF line ends.
    EXPECT_TRUE (outside.getChildFile ("Pads.velmorbank").loadFileAsString().contains ("\r\n"));
}

TEST_F (BankPackTest, NothingIsWrittenWhenNoPresetQualifies)
{
    // "a" is not XML and "b" is rooted as a pack, not a preset; "Empty" is a folder with no files
    // and "Missing" has no folder at all.
    writeRaw ("Broken", "a.velmor", "not xml at all");
    writeRaw ("Broken", "b.velmor", presetText ("b", "1", "VELMORBANK"));
    ASSERT_TRUE (root.getChildFile ("Empty").createDirectory());

    for (const auto* bank : { "Broken", "Empty", "Missing" })
    {
        const auto target = outside.getChildFile (juce::String (bank) + ".velmorbank");
        EXPECT_FALSE (writeBankPack (bank, target)) << bank;
        EXPECT_FALSE (target.exists()) << bank;
    }

    // Failing calls leave nothing behind in the target folder, whether a partial or a temporary
    // file.
    EXPECT_TRUE (everythingBelow (outside).isEmpty());
}

TEST_F (BankPackTest, ExtensionIsFixedOnTheChosenFile)
{
    // Each row gives the chosen file, the wanted extension and the name expected back. An
    // extension already matching in any case is kept; any other last extension is replaced, not
    // appended, so "Pads.velmor" becomes "Pads.velmorbank" and "My.Pads.set" keeps its inner dot.
    const struct
    {
        const char* chosen;
        const char* extension;
        const char* written;
    } cases[] = {
        { "Pads.xml", ".velmorbank", "Pads.velmorbank" },
        { "Pads.VELMORBANK", ".velmorbank", "Pads.VELMORBANK" },
        { "Pads.velmorbank", ".velmorbank", "Pads.velmorbank" },
        { "Pads", ".velmorbank", "Pads.velmorbank" },
        { "Pads.velmor", ".velmorbank", "Pads.velmorbank" },
        { "My.Pads.set", ".velmorbank", "My.Pads.velmorbank" },
        { "Lead.txt", ".velmor", "Lead.velmor" },
        { "Lead.VeLmOr", ".velmor", "Lead.VeLmOr" },
        { "Lead.velmorbank", ".velmor", "Lead.velmor" },
        { "Lead", ".velmor", "Lead.velmor" },
        { "~Lead.txt", ".velmor", "~Lead.velmor" },
    };

    for (const auto& c : cases)
    {
        // Built as text: getChildFile() would read "~Lead.txt" as a home folder.
        const auto chosen = juce::File (outside.getFullPathName() + "/" + c.chosen);
        const auto result = withExtension (chosen, c.extension);
        EXPECT_EQ (result.getFileName(), c.written) << c.chosen;
        // Only the file name changes; the folder the user picked is kept.
        EXPECT_EQ (result.getParentDirectory(), outside) << c.chosen;
    }

    // And the pack writer uses it.
    writeRaw ("Pads", "A.velmor", presetText ("A", "1"));
    // The pack goes to the corrected name, and no file is created under the name the user typed.
    ASSERT_TRUE (writeBankPack ("Pads", outside.getChildFile ("Pads.xml")));
    EXPECT_TRUE (outside.getChildFile ("Pads.velmorbank").existsAsFile());
    EXPECT_FALSE (outside.getChildFile ("Pads.xml").exists());

    // A missing folder on the way is created.
    ASSERT_TRUE (writeBankPack ("Pads", outside.getChildFile ("new folder").getChildFile ("Pads")));
    EXPECT_TRUE (outside.getChildFile ("new folder").getChildFile ("Pads.velmorbank").existsAsFile());
}

TEST_F (BankPackTest, PackNeverReadsAnotherEntryThanTheListedOne)
{
    // "Odd #1" and "odd#name.velmor" were made in a file manager; the store
    // would look them up as "Odd 1" and "oddname.velmor", which hold other presets.
    writeRaw ("Odd #1", "x.velmor", presetText ("x", "odd"));
    // A bank whose folder name differs from its cleaned form must not be packed from the folder
    // the cleaned name points to.
    writeRaw ("Odd 1", "y.velmor", presetText ("y", "other bank"));
    writeRaw ("Mixed", "odd#name.velmor", presetText ("odd#name", "listed"));
    writeRaw ("Mixed", "oddname.velmor", presetText ("oddname", "clean"));

    // Refused outright, so the presets of "Odd 1" never end up in a pack meant for "Odd #1".
    EXPECT_FALSE (writeBankPack ("Odd #1", outside.getChildFile ("odd.velmorbank")));
    EXPECT_FALSE (outside.getChildFile ("odd.velmorbank").exists());

    ASSERT_TRUE (writeBankPack ("Mixed", outside.getChildFile ("mixed.velmorbank")));
    const auto pack = parse (outside.getChildFile ("mixed.velmorbank"));
    ASSERT_NE (pack, nullptr);
    // One entry holding "clean" shows that "odd#name" was dropped, not filled in from its cleaned
    // twin, and that "oddname" appears only once.
    ASSERT_EQ (pack->getNumChildElements(), 1);
    EXPECT_EQ (markerOf (*pack->getChildElement (0)), "clean");
}

TEST_F (BankPackTest, SinglePresetFilesAreRewrappedIntoImported)
{
    // Named by its attribute, trimmed; extra attributes and later children dropped.
    auto withName =
        writeOutside ("whatever.velmor", "<VELMORPRESET name=\"  Warm: Pad \" version=\"7\" extra=\"x\">"
                                         "<STATE><PARAM id=\"cutoff\" value=\"5\"/></STATE><SECOND/></VELMORPRESET>");
    // Single preset files always land in the bank named "Imported", which importPresetFile reports
    // through this out-parameter.
    juce::String bank;
    EXPECT_EQ (importPresetFile (withName, bank), 1);
    EXPECT_EQ (bank, "Imported");

    // The file name comes from the trimmed attribute with the colon removed, while the document
    // keeps "Warm: Pad" as written.
    const auto warm = root.getChildFile ("Imported").getChildFile ("Warm Pad.velmor");
    ASSERT_TRUE (warm.existsAsFile());
    const auto document = parse (warm);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "VELMORPRESET");
    EXPECT_EQ (document->getStringAttribute ("name"), "Warm: Pad");
    // The version is rewritten to 1 and only the first child element is kept, so the source's 7,
    // extra and SECOND are gone.
    EXPECT_EQ (document->getStringAttribute ("version"), "1");
    EXPECT_FALSE (document->hasAttribute ("extra"));
    ASSERT_EQ (document->getNumChildElements(), 1);
    EXPECT_EQ (markerOf (*document), "5");

    // Without a name: the file's name; lower-case root tag and any first child tag.
    auto unnamed = writeOutside ("Bright Pad.velmor", "<velmorpreset><THING><PARAM id=\"cutoff\" value=\"6\"/></THING>"
                                                      "</velmorpreset>");
    // Cleared so the assertion below shows the call itself set the bank again.
    bank = {};
    EXPECT_EQ (importPresetFile (unnamed, bank), 1);
    EXPECT_EQ (bank, "Imported");
    const auto bright = parse (root.getChildFile ("Imported").getChildFile ("Bright Pad.velmor"));
    ASSERT_NE (bright, nullptr);
    EXPECT_EQ (bright->getStringAttribute ("name"), "Bright Pad");
    EXPECT_EQ (bright->getFirstChildElement()->getTagName(), "THING");

    // An empty name stays empty in the document and becomes "Untitled" on disk.
    auto emptyName = writeOutside ("Some.velmor", presetText ("", "8"));
    EXPECT_EQ (importPresetFile (emptyName, bank), 1);
    const auto untitled = parse (root.getChildFile ("Imported").getChildFile ("Untitled.velmor"));
    ASSERT_NE (untitled, nullptr);
    EXPECT_EQ (untitled->getStringAttribute ("name"), "");

    // The same name again replaces the preset.
    auto again = writeOutside ("again.velmor", presetText ("Bright Pad", "9"));
    // Writing to an existing preset name overwrites it, so the marker changes from 6 to 9 and no
    // numbered copy is made.
    EXPECT_EQ (importPresetFile (again, bank), 1);
    EXPECT_EQ (markerOf (*parse (root.getChildFile ("Imported").getChildFile ("Bright Pad.velmor"))), "9");

    // Three presets remain after four imports, because the fourth replaced "Bright Pad"; the
    // listing is sorted.
    EXPECT_EQ (UserBankStore::listBankPresets ("Imported"),
               juce::StringArray ({ "Bright Pad", "Untitled", "Warm Pad" }));
}

TEST_F (BankPackTest, FilesThatImportNothingReturnZero)
{
    // Each row names a file that imports no preset and the bank the call still reports. Files
    // rooted as a preset or a pack report their receiving bank even with no usable content, while
    // non-XML or otherwise rooted files report none.
    const struct
    {
        const char* fileName;
        const char* text;
        const char* bank; // the receiving bank reported, "" when none
    } cases[] = {
        { "garbage.velmor", "this is not xml", "" },
        { "empty.velmor", "", "" },
        { "other.velmor", "<STATE><PARAM id=\"cutoff\" value=\"1\"/></STATE>", "" },
        { "childless.velmor", "<VELMORPRESET name=\"Lonely\"/>", "Imported" },
        { "textonly.velmor", "<VELMORPRESET name=\"Lonely\">just text</VELMORPRESET>", "Imported" },
        { "states.velmorbank", "<VELMORBANK name=\"States\"><STATE/><STATE/></VELMORBANK>", "States" },
        { "hollow.velmorbank", "<VELMORBANK name=\"Hollow\"><VELMORPRESET name=\"a\"/></VELMORBANK>", "Hollow" },
        { "nothing.velmorbank", "<VELMORBANK name=\"Nothing\"/>", "Nothing" },
    };

    for (const auto& c : cases)
    {
        juce::String bank;
        EXPECT_EQ (importPresetFile (writeOutside (c.fileName, c.text), bank), 0) << c.fileName;
        EXPECT_EQ (bank, c.bank) << c.fileName;
    }

    juce::String bank;
    // A missing file behaves like garbage: zero presets and an empty bank name.
    EXPECT_EQ (importPresetFile (outside.getChildFile ("missing.velmorbank"), bank), 0);
    EXPECT_TRUE (bank.isEmpty());

    // No preset written means no bank folder made.
    EXPECT_TRUE (UserBankStore::listUserBanks().isEmpty());
}

TEST_F (BankPackTest, PackImportsIntoAFreshBankWithNumberedNames)
{
    const auto pack = "<VELMORBANK name=\"Strings\" version=\"1\">" + presetElement ("Violin", "1")
                      + presetElement ("Cello", "2") + "</VELMORBANK>";

    juce::String bank;
    // The first import takes the pack's own name, "Strings".
    EXPECT_EQ (importPresetFile (writeOutside ("s.velmorbank", pack), bank), 2);
    EXPECT_EQ (bank, "Strings");

    // Importing the same pack again never merges into the existing bank; it gets the next free
    // name.
    EXPECT_EQ (importPresetFile (writeOutside ("s.velmorbank", pack), bank), 2);
    EXPECT_EQ (bank, "Strings 2");

    // A plain file in the way counts as taken.
    ASSERT_TRUE (root.getChildFile ("Strings 3").replaceWithText ("in the way"));
    // "Strings 3" exists as a plain file, so the search skips it and lands on "Strings 4" without
    // touching that file.
    EXPECT_EQ (importPresetFile (writeOutside ("s.velmorbank", pack), bank), 2);
    EXPECT_EQ (bank, "Strings 4");
    EXPECT_EQ (root.getChildFile ("Strings 3").loadFileAsString(), "in the way");

    // Both presets of the pack arrive under their own names, listed in sorted order.
    EXPECT_EQ (UserBankStore::listBankPresets ("Strings 4"), juce::StringArray ({ "Cello", "Violin" }));
    EXPECT_EQ (markerOf (*parse (userPresetFile ("Strings 4", "Cello"))), "2");
}

TEST_F (BankPackTest, PackBankNameComesFromItsAttributeOrItsFileName)
{
    const auto children = presetElement ("A", "1");

    const struct
    {
        const char* fileName;
        const char* rootAttributes;
        const char* expectedBank;
    } cases[] = {
        { "Winter.set.velmorbank", "", "Winter.set" },     { "Winter.set.velmorbank", "", "Winter.set 2" },
        { "x.velmorbank", " name=\"\"", "Untitled" },      { "x.velmorbank", " name=\"***\"", "Untitled 2" },
        { "x.velmorbank", " name=\"...\"", "Untitled 3" }, { "x.velmorbank", " name=\"  Choir: Ahs  \"", "Choir Ahs" },
    };

    for (const auto& c : cases)
    {
        // A lower-case pack root tag is accepted.
        const auto text = juce::String ("<velmorbank") + c.rootAttributes + ">" + children + "</velmorbank>";
        juce::String bank;
        EXPECT_EQ (importPresetFile (writeOutside (c.fileName, text), bank), 1) << c.expectedBank;
        EXPECT_EQ (bank, c.expectedBank);
        EXPECT_TRUE (bankFolder (c.expectedBank).getChildFile ("A.velmor").existsAsFile()) << c.expectedBank;
    }
}

TEST_F (BankPackTest, UnnamedDuplicateAndForeignChildren)
{
    const auto text = juce::String ("<VELMORBANK name=\"Mix\">")
                      + "<VELMORPRESET><STATE><PARAM id=\"cutoff\" value=\"1\"/></STATE></VELMORPRESET>"
                      + "<VELMORPRESET name=\"hollow\"/>"                   // skipped: no state
                      + "<STATE><PARAM id=\"cutoff\" value=\"9\"/></STATE>" // not a preset
                      + "text between" + presetElement ("Twin", "first")
                      + "<VELMORPRESET><STATE><PARAM id=\"cutoff\" value=\"3\"/></STATE></VELMORPRESET>"
                      + presetElement ("Twin", "second") + "</VELMORBANK>";

    juce::String bank;
    // Four presets are written: the first unnamed one, both Twins and the second unnamed one. The
    // childless "hollow", the STATE element and the text are skipped.
    EXPECT_EQ (importPresetFile (writeOutside ("mix.velmorbank", text), bank), 4);
    EXPECT_EQ (bank, "Mix");

    // The second unnamed preset counts the named one before it.
    EXPECT_EQ (UserBankStore::listBankPresets ("Mix"), juce::StringArray ({ "Preset 1", "Preset 3", "Twin" }));
    EXPECT_EQ (markerOf (*parse (userPresetFile ("Mix", "Preset 1"))), "1");
    EXPECT_EQ (markerOf (*parse (userPresetFile ("Mix", "Preset 3"))), "3");
    EXPECT_EQ (markerOf (*parse (userPresetFile ("Mix", "Twin"))), "second");
    // The generated name is also written into the document's name attribute.
    EXPECT_EQ (parse (userPresetFile ("Mix", "Preset 1"))->getStringAttribute ("name"), "Preset 1");
}

TEST_F (BankPackTest, NamesInAPackNeverLeaveTheBanksRoot)
{
    // Snapshot of the whole temporary home, so the final scan can ignore entries that existed
    // before any import.
    const auto before = everythingBelow (home->getFolder());

    const char* hostileNames[] = { "../../escaped", "..",        "/tmp/abs", "C:\\Windows\\x",    "~",
                                   "~/home-escape", "a/../../b", ".",        "\\\\server\\share", "....//....//x",
                                   "%2e%2e%2fx",    "\t..\t" };

    // Each bank name gets a pack of all twelve hostile preset names; at least one preset must
    // survive cleaning for the pack to count.
    for (const auto* bankName : { "../../escaped-bank", "..", "~", "/", "~root", "." })
    {
        juce::String children;

        for (const auto* name : hostileNames)
            children += presetElement (name, "1");

        const auto text = "<VELMORBANK name=\"" + juce::String (bankName) + "\">" + children + "</VELMORBANK>";
        juce::String bank;
        EXPECT_GT (importPresetFile (writeOutside ("hostile.velmorbank", text), bank), 0) << bankName;

        // The receiving bank is one folder directly inside the root.
        EXPECT_EQ (bankFolder (bank).getParentDirectory(), root) << bankName;
        EXPECT_TRUE (bankFolder (bank).isDirectory()) << bankName;
        // The reported bank name is already in its legal form, so bankFolder needs no further
        // cleaning to find it.
        EXPECT_EQ (UserBankStore::legalPresetName (bank), bank);
    }

    for (const auto* name : hostileNames)
    {
        juce::String bank;
        // Single files with the same hostile names each import one preset into "Imported".
        EXPECT_EQ (importPresetFile (writeOutside ("single.velmor", presetText (name, "1")), bank), 1) << name;
    }

    // Everything new lies in the root (or is the imported file itself), and
    // every preset file sits directly in a bank folder.
    const auto rootPath = root.getRelativePathFrom (home->getFolder());

    for (const auto& path : everythingBelow (home->getFolder()))
    {
        // Documents holds the hostile source files, which are checked by name below.
        if (before.contains (path) || path.startsWith ("Documents"))
            continue;

        const auto file = home->getFolder().getChildFile (path);

        // Skips the root itself and its ancestors; root.isAChildOf(file) holds when file is a
        // folder above root.
        if (file == root || root.isAChildOf (file))
            continue;

        EXPECT_TRUE (file.isAChildOf (root)) << path;

        if (file.existsAsFile())
        {
            // A preset file sits exactly two levels down, in a bank folder directly inside root.
            EXPECT_EQ (file.getParentDirectory().getParentDirectory(), root) << path;
        }
    }

    // The first name of each hostile list must not have created anything beside the temporary
    // home.
    EXPECT_FALSE (home->getFolder().getSiblingFile ("escaped").exists());
    EXPECT_FALSE (home->getFolder().getSiblingFile ("escaped-bank").exists());
}

TEST_F (BankPackTest, FreeBankNameSearchEndsForLongBases)
{
    // A name that is not taken comes back unchanged.
    EXPECT_EQ (findFreeBankName ("Fresh"), "Fresh");

    // A base that fits with its number keeps every character and counts from 2.
    const auto base62 = juce::String::repeatedString ("b", 62);
    ASSERT_TRUE (bankFolder (base62).createDirectory());
    // 62 characters plus " 2" makes 64, which fits, so the base keeps every character.
    EXPECT_EQ (findFreeBankName (base62), base62 + " 2");

    // 63 and 64 characters: cleaning would cut every numbered name back to
    // the base (or the base and a blank), so the base is shortened to make
    // room for the blank and the number.
    const struct
    {
        const char* letter;
        int length;
    } bases[] = { { "c", 63 }, { "e", 64 } };

    for (const auto& b : bases)
    {
        const auto base = juce::String::repeatedString (b.letter, b.length);
        const auto stem62 = juce::String::repeatedString (b.letter, 62);
        const auto stem61 = juce::String::repeatedString (b.letter, 61);
        ASSERT_TRUE (bankFolder (base).createDirectory());

        // For a 63-character base, adding " 2" would give 65 characters, so the base is cut to 62
        // and the result is 64 characters. A 64-character base is cut the same way.
        EXPECT_EQ (findFreeBankName (base), stem62 + " 2") << b.length;

        ASSERT_TRUE (bankFolder (stem62 + " 2").createDirectory());
        ASSERT_TRUE (root.getChildFile (stem62 + " 3").replaceWithText ("a file in the way"));
        // " 2" is now a folder and " 3" a plain file, so both count as taken and " 4" is next.
        EXPECT_EQ (findFreeBankName (base), stem62 + " 4") << b.length;

        for (int n = 4; n <= 9; ++n)
            ASSERT_TRUE (bankFolder (stem62 + " " + juce::String (n)).createDirectory());

        // With 4 to 9 taken, " 10" needs three characters, so the stem shrinks to 61 to keep the
        // total at 64.
        EXPECT_EQ (findFreeBankName (base), stem61 + " 10") << b.length;
    }

    // A name cut inside white space is trimmed, and the search answers with
    // the folder name it is found under.
    const auto cleaned = UserBankStore::legalPresetName (juce::String::repeatedString ("d", 63) + " tail");
    // 63 d's plus " tail" is 68 characters; a length of 63 shows the cut fell on the blank after
    // the d's, which was then trimmed.
    ASSERT_EQ (cleaned.length(), 63);
    // The cleaned name is not taken, so the search returns it as is, and it is already its own
    // legal form.
    const auto free = findFreeBankName (cleaned);
    EXPECT_EQ (free, juce::String::repeatedString ("d", 63));
    EXPECT_EQ (UserBankStore::legalPresetName (free), free);
}
