// What a host reads back after restoring a state, and how outside numbers and
// repeated or unreadable entries of a state are read.

#include "ProcessorHelpers.h"
#include "plugin/VelmorAudioProcessor.h"
#include "engine/TextNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
void restore (VelmorAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Every parameter at a random normalised value, as a validator's host sets
// them: switches and choices land between their steps.
void scramble (VelmorAudioProcessor& processor, juce::Random& random)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

bool isSwitch (const juce::RangedAudioParameter& parameter)
{
    // Only parameters whose dynamic type is AudioParameterBool count as switches.
    return dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr;
}
} // namespace

// Each program's state is restored onto reference, which holds the previous program, and onto
// scrambled, which holds random values, so the result must not depend on what was there before.
TEST (StateRestore, EveryProgramReadsBackExactlyWhateverTheHostSetBefore)
{
    VelmorAudioProcessor source, reference, scrambled;
    // Fixed seed; the same generator runs on through every program, so each scramble differs.
    juce::Random random (21);

    for (int program = 0; program < source.getNumPrograms(); ++program)
    {
        SCOPED_TRACE (program);
        source.setCurrentProgram (program);
        const auto state = stateOf (source);

        restore (reference, state);
        scramble (scrambled, random);
        restore (scrambled, state);

        // What each restores saves again as the very same bytes.
        EXPECT_EQ (stateOf (reference), state);
        EXPECT_EQ (stateOf (scrambled), state);

        for (auto* parameter : scrambled.getParameters())
        {
            auto& ranged = *dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto id = ranged.getParameterID();
            // The source's plain value is what all three checks compare with.
            const auto plain = valueOf (source, id.toRawUTF8());
            const auto normalised = ranged.getValue();

            // Normalised values must match bit for bit between both restores, matched by parameter
            // index.
            EXPECT_EQ (normalised, reference.getParameters()[parameter->getParameterIndex()]->getValue()) << id;
            EXPECT_EQ (valueOf (scrambled, id.toRawUTF8()), plain) << id;
            // A tolerance here; exact equality follows only for ranges with a step interval.
            EXPECT_NEAR (normalised, ranged.convertTo0to1 (plain), 1.0e-6f) << id;

            if (ranged.getNormalisableRange().interval > 0.0f)
            {
                // With an interval, e.g. 1, the plain value sits on a step and its conversion must
                // equal the stored normalised value exactly.
                EXPECT_EQ (normalised, ranged.convertTo0to1 (plain)) << id;
            }

            if (isSwitch (ranged))
            {
                // A switch never reads a between-steps value after a restore.
                EXPECT_TRUE (normalised == 0.0f || normalised == 1.0f) << id << " reads " << normalised;
            }
        }
    }
}

TEST (StateRestore, SwitchesTheHostLeftBetweenStepsReadTheirStateValue)
{
    // The host's in-between values mean the same as the state's (0.52 is on),
    // so the tree changes nothing; the values a host reads must still follow.
    VelmorAudioProcessor processor;

    for (const auto* id : { "fourPole", "dlySync", "dlyPing" })
        setPlain (processor, id, 1.0f);

    const auto state = stateOf (processor);

    for (const auto* id : { "fourPole", "dlySync", "dlyPing" })
        processor.parameters.getParameter (id)->setValueNotifyingHost (0.522873f);

    restore (processor, state);

    for (const auto* id : { "fourPole", "dlySync", "dlyPing" })
    {
        // The host-facing value must be snapped to exactly 1, not left at 0.522873.
        EXPECT_EQ (processor.parameters.getParameter (id)->getValue(), 1.0f) << id;
        EXPECT_EQ (valueOf (processor, id), 1.0f) << id;
    }
}

TEST (StateRestore, RepeatedUnknownAndUnreadableEntriesLoadBackAsThemselves)
{
    // Of repeated entries the last counts; an entry without a value or with a
    // value that is not a number gives the default (a text that starts with a
    // number gives that number); unknown ids and other elements are dropped.
    const juce::String text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <STATE presetLabel=\"Lead - Probe\">"
        "<PARAM id=\"cutoff\" value=\"2000\"/><PARAM id=\"res\" value=\"0.7\"/>"
        "<PARAM id=\"cutoff\" value=\"31\"/><PARAM id=\"nothing\" value=\"3\"/>"
        "<PARAM id=\"drive\"/><PARAM id=\"level\" value=\"nan\"/><PARAM id=\"fenv\" value=\"0.25abc\"/>"
        "<PARAM id=\"osc2Semi\" value=\"  -7.4\"/><OTHER id=\"noise\" value=\"0.4\"><X/></OTHER>"
        "<PARAM value=\"1\"/>loose text<PARAM id=\"res\" value=\"0.3\" extra=\"x\"/></STATE>";

    VelmorAudioProcessor processor, fresh;
    restore (processor, stateBlockWith (text));

    // The later cutoff entry, 31, overrides 2000; res likewise ends at 0.3 though its last entry
    // carries an extra attribute.
    EXPECT_FLOAT_EQ (valueOf (processor, "cutoff"), 31.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "res"), 0.3f);
    // drive has no value attribute and level's value is nan, so both keep fresh's default.
    EXPECT_FLOAT_EQ (valueOf (processor, "drive"), valueOf (fresh, "drive"));
    EXPECT_FLOAT_EQ (valueOf (processor, "level"), valueOf (fresh, "level"));
    // Leading whitespace is skipped and reading stops at the first character that can't continue a
    // number: 0.25abc gives 0.25, and "  -7.4" reads back as -7.
    EXPECT_FLOAT_EQ (valueOf (processor, "fenv"), 0.25f);
    EXPECT_FLOAT_EQ (valueOf (processor, "osc2Semi"), -7.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "noise"), 0.4f);
    EXPECT_EQ (processor.getPresetLabel(), "Lead - Probe");

    const auto first = stateOf (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (first.getData(), (int) first.getSize());
    ASSERT_NE (xml, nullptr);
    // One child per parameter: unknown ids, the OTHER element and loose text leave nothing behind.
    EXPECT_EQ (xml->getNumChildElements(), processor.getParameters().size());

    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2);
    }

    restore (processor, first);
    EXPECT_EQ (stateOf (processor), first);
}

TEST (StateRestore, TheFuzzersRoundTripFindLoadsBackAsItself)
{
    // VELMOR_FINDINGS_DIR is a compile-time path; the test fails if the file can't be read.
    const auto file = juce::File (VELMOR_FINDINGS_DIR).getChildFile ("state-block-roundtrip.velmorstate");
    juce::MemoryBlock block;
    ASSERT_TRUE (file.loadFileAsData (block));

    VelmorAudioProcessor processor;
    restore (processor, block);
    // The first save may differ from the file's bytes; from there on each restore and save must
    // reproduce the block.
    const auto first = stateOf (processor);
    restore (processor, first);
    const auto second = stateOf (processor);
    EXPECT_EQ (second, first);
    restore (processor, second);
    EXPECT_EQ (stateOf (processor), second);
}

TEST (StateRestore, NumbersBeyondAnyRangeLandOnTheRangesEnds)
{
    struct Case
    {
        const char* text;
        bool atTop;
    };

    // Exponents far past a double's range, a long mantissa, a value just above float's maximum,
    // and infinities of both signs; none may give nan or land at the opposite end.
    const Case cases[] = {
        { "1e399999999999999999990", true }, { "999999999999999999991e399999999999999999990", true },
        { "-1e99999", false },               { "1e39", true },
        { "-1e39", false },                  { "inf", true },
        { "-INF", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        VelmorAudioProcessor processor;
        restore (processor,
                 stateBlockWith ("<STATE><PARAM id=\"cutoff\" value=\"" + juce::String (c.text)
                             + "\"/><PARAM id=\"osc2Semi\" value=\"" + juce::String (c.text) + "\"/></STATE>"));

        for (const auto* id : { "cutoff", "osc2Semi" })
        {
            const auto& range = processor.parameters.getParameter (id)->getNormalisableRange();
            // Positive overflow lands exactly on range.end, negative on range.start; 1e39 first
            // becomes float's maximum, as checked below.
            EXPECT_EQ (valueOf (processor, id), c.atTop ? range.end : range.start) << id;
        }
    }
}

TEST (TextNumber, ReadsTheLeadingNumberLikeTheFrameworkWithoutItsOverflow)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();

    // Reads optional whitespace, sign, digits, fraction and exponent, stopping at the first
    // misfit: "7.5.1" gives 7.5, "2e+" gives 2 and "0x10" gives 0. Overflow gives signed infinity
    // and underflow 0. Mantissa digits count into the exponent: 1e21 × 1e-330 = 1e-309, while 1e29
    // × 1e290 = 1e319 overflows.
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        { "0", 0.0 },
        { "2000", 2000.0 },
        { "-0.5", -0.5 },
        { "+3", 3.0 },
        { " \t\r\n12.25", 12.25 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "1e-3", 1.0e-3 },
        { "1E+2", 100.0 },
        { "2e", 2.0 },
        { "2e+", 2.0 },
        { "7.5.1", 7.5 },
        { "0.30000001192092896", 0.30000001192092896 },
        { "12abc", 12.0 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "-", 0.0 },
        { ".", 0.0 },
        { "0x10", 0.0 },
        { "1e400", inf },
        { "-1e400", -inf },
        { "1e-400", 0.0 },
        { "000000000000000000000000000001e-400", 0.0 },
        { "1000000000000000000000e-330", 1.0e-309 },
        { "100000000000000000000000000000e290", inf },
        { "1e99999999999999999999999", inf },
        { "0e99999999999999999999999", 0.0 },
        { "Inf", inf },
        { "-infinity", -inf },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readLeadingNumber (c.text), c.expected) << '"' << c.text << '"';

    EXPECT_TRUE (std::isnan (readLeadingNumber ("nan")));
    EXPECT_TRUE (std::isnan (readLeadingNumber (" -NaN(1)")));
    // The float version turns anything beyond float's range into ±float max instead of infinity;
    // nan passes through.
    EXPECT_EQ (readLeadingNumberAsFloat ("1e39"), std::numeric_limits<float>::max());
    EXPECT_EQ (readLeadingNumberAsFloat ("-inf"), -std::numeric_limits<float>::max());
    EXPECT_TRUE (std::isnan (readLeadingNumberAsFloat ("nan")));

    // The text ends where the view ends, not at a terminator.
    EXPECT_EQ (readLeadingNumber (std::string_view ("12345", 2)), 12.0);
}
