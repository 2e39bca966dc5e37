/*
 * Checks the factory program table that getFactoryPresets returns: 118 programs in fifteen banks.
 * The first 93 come from a listed set, and some of them then get effect IDs appended by bank and
 * name. The last 25 are added to the Weird and Strange banks by a running count. ExpectedBank and
 * the two static tables hold what the table must contain, and pairsOf flattens a preset's params
 * into id-value pairs so whole programs compare with one EXPECT_EQ. Some tests check counts and
 * values against a real VelmorAudioProcessor's parameters; others run addListedFactoryPresets,
 * appendPresetParams and addOddPreset on their own tables to check each step alone.
 */
#include "plugin/VelmorAudioProcessor.h"
#include "presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One bank's expected entry: the bank string each of its programs must carry and its program names
// in table order, so each bank is one consecutive run of the table.
struct ExpectedBank
{
    const char* bank;
    std::vector<const char*> names;
};

// The banks and program names, in program order.
const std::vector<ExpectedBank>& expectedBanks()
{
    // Built once on first call and returned by reference. The name counts reach 93 through Keys (1
    // + 4 × 10 + 8 + 8 + 6 + 6 + 8 + 4 + 6 + 6) and 118 with Weird's 13 and Strange's 12, so Weird
    // holds programs 93 to 105 and Strange 106 to 117.
    static const std::vector<ExpectedBank> banks {
        { "Init", { "Basic Saw" } },
        { "Velvet",
          { "Velvet Pad", "Satin Strings", "Amber Glow", "Silk Lead", "Warm Bloom", "Cocoa Bass", "Sunset Choir",
            "Heartbeat Pad", "Tender Brass", "Midnight Velvet" } },
        { "Honey",
          { "Honey Keys", "Syrup Pluck", "Butter Plenth", "Caramel Bass", "Maple Pluck", "Tender Bells",
            "Melting Piano", "Warm Marimba", "Sweet Sub", "Syrup Lead" } },
        { "Aether",
          { "Cloud Nine", "Breath of Air", "Floating Glass", "Open Sky", "Silver Mist", "Halo Pad", "Spacious Hush",
            "Weightless", "Starlight Keys", "Dawn Chorale" } },
        { "Mystic",
          { "Veiled Moon", "Hidden Temple", "Whispering Cave", "Ancient Bell", "Shadow Drift", "Oracle", "Distant Horn",
            "Secret Garden", "Eclipse", "Dream Mirage" } },
        { "Lead",
          { "Classic Saw", "PWM Square", "Fifth Lead", "Screamer", "Soft Sine", "Super Detuned", "Mono Funk",
            "Wobble Lead" } },
        { "Bass",
          { "Sub Sine", "Glimmet Style", "Acid Line", "Wubron", "Square Punch", "Growl", "Pluck Bass", "Warm Bass" } },
        { "Seq", { "Pulse Driver", "Acid Runner", "Blip", "Digital Hook", "Rising Sweep", "Random Pitch" } },
        { "Pluck", { "Soft Pluck", "Harp", "Saw Pluck", "Square Pizz", "Kalimba", "Rubber Pluck" } },
        { "Pad", { "Warm Pad", "Strings", "Glass", "Choir", "Dark Pad", "Sweep Pad", "PWM Pad", "Evolving" } },
        { "Drone", { "Low Drone", "Fifth Drone", "Dark Texture", "Hollow Drone" } },
        { "FX", { "Laser Zap", "Wind", "Alien S&H", "Siren", "Noise Hit", "Sci-Fi Sweep" } },
        { "Keys", { "E-Piano", "Clav", "Organ", "Brass Stab", "Bell Keys", "Mellow Keys" } },
        { "Weird",
          { "Stair Climber", "Folded Glass", "Metal Gamelan", "Ghost Choir", "Morphing Vowels", "Prime Number",
            "Cracked Bell", "Robot Ring", "Dice Roller", "Butterfly Chaos", "Sync Scream", "Needle Comb",
            "Bent Pyramid" } },
        { "Strange",
          { "Twin Peaks", "Origami", "Octave Cathedral", "8-Bit Ghost", "Screaming Feedback", "Hollow Reed",
            "Static Rain", "Alien Choir", "Crystal Cave", "Dual Pulse Bass", "Sine Mutant", "Chaos Drone" } },
    };
    return banks;
}

using Key = std::pair<std::string, std::string>;

// The IDs that the effect step adds to each program, in order; every other
// program of the first 93 gets nothing appended.
const std::map<Key, std::vector<std::string>>& expectedAppendedIds()
{
    // Keyed by bank and name rather than index, as appendPresetParams matches on both. The map has
    // 47 entries whose lists hold 151 IDs in all, the figures AppendedEffectSettingsAndPairCounts
    // expects; order inside a list matters because the tail is compared as a vector.
    static const std::map<Key, std::vector<std::string>> appended {
        { { "Lead", "Classic Saw" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix" } },
        { { "Lead", "PWM Square" }, { "chMix", "dlyMix", "rvbMix" } },
        { { "Lead", "Fifth Lead" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "Lead", "Screamer" }, { "distAmt", "distMix", "dlyMix", "rvbMix" } },
        { { "Lead", "Soft Sine" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix", "rvbSize" } },
        { { "Lead", "Super Detuned" }, { "chMix", "rvbMix" } },
        { { "Lead", "Mono Funk" }, { "dlyMix", "dlyDiv" } },
        { { "Lead", "Wobble Lead" }, { "chMix", "dlyMix", "rvbMix" } },
        { { "Bass", "Wubron" }, { "chMix" } },
        { { "Bass", "Acid Line" }, { "distAmt", "distMix", "dlyMix", "dlyDiv" } },
        { { "Bass", "Growl" }, { "distAmt", "distMix" } },
        { { "Seq", "Pulse Driver" }, { "dlyMix", "dlyDiv", "dlyFb" } },
        { { "Seq", "Acid Runner" }, { "dlyMix", "dlyDiv", "dlyFb" } },
        { { "Seq", "Blip" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix" } },
        { { "Seq", "Digital Hook" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "Seq", "Rising Sweep" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "Seq", "Random Pitch" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix" } },
        { { "Pluck", "Soft Pluck" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "Pluck", "Harp" }, { "chMix", "rvbMix", "rvbSize" } },
        { { "Pluck", "Saw Pluck" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "Pluck", "Square Pizz" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "Pluck", "Kalimba" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix" } },
        { { "Pluck", "Rubber Pluck" }, { "dlyMix", "dlyDiv" } },
        { { "Pad", "Warm Pad" }, { "chMix", "rvbMix", "rvbSize" } },
        { { "Pad", "Strings" }, { "chMix", "chDepth", "rvbMix" } },
        { { "Pad", "Glass" }, { "rvbMix", "rvbSize", "rvbDamp", "dlyMix", "dlyDiv" } },
        { { "Pad", "Choir" }, { "chMix", "rvbMix", "rvbSize" } },
        { { "Pad", "Dark Pad" }, { "rvbMix", "rvbSize", "rvbDamp" } },
        { { "Pad", "Sweep Pad" }, { "chMix", "rvbMix", "rvbSize", "dlyMix", "dlyDiv" } },
        { { "Pad", "PWM Pad" }, { "chMix", "rvbMix" } },
        { { "Pad", "Evolving" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix", "rvbSize" } },
        { { "Drone", "Low Drone" }, { "rvbMix", "rvbSize", "rvbDamp", "chMix" } },
        { { "Drone", "Fifth Drone" }, { "rvbMix", "rvbSize", "rvbDamp", "chMix" } },
        { { "Drone", "Dark Texture" }, { "rvbMix", "rvbSize", "distAmt", "distMix" } },
        { { "Drone", "Hollow Drone" }, { "rvbMix", "rvbSize", "chMix" } },
        { { "FX", "Laser Zap" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix" } },
        { { "FX", "Wind" }, { "rvbMix", "rvbSize" } },
        { { "FX", "Alien S&H" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix" } },
        { { "FX", "Siren" }, { "dlyMix", "dlyDiv", "rvbMix" } },
        { { "FX", "Noise Hit" }, { "rvbMix", "rvbDamp" } },
        { { "FX", "Sci-Fi Sweep" }, { "dlyMix", "dlyDiv", "dlyFb", "rvbMix", "chMix" } },
        { { "Keys", "E-Piano" }, { "chMix", "chDepth", "rvbMix" } },
        { { "Keys", "Clav" }, { "dlyMix", "dlyDiv" } },
        { { "Keys", "Organ" }, { "chMix", "chRate", "chDepth", "rvbMix" } },
        { { "Keys", "Brass Stab" }, { "rvbMix", "dlyMix" } },
        { { "Keys", "Bell Keys" }, { "rvbMix", "dlyMix", "dlyDiv" } },
        { { "Keys", "Mellow Keys" }, { "chMix", "rvbMix" } },
    };
    return appended;
}

using Pairs = std::vector<std::pair<std::string, float>>;

// Turns each id into a std::string so comparison goes by text rather than by pointer, and keeps
// the order, so two Pairs are equal only with the same IDs and values in the same order.
Pairs pairsOf (const FactoryPreset& preset)
{
    Pairs pairs;

    for (const auto& p : preset.params)
        pairs.emplace_back (p.id, p.value);

    return pairs;
}

// Programs made by addListedFactoryPresets; the 25 from index 93 up to numPresets are the late
// Weird and Strange ones.
constexpr int numListedPresets = 93;
constexpr int numPresets = 118;
} // namespace

// Walks expectedBanks in order against the table, so a program moved, renamed or put in another
// bank fails at its own index; the closing EXPECT_EQ catches extra programs and the set catches a
// name repeated in any two banks.
TEST (FactoryPresets, BanksNamesAndOrder)
{
    const auto& presets = getFactoryPresets();
    ASSERT_EQ ((int) presets.size(), numPresets);

    size_t index = 0;

    for (const auto& bank : expectedBanks())
    {
        for (const auto* name : bank.names)
        {
            // Stops before indexing past the end when the table is shorter than the expected list.
            ASSERT_LT (index, presets.size());
            EXPECT_STREQ (presets[index].bank, bank.bank) << "program " << index;
            EXPECT_STREQ (presets[index].name, name) << "program " << index;
            ++index;
        }
    }

    EXPECT_EQ (index, presets.size());

    std::set<std::string> names;

    for (const auto& preset : presets)
        EXPECT_TRUE (names.insert (preset.name).second) << "duplicate name " << preset.name;
}

TEST (FactoryPresets, TableIsSharedAndBuiltOnce)
{
    // The address is taken before any processor exists; after two processors are built and
    // switched to 41 (the first Lead) and 117 (the last Strange) it must be the same, so every
    // processor uses the one table and none rebuilds it.
    const auto* first = &getFactoryPresets();
    VelmorAudioProcessor a, b;
    EXPECT_EQ (a.getNumPrograms(), numPresets);
    a.setCurrentProgram (41);
    b.setCurrentProgram (117);
    EXPECT_EQ (&getFactoryPresets(), first);
    EXPECT_EQ (b.getNumPrograms(), numPresets);
    EXPECT_EQ ((int) first->size(), numPresets);
}

TEST (FactoryPresets, EveryValueFitsItsParameter)
{
    // The real parameter layout decides the ranges and choice lists.
    VelmorAudioProcessor processor;
    // Parameters no factory program may set, so they keep their defaults in every program.
    const std::set<std::string> neverSet { "hold", "fourPole", "fr", "dlySync", "dlyTime", "dlyPing" };

    for (const auto& preset : getFactoryPresets())
    {
        SCOPED_TRACE (preset.name);
        std::set<std::string> seen;

        // 27 is the most pairs any program has; program 1 in TheSixGivenRecords has exactly that
        // many.
        EXPECT_LE (preset.params.size(), 27u);

        for (const auto& pair : preset.params)
        {
            const std::string id = pair.id;
            SCOPED_TRACE (id);
            EXPECT_TRUE (seen.insert (id).second) << "set twice";
            EXPECT_EQ (neverSet.count (id), 0u) << "must stay at its default";

            // An unknown id ends the whole test here, since the range checks below would go
            // through a null pointer.
            auto* parameter = processor.parameters.getParameter (id);
            ASSERT_NE (parameter, nullptr) << "no such parameter";
            EXPECT_TRUE (std::isfinite (pair.value));

            // Both bounds are inclusive. A choice parameter must also hold a whole index below its
            // number of choices, so a value of 3 passes only when it has at least four choices.
            const auto& range = parameter->getNormalisableRange();
            EXPECT_GE (pair.value, range.start);
            EXPECT_LE (pair.value, range.end);

            if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            {
                EXPECT_EQ (pair.value, std::floor (pair.value)) << "not a whole index";
                EXPECT_LT (pair.value, (float) choice->choices.size());
            }

            // osc2Semi has a continuous range but must still be a whole number of semitones, like
            // the -12 in programs 93 and 117.
            if (id == "osc2Semi")
            {
                EXPECT_EQ (pair.value, std::floor (pair.value)) << "not a whole semitone";
            }
        }
    }
}

TEST (FactoryPresets, OnlyTheInitProgramIsEmpty)
{
    const auto& presets = getFactoryPresets();
    // Program 0, Init's Basic Saw, sets nothing and so plays the parameter defaults; every later
    // program must set at least one value.
    EXPECT_TRUE (presets[0].params.empty());

    for (size_t i = 1; i < presets.size(); ++i)
        EXPECT_FALSE (presets[i].params.empty()) << presets[i].name;
}

TEST (FactoryPresets, AppendedEffectSettingsAndPairCounts)
{
    // A table built by the listed step alone. Each of the first 93 full programs must begin with
    // exactly its listed pairs, and whatever follows them is the appended tail.
    FactoryPresetTable listedOnly;
    addListedFactoryPresets (listedOnly);
    ASSERT_EQ ((int) listedOnly.size(), numListedPresets);

    const auto& presets = getFactoryPresets();
    const auto& appended = expectedAppendedIds();
    size_t listedPairs = 0, appendedPairs = 0, latePairs = 0, allPairs = 0;
    int recordsWithAppends = 0;

    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& preset = presets[i];
        SCOPED_TRACE (preset.name);
        allPairs += preset.params.size();

        // Late programs have no listed counterpart; their pairs only count toward the totals.
        if (i >= (size_t) numListedPresets)
        {
            latePairs += preset.params.size();
            continue;
        }

        const auto listed = pairsOf (listedOnly[i]);
        const auto full = pairsOf (preset);
        ASSERT_GE (full.size(), listed.size());
        // Appending may only add after the listed pairs: a changed, dropped or reordered listed
        // pair fails here.
        EXPECT_TRUE (std::equal (listed.begin(), listed.end(), full.begin())) << "listed pairs changed";
        listedPairs += listed.size();

        std::vector<std::string> tailIds;

        // The tail is the IDs past the listed prefix, for Lead Classic Saw dlyMix, dlyDiv, dlyFb,
        // rvbMix.
        for (size_t k = listed.size(); k < full.size(); ++k)
            tailIds.push_back (full[k].first);

        appendedPairs += tailIds.size();

        const auto it = appended.find ({ preset.bank, preset.name });
        // A program missing from the map must have an empty tail.
        const auto expected = it != appended.end() ? it->second : std::vector<std::string> {};
        EXPECT_EQ (tailIds, expected);

        if (! tailIds.empty())
            ++recordsWithAppends;
    }

    // The totals agree: 1581 listed plus 151 appended plus 387 late is 2119, and 47 equals the
    // map's entry count, so every map entry must have reached its program.
    EXPECT_EQ (recordsWithAppends, 47);
    EXPECT_EQ (listedPairs, 1581u);
    EXPECT_EQ (appendedPairs, 151u);
    EXPECT_EQ (latePairs, 387u);
    EXPECT_EQ (allPairs, 2119u);
}

TEST (FactoryPresets, TheSixGivenRecords)
{
    const auto& presets = getFactoryPresets();

    // Whole programs at chosen indices: 0 Init, 1 the first Velvet, 41 Lead Classic Saw ending in
    // its appended dlyMix, dlyDiv, dlyFb, rvbMix, 52 Bass Wubron ending in its appended chMix, 93
    // the first late one and 117 the last.
    const std::vector<std::pair<int, Pairs>> given {
        { 0, {} },
        { 1,
          { { "osc2Wave", 2 },   { "osc2Fine", 14 }, { "oscMix", 0.55f },  { "sub", 0.25f },       { "cutoff", 900 },
            { "res", 0.12f },    { "fenv", 0.25f },  { "keytrack", 0.6f }, { "drive", 1.1f },      { "fa", 1.2f },
            { "fd", 1.5f },      { "fs", 0.6f },     { "aa", 1.1f },       { "ad", 1.2f },         { "as", 0.9f },
            { "ar", 2.2f },      { "lfoShape", 0 },  { "lfoRate", 0.18f }, { "lfoCutoff", 0.35f }, { "drift", 0.55f },
            { "level", 0.7f },   { "chMix", 0.45f }, { "chRate", 0.35f },  { "chDepth", 0.6f },    { "rvbMix", 0.35f },
            { "rvbSize", 0.8f }, { "rvbDamp", 0.6f } } },
        { 41, { { "osc2Fine", 12 },    { "cutoff", 3500 }, { "res", 0.25f },    { "fenv", 0.3f },  { "keytrack", 0.7f },
                { "drive", 1.3f },     { "fa", 0.01f },    { "fd", 0.3f },      { "fs", 0.5f },    { "aa", 0.005f },
                { "ad", 0.2f },        { "as", 0.8f },     { "ar", 0.25f },     { "lfoShape", 0 }, { "lfoRate", 5.5f },
                { "lfoPitch", 0.15f }, { "level", 0.65f }, { "dlyMix", 0.25f }, { "dlyDiv", 3 },   { "dlyFb", 0.35f },
                { "rvbMix", 0.15f } } },
        { 52,
          { { "osc2Fine", 30 },
            { "sub", 0.4f },
            { "cutoff", 700 },
            { "res", 0.15f },
            { "fenv", 0.2f },
            { "lfoShape", 0 },
            { "lfoRate", 0.25f },
            { "lfoCutoff", 0.5f },
            { "drift", 0.6f },
            { "as", 1 },
            { "ar", 0.25f },
            { "level", 0.7f },
            { "chMix", 0.25f } } },
        { 93,
          { { "osc1Wave", 4 },
            { "osc1Pw", 0.4f },
            { "osc2Wave", 14 },
            { "osc2Pw", 0.3f },
            { "osc2Semi", -12 },
            { "oscMix", 0.5f },
            { "cutoff", 3200 },
            { "res", 0.25f },
            { "fenv", 0.4f },
            { "fd", 0.4f },
            { "fs", 0.2f },
            { "ad", 0.5f },
            { "as", 0.6f },
            { "lfoShape", 1 },
            { "lfoRate", 0.5f },
            { "lfoPw", 0.6f },
            { "dlyMix", 0.25f },
            { "dlyDiv", 3 } } },
        { 117,
          { { "osc1Wave", 13 }, { "osc1Pw", 0.3f }, { "osc2Wave", 24 }, { "osc2Pw", 0.4f },   { "osc2Semi", -12 },
            { "oscMix", 0.5f }, { "sub", 0.4f },    { "cutoff", 1500 }, { "res", 0.25f },     { "aa", 2.5f },
            { "ar", 3 },        { "as", 1 },        { "lfoShape", 4 },  { "lfoRate", 0.6f },  { "lfoCutoff", 0.4f },
            { "lfoPw", 0.8f },  { "drift", 0.7f },  { "rvbMix", 0.6f }, { "rvbSize", 0.95f }, { "chMix", 0.4f } } },
    };

    for (const auto& [index, pairs] : given)
        EXPECT_EQ (pairsOf (presets[(size_t) index]), pairs) << "program " << index;

    EXPECT_STREQ (presets[0].bank, "Init");
    EXPECT_STREQ (presets[0].name, "Basic Saw");
    // Late records fill 93 to 105 in Weird and 106 to 117 in Strange, thirteen then twelve.
    EXPECT_STREQ (presets[93].bank, "Weird");
    EXPECT_STREQ (presets[105].bank, "Weird");
    EXPECT_STREQ (presets[106].bank, "Strange");
    EXPECT_STREQ (presets[117].bank, "Strange");
}

TEST (FactoryPresets, AppendMatchesBankAndNameExactly)
{
    // Three records share a name and two also share the bank, so an exact match on both can be
    // told from a match on the name alone.
    FactoryPresetTable table {
        { "Lead", "Twin", { { "cutoff", 100 } } },
        { "Pad", "Twin", {} },
        { "Lead", "Twin", {} },
    };

    // A change of case or a trailing space each miss, so none of these three calls may change any
    // record.
    appendPresetParams (table, "lead", "Twin", { { "res", 0.5f } });
    appendPresetParams (table, "Lead", "twin", { { "res", 0.5f } });
    appendPresetParams (table, "Lead", "Twin ", { { "res", 0.5f } });

    for (const auto& preset : table)
        for (const auto& pair : preset.params)
            EXPECT_STRNE (pair.id, "res") << "a near match was appended to";

    // Appends to every record matching both bank and name, in the given order after any pairs
    // already there: record 0 keeps cutoff first, record 2 starts from empty and the Pad record is
    // untouched.
    appendPresetParams (table, "Lead", "Twin", { { "dlyMix", 0.2f }, { "dlyDiv", 3 } });

    EXPECT_EQ (pairsOf (table[0]), (Pairs { { "cutoff", 100 }, { "dlyMix", 0.2f }, { "dlyDiv", 3 } }));
    EXPECT_TRUE (table[1].params.empty());
    EXPECT_EQ (pairsOf (table[2]), (Pairs { { "dlyMix", 0.2f }, { "dlyDiv", 3 } }));
}

TEST (FactoryPresets, LateRecordsChangeBankAfterTheThirteenth)
{
    FactoryPresetTable table;
    int lateCount = 0;
    const char* const names[] = { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o" };

    // One shared counter for fifteen calls; the counter rises once per call and the bank follows
    // it, Weird for calls 1 to 13 and Strange from the 14th.
    for (const auto* name : names)
        addOddPreset (table, lateCount, name, { { "sub", 0.5f } });

    // The counter counts every call, so it ends equal to the table size.
    ASSERT_EQ (table.size(), 15u);
    EXPECT_EQ (lateCount, 15);

    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_STREQ (table[i].bank, i < 13 ? "Weird" : "Strange") << i;
        EXPECT_STREQ (table[i].name, names[i]);
    }

    // A second build starts its own count.
    FactoryPresetTable second;
    // The count lives in the caller's variable, so a fresh zero starts a new table in Weird again.
    int secondCount = 0;
    addOddPreset (second, secondCount, "first", {});
    EXPECT_STREQ (second[0].bank, "Weird");
}
