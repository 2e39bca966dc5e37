/*
 * Tests the store that turns typed bank and preset names into folders and ".velmor" files under a
 * per-user banks root. Each test runs in a fresh TemporaryHome, and SetUp stops the test unless
 * the root lies beneath that folder. legalPresetName is the one cleaning rule, and bankFolder and
 * userPresetFile apply it to both names. listUserBanks and listBankPresets report names as found
 * on disk, so several tests check that a listed name, looked up again, reaches the same file.
 */
#include "TemporaryHome.h"

#include "presets/UserBankStore.h"

#include <gtest/gtest.h>

using namespace UserBankStore;

namespace
{
juce::String repeated (const juce::String& text, int times)
{
    return juce::String::repeatedString (text, times);
}

juce::StringArray strings (std::initializer_list<const char*> items)
{
    juce::StringArray result;

    for (const auto* item : items)
        result.add (juce::String::fromUTF8 (item));

    return result;
}

class UserBankStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TemporaryHome>();
        root = userBanksRoot();

        // Everything below writes into the root; make sure it really is the
        // temporary one before any test does.
        ASSERT_EQ (root, home->expectedBanksRoot());
        ASSERT_TRUE (root.isAChildOf (home->getFolder()));
    }

    void TearDown() override { home.reset(); }

    // Creates a bank folder under its exact on-disk name without cleaning it, so tests can place
    // names such as "Bank #1" that bankFolder would change.
    juce::File makeBank (const juce::String& onDiskName)
    {
        auto folder = root.getChildFile (onDiskName);
        EXPECT_TRUE (folder.createDirectory());
        return folder;
    }

    static void makeFile (const juce::File& folder, const juce::String& name)
    {
        EXPECT_TRUE (folder.getChildFile (name).replaceWithText ("<VELMORPRESET/>"));
    }

    std::unique_ptr<TemporaryHome> home;
    juce::File root;
};
} // namespace

TEST_F (UserBankStoreTest, RootIsInTheUserApplicationDataFolderAndIsCreatedOnEveryCall)
{
    EXPECT_TRUE (root.isDirectory());

    // The root lies under ".config" in the home, so deleting that folder removes the root and its
    // parents, and the next call has to rebuild the whole chain.
    ASSERT_TRUE (home->getFolder().getChildFile (".config").deleteRecursively());
    EXPECT_FALSE (root.exists());

    EXPECT_EQ (userBanksRoot(), root);
    EXPECT_TRUE (root.isDirectory());

    // Listing makes it too, and an empty store lists nothing.
    ASSERT_TRUE (home->getFolder().getChildFile (".config").deleteRecursively());
    EXPECT_TRUE (listUserBanks().isEmpty());
    EXPECT_TRUE (root.isDirectory());
}

// The cleaning removes double quote, hash, at, comma, semicolon, colon, angle brackets, asterisk,
// caret, pipe, question mark and both slashes, then trims the rest. A result that is empty or made
// only of dots becomes "Untitled". Other punctuation, non-ASCII text, tabs and control characters
// pass through unchanged.
TEST_F (UserBankStoreTest, LegalPresetNameCleansTrimsAndFallsBackToUntitled)
{
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "  My: Bank?  ", "My Bank" },
        { "a/b\\c", "abc" },
        { "   ", "Untitled" },
        { "...", "Untitled" },
        { "<>", "Untitled" },
        { "", "Untitled" },
        { ".", "Untitled" },
        { "..", "Untitled" },
        { "../..", "Untitled" },
        { "\"#@,;:<>*^|?\\/", "Untitled" },
        { "a\"b#c@d,e;f:g<h>i*j^k|l?m\\n/o", "abcdefghijklmno" },
        // Trimmed again after cleaning.
        { " : Pad : ", "Pad" },
        { "Lead 1", "Lead 1" },
        { "my.preset", "my.preset" },
        { ".hidden", ".hidden" },
        { "..x", "..x" },
        { "Bass (old) & new! [2] {x} $5 %+=~'", "Bass (old) & new! [2] {x} $5 %+=~'" },
        { "Fl\xc3\xa4"
          "che \xe9\x9f\xb3",
          "Fl\xc3\xa4"
          "che \xe9\x9f\xb3" },
        { "tab\there", "tab\there" },
        { "bell\x07"
          "ctrl",
          "bell\x07"
          "ctrl" },
        // Windows device names would open a device instead of a file.
        { "CON", "CON_" },
        { "nul", "nul_" },
        { "Com1.backup", "Com1_.backup" },
        { "aux .x", "aux_ .x" },
        { "LPT9 ", "LPT9_" },
        { "CONSOLE", "CONSOLE" },
        { "COM10", "COM10" },
        { "My NUL", "My NUL" },
    };

    // For device names the underscore goes right after the name, before any spaces or dot, so
    // "Com1.backup" gives "Com1_.backup" and "aux .x" gives "aux_ .x". Matching ignores case but
    // needs the whole name, so "CONSOLE", "COM10" and "My NUL" stay as they are.
    for (const auto& c : cases)
        EXPECT_EQ (legalPresetName (juce::String::fromUTF8 (c.input)), juce::String::fromUTF8 (c.expected))
            << "input: " << c.input;
}

TEST_F (UserBankStoreTest, LegalPresetNameKeepsTheFirst64Characters)
{
    const auto seventy = repeated ("0123456789", 7);
    EXPECT_EQ (legalPresetName (seventy), seventy.substring (0, 64));
    EXPECT_EQ (legalPresetName (seventy.substring (0, 64)), seventy.substring (0, 64));

    // A cut that ends in white space is trimmed, so the name stays the one
    // its file is found under when cleaned again.
    const auto spaceAt64 = repeated ("a", 63) + " " + repeated ("b", 6);
    EXPECT_EQ (legalPresetName (spaceAt64), repeated ("a", 63));
    EXPECT_EQ (legalPresetName (repeated ("a", 60) + "     x"), repeated ("a", 60));

    // Characters, not bytes: 70 two-byte letters keep 64 letters.
    const auto umlaut = juce::String::fromUTF8 ("\xc3\xbc");
    EXPECT_EQ (legalPresetName (repeated (umlaut, 70)), repeated (umlaut, 64));

    // Four-byte characters (emoji) are kept only as far as a file name holds
    // them with the extension: 62 of them, and such a name saves.
    const auto piano = juce::String::charToString (0x1f3b9);
    // The byte arithmetic: 62 four-byte characters are 248 bytes, and with the 7 bytes of
    // ".velmor" they make 255, while 63 would make 259. With "ab" in front only 61 fit, because 2
    // + 244 + 7 = 253 and a 62nd would reach 257.
    EXPECT_EQ (legalPresetName (repeated (piano, 64)), repeated (piano, 62));
    EXPECT_EQ (legalPresetName (repeated (piano, 62)), repeated (piano, 62));
    EXPECT_EQ (legalPresetName ("ab" + repeated (piano, 70)), "ab" + repeated (piano, 61));
    // Creating the file shows the file system accepts the shortened name. In the cases below, "a:"
    // repeated 70 times loses its colons and keeps 64 of the 70 letters. "a", 130 spaces and "b"
    // make 132 characters, which are cut to 128 and trimmed to "a".
    EXPECT_TRUE (userPresetFile (repeated (piano, 64), repeated (piano, 64)).create().wasOk());

    // Removed characters don't count towards the limit.
    EXPECT_EQ (legalPresetName (repeated ("a:", 70)), repeated ("a", 64));

    // Longer than 128 after cleaning: shortened to 128 first, which trims away
    // everything after a long run of spaces.
    EXPECT_EQ (legalPresetName ("a" + repeated (" ", 130) + "b"), "a");
}

// 64 dots and "x" are cut to 64 dots. ".." with 62 spaces and "x" is cut to ".." and spaces, which
// trim to "..". Both results are dots only, so both become "Untitled". With 63 dots and "xy" the
// cut keeps the "x".
TEST_F (UserBankStoreTest, ACutNeverLeavesANameOfDotsOnly)
{
    EXPECT_EQ (legalPresetName (repeated (".", 64) + "x"), "Untitled");
    EXPECT_EQ (legalPresetName (".." + repeated (" ", 62) + "x"), "Untitled");

    // Dots among other characters are fine.
    EXPECT_EQ (legalPresetName (repeated (".", 63) + "xy"), repeated (".", 63) + "x");
}

TEST_F (UserBankStoreTest, PresetFileAndBankFolderFollowTheCleanedNames)
{
    const auto file = userPresetFile ("My Presets", "Lead 1");
    EXPECT_EQ (file, root.getChildFile ("My Presets").getChildFile ("Lead 1.velmor"));
    EXPECT_FALSE (file.getParentDirectory().exists());
    EXPECT_FALSE (file.exists());

    EXPECT_EQ (bankFolder ("  My: Presets? "), root.getChildFile ("My Presets"));
    EXPECT_EQ (userPresetFile ("a/b", "Lead: 1"), root.getChildFile ("ab").getChildFile ("Lead 1.velmor"));
    EXPECT_EQ (userPresetFile ("", ""), root.getChildFile ("Untitled").getChildFile ("Untitled.velmor"));
    EXPECT_FALSE (root.getChildFile ("Untitled").exists());
}

// For each name, the cleaned bank must be a direct child of the root, never "." or "..", with no
// slash in it. The preset file must sit in that folder with the extension added.
TEST_F (UserBankStoreTest, HostileNamesStayInsideTheRoot)
{
    const char* hostile[] = {
        "..",          "../x",        "../../../../../../tmp/velmor-escape",
        "/etc/passwd", "..\\..\\x",   "C:\\Windows\\x",
        "~",           "~root",       "~/x",
        "./.",         "line\nbreak", "\x01\x02\x1f",
        " .. ",
    };

    for (const auto* raw : hostile)
    {
        const auto name = juce::String::fromUTF8 (raw);

        const auto bank = bankFolder (name);
        EXPECT_EQ (bank.getParentDirectory(), root) << raw;
        EXPECT_NE (bank.getFileName(), ".") << raw;
        EXPECT_NE (bank.getFileName(), "..") << raw;
        EXPECT_FALSE (bank.getFileName().containsChar ('/')) << raw;

        const auto file = userPresetFile (name, name);
        EXPECT_EQ (file.getParentDirectory(), bank) << raw;
        EXPECT_TRUE (file.getFileName().endsWith (".velmor")) << raw;
    }

    // The names themselves, computed by hand.
    EXPECT_EQ (bankFolder ("../x"), root.getChildFile ("..x"));
    // Slashes are dropped rather than replaced, so "/etc/passwd" becomes the single name
    // "etcpasswd". "../x" becomes "..x", which is not dots only, so it is kept.
    EXPECT_EQ (bankFolder ("/etc/passwd"), root.getChildFile ("etcpasswd"));
    EXPECT_EQ (bankFolder (".."), root.getChildFile ("Untitled"));

    // A leading tilde is a literal name, not the home folder.
    EXPECT_EQ (bankFolder ("~").getFullPathName(), root.getFullPathName() + "/~");
    EXPECT_EQ (bankFolder ("~root").getFullPathName(), root.getFullPathName() + "/~root");
    EXPECT_EQ (userPresetFile ("b", "~").getFullPathName(), root.getFullPathName() + "/b/~.velmor");
}

// The order ignores case and compares runs of digits as numbers, so "bank 2" comes before "Bank
// 10".
TEST_F (UserBankStoreTest, BanksListInNaturalOrder)
{
    makeBank ("Bank 10");
    makeBank ("bank 2");
    makeBank ("Alpha");
    EXPECT_EQ (listUserBanks(), strings ({ "Alpha", "bank 2", "Bank 10" }));

    // Punctuation sorts before letters and digits; runs of spaces count as one.
    makeBank ("_Drafts");
    makeBank ("bank   3");
    EXPECT_EQ (listUserBanks(), strings ({ "_Drafts", "Alpha", "bank 2", "bank   3", "Bank 10" }));
}

// Only directories directly under the root count as banks. Loose files are left out whatever their
// extension, and a nested folder is not a bank. Names come back as they are on disk, including the
// hidden one and "Bank #1".
TEST_F (UserBankStoreTest, BankListHoldsFoldersOnlyHiddenAndEmptyOnesIncluded)
{
    makeBank ("Empty");
    makeBank (".Hidden");
    makeBank ("Bank #1");
    makeFile (root, "Loose.velmor");
    makeFile (root, "notes.txt");
    makeBank ("Outer").getChildFile ("Nested").createDirectory();

    EXPECT_EQ (listUserBanks(), strings ({ ".Hidden", "Bank #1", "Empty", "Outer" }));
    EXPECT_TRUE (listBankPresets ("Empty").isEmpty());
}

// Only files in the bank folder itself with the ".velmor" extension, in any case, are listed. A
// file named "velmor" with no dot, one with ".bak" after the extension, and the directory
// "c.velmor" with a preset inside are all left out.
TEST_F (UserBankStoreTest, PresetListHoldsVelmorFilesOfAnyCase)
{
    auto bank = makeBank ("Mine");
    makeFile (bank, "b.velmor");
    makeFile (bank, "A.velmor");
    makeFile (bank, "x.txt");
    makeFile (bank, "d.VELMOR");
    makeFile (bank, "velmor");
    makeFile (bank, "e.velmor.bak");
    ASSERT_TRUE (bank.getChildFile ("c.velmor").createDirectory());
    makeFile (bank.getChildFile ("c.velmor"), "deep.velmor");

    EXPECT_EQ (listBankPresets ("Mine"), strings ({ "A", "b", "d" }));
}

// When two files differ only in the case of their extension, the lowercase one is chosen. A name
// with no file gets the lowercase extension. A preset found only as "d.VELMOR" keeps that
// spelling, so every listed name resolves to a file.
TEST_F (UserBankStoreTest, APresetListedFromAnotherCaseOfItsExtensionIsFoundUnderIt)
{
    auto bank = makeBank ("Mine");
    makeFile (bank, "d.VELMOR");
    makeFile (bank, "e.Velmor");
    makeFile (bank, "e.velmor");

    for (const auto& name : listBankPresets ("Mine"))
        EXPECT_TRUE (userPresetFile ("Mine", name).existsAsFile()) << name;

    EXPECT_EQ (userPresetFile ("Mine", "d"), bank.getChildFile ("d.VELMOR"));
    EXPECT_EQ (userPresetFile ("Mine", "e"), bank.getChildFile ("e.velmor"));
    EXPECT_EQ (userPresetFile ("Mine", "new"), bank.getChildFile ("new.velmor"));
}

// A file named just ".velmor" is listed under its full name rather than as an empty one.
TEST_F (UserBankStoreTest, PresetNamesDropOnlyTheLastExtension)
{
    auto bank = makeBank ("Mine");
    makeFile (bank, "my.preset.velmor");
    makeFile (bank, ".hidden.velmor");
    makeFile (bank, ".velmor");
    makeFile (bank, "Pad 10.velmor");
    makeFile (bank, "pad 9.Velmor");

    EXPECT_EQ (listBankPresets ("Mine"), strings ({ ".hidden", ".velmor", "my.preset", "pad 9", "Pad 10" }));
}

// listBankPresets cleans the bank name first, so "Bank #1", though it is listed from disk, reads
// the "Bank 1" folder and never its own. A missing bank or a plain file gives an empty list.
TEST_F (UserBankStoreTest, PresetsAreLookedUpUnderTheCleanedBankName)
{
    makeFile (makeBank ("Bank #1"), "Lost.velmor");
    makeFile (makeBank ("Bank 1"), "Found.velmor");

    EXPECT_TRUE (listUserBanks().contains ("Bank #1"));
    EXPECT_EQ (listBankPresets ("Bank #1"), strings ({ "Found" }));
    EXPECT_TRUE (listBankPresets ("No such bank").isEmpty());

    // A bank "folder" that is a plain file has no presets.
    makeFile (root, "Flat");
    EXPECT_TRUE (listBankPresets ("Flat").isEmpty());
}

TEST_F (UserBankStoreTest, ListedNamesLeadBackToTheirFiles)
{
    // Typed names, including ones whose 64-character cut ends in white space.
    const std::pair<juce::String, juce::String> typed[] = {
        { "Pads & Strings", "Warm (2)" },
        { repeated ("b", 63) + " tail", repeated ("p", 62) + "  tail" },
        { "  Spaced  ", repeated ("q", 64) + "." },
        // Windows device names before a dot, also where the mark meets the cut.
        { "Aux.Sends", "Con.Brio" },
        { "nul.2", "NUL." + repeated ("x", 60) },
    };

    for (const auto& [bank, preset] : typed)
    {
        SCOPED_TRACE (preset);
        const auto file = userPresetFile (bank, preset);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("<VELMORPRESET/>"));

        // Cleaning is idempotent, so a name read back from disk finds its file.
        EXPECT_EQ (legalPresetName (legalPresetName (preset)), legalPresetName (preset));
        EXPECT_EQ (legalPresetName (legalPresetName (bank)), legalPresetName (bank));

        const auto listedBank = legalPresetName (bank);
        ASSERT_TRUE (listUserBanks().contains (listedBank));
        const auto presets = listBankPresets (listedBank);
        ASSERT_EQ (presets.size(), 1);
        EXPECT_EQ (userPresetFile (listedBank, presets[0]), file);
    }
}
