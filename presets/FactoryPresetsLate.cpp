#include "presets/FactoryPresets.h"

// The late programs: the first thirteen land in "Weird", the rest in "Strange".

// clang-format off
void addLateFactoryPresets (FactoryPresetTable& table)
{
    int lateCount = 0;
    addOddPreset (table, lateCount, "Stair Climber", {
        { "osc1Wave",   4 },       // Stairs
        { "osc1Pw",     0.4 },
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.3 },
        { "osc2Semi",   -12 },
        { "oscMix",     0.5 },
        { "cutoff",     3200 },
        { "res",        0.25 },
        { "fenv",       0.4 },
        { "fd",         0.4 },
        { "fs",         0.2 },
        { "ad",         0.5 },
        { "as",         0.6 },
        { "lfoShape",   1 },       // Triangle
        { "lfoRate",    0.5 },
        { "lfoPw",      0.6 },
        { "dlyMix",     0.25 },
        { "dlyDiv",     3 },       // 1/8.
    });

    addOddPreset (table, lateCount, "Folded Glass", {
        { "osc1Wave",   5 },       // Sine Fold
        { "osc1Pw",     0.45 },
        { "osc2Wave",   29 },      // Glass
        { "osc2Pw",     0.3 },
        { "osc2Semi",   12 },
        { "oscMix",     0.4 },
        { "cutoff",     5000 },
        { "aa",         0.01 },
        { "ad",         1.2 },
        { "as",         0.5 },
        { "ar",         1.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3 },
        { "lfoPw",      0.7 },
        { "rvbMix",     0.35 },
    });

    addOddPreset (table, lateCount, "Metal Gamelan", {
        { "osc1Wave",   6 },       // FM Metal
        { "osc1Pw",     0.35 },
        { "osc2Wave",   10 },      // Bell
        { "osc2Pw",     0.7 },
        { "osc2Semi",   12 },
        { "osc2Fine",   -4 },
        { "cutoff",     4000 },
        { "fenv",       0.3 },
        { "fd",         0.6 },
        { "fs",         0.1 },
        { "aa",         0.001 },
        { "ad",         1.8 },
        { "as",         0 },
        { "ar",         1.8 },
        { "rvbMix",     0.3 },
    });

    addOddPreset (table, lateCount, "Ghost Choir", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.25 },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.75 },
        { "osc2Fine",   18 },
        { "noise",      0.15 },
        { "aa",         0.7 },
        { "drive",      2 },
        { "level",      1 },
        { "ar",         2.5 },
        { "lfoRate",    0.3 },
        { "lfoPw",      0.6 },
        { "drift",      0.7 },
        { "chMix",      0.5 },
        { "rvbMix",     0.5 },
    });

    addOddPreset (table, lateCount, "Morphing Vowels", {
        { "osc1Wave",   7 },       // Vowel
        { "osc2Wave",   7 },       // Vowel
        { "osc2Semi",   12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.35 },
        { "cutoff",     3500 },
        { "aa",         0.05 },
        { "drive",      2 },
        { "ar",         0.6 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.8 },
        { "lfoPw",      1 },
        { "chMix",      0.3 },
        { "dlyMix",     0.15 },
        { "rvbMix",     0.25 },
    });

    addOddPreset (table, lateCount, "Prime Number", {
        { "osc1Wave",   9 },       // Primes
        { "osc1Pw",     0.3 },
        { "osc2Wave",   9 },       // Primes
        { "osc2Pw",     0.8 },
        { "osc2Semi",   7 },
        { "drive",      2 },
        { "oscMix",     0.4 },
        { "cutoff",     4000 },
        { "ad",         0.8 },
        { "as",         0.7 },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    3 },
        { "lfoPw",      0.3 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     1 },       // 1/8T
    });

    addOddPreset (table, lateCount, "Cracked Bell", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.8 },
        { "osc2Wave",   23 },      // Crushed Sine
        { "osc2Pw",     0.1 },
        { "osc2Semi",   12 },
        { "osc2Fine",   6 },
        { "oscMix",     0.4 },
        { "cutoff",     3500 },
        { "aa",         0.001 },
        { "ad",         2 },
        { "as",         0 },
        { "ar",         2 },
        { "distAmt",    0.25 },
        { "distMix",    0.4 },
        { "rvbMix",     0.35 },
    });

    addOddPreset (table, lateCount, "Robot Ring", {
        { "osc1Wave",   11 },      // Ring Mod
        { "osc1Pw",     0.6 },
        { "osc2Wave",   1 },       // Square
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "cutoff",     2500 },
        { "res",        0.4 },
        { "as",         0.9 },
        { "ar",         0.2 },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    6 },
        { "lfoPw",      0.5 },
        { "drift",      0 },
        { "distAmt",    0.2 },
    });

    addOddPreset (table, lateCount, "Dice Roller", {
        { "osc1Wave",   12 },      // Random Steps
        { "osc1Pw",     0.4 },
        { "osc2Wave",   12 },      // Random Steps
        { "osc2Pw",     0.7 },
        { "osc2Semi",   12 },
        { "oscMix",     0.4 },
        { "cutoff",     1800 },
        { "res",        0.5 },
        { "fenv",       0.4 },
        { "level",      0.9 },
        { "as",         0.7 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    6 },
        { "lfoPitch",   5 },
        { "dlyMix",     0.25 },
        { "dlyDiv",     1 },       // 1/8T
    });

    addOddPreset (table, lateCount, "Butterfly Chaos", {
        { "osc1Wave",   13 },      // Chaos
        { "osc1Pw",     0.2 },
        { "osc2Wave",   13 },      // Chaos
        { "osc2Pw",     0.9 },
        { "osc2Semi",   12 },
        { "osc2Fine",   10 },
        { "cutoff",     3000 },
        { "aa",         0.2 },
        { "ad",         1 },
        { "as",         0.7 },
        { "ar",         1.5 },
        { "lfoRate",    0.3 },
        { "lfoPw",      0.8 },
        { "drift",      0.6 },
        { "chMix",      0.4 },
    });

    addOddPreset (table, lateCount, "Sync Scream", {
        { "osc1Wave",   14 },      // Sync Saw
        { "osc1Pw",     0.6 },
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.3 },
        { "osc2Fine",   12 },
        { "cutoff",     3500 },
        { "res",        0.55 },
        { "drive",      2.5 },
        { "as",         0.9 },
        { "ar",         0.3 },
        { "lfoRate",    0.4 },
        { "lfoPw",      0.9 },
        { "distAmt",    0.5 },
        { "distMix",    0.45 },
        { "dlyMix",     0.2 },
        { "level",      0.3 },
    });

    addOddPreset (table, lateCount, "Needle Comb", {
        { "osc1Wave",   16 },      // Pulse Comb
        { "osc1Pw",     0.25 },
        { "osc2Wave",   16 },      // Pulse Comb
        { "osc2Pw",     0.5 },
        { "osc2Semi",   12 },
        { "osc2Fine",   3 },
        { "oscMix",     0.4 },
        { "cutoff",     6000 },
        { "res",        0.3 },
        { "drive",      2 },
        { "level",      0.7 },
        { "lfoRate",    0.5 },
        { "lfoPw",      0.5 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     0 },       // 1/16
    });

    addOddPreset (table, lateCount, "Bent Pyramid", {
        { "osc1Wave",   17 },      // Power Tri
        { "osc2Wave",   21 },      // Tri Fold
        { "osc2Pw",     0.3 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.45 },
        { "sub",        0.2 },
        { "cutoff",     2500 },
        { "res",        0.3 },
        { "ad",         0.8 },
        { "ar",         0.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2 },
        { "lfoPitch",   0.3 },
        { "lfoPw",      0.5 },
    });

    addOddPreset (table, lateCount, "Twin Peaks", {
        { "osc1Wave",   20 },      // Twin Beat
        { "osc1Pw",     0.8 },
        { "osc2Wave",   20 },      // Twin Beat
        { "osc2Pw",     0.2 },
        { "osc2Semi",   12 },
        { "level",      0.95 },
        { "oscMix",     0.45 },
        { "cutoff",     3000 },
        { "res",        0.35 },
        { "aa",         0.1 },
        { "ad",         1 },
        { "ar",         1.2 },
        { "lfoRate",    0.25 },
        { "lfoCutoff",  0.5 },
        { "chMix",      0.3 },
    });

    addOddPreset (table, lateCount, "Origami", {
        { "osc1Wave",   21 },      // Tri Fold
        { "osc1Pw",     0.35 },
        { "osc2Wave",   5 },       // Sine Fold
        { "osc2Pw",     0.55 },
        { "osc2Semi",   12 },
        { "osc2Fine",   3 },
        { "oscMix",     0.35 },
        { "cutoff",     3000 },
        { "aa",         0.002 },
        { "ad",         0.6 },
        { "as",         0.4 },
        { "lfoRate",    0.6 },
        { "lfoPw",      0.7 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     3 },       // 1/8.
    });

    addOddPreset (table, lateCount, "Octave Cathedral", {
        { "osc1Wave",   22 },      // Octave Stack
        { "osc1Pw",     0.6 },
        { "osc2Wave",   22 },      // Octave Stack
        { "osc2Pw",     0.9 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   4 },
        { "sub",        0.2 },
        { "cutoff",     2500 },
        { "aa",         0.6 },
        { "ad",         2 },
        { "as",         0.95 },
        { "ar",         3 },
        { "chMix",      0.3 },
        { "rvbMix",     0.55 },
        { "rvbSize",    0.95 },
        { "rvbDamp",    0.4 },
    });

    addOddPreset (table, lateCount, "8-Bit Ghost", {
        { "osc1Wave",   23 },      // Crushed Sine
        { "osc1Pw",     0.05 },
        { "osc2Wave",   25 },      // Dual Pulse
        { "osc2Pw",     0.25 },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "cutoff",     8000 },
        { "fenv",       0 },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    7 },
        { "lfoPitch",   0.5 },
        { "drift",      0 },
        { "dlyMix",     0.3 },
        { "rvbMix",     0.3 },
    });

    addOddPreset (table, lateCount, "Screaming Feedback", {
        { "osc1Wave",   24 },      // Feedback FM
        { "osc1Pw",     0.9 },
        { "osc2Wave",   24 },      // Feedback FM
        { "osc2Pw",     0.6 },
        { "osc2Semi",   7 },
        { "osc2Fine",   8 },
        { "cutoff",     4000 },
        { "res",        0.6 },
        { "drive",      2 },
        { "as",         0.9 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5 },
        { "lfoPitch",   0.3 },
        { "distAmt",    0.4 },
        { "level",      0.35 },
    });

    addOddPreset (table, lateCount, "Hollow Reed", {
        { "osc1Wave",   28 },      // Hollow
        { "osc1Pw",     0.2 },
        { "osc2Wave",   28 },      // Hollow
        { "osc2Pw",     0.5 },
        { "osc2Semi",   12 },
        { "oscMix",     0.25 },
        { "noise",      0.05 },
        { "cutoff",     2500 },
        { "fenv",       0.25 },
        { "aa",         0.04 },
        { "as",         0.85 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.1 },
        { "rvbMix",     0.2 },
    });

    addOddPreset (table, lateCount, "Static Rain", {
        { "osc1Wave",   26 },      // Digital Dust
        { "osc1Pw",     0.3 },
        { "osc2Wave",   26 },      // Digital Dust
        { "osc2Pw",     0.7 },
        { "osc2Semi",   12 },
        { "osc2Fine",   30 },
        { "noise",      0.2 },
        { "cutoff",     5000 },
        { "aa",         0.3 },
        { "ar",         1.5 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    10 },
        { "lfoCutoff",  1 },
        { "dlyMix",     0.25 },
        { "rvbMix",     0.4 },
    });

    addOddPreset (table, lateCount, "Alien Choir", {
        { "osc1Wave",   27 },      // Alien
        { "osc1Pw",     0.3 },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.6 },
        { "osc2Fine",   12 },
        { "aa",         0.8 },
        { "ad",         1.5 },
        { "as",         0.9 },
        { "ar",         2 },
        { "lfoRate",    0.4 },
        { "lfoPitch",   0.15 },
        { "lfoPw",      0.8 },
        { "drift",      0.6 },
        { "chMix",      0.5 },
        { "rvbMix",     0.45 },
    });

    addOddPreset (table, lateCount, "Crystal Cave", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.7 },
        { "osc2Wave",   29 },      // Glass
        { "osc2Pw",     0.2 },
        { "osc2Semi",   12 },
        { "cutoff",     8000 },
        { "level",      1 },
        { "ad",         1.5 },
        { "as",         0.5 },
        { "ar",         2.5 },
        { "lfoRate",    0.2 },
        { "lfoPw",      0.5 },
        { "dlyMix",     0.3 },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.55 },
        { "rvbMix",     0.5 },
    });

    addOddPreset (table, lateCount, "Dual Pulse Bass", {
        { "osc1Wave",   25 },      // Dual Pulse
        { "osc1Pw",     0.3 },
        { "osc2Wave",   25 },      // Dual Pulse
        { "osc2Pw",     0.6 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "sub",        0.4 },
        { "cutoff",     600 },
        { "res",        0.35 },
        { "drive",      1.6 },
        { "fd",         0.2 },
        { "aa",         0.002 },
        { "ar",         0.15 },
        { "drift",      0.1 },
        { "level",      0.6 },
    });

    addOddPreset (table, lateCount, "Sine Mutant", {
        { "osc1Wave",   19 },      // Power Sine
        { "osc1Pw",     0.6 },
        { "osc2Wave",   18 },      // Half Sine
        { "osc2Pw",     0.2 },
        { "osc2Semi",   12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.45 },
        { "cutoff",     3000 },
        { "aa",         0.02 },
        { "ar",         0.6 },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    1.5 },
        { "lfoPw",      1 },
        { "drift",      0.4 },
        { "chMix",      0.3 },
    });

    addOddPreset (table, lateCount, "Chaos Drone", {
        { "osc1Wave",   13 },      // Chaos
        { "osc1Pw",     0.3 },
        { "osc2Wave",   24 },      // Feedback FM
        { "osc2Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "oscMix",     0.5 },
        { "sub",        0.4 },
        { "cutoff",     1500 },
        { "res",        0.25 },
        { "aa",         2.5 },
        { "ar",         3 },
        { "as",         1 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    0.6 },
        { "lfoCutoff",  0.4 },
        { "lfoPw",      0.8 },
        { "drift",      0.7 },
        { "rvbMix",     0.6 },
        { "rvbSize",    0.95 },
        { "chMix",      0.4 },
    });
}
// clang-format on
