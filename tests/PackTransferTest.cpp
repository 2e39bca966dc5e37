/*
 * Drives the three file-dialog result handlers (bank pack export, single preset export and import)
 * directly with a chosen file, standing in for the dialog. Each handler gets a SafePointer to the
 * fixture's editor and a recorder callback, and the test checks three things: what landed in the
 * Documents folder or the user bank store, which bank and preset the handler asked to reopen, and
 * whether a warning dialog appeared. Every handler call is followed by expectReopenedOnce, which
 * clears the record, so each step checks only its own reopen request. The last test deletes the
 * editor first and expects every handler to do nothing at all.
 */
#include "PresetUiFixture.h"

#include "editor/PackTransfer.h"

using PackTransfer::bankPackChosen;
using PackTransfer::importChosen;
using PackTransfer::presetExportChosen;
using PackTransfer::ReopenBankManager;

namespace
{
// One reopen request as captured by the recorder: the bank and preset the handler asked the bank
// manager to show, where an empty string means no particular one.
struct Reopened
{
    juce::String bank;
    juce::String preset;
};
} // namespace

// The export and import results, with the file the dialog would have chosen.
class PackTransferTest : public PresetUiFixture
{
protected:
    // Every test writes and reads files in Documents, so it must exist before any body runs;
    // ASSERT stops the test here if it can't be made.
    void SetUp() override { ASSERT_TRUE (documents.createDirectory()); }

    // Saves the processor's current state, so all presets saved by one test hold the same state
    // and the tests tell them apart only by name or by file bytes.
    void savePreset (const juce::String& bank, const juce::String& name)
    {
        const auto state = UserPresetFiles::copyStateAsXml (processor.parameters);
        ASSERT_TRUE (UserPresetFiles::saveUserPresetFile (bank, name, *state));
    }

    // Each call hands out a fresh callback that appends to reopened, so reopened holds one entry
    // per reopen request from any handler.
    ReopenBankManager recorder()
    {
        return [this] (const juce::String& bank, const juce::String& preset) { reopened.push_back ({ bank, preset }); };
    }

    // A SafePointer lets the handlers notice an editor that has been destroyed; the last test
    // relies on this to check that they then do nothing.
    juce::Component::SafePointer<juce::Component> safeEditor() { return editor.get(); }

    // EXPECT rather than ASSERT, so a failed write is reported but the file is still returned to
    // the caller.
    juce::File write (const juce::String& fileName, const juce::String& text)
    {
        auto file = documents.getChildFile (fileName);
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    // Requires exactly one request since the last check, then clears the list so the next step
    // starts counting from zero.
    void expectReopenedOnce (const juce::String& bank, const juce::String& preset)
    {
        ASSERT_EQ (reopened.size(), 1u);
        EXPECT_EQ (reopened[0].bank, bank);
        EXPECT_EQ (reopened[0].preset, preset);
        reopened.clear();
    }

    juce::File documents = home.getFolder().getChildFile ("Documents");
    std::vector<Reopened> reopened;
};

// Export writes the bank's presets into a single pack file, then asks to reopen on that bank with
// no preset selected.
TEST_F (PackTransferTest, ExportPackWritesThenReopensOnTheBank)
{
    savePreset ("Pads", "Pad 10");
    savePreset ("Pads", "Pad 2");

    // The chosen name's extension is replaced: "Pads.xml" becomes "Pads.velmorbank".
    bankPackChosen (safeEditor(), documents.getChildFile ("Pads.xml"), "Pads", recorder());
    expectReopenedOnce ("Pads", "");

    const auto pack = juce::XmlDocument::parse (documents.getChildFile ("Pads.velmorbank").loadFileAsString());
    ASSERT_NE (pack, nullptr);
    EXPECT_EQ (pack->getTagName(), "VELMORBANK");
    ASSERT_EQ (pack->getNumChildElements(), 2);
    // Presets are in natural order, so "Pad 2" comes before "Pad 10", unlike plain string order,
    // which would put "Pad 10" first.
    EXPECT_EQ (pack->getChildElement (0)->getStringAttribute ("name"), "Pad 2");
    EXPECT_EQ (pack->getChildElement (1)->getStringAttribute ("name"), "Pad 10");
    EXPECT_FALSE (documents.getChildFile ("Pads.xml").exists());

    // Cancelled: nothing written, reopened all the same.
    bankPackChosen (safeEditor(), juce::File(), "Pads", recorder());
    expectReopenedOnce ("Pads", "");
    // Only the pack written above is in Documents, so the cancelled call wrote nothing.
    EXPECT_EQ (documents.findChildFiles (juce::File::findFiles, false).size(), 1);

    // A bank whose presets all fail to parse: no file, still reopened.
    ASSERT_TRUE (UserBankStore::bankFolder ("Broken").createDirectory());
    // The bank's only preset file holds just an empty root element, which the export doesn't
    // accept as a preset.
    ASSERT_TRUE (UserBankStore::userPresetFile ("Broken", "x").replaceWithText ("<VELMORPRESET>"));
    bankPackChosen (safeEditor(), documents.getChildFile ("Broken"), "Broken", recorder());
    expectReopenedOnce ("Broken", "");
    EXPECT_FALSE (documents.getChildFile ("Broken.velmorbank").exists());
    // A failed export writes no file and shows no warning.
    EXPECT_EQ (topDialog(), nullptr);
}

TEST_F (PackTransferTest, ExportPresetCopiesTheFileByteForByte)
{
    savePreset ("Leads", "Saw");
    const auto source = UserBankStore::userPresetFile ("Leads", "Saw");

    // Each case pairs the name picked in the dialog with the name actually written. A matching
    // extension is kept whatever its case; any other extension is replaced; a bare name gets one
    // appended, so "Saw copy.txt" is written as "Saw copy.velmor".
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = { { "Saw.velmor", "Saw.velmor" },
                  { "Saw copy.txt", "Saw copy.velmor" },
                  { "Upper.VELMOR", "Upper.VELMOR" },
                  { "bare", "bare.velmor" } };

    for (const auto& c : cases)
    {
        presetExportChosen (safeEditor(), documents.getChildFile (c.chosen), "Leads", "Saw", recorder());
        expectReopenedOnce ("Leads", "Saw");
        // The exported file must equal the stored preset file exactly, so the handler copies the
        // file as it is rather than rebuilding it from the state.
        EXPECT_EQ (documents.getChildFile (c.written).loadFileAsString(), source.loadFileAsString()) << c.chosen;
    }

    // An existing target is replaced.
    ASSERT_TRUE (documents.getChildFile ("old.velmor").replaceWithText ("old"));
    presetExportChosen (safeEditor(), documents.getChildFile ("old.velmor"), "Leads", "Saw", recorder());
    expectReopenedOnce ("Leads", "Saw");
    EXPECT_EQ (documents.getChildFile ("old.velmor").loadFileAsString(), source.loadFileAsString());

    // A preset that has gone since the list was read: nothing, still reopened.
    presetExportChosen (safeEditor(), documents.getChildFile ("ghost.velmor"), "Leads", "Ghost", recorder());
    // The reopen still names the missing preset, as it was asked for.
    expectReopenedOnce ("Leads", "Ghost");
    EXPECT_FALSE (documents.getChildFile ("ghost.velmor").exists());

    // Cancelled.
    presetExportChosen (safeEditor(), juce::File(), "Leads", "Saw", recorder());
    expectReopenedOnce ("Leads", "Saw");
}

// Import reopens on whichever bank received the presets, and shows a single warning when nothing
// usable was read.
TEST_F (PackTransferTest, ImportReopensOnTheReceivingBankAndWarnsWhenNothingCame)
{
    const juce::String preset = "<VELMORPRESET name=\"Bright\"><STATE/></VELMORPRESET>";

    // A pack: its new bank, no warning.
    importChosen (safeEditor(),
                  write ("Strings.velmorbank", "<VELMORBANK name=\"Strings\">" + preset + "</VELMORBANK>"), recorder());
    // A pack creates the bank named by its root element's name attribute, not by the file name.
    expectReopenedOnce ("Strings", "");
    EXPECT_EQ (topDialog(), nullptr);
    EXPECT_EQ (UserBankStore::listBankPresets ("Strings"), juce::StringArray ({ "Bright" }));

    // A single preset: into "Imported".
    importChosen (safeEditor(), write ("one.velmor", preset), recorder());
    expectReopenedOnce ("Imported", "");
    EXPECT_EQ (topDialog(), nullptr);

    // Cancelled: no bank asked for, no warning.
    importChosen (safeEditor(), juce::File(), recorder());
    // Cancelling still sends one reopen request, with both names empty.
    expectReopenedOnce ("", "");
    EXPECT_EQ (topDialog(), nullptr);

    // The bank column is what the reopen request names. It is empty when the file isn't recognised
    // as either kind, and it is the bank the file would have filled when the kind is recognised
    // but no preset was read.
    const struct
    {
        const char* fileName;
        const char* text;
        const char* bank;
    } failures[] = {
        { "garbage.velmor", "not xml", "" },
        { "other.velmorbank", "<SOMETHING/>", "" },
        { "childless.velmor", "<VELMORPRESET name=\"x\"/>", "Imported" },
        { "states.velmorbank", "<VELMORBANK name=\"States\"><STATE/></VELMORBANK>", "States" },
    };

    for (const auto& f : failures)
    {
        importChosen (safeEditor(), write (f.fileName, f.text), recorder());
        expectReopenedOnce (f.bank, "");

        auto* warning = topDialog();
        ASSERT_NE (warning, nullptr) << f.fileName;
        // Same text for every kind of failure, so the user isn't told which check failed.
        EXPECT_EQ (warning->getDescription(), "VELMOR VOL 21. This file is not a valid VELMOR VOL 21 preset or bank.");
        ASSERT_EQ (dialogButtons (*warning).size(), 1u);
        EXPECT_EQ (dialogButtons (*warning)[0]->getButtonText(), "OK");
        // Return dismisses the warning through its one button, leaving no dialog for the next case
        // to find.
        press (*warning, juce::KeyPress::returnKey);
        EXPECT_EQ (topDialog(), nullptr);
    }

    // The pack that held no presets left no bank folder behind, even though its bank was named in
    // the reopen request.
    EXPECT_FALSE (UserBankStore::bankFolder ("States").exists());
}

// Once the editor is destroyed, none of the handlers writes, imports, warns or asks to reopen.
TEST_F (PackTransferTest, ResultsDoNothingOnceTheEditorHasGone)
{
    savePreset ("Pads", "Pad");
    const auto pack =
        write ("Strings.velmorbank",
               "<VELMORBANK name=\"Strings\"><VELMORPRESET name=\"A\"><STATE/></VELMORPRESET></VELMORBANK>");
    const auto garbage = write ("garbage.velmor", "not xml");

    auto gone = safeEditor();
    // Destroying the editor nulls every SafePointer to it, which the next line confirms before the
    // handlers are called.
    editor.reset();
    ASSERT_EQ (gone.getComponent(), nullptr);

    bankPackChosen (gone, documents.getChildFile ("Pads.velmorbank"), "Pads", recorder());
    presetExportChosen (gone, documents.getChildFile ("Pad.velmor"), "Pads", "Pad", recorder());
    importChosen (gone, pack, recorder());
    importChosen (gone, garbage, recorder());

    EXPECT_TRUE (reopened.empty());
    EXPECT_EQ (topDialog(), nullptr);
    EXPECT_FALSE (documents.getChildFile ("Pads.velmorbank").exists());
    EXPECT_FALSE (documents.getChildFile ("Pad.velmor").exists());
    // Even the valid pack was not imported, so the editor check comes before any file work.
    EXPECT_FALSE (UserBankStore::bankFolder ("Strings").exists());
}
