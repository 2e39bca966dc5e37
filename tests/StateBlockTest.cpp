/*
 * Checks the processor's saved state block: a 4-byte header word, a 4-byte text length, one line
 * of XML, then a zero byte. Hand-built blocks from makeBlock probe the reader. Malformed or random
 * blocks must leave a scrambled processor's saved bytes unchanged. Case variants of the root, an
 * oversized length and bytes past the block are still read. Round trips compare every parameter
 * and the preset label.
 */
#include "ProcessorHelpers.h"
#include "engine/ParameterLayout.h"
#include "plugin/VelmorAudioProcessor.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// writeInt stores this little-endian, so the lowest byte comes first, as DefaultBlockLayout checks
// byte by byte.
constexpr juce::uint32 magic = 0x21324356;

// Header fields are separate from the text, so the length can disagree with it; zeroByte false
// drops the terminator.
juce::MemoryBlock makeBlock (juce::uint32 magicWord, juce::uint32 length, const juce::String& text,
                             bool zeroByte = true)
{
    juce::MemoryOutputStream out;
    out.writeInt (static_cast<int> (magicWord));
    // The cast keeps the 32-bit pattern, so 0xffffffffu goes out as -1 for the negative-length
    // case.
    out.writeInt (static_cast<int> (length));
    // No terminator here: a normal block is 8 + text bytes + 1 long, e.g. 200 text bytes give 209.
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (zeroByte)
        out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock makeBlock (const juce::String& text)
{
    return makeBlock (magic, static_cast<juce::uint32> (text.getNumBytesAsUTF8()), text);
}

// Moves every parameter away from its default, "hold" included.
void scramble (VelmorAudioProcessor& processor, unsigned seed)
{
    // Seeded, so each run scrambles to the same values.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> position (0.05f, 0.95f);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (position (rng));

    // Set after the loop so hold ends at 1 whatever the random draw gave it.
    processor.parameters.getParameter ("hold")->setValueNotifyingHost (1.0f);
}

// A one-line STATE document whose "cutoff" is the given value.
juce::String stateTextWithCutoff (const juce::String& tag, float cutoff)
{
    // A space between the declaration and the root tag, the same start DefaultBlockLayout expects.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + tag + " presetLabel=\"Probe\"><PARAM id=\"cutoff\" value=\""
         + juce::String (cutoff) + "\"/></" + tag + ">";
}
} // namespace

TEST (StateBlock, DefaultBlockLayout)
{
    VelmorAudioProcessor processor;
    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = block.getSize();

    ASSERT_GT (size, 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // Length word = size minus 8 header bytes and the final zero, e.g. a 1000-byte block carries
    // 991.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), static_cast<juce::uint32> (size - 9));
    EXPECT_EQ (bytes[size - 1], 0);

    // Reads exactly the counted text, so the terminator stays out of it.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), static_cast<int> (size - 9));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <STATE")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.containsChar (0));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    int params = 0;
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
    {
        EXPECT_TRUE (child->hasAttribute ("id"));
        EXPECT_TRUE (child->hasAttribute ("value"));
        ++params;
    }
    // Exactly one PARAM with id and value per parameter.
    EXPECT_EQ (params, numParameters);
}

TEST (StateBlock, RoundTripRestoresEveryValueAndTheLabel)
{
    VelmorAudioProcessor source;
    scramble (source, 7);
    // Slash, ampersand and quotes check that the label survives XML escaping.
    source.parameters.state.setProperty ("presetLabel", "Leads / Glass & \"Steel\"", nullptr);
    const auto block = stateOf (source);

    VelmorAudioProcessor restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    for (const auto* id : parameterIds)
        EXPECT_FLOAT_EQ (valueOf (restored, id), valueOf (source, id)) << id;

    EXPECT_EQ (valueOf (restored, "hold"), 1.0f);
    EXPECT_EQ (restored.parameters.state.getProperty ("presetLabel").toString(), "Leads / Glass & \"Steel\"");
    EXPECT_EQ (stateOf (restored), block);
}

TEST (StateBlock, MalformedBlocksChangeNothing)
{
    const auto good = stateTextWithCutoff ("STATE", 123.0f);
    const auto goodBlock = makeBlock (good);

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };

    // Eight bytes is a header with no text; length 30 ends just after encoding=" in the
    // declaration, before any root.
    const Case cases[] = {
        { "empty", {} },
        { "exactly eight bytes", juce::MemoryBlock (goodBlock.getData(), 8) },
        { "wrong magic", makeBlock (0x21324357, static_cast<juce::uint32> (good.getNumBytesAsUTF8()), good) },
        { "length zero", makeBlock (magic, 0, good) },
        { "negative length", makeBlock (magic, 0xffffffffu, good) },
        { "not XML", makeBlock ("this is not xml at all") },
        { "truncated XML", makeBlock (good.substring (0, good.length() - 12)) },
        { "user preset root", makeBlock (stateTextWithCutoff ("VELMORPRESET", 123.0f)) },
        { "foreign root", makeBlock (stateTextWithCutoff ("PARAMS", 123.0f)) },
        { "length cuts the element short", makeBlock (magic, 30, good) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VelmorAudioProcessor processor;
        // Scrambled, so a block that wrongly reset parameters to defaults would differ from
        // before.
        scramble (processor, 3);
        const auto before = stateOf (processor);

        processor.setStateInformation (c.block.getData(), static_cast<int> (c.block.getSize()));
        // Identical bytes mean neither a value nor the label changed.
        EXPECT_EQ (stateOf (processor), before);
    }
}

TEST (StateBlock, RandomBytesChangeNothing)
{
    VelmorAudioProcessor processor;
    const auto before = stateOf (processor);
    std::mt19937 rng (2026);

    // One processor takes all 300 trials, so any single accepted block shows in the final
    // comparison.
    for (int trial = 0; trial < 300; ++trial)
    {
        juce::MemoryBlock noise (static_cast<size_t> (rng() % 200));
        for (size_t i = 0; i < noise.getSize(); ++i)
            noise[i] = static_cast<char> (rng());

        // Half the trials carry the right magic, so the parser itself is exercised.
        if (trial % 2 == 0 && noise.getSize() >= 4)
            std::memcpy (noise.getData(), "VC2!", 4);

        processor.setStateInformation (noise.getData(), static_cast<int> (noise.getSize()));
    }

    EXPECT_EQ (stateOf (processor), before);
}

TEST (StateBlock, AcceptedVariants)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };

    const auto text = stateTextWithCutoff ("STATE", 321.0f);
    // Root tags match regardless of case, and a length of 100000 without a terminator is still
    // accepted.
    const Case cases[] = {
        { "lower-case root", makeBlock (stateTextWithCutoff ("state", 321.0f)) },
        { "mixed-case root", makeBlock (stateTextWithCutoff ("State", 321.0f)) },
        { "length beyond the data", makeBlock (magic, 100000, text, false) },
        { "text after the block is not read",
          [&text]
          {
              auto block = makeBlock (text);
              // Lies past the counted length; reading beyond it would meet an unclosed tag.
              block.append ("<garbage", 8);
              return block;
          }() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VelmorAudioProcessor processor;
        processor.setStateInformation (c.block.getData(), static_cast<int> (c.block.getSize()));
        EXPECT_FLOAT_EQ (valueOf (processor, "cutoff"), 321.0f);
        EXPECT_EQ (processor.parameters.state.getProperty ("presetLabel").toString(), "Probe");
    }
}

TEST (StateBlock, RestoringLeavesTheCurrentProgramAlone)
{
    VelmorAudioProcessor processor;
    processor.currentProgram = 5;
    const auto block = makeBlock (stateTextWithCutoff ("STATE", 500.0f));
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    EXPECT_EQ (processor.currentProgram.load(), 5);
}
