/*
 * Extends programs already in the table with extra parameter pairs, using one appendPresetParams
 * call per program. Each call matches bank and name exactly, case included, and appends its pairs
 * after the program's own. setCurrentProgram applies pairs in order, so an appended id that the
 * program already lists overrides the earlier value. A call whose bank and name match no record
 * changes nothing and reports nothing. Because only existing records are searched, this step must
 * run after addListedFactoryPresets, and running it twice on one table would append every pair
 * twice.
 */
#include "presets/FactoryPresets.h"

// Effect settings added to the end of the listed programs of "Lead" to "Keys".

// clang-format off
void appendFactoryEffectSettings (FactoryPresetTable& table)
{
    // Whole-number values such as this division index are snapped into the parameter's range by
    // setCurrentProgram before being normalised, so a value outside the range lands on its nearest
    // end.
    appendPresetParams (table, "Lead", "Classic Saw", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.35f },
        { "rvbMix",     0.15f },
    });

    appendPresetParams (table, "Lead", "PWM Square", {
        { "chMix",      0.25f },
        { "dlyMix",     0.2f },
        { "rvbMix",     0.15f },
    });

    appendPresetParams (table, "Lead", "Fifth Lead", {
        { "dlyMix",     0.22f },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.15f },
    });

    // Within one call the order of pairs matters only if an id appears twice, because the later
    // pair is applied last.
    appendPresetParams (table, "Lead", "Screamer", {
        { "distAmt",    0.45f },
        { "distMix",    0.5f },
        { "dlyMix",     0.2f },
        { "rvbMix",     0.12f },
    });

    // Ids left out here keep whatever value the listed program or resetToDefaultsExceptHold gave
    // them when the program is selected.
    appendPresetParams (table, "Lead", "Soft Sine", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.4f },
        { "rvbMix",     0.25f },
        { "rvbSize",    0.7f },
    });

    appendPresetParams (table, "Lead", "Super Detuned", {
        { "chMix",      0.35f },
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Lead", "Mono Funk", {
        { "dlyMix",     0.15f },
        { "dlyDiv",     0 },       // 1/16
    });

    appendPresetParams (table, "Lead", "Wobble Lead", {
        { "chMix",      0.2f },
        { "dlyMix",     0.2f },
        { "rvbMix",     0.15f },
    });

    // A one-pair call works like any other. If no record is named "Wubron" in bank "Bass", this
    // setting is silently lost.
    appendPresetParams (table, "Bass", "Wubron", {
        { "chMix",      0.25f },
    });

    appendPresetParams (table, "Bass", "Acid Line", {
        { "distAmt",    0.3f },
        { "distMix",    0.45f },
        { "dlyMix",     0.15f },
        { "dlyDiv",     3 },       // 1/8.
    });

    appendPresetParams (table, "Bass", "Growl", {
        { "distAmt",    0.5f },
        { "distMix",    0.4f },
    });

    // The bank string must equal the listed record's bank byte for byte, so "Seq" and "SEQ" would
    // not match.
    appendPresetParams (table, "Seq", "Pulse Driver", {
        { "dlyMix",     0.3f },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.45f },
    });

    appendPresetParams (table, "Seq", "Acid Runner", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     1 },       // 1/8T
        { "dlyFb",      0.5f },
    });

    appendPresetParams (table, "Seq", "Blip", {
        { "dlyMix",     0.35f },
        { "dlyDiv",     2 },       // 1/8
        { "dlyFb",      0.55f },
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Seq", "Digital Hook", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     0 },       // 1/16
        { "rvbMix",     0.15f },
    });

    appendPresetParams (table, "Seq", "Rising Sweep", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Seq", "Random Pitch", {
        { "dlyMix",     0.3f },
        { "dlyDiv",     1 },       // 1/8T
        { "dlyFb",      0.5f },
        { "rvbMix",     0.25f },
    });

    // Each call scans the whole table. A listed program that occurred twice under the same bank
    // and name would receive these pairs on both records.
    appendPresetParams (table, "Pluck", "Soft Pluck", {
        { "dlyMix",     0.2f },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.25f },
    });

    appendPresetParams (table, "Pluck", "Harp", {
        { "chMix",      0.2f },
        { "rvbMix",     0.35f },
        { "rvbSize",    0.75f },
    });

    appendPresetParams (table, "Pluck", "Saw Pluck", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     2 },       // 1/8
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Pluck", "Square Pizz", {
        { "dlyMix",     0.2f },
        { "dlyDiv",     0 },       // 1/16
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Pluck", "Kalimba", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.4f },
        { "rvbMix",     0.25f },
    });

    appendPresetParams (table, "Pluck", "Rubber Pluck", {
        { "dlyMix",     0.2f },
        { "dlyDiv",     1 },       // 1/8T
    });

    // The Pad calls only lengthen existing parameter lists. The number of programs, and so
    // getNumPrograms, is not changed by this step.
    appendPresetParams (table, "Pad", "Warm Pad", {
        { "chMix",      0.45f },
        { "rvbMix",     0.35f },
        { "rvbSize",    0.8f },
    });

    appendPresetParams (table, "Pad", "Strings", {
        { "chMix",      0.5f },
        { "chDepth",    0.7f },
        { "rvbMix",     0.3f },
    });

    appendPresetParams (table, "Pad", "Glass", {
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
        { "rvbDamp",    0.3f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     5 },       // 1/4
    });

    appendPresetParams (table, "Pad", "Choir", {
        { "chMix",      0.45f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });

    appendPresetParams (table, "Pad", "Dark Pad", {
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
        { "rvbDamp",    0.75f },
    });

    appendPresetParams (table, "Pad", "Sweep Pad", {
        { "chMix",      0.4f },
        { "rvbMix",     0.35f },
        { "rvbSize",    0.8f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     6 },       // 1/4.
    });

    appendPresetParams (table, "Pad", "PWM Pad", {
        { "chMix",      0.4f },
        { "rvbMix",     0.3f },
    });

    appendPresetParams (table, "Pad", "Evolving", {
        { "dlyMix",     0.25f },
        { "dlyDiv",     7 },       // 1/2
        { "dlyFb",      0.5f },
        { "rvbMix",     0.45f },
        { "rvbSize",    0.9f },
    });

    // The Drone and Pad calls share ids such as rvbSize. Each call touches only its own matched
    // record, so no value carries over between programs.
    appendPresetParams (table, "Drone", "Low Drone", {
        { "rvbMix",     0.4f },
        { "rvbSize",    0.9f },
        { "rvbDamp",    0.7f },
        { "chMix",      0.3f },
    });

    appendPresetParams (table, "Drone", "Fifth Drone", {
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
        { "rvbDamp",    0.6f },
        { "chMix",      0.35f },
    });

    appendPresetParams (table, "Drone", "Dark Texture", {
        { "rvbMix",     0.45f },
        { "rvbSize",    0.9f },
        { "distAmt",    0.35f },
        { "distMix",    0.4f },
    });

    appendPresetParams (table, "Drone", "Hollow Drone", {
        { "rvbMix",     0.45f },
        { "rvbSize",    0.9f },
        { "chMix",      0.4f },
    });

    appendPresetParams (table, "FX", "Laser Zap", {
        { "dlyMix",     0.35f },
        { "dlyDiv",     0 },       // 1/16
        { "dlyFb",      0.55f },
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "FX", "Wind", {
        { "rvbMix",     0.5f },
        { "rvbSize",    0.9f },
    });

    // strcmp compares bytes, so the "&" and the spacing must match the listed name exactly.
    appendPresetParams (table, "FX", "Alien S&H", {
        { "dlyMix",     0.3f },
        { "dlyDiv",     1 },       // 1/8T
        { "dlyFb",      0.45f },
        { "rvbMix",     0.25f },
    });

    appendPresetParams (table, "FX", "Siren", {
        { "dlyMix",     0.2f },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.3f },
    });

    appendPresetParams (table, "FX", "Noise Hit", {
        { "rvbMix",     0.45f },
        { "rvbDamp",    0.4f },
    });

    appendPresetParams (table, "FX", "Sci-Fi Sweep", {
        { "dlyMix",     0.3f },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.6f },
        { "rvbMix",     0.35f },
        { "chMix",      0.35f },
    });

    appendPresetParams (table, "Keys", "E-Piano", {
        { "chMix",      0.4f },
        { "chDepth",    0.45f },
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Keys", "Clav", {
        { "dlyMix",     0.15f },
        { "dlyDiv",     0 },       // 1/16
    });

    // This is the only call in this step that sets chRate; like every value, 4.5 is snapped to the
    // parameter's range when selected.
    appendPresetParams (table, "Keys", "Organ", {
        { "chMix",      0.5f },
        { "chRate",     4.5f },
        { "chDepth",    0.3f },
        { "rvbMix",     0.2f },
    });

    appendPresetParams (table, "Keys", "Brass Stab", {
        { "rvbMix",     0.25f },
        { "dlyMix",     0.15f },
    });

    appendPresetParams (table, "Keys", "Bell Keys", {
        { "rvbMix",     0.3f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     3 },       // 1/8.
    });

    // This is the last call; the late programs added afterwards are never searched by this step.
    appendPresetParams (table, "Keys", "Mellow Keys", {
        { "chMix",      0.3f },
        { "rvbMix",     0.2f },
    });
}
// clang-format on
