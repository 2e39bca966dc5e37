// Inputs that the fuzz targets (fuzz/) turned up or that sit next to them:
// whatever a host state or a preset file says, every parameter stays a finite
// value inside its range and the instrument's output stays finite.

#include "ProcessorHelpers.h"
#include "TemporaryHome.h"
#include "plugin/VelmorAudioProcessor.h"
#include "presets/BankPack.h"
#include "presets/SafeXmlParse.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Walks every parameter the processor exposes. Each one must be a RangedAudioParameter; if it is
// not, the ASSERT ends only this helper, not the calling test. The raw value must be finite and
// lie within the range's start..end, and the normalised value from getValue must be finite too.
void expectSoundParameters (VelmorAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);

        const auto& range = ranged->getNormalisableRange();
        // Reads the raw atomic through the parameter tree by id, so it checks the value the audio
        // thread reads and not just the parameter object.
        const auto value = processor.parameters.getRawParameterValue (ranged->getParameterID())->load();

        EXPECT_TRUE (std::isfinite (value)) << ranged->getParameterID();
        EXPECT_GE (value, range.start) << ranged->getParameterID();
        EXPECT_LE (value, range.end) << ranged->getParameterID();
        EXPECT_TRUE (std::isfinite (ranged->getValue())) << ranged->getParameterID();
    }
}

// Plays eight 256-sample blocks at 44.1 kHz, 2048 samples in all, after a note-on. It asserts that
// every output sample is finite and stops at the first one that is not.
void expectFiniteOutput (VelmorAudioProcessor& processor)
{
    // The bus layout, no inputs and two outputs, is set before prepareToPlay so that it matches
    // the two-channel buffer handed to processBlock.
    processor.setPlayConfigDetails (0, 2, 44100.0, 256);
    processor.prepareToPlay (44100.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);

    // Only block 0 gets the note-on, on channel 1 for note 60 at velocity 100 at sample 0. No
    // note-off follows, so the remaining seven blocks render the held note.
    for (int block = 0; block < 8; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "block " << block;
    }
}

// Texts that are not plain numbers, for every kind of parameter: a float, a
// choice, a switch and a stepped float.
const char* const oddValues[] = { "nan", "NaN", "-nan", "inf", "-inf", "1e39", "-1e39", "abc", "", "0x10" };
// These five ids are crossed with the ten texts above, giving 50 cases per test.
const char* const probedIds[] = { "cutoff", "osc1Wave", "fourPole", "osc2Semi", "dlyFb" };
} // namespace

// Each case builds a document whose STATE holds only the probed PARAM, so every other parameter is
// left to whatever the processor does with an absent entry.
TEST (LoaderRegression, HostStateWithOddNumbersKeepsParametersSound)
{
    for (const auto* id : probedIds)
    {
        for (const auto* text : oddValues)
        {
            SCOPED_TRACE (juce::String (id) + " = \"" + text + "\"");
            // A fresh processor per case keeps one case's loaded values from hiding the next
            // case's effect.
            VelmorAudioProcessor processor;
            const auto block = stateBlockWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <STATE><PARAM id=\""
                                           + juce::String (id) + "\" value=\"" + text + "\"/></STATE>");
            processor.setStateInformation (block.getData(), (int) block.getSize());
            expectSoundParameters (processor);
            expectFiniteOutput (processor);
        }
    }
}

// This runs the same 50 cases through the user-preset path instead of the host-state path. One
// TemporaryHome serves the whole loop, and each case overwrites the same Odd/Numbers file.
TEST (LoaderRegression, PresetFileWithOddNumbersKeepsParametersSound)
{
    TemporaryHome home;

    for (const auto* id : probedIds)
    {
        for (const auto* text : oddValues)
        {
            SCOPED_TRACE (juce::String (id) + " = \"" + text + "\"");
            const auto file = UserBankStore::userPresetFile ("Odd", "Numbers");
            // The bank's folder is created before writing, since replaceWithText writes into that
            // folder.
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE (file.replaceWithText ("<VELMORPRESET name=\"Numbers\" version=\"1\"><STATE><PARAM id=\""
                                               + juce::String (id) + "\" value=\"" + text
                                               + "\"/></STATE></VELMORPRESET>"));

            VelmorAudioProcessor processor;
            // The load must still report success: the file is well formed and only the value text
            // is odd.
            EXPECT_TRUE (UserPresetFiles::loadUserPreset (processor.parameters, "Odd", "Numbers"));
            expectSoundParameters (processor);
            expectFiniteOutput (processor);
        }
    }
}

TEST (LoaderRegression, HostStateWithInvalidUtf8IsIgnored)
{
    // Each holds bytes that are not UTF-8 inside an otherwise sound STATE; the
    // first is the fuzzer's find, on which the framework's reader ran off the
    // end of the text.
    const std::vector<std::string> texts {
        "<?xml version=\"1.0\"?> <STATE presetLabel=\"&amp;\"><PARAM id=\"cutoff\xff\xff\xff\xff\xff\" "
        "value=\"100\"/></STATE>",
        "<?xml version=\"1.0\"?> <STATE presetLabel=\"x\"><PARAM id=\"cutoff\" value=\"100\"/>\xe2\x82",
        "<?xml version=\"1.0\"?> <STATE presetLabel=\"\xfe\"/>",
    };

    for (const auto& text : texts)
    {
        VelmorAudioProcessor processor;
        const auto before = stateOf (processor);

        juce::MemoryOutputStream out;
        // The block is assembled by hand: a four-byte marker, the text's byte count, the bytes
        // themselves and a trailing zero byte.
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        out.writeByte (0);
        processor.setStateInformation (out.getData(), (int) out.getDataSize());

        // Matching the snapshot means the whole document was refused and not partly applied. For
        // example, the second text's cutoff=100, which comes before the broken bytes, must not
        // take effect either.
        EXPECT_EQ (stateOf (processor), before) << text;
    }
}

// The fuzzer's find: the framework's reader never returned from a processing
// instruction followed by text inside an element. Such documents are well
// formed; they now read to the end, the instruction skipped.
namespace
{
// This document is shared by the parser test below and by the host-state test that follows it.
const char* const endlessDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <STATE><?pi?>x<PARAM id=\"cutoff\" value=\"100\"/></STATE>";
} // namespace

TEST (LoaderRegression, ProcessingInstructionInsideAnElementIsSkipped)
{
    struct Case
    {
        const char* text;
        // Tags are concatenated in order. A text child adds "#", so an element, a text child and
        // an element give "B#B".
        const char* children; // tag of each child of the root, "#" for text
    };

    const Case cases[] = {
        { endlessDocument, "#PARAM" },
        { "<A><?pi?><B/></A>", "B" },
        { "<A> <?pi?> <!-- c -->text</A>", "#" },
        { "<A><B/>\n  <?pi x?>\n  text<B/></A>", "B#B" },
        { "<A>a<?pi?>b</A>", "##" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // parseXmlSafely signals a refused document by returning null, which the last check relies
        // on.
        const auto xml = parseXmlSafely (juce::String (c.text));
        ASSERT_NE (xml, nullptr);

        juce::String children;

        // From the expectations: whitespace, the instruction and a comment around text merge into
        // one text child ("#"). Non-blank text on both sides of an instruction gives two text
        // children ("##").
        for (auto* child : xml->getChildIterator())
            children << (child->isTextElement() ? "#" : child->getTagName());

        EXPECT_EQ (children, c.children);
    }

    // An instruction left open is not XML.
    EXPECT_EQ (parseXmlSafely (juce::String ("<A><?pi?>")), nullptr);
}

TEST (LoaderRegression, HostStateThatTheReaderNeverFinishedLoads)
{
    VelmorAudioProcessor processor;
    const auto block = stateBlockWith (endlessDocument);
    processor.setStateInformation (block.getData(), (int) block.getSize());
    // Cutoff reading 100 proves the reader got past the instruction and stray text to the PARAM
    // after them.
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("cutoff")->load(), 100.0f);
}

TEST (LoaderRegression, PresetAndPackThatTheReaderNeverFinishedLoad)
{
    TemporaryHome home;
    const auto file = UserBankStore::userPresetFile ("Odd", "Endless");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText ("<VELMORPRESET name=\"Endless\" version=\"1\"><?pi?>x"
                                       "<STATE><PARAM id=\"cutoff\" value=\"100\"/></STATE></VELMORPRESET>"));

    VelmorAudioProcessor processor;
    EXPECT_TRUE (UserPresetFiles::loadUserPreset (processor.parameters, "Odd", "Endless"));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("cutoff")->load(), 100.0f);

    // The pack is written straight into the temporary home folder. The import is expected to
    // return 1 for its single preset, whose STATE is empty.
    const auto pack = home.getFolder().getChildFile ("Endless.velmorbank");
    ASSERT_TRUE (pack.replaceWithText ("<VELMORBANK name=\"Endless\" version=\"1\"><?pi?>x"
                                       "<VELMORPRESET name=\"A\"><STATE/></VELMORPRESET></VELMORBANK>"));
    juce::String bank;
    EXPECT_EQ (BankPack::importPresetFile (pack, bank), 1);
}

// Every kept fuzzer find, through the loader it was found on: each finishes,
// and what it leaves is a sound state.
TEST (LoaderRegression, KeptFindingsLoadSafely)
{
    const juce::File folder (VELMOR_FINDINGS_DIR);
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.velmor*");
    // Requiring at least five files makes a wrong or empty VELMOR_FINDINGS_DIR fail instead of
    // passing with nothing checked.
    ASSERT_GE (files.size(), 5);

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        // A fresh home per file keeps banks imported for one finding out of the bank listing for
        // the next.
        TemporaryHome home;
        VelmorAudioProcessor processor;

        // The extension picks the loader. Files ending in velmorstate are fed as raw host-state
        // bytes, velmor files are loaded as a user preset, and any other name matching *.velmor*
        // is imported as a bank pack.
        if (file.hasFileExtension ("velmorstate"))
        {
            juce::MemoryBlock block;
            ASSERT_TRUE (file.loadFileAsData (block));
            processor.setStateInformation (block.getData(), (int) block.getSize());
        }
        else if (file.hasFileExtension ("velmor"))
        {
            const auto target = UserBankStore::userPresetFile ("Found", "Case");
            target.getParentDirectory().createDirectory();
            ASSERT_TRUE (file.copyFileTo (target));
            // The result is not checked here, because a finding may be refused; only the state it
            // leaves behind is checked below.
            UserPresetFiles::loadUserPreset (processor.parameters, "Found", "Case");
        }
        else
        {
            juce::String bank;
            // The import's count is ignored. Instead, every preset then listed in any user bank
            // must load successfully.
            BankPack::importPresetFile (file, bank);

            for (const auto& b : UserBankStore::listUserBanks())
                for (const auto& preset : UserBankStore::listBankPresets (b))
                    EXPECT_TRUE (UserPresetFiles::loadUserPreset (processor.parameters, b, preset));
        }

        expectSoundParameters (processor);
        expectFiniteOutput (processor);
    }
}
