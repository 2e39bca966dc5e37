#include "presets/FactoryPresets.h"

// Effect settings added to the end of the listed programs of "Lead" to "Keys".

// clang-format off
void appendFactoryEffectSettings (FactoryPresetTable& table)
{
    appendPresetParams (table, "Lead", "Classic Saw", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.35 },
        { "rvbMix",     0.15 },
    });

    appendPresetParams (table, "Lead", "PWM Square", {
        { "chMix",      0.25 },
        { "dlyMix",     0.2 },
        { "rvbMix",     0.15 },
    });

    appendPresetParams (table, "Lead", "Fifth Lead", {
        { "dlyMix",     0.22 },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.15 },
    });

    appendPresetParams (table, "Lead", "Screamer", {
        { "distAmt",    0.45 },
        { "distMix",    0.5 },
        { "dlyMix",     0.2 },
        { "rvbMix",     0.12 },
    });

    appendPresetParams (table, "Lead", "Soft Sine", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.4 },
        { "rvbMix",     0.25 },
        { "rvbSize",    0.7 },
    });

    appendPresetParams (table, "Lead", "Super Detuned", {
        { "chMix",      0.35 },
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Lead", "Mono Funk", {
        { "dlyMix",     0.15 },
        { "dlyDiv",     0 },       // 1/16
    });

    appendPresetParams (table, "Lead", "Wobble Lead", {
        { "chMix",      0.2 },
        { "dlyMix",     0.2 },
        { "rvbMix",     0.15 },
    });

    appendPresetParams (table, "Bass", "Wubron", {
        { "chMix",      0.25 },
    });

    appendPresetParams (table, "Bass", "Acid Line", {
        { "distAmt",    0.3 },
        { "distMix",    0.45 },
        { "dlyMix",     0.15 },
        { "dlyDiv",     3 },       // 1/8.
    });

    appendPresetParams (table, "Bass", "Growl", {
        { "distAmt",    0.5 },
        { "distMix",    0.4 },
    });

    appendPresetParams (table, "Seq", "Pulse Driver", {
        { "dlyMix",     0.3 },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.45 },
    });

    appendPresetParams (table, "Seq", "Acid Runner", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     1 },       // 1/8T
        { "dlyFb",      0.5 },
    });

    appendPresetParams (table, "Seq", "Blip", {
        { "dlyMix",     0.35 },
        { "dlyDiv",     2 },       // 1/8
        { "dlyFb",      0.55 },
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Seq", "Digital Hook", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     0 },       // 1/16
        { "rvbMix",     0.15 },
    });

    appendPresetParams (table, "Seq", "Rising Sweep", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Seq", "Random Pitch", {
        { "dlyMix",     0.3 },
        { "dlyDiv",     1 },       // 1/8T
        { "dlyFb",      0.5 },
        { "rvbMix",     0.25 },
    });

    appendPresetParams (table, "Pluck", "Soft Pluck", {
        { "dlyMix",     0.2 },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.25 },
    });

    appendPresetParams (table, "Pluck", "Harp", {
        { "chMix",      0.2 },
        { "rvbMix",     0.35 },
        { "rvbSize",    0.75 },
    });

    appendPresetParams (table, "Pluck", "Saw Pluck", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     2 },       // 1/8
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Pluck", "Square Pizz", {
        { "dlyMix",     0.2 },
        { "dlyDiv",     0 },       // 1/16
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Pluck", "Kalimba", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.4 },
        { "rvbMix",     0.25 },
    });

    appendPresetParams (table, "Pluck", "Rubber Pluck", {
        { "dlyMix",     0.2 },
        { "dlyDiv",     1 },       // 1/8T
    });

    appendPresetParams (table, "Pad", "Warm Pad", {
        { "chMix",      0.45 },
        { "rvbMix",     0.35 },
        { "rvbSize",    0.8 },
    });

    appendPresetParams (table, "Pad", "Strings", {
        { "chMix",      0.5 },
        { "chDepth",    0.7 },
        { "rvbMix",     0.3 },
    });

    appendPresetParams (table, "Pad", "Glass", {
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
        { "rvbDamp",    0.3 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     5 },       // 1/4
    });

    appendPresetParams (table, "Pad", "Choir", {
        { "chMix",      0.45 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });

    appendPresetParams (table, "Pad", "Dark Pad", {
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
        { "rvbDamp",    0.75 },
    });

    appendPresetParams (table, "Pad", "Sweep Pad", {
        { "chMix",      0.4 },
        { "rvbMix",     0.35 },
        { "rvbSize",    0.8 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     6 },       // 1/4.
    });

    appendPresetParams (table, "Pad", "PWM Pad", {
        { "chMix",      0.4 },
        { "rvbMix",     0.3 },
    });

    appendPresetParams (table, "Pad", "Evolving", {
        { "dlyMix",     0.25 },
        { "dlyDiv",     7 },       // 1/2
        { "dlyFb",      0.5 },
        { "rvbMix",     0.45 },
        { "rvbSize",    0.9 },
    });

    appendPresetParams (table, "Drone", "Low Drone", {
        { "rvbMix",     0.4 },
        { "rvbSize",    0.9 },
        { "rvbDamp",    0.7 },
        { "chMix",      0.3 },
    });

    appendPresetParams (table, "Drone", "Fifth Drone", {
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
        { "rvbDamp",    0.6 },
        { "chMix",      0.35 },
    });

    appendPresetParams (table, "Drone", "Dark Texture", {
        { "rvbMix",     0.45 },
        { "rvbSize",    0.9 },
        { "distAmt",    0.35 },
        { "distMix",    0.4 },
    });

    appendPresetParams (table, "Drone", "Hollow Drone", {
        { "rvbMix",     0.45 },
        { "rvbSize",    0.9 },
        { "chMix",      0.4 },
    });

    appendPresetParams (table, "FX", "Laser Zap", {
        { "dlyMix",     0.35 },
        { "dlyDiv",     0 },       // 1/16
        { "dlyFb",      0.55 },
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "FX", "Wind", {
        { "rvbMix",     0.5 },
        { "rvbSize",    0.9 },
    });

    appendPresetParams (table, "FX", "Alien S&H", {
        { "dlyMix",     0.3 },
        { "dlyDiv",     1 },       // 1/8T
        { "dlyFb",      0.45 },
        { "rvbMix",     0.25 },
    });

    appendPresetParams (table, "FX", "Siren", {
        { "dlyMix",     0.2 },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.3 },
    });

    appendPresetParams (table, "FX", "Noise Hit", {
        { "rvbMix",     0.45 },
        { "rvbDamp",    0.4 },
    });

    appendPresetParams (table, "FX", "Sci-Fi Sweep", {
        { "dlyMix",     0.3 },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.6 },
        { "rvbMix",     0.35 },
        { "chMix",      0.35 },
    });

    appendPresetParams (table, "Keys", "E-Piano", {
        { "chMix",      0.4 },
        { "chDepth",    0.45 },
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Keys", "Clav", {
        { "dlyMix",     0.15 },
        { "dlyDiv",     0 },       // 1/16
    });

    appendPresetParams (table, "Keys", "Organ", {
        { "chMix",      0.5 },
        { "chRate",     4.5 },
        { "chDepth",    0.3 },
        { "rvbMix",     0.2 },
    });

    appendPresetParams (table, "Keys", "Brass Stab", {
        { "rvbMix",     0.25 },
        { "dlyMix",     0.15 },
    });

    appendPresetParams (table, "Keys", "Bell Keys", {
        { "rvbMix",     0.3 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     3 },       // 1/8.
    });

    appendPresetParams (table, "Keys", "Mellow Keys", {
        { "chMix",      0.3 },
        { "rvbMix",     0.2 },
    });
}
// clang-format on
