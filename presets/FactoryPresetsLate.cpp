/*
 * Appends twenty-five new programs to the end of the table, one addOddPreset call each, every call
 * carrying its program's full list of pairs. One lateCount, starting at zero here, is passed by
 * reference to every call. addOddPreset increments it before choosing the bank, so calls one to
 * thirteen land in "Weird" and fourteen to twenty-five in "Strange". Because buildFactoryPresets
 * runs this step last, these programs take the highest program indices, in call order. When one is
 * selected, any id it does not list keeps the value resetToDefaultsExceptHold set, and any id the
 * parameter tree lacks is skipped.
 */
#include "presets/FactoryPresets.h"

// The late programs: the first thirteen land in "Weird", the rest in "Strange".

// clang-format off
void addLateFactoryPresets (FactoryPresetTable& table)
{
    // Starting at zero makes the first call's count 1. The bank is chosen by call position, not by
    // name, so moving a call can move a program across the thirteen-program boundary and shifts
    // the indices of those after it.
    int lateCount = 0;
    // Call 1 goes to "Weird". Its program index is one past the last listed program, since the
    // appended step adds no records.
    addOddPreset (table, lateCount, "Stair Climber", {
        { "osc1Wave",   4 },       // Stairs
        { "osc1Pw",     0.4f },
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.3f },
        { "osc2Semi",   -12 },
        { "oscMix",     0.5f },
        { "cutoff",     3200 },
        { "res",        0.25f },
        { "fenv",       0.4f },
        { "fd",         0.4f },
        { "fs",         0.2f },
        { "ad",         0.5f },
        { "as",         0.6f },
        { "lfoShape",   1 },       // Triangle
        { "lfoRate",    0.5f },
        { "lfoPw",      0.6f },
        { "dlyMix",     0.25f },
        { "dlyDiv",     3 },       // 1/8.
    });

    // Call 2, "Weird". Float and whole-number literals alike are converted to the float range of
    // their parameter and snapped when the program is applied.
    addOddPreset (table, lateCount, "Folded Glass", {
        { "osc1Wave",   5 },       // Sine Fold
        { "osc1Pw",     0.45f },
        { "osc2Wave",   29 },      // Glass
        { "osc2Pw",     0.3f },
        { "osc2Semi",   12 },
        { "oscMix",     0.4f },
        { "cutoff",     5000 },
        { "aa",         0.01f },
        { "ad",         1.2f },
        { "as",         0.5f },
        { "ar",         1.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3f },
        { "lfoPw",      0.7f },
        { "rvbMix",     0.35f },
    });

    // Call 3, "Weird". The explicit zero for "as" is applied like any value; dropping the pair
    // would leave the reset value instead.
    addOddPreset (table, lateCount, "Metal Gamelan", {
        { "osc1Wave",   6 },       // FM Metal
        { "osc1Pw",     0.35f },
        { "osc2Wave",   10 },      // Bell
        { "osc2Pw",     0.7f },
        { "osc2Semi",   12 },
        { "osc2Fine",   -4 },
        { "cutoff",     4000 },
        { "fenv",       0.3f },
        { "fd",         0.6f },
        { "fs",         0.1f },
        { "aa",         0.001f },
        { "ad",         1.8f },
        { "as",         0 },
        { "ar",         1.8f },
        { "rvbMix",     0.3f },
    });

    // Call 4, "Weird". Both oscillators take the same wave value, and differ only in their
    // pulse-width pairs and osc2Fine.
    addOddPreset (table, lateCount, "Ghost Choir", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.25f },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.75f },
        { "osc2Fine",   18 },
        { "noise",      0.15f },
        { "aa",         0.7f },
        { "drive",      2 },
        { "level",      1 },
        { "ar",         2.5f },
        { "lfoRate",    0.3f },
        { "lfoPw",      0.6f },
        { "drift",      0.7f },
        { "chMix",      0.5f },
        { "rvbMix",     0.5f },
    });

    // Call 5, "Weird". lfoPw is written as the integer 1, which becomes 1.0 when snapped.
    addOddPreset (table, lateCount, "Morphing Vowels", {
        { "osc1Wave",   7 },       // Vowel
        { "osc2Wave",   7 },       // Vowel
        { "osc2Semi",   12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.35f },
        { "cutoff",     3500 },
        { "aa",         0.05f },
        { "drive",      2 },
        { "ar",         0.6f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.8f },
        { "lfoPw",      1 },
        { "chMix",      0.3f },
        { "dlyMix",     0.15f },
        { "rvbMix",     0.25f },
    });

    // Call 6, "Weird". Both wave values match here too; osc2Semi 7 and the two pulse widths set
    // the oscillators apart.
    addOddPreset (table, lateCount, "Prime Number", {
        { "osc1Wave",   9 },       // Primes
        { "osc1Pw",     0.3f },
        { "osc2Wave",   9 },       // Primes
        { "osc2Pw",     0.8f },
        { "osc2Semi",   7 },
        { "drive",      2 },
        { "oscMix",     0.4f },
        { "cutoff",     4000 },
        { "ad",         0.8f },
        { "as",         0.7f },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    3 },
        { "lfoPw",      0.3f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     1 },       // 1/8T
    });

    // Call 7, "Weird". As in call 3, "as" is set to an explicit 0 rather than left out.
    addOddPreset (table, lateCount, "Cracked Bell", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.8f },
        { "osc2Wave",   23 },      // Crushed Sine
        { "osc2Pw",     0.1f },
        { "osc2Semi",   12 },
        { "osc2Fine",   6 },
        { "oscMix",     0.4f },
        { "cutoff",     3500 },
        { "aa",         0.001f },
        { "ad",         2 },
        { "as",         0 },
        { "ar",         2 },
        { "distAmt",    0.25f },
        { "distMix",    0.4f },
        { "rvbMix",     0.35f },
    });

    // Call 8, "Weird". osc2Fine and drift are given as explicit zeros. osc2Pw is not listed, so it
    // keeps its reset value.
    addOddPreset (table, lateCount, "Robot Ring", {
        { "osc1Wave",   11 },      // Ring Mod
        { "osc1Pw",     0.6f },
        { "osc2Wave",   1 },       // Square
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "cutoff",     2500 },
        { "res",        0.4f },
        { "as",         0.9f },
        { "ar",         0.2f },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    6 },
        { "lfoPw",      0.5f },
        { "drift",      0 },
        { "distAmt",    0.2f },
    });

    // Call 9, "Weird". lfoPitch 5 is the largest lfoPitch in this step; it is snapped to the
    // parameter's range like any value.
    addOddPreset (table, lateCount, "Dice Roller", {
        { "osc1Wave",   12 },      // Random Steps
        { "osc1Pw",     0.4f },
        { "osc2Wave",   12 },      // Random Steps
        { "osc2Pw",     0.7f },
        { "osc2Semi",   12 },
        { "oscMix",     0.4f },
        { "cutoff",     1800 },
        { "res",        0.5f },
        { "fenv",       0.4f },
        { "level",      0.9f },
        { "as",         0.7f },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    6 },
        { "lfoPitch",   5 },
        { "dlyMix",     0.25f },
        { "dlyDiv",     1 },       // 1/8T
    });

    // Call 10, "Weird". Both oscillators share wave 13, while osc2Fine 10 and the differing pulse
    // widths separate them.
    addOddPreset (table, lateCount, "Butterfly Chaos", {
        { "osc1Wave",   13 },      // Chaos
        { "osc1Pw",     0.2f },
        { "osc2Wave",   13 },      // Chaos
        { "osc2Pw",     0.9f },
        { "osc2Semi",   12 },
        { "osc2Fine",   10 },
        { "cutoff",     3000 },
        { "aa",         0.2f },
        { "ad",         1 },
        { "as",         0.7f },
        { "ar",         1.5f },
        { "lfoRate",    0.3f },
        { "lfoPw",      0.8f },
        { "drift",      0.6f },
        { "chMix",      0.4f },
    });

    // Call 11, "Weird". "level" comes last in the list, and since no id repeats, its position
    // changes nothing.
    addOddPreset (table, lateCount, "Sync Scream", {
        { "osc1Wave",   14 },      // Sync Saw
        { "osc1Pw",     0.6f },
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.3f },
        { "osc2Fine",   12 },
        { "cutoff",     3500 },
        { "res",        0.55f },
        { "drive",      2.5f },
        { "as",         0.9f },
        { "ar",         0.3f },
        { "lfoRate",    0.4f },
        { "lfoPw",      0.9f },
        { "distAmt",    0.5f },
        { "distMix",    0.45f },
        { "dlyMix",     0.2f },
        { "level",      0.3f },
    });

    // Call 12, "Weird". Both oscillators share one wave value, separated by osc2Semi, osc2Fine and
    // their pulse widths.
    addOddPreset (table, lateCount, "Needle Comb", {
        { "osc1Wave",   16 },      // Pulse Comb
        { "osc1Pw",     0.25f },
        { "osc2Wave",   16 },      // Pulse Comb
        { "osc2Pw",     0.5f },
        { "osc2Semi",   12 },
        { "osc2Fine",   3 },
        { "oscMix",     0.4f },
        { "cutoff",     6000 },
        { "res",        0.3f },
        { "drive",      2 },
        { "level",      0.7f },
        { "lfoRate",    0.5f },
        { "lfoPw",      0.5f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     0 },       // 1/16
    });

    // Call 13 makes lateCount 13, and 13 <= 13 keeps it in "Weird"; this is the last program
    // placed there.
    addOddPreset (table, lateCount, "Bent Pyramid", {
        { "osc1Wave",   17 },      // Power Tri
        { "osc2Wave",   21 },      // Tri Fold
        { "osc2Pw",     0.3f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.45f },
        { "sub",        0.2f },
        { "cutoff",     2500 },
        { "res",        0.3f },
        { "ad",         0.8f },
        { "ar",         0.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2f },
        { "lfoPitch",   0.3f },
        { "lfoPw",      0.5f },
    });

    // Call 14 makes lateCount 14, which exceeds lastWeirdPreset, so this is the first program in
    // "Strange". A call inserted earlier would push Bent Pyramid here instead.
    addOddPreset (table, lateCount, "Twin Peaks", {
        { "osc1Wave",   20 },      // Twin Beat
        { "osc1Pw",     0.8f },
        { "osc2Wave",   20 },      // Twin Beat
        { "osc2Pw",     0.2f },
        { "osc2Semi",   12 },
        { "level",      0.95f },
        { "oscMix",     0.45f },
        { "cutoff",     3000 },
        { "res",        0.35f },
        { "aa",         0.1f },
        { "ad",         1 },
        { "ar",         1.2f },
        { "lfoRate",    0.25f },
        { "lfoCutoff",  0.5f },
        { "chMix",      0.3f },
    });

    // Call 15, "Strange". It reuses the wave values of calls 2 and 13, swapped between the two
    // oscillators.
    addOddPreset (table, lateCount, "Origami", {
        { "osc1Wave",   21 },      // Tri Fold
        { "osc1Pw",     0.35f },
        { "osc2Wave",   5 },       // Sine Fold
        { "osc2Pw",     0.55f },
        { "osc2Semi",   12 },
        { "osc2Fine",   3 },
        { "oscMix",     0.35f },
        { "cutoff",     3000 },
        { "aa",         0.002f },
        { "ad",         0.6f },
        { "as",         0.4f },
        { "lfoRate",    0.6f },
        { "lfoPw",      0.7f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     3 },       // 1/8.
    });

    // Call 16, "Strange". rvbSize 0.95 and the long envelope values are applied in listed order,
    // after the reset.
    addOddPreset (table, lateCount, "Octave Cathedral", {
        { "osc1Wave",   22 },      // Octave Stack
        { "osc1Pw",     0.6f },
        { "osc2Wave",   22 },      // Octave Stack
        { "osc2Pw",     0.9f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   4 },
        { "sub",        0.2f },
        { "cutoff",     2500 },
        { "aa",         0.6f },
        { "ad",         2 },
        { "as",         0.95f },
        { "ar",         3 },
        { "chMix",      0.3f },
        { "rvbMix",     0.55f },
        { "rvbSize",    0.95f },
        { "rvbDamp",    0.4f },
    });

    // Call 17, "Strange". fenv and drift are set to explicit zeros, so their reset values are
    // overwritten rather than kept.
    addOddPreset (table, lateCount, "8-Bit Ghost", {
        { "osc1Wave",   23 },      // Crushed Sine
        { "osc1Pw",     0.05f },
        { "osc2Wave",   25 },      // Dual Pulse
        { "osc2Pw",     0.25f },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "cutoff",     8000 },
        { "fenv",       0 },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    7 },
        { "lfoPitch",   0.5f },
        { "drift",      0 },
        { "dlyMix",     0.3f },
        { "rvbMix",     0.3f },
    });

    // Call 18, "Strange". Like call 11, it sets a low "level" after its distortion pairs; the
    // order has no effect because the ids are distinct.
    addOddPreset (table, lateCount, "Screaming Feedback", {
        { "osc1Wave",   24 },      // Feedback FM
        { "osc1Pw",     0.9f },
        { "osc2Wave",   24 },      // Feedback FM
        { "osc2Pw",     0.6f },
        { "osc2Semi",   7 },
        { "osc2Fine",   8 },
        { "cutoff",     4000 },
        { "res",        0.6f },
        { "drive",      2 },
        { "as",         0.9f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5f },
        { "lfoPitch",   0.3f },
        { "distAmt",    0.4f },
        { "level",      0.35f },
    });

    // Call 19, "Strange". With no distMix pair, only the listed ids change from their reset
    // values.
    addOddPreset (table, lateCount, "Hollow Reed", {
        { "osc1Wave",   28 },      // Hollow
        { "osc1Pw",     0.2f },
        { "osc2Wave",   28 },      // Hollow
        { "osc2Pw",     0.5f },
        { "osc2Semi",   12 },
        { "oscMix",     0.25f },
        { "noise",      0.05f },
        { "cutoff",     2500 },
        { "fenv",       0.25f },
        { "aa",         0.04f },
        { "as",         0.85f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.1f },
        { "rvbMix",     0.2f },
    });

    // Call 20, "Strange". osc2Fine 30 is the largest fine offset in this step; any part outside
    // the parameter's range is removed by snapping.
    addOddPreset (table, lateCount, "Static Rain", {
        { "osc1Wave",   26 },      // Digital Dust
        { "osc1Pw",     0.3f },
        { "osc2Wave",   26 },      // Digital Dust
        { "osc2Pw",     0.7f },
        { "osc2Semi",   12 },
        { "osc2Fine",   30 },
        { "noise",      0.2f },
        { "cutoff",     5000 },
        { "aa",         0.3f },
        { "ar",         1.5f },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    10 },
        { "lfoCutoff",  1 },
        { "dlyMix",     0.25f },
        { "rvbMix",     0.4f },
    });

    // Call 21, "Strange". There is no cutoff pair, so the filter cutoff stays at its reset value.
    addOddPreset (table, lateCount, "Alien Choir", {
        { "osc1Wave",   27 },      // Alien
        { "osc1Pw",     0.3f },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.6f },
        { "osc2Fine",   12 },
        { "aa",         0.8f },
        { "ad",         1.5f },
        { "as",         0.9f },
        { "ar",         2 },
        { "lfoRate",    0.4f },
        { "lfoPitch",   0.15f },
        { "lfoPw",      0.8f },
        { "drift",      0.6f },
        { "chMix",      0.5f },
        { "rvbMix",     0.45f },
    });

    // Call 22, "Strange". This is one of two programs here that set dlyDiv 6, and it also sets
    // dlyFb.
    addOddPreset (table, lateCount, "Crystal Cave", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.7f },
        { "osc2Wave",   29 },      // Glass
        { "osc2Pw",     0.2f },
        { "osc2Semi",   12 },
        { "cutoff",     8000 },
        { "level",      1 },
        { "ad",         1.5f },
        { "as",         0.5f },
        { "ar",         2.5f },
        { "lfoRate",    0.2f },
        { "lfoPw",      0.5f },
        { "dlyMix",     0.3f },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.55f },
        { "rvbMix",     0.5f },
    });

    // Call 23, "Strange". cutoff 600 is the lowest cutoff set in this step.
    addOddPreset (table, lateCount, "Dual Pulse Bass", {
        { "osc1Wave",   25 },      // Dual Pulse
        { "osc1Pw",     0.3f },
        { "osc2Wave",   25 },      // Dual Pulse
        { "osc2Pw",     0.6f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "sub",        0.4f },
        { "cutoff",     600 },
        { "res",        0.35f },
        { "drive",      1.6f },
        { "fd",         0.2f },
        { "aa",         0.002f },
        { "ar",         0.15f },
        { "drift",      0.1f },
        { "level",      0.6f },
    });

    // Call 24, "Strange". lfoPw is written as the integer 1, as in call 5.
    addOddPreset (table, lateCount, "Sine Mutant", {
        { "osc1Wave",   19 },      // Power Sine
        { "osc1Pw",     0.6f },
        { "osc2Wave",   18 },      // Half Sine
        { "osc2Pw",     0.2f },
        { "osc2Semi",   12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.45f },
        { "cutoff",     3000 },
        { "aa",         0.02f },
        { "ar",         0.6f },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    1.5f },
        { "lfoPw",      1 },
        { "drift",      0.4f },
        { "chMix",      0.3f },
    });

    // Call 25, the last "Strange" and the last program overall, so its index is getNumPrograms() -
    // 1. With twenty pairs, it has the longest list in this step. A call added after it would be
    // the 26th and would also land in "Strange".
    addOddPreset (table, lateCount, "Chaos Drone", {
        { "osc1Wave",   13 },      // Chaos
        { "osc1Pw",     0.3f },
        { "osc2Wave",   24 },      // Feedback FM
        { "osc2Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "oscMix",     0.5f },
        { "sub",        0.4f },
        { "cutoff",     1500 },
        { "res",        0.25f },
        { "aa",         2.5f },
        { "ar",         3 },
        { "as",         1 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    0.6f },
        { "lfoCutoff",  0.4f },
        { "lfoPw",      0.8f },
        { "drift",      0.7f },
        { "rvbMix",     0.6f },
        { "rvbSize",    0.95f },
        { "chMix",      0.4f },
    });
}
// clang-format on
