#include "presets/FactoryPresets.h"

// The programs of the banks "Init" to "Keys", in program order. A record lists
// only what differs from the default sound; "fourPole", "fr", "dlySync", "dlyTime"
// and "dlyPing" stay at their defaults in every program. The effect settings of
// most "Lead" to "Keys" programs are appended afterwards.

// clang-format off
void addListedFactoryPresets (FactoryPresetTable& table)
{
    const auto add = [&table] (const char* bank, const char* name, std::initializer_list<PresetParam> params)
    {
        table.push_back ({ bank, name, params });
    };


    // Init: the default sound.
    add ("Init", "Basic Saw", {});


    // Velvet: soft, warm and lush.
    add ("Velvet", "Velvet Pad", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Fine",   14 },
        { "oscMix",     0.55 },
        { "sub",        0.25 },
        { "cutoff",     900 },
        { "res",        0.12 },
        { "fenv",       0.25 },
        { "keytrack",   0.6 },
        { "drive",      1.1 },
        { "fa",         1.2 },
        { "fd",         1.5 },
        { "fs",         0.6 },
        { "aa",         1.1 },
        { "ad",         1.2 },
        { "as",         0.9 },
        { "ar",         2.2 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.18 },
        { "lfoCutoff",  0.35 },
        { "drift",      0.55 },
        { "level",      0.7 },
        { "chMix",      0.45 },
        { "chRate",     0.35 },
        { "chDepth",    0.6 },
        { "rvbMix",     0.35 },
        { "rvbSize",    0.8 },
        { "rvbDamp",    0.6 },
    });

    add ("Velvet", "Satin Strings", {
        { "osc2Fine",   11 },
        { "cutoff",     2400 },
        { "fenv",       0.15 },
        { "fa",         0.6 },
        { "fs",         0.7 },
        { "aa",         0.45 },
        { "ad",         1.0 },
        { "as",         0.9 },
        { "ar",         1.4 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.2 },
        { "lfoPitch",   0.08 },
        { "drift",      0.45 },
        { "level",      0.6 },
        { "chMix",      0.55 },
        { "chRate",     0.5 },
        { "chDepth",    0.7 },
        { "rvbMix",     0.3 },
        { "rvbSize",    0.75 },
    });

    add ("Velvet", "Amber Glow", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.38 },
        { "osc2Fine",   9 },
        { "oscMix",     0.4 },
        { "sub",        0.2 },
        { "cutoff",     1100 },
        { "fenv",       0.3 },
        { "fa",         0.4 },
        { "fs",         0.5 },
        { "aa",         0.35 },
        { "as",         0.85 },
        { "ar",         1.2 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3 },
        { "lfoPw",      0.3 },
        { "drift",      0.4 },
        { "chMix",      0.35 },
        { "rvbMix",     0.25 },
        { "rvbSize",    0.65 },
    });

    add ("Velvet", "Silk Lead", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   5 },
        { "oscMix",     0.35 },
        { "cutoff",     2600 },
        { "fenv",       0.2 },
        { "fa",         0.05 },
        { "fs",         0.6 },
        { "aa",         0.03 },
        { "ad",         0.4 },
        { "as",         0.85 },
        { "ar",         0.45 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.12 },
        { "drift",      0.2 },
        { "level",      0.72 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.18 },
    });

    add ("Velvet", "Warm Bloom", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.45 },
        { "osc2Fine",   8 },
        { "sub",        0.15 },
        { "cutoff",     500 },
        { "res",        0.25 },
        { "fenv",       0.45 },
        { "fa",         1.6 },
        { "fs",         0.55 },
        { "aa",         0.5 },
        { "as",         0.9 },
        { "ar",         1.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2 },
        { "lfoCutoff",  0.25 },
        { "drift",      0.5 },
        { "chMix",      0.4 },
        { "rvbMix",     0.3 },
        { "rvbSize",    0.75 },
    });

    add ("Velvet", "Cocoa Bass", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "sub",        0.5 },
        { "cutoff",     420 },
        { "res",        0.22 },
        { "fenv",       0.35 },
        { "keytrack",   0.3 },
        { "drive",      1.4 },
        { "fd",         0.35 },
        { "fs",         0.25 },
        { "aa",         0.003 },
        { "ad",         0.5 },
        { "as",         0.85 },
        { "ar",         0.18 },
        { "drift",      0.2 },
        { "level",      0.6 },
    });

    add ("Velvet", "Sunset Choir", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.35 },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.55 },
        { "osc2Fine",   10 },
        { "cutoff",     3000 },
        { "aa",         0.6 },
        { "drive",      2 },
        { "as",         0.9 },
        { "ar",         1.6 },
        { "level",      0.9 },
        { "lfoRate",    0.25 },
        { "lfoPw",      0.35 },
        { "drift",      0.45 },
        { "chMix",      0.5 },
        { "chDepth",    0.65 },
        { "rvbMix",     0.35 },
        { "rvbSize",    0.8 },
        { "rvbDamp",    0.5 },
    });

    add ("Velvet", "Heartbeat Pad", {
        { "osc2Fine",   10 },
        { "sub",        0.2 },
        { "cutoff",     600 },
        { "res",        0.3 },
        { "fa",         0.5 },
        { "fs",         0.5 },
        { "aa",         0.4 },
        { "ad",         1.0 },
        { "as",         0.9 },
        { "ar",         1.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    1.1 },
        { "lfoCutoff",  1.2 },
        { "drift",      0.4 },
        { "chMix",      0.35 },
        { "dlyMix",     0.15 },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.3 },
        { "rvbSize",    0.7 },
    });

    add ("Velvet", "Tender Brass", {
        { "osc2Fine",   6 },
        { "cutoff",     900 },
        { "res",        0.15 },
        { "fenv",       0.55 },
        { "drive",      1.2 },
        { "fa",         0.08 },
        { "fd",         0.6 },
        { "fs",         0.45 },
        { "aa",         0.06 },
        { "ad",         0.5 },
        { "as",         0.85 },
        { "ar",         0.35 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.05 },
        { "drift",      0.35 },
        { "chMix",      0.25 },
        { "rvbMix",     0.2 },
        { "rvbSize",    0.6 },
    });

    add ("Velvet", "Midnight Velvet", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3 },
        { "osc2Semi",   -12 },
        { "oscMix",     0.45 },
        { "sub",        0.3 },
        { "cutoff",     450 },
        { "fa",         1 },
        { "fs",         0.5 },
        { "aa",         0.9 },
        { "ad",         1.5 },
        { "as",         0.9 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.12 },
        { "lfoCutoff",  0.3 },
        { "drift",      0.5 },
        { "chMix",      0.4 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });


    // Honey: sweet, round keys, plucks and basses.
    add ("Honey", "Honey Keys", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   3 },
        { "oscMix",     0.3 },
        { "cutoff",     2200 },
        { "fenv",       0.35 },
        { "fd",         0.8 },
        { "fs",         0.2 },
        { "aa",         0.003 },
        { "ad",         1.4 },
        { "as",         0.35 },
        { "ar",         0.5 },
        { "lfoRate",    4.5 },
        { "lfoCutoff",  0.1 },
        { "chMix",      0.35 },
        { "chDepth",    0.4 },
        { "rvbMix",     0.2 },
        { "rvbSize",    0.55 },
    });

    add ("Honey", "Syrup Pluck", {
        { "osc2Fine",   12 },
        { "sub",        0.2 },
        { "cutoff",     900 },
        { "res",        0.3 },
        { "fenv",       0.6 },
        { "fd",         0.45 },
        { "fs",         0.1 },
        { "aa",         0.004 },
        { "ad",         0.8 },
        { "as",         0.15 },
        { "ar",         0.6 },
        { "level",      0.9 },
        { "chMix",      0.3 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.3 },
        { "rvbMix",     0.2 },
    });

    add ("Honey", "Butter Plenth", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   4 },
        { "oscMix",     0.4 },
        { "sub",        0.25 },
        { "cutoff",     1200 },
        { "res",        0.12 },
        { "fenv",       0.3 },
        { "fa",         0.02 },
        { "fd",         0.9 },
        { "fs",         0.45 },
        { "aa",         0.02 },
        { "ad",         0.9 },
        { "as",         0.75 },
        { "ar",         0.7 },
        { "chMix",      0.3 },
        { "rvbMix",     0.2 },
    });

    add ("Honey", "Caramel Bass", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "sub",        0.35 },
        { "cutoff",     380 },
        { "res",        0.35 },
        { "fenv",       0.45 },
        { "keytrack",   0.4 },
        { "drive",      1.6 },
        { "fd",         0.3 },
        { "fs",         0.25 },
        { "aa",         0.002 },
        { "ad",         0.4 },
        { "as",         0.8 },
        { "ar",         0.15 },
        { "drift",      0.15 },
        { "level",      0.55 },
    });

    add ("Honey", "Maple Pluck", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3 },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "cutoff",     900 },
        { "res",        0.25 },
        { "fenv",       0.55 },
        { "fd",         0.25 },
        { "level",      1 },
        { "drive",      1.5 },
        { "ad",         0.55 },
        { "as",         0 },
        { "ar",         0.35 },
        { "dlyMix",     0.12 },
        { "dlyDiv",     0 },       // 1/16
        { "rvbMix",     0.18 },
        { "rvbSize",    0.45 },
    });

    add ("Honey", "Tender Bells", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.3 },
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   2 },
        { "oscMix",     0.3 },
        { "cutoff",     5000 },
        { "fenv",       0.2 },
        { "fd",         1 },
        { "fs",         0.3 },
        { "aa",         0.002 },
        { "ad",         1.8 },
        { "as",         0.2 },
        { "ar",         1.5 },
        { "drift",      0.1 },
        { "dlyMix",     0.15 },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.3 },
        { "rvbSize",    0.7 },
    });

    add ("Honey", "Melting Piano", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   9 },
        { "oscMix",     0.3 },
        { "cutoff",     1800 },
        { "fenv",       0.45 },
        { "fd",         0.7 },
        { "fs",         0.15 },
        { "aa",         0.002 },
        { "ad",         1.6 },
        { "as",         0.25 },
        { "ar",         0.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.35 },
        { "lfoPitch",   0.2 },
        { "drift",      0.9 },
        { "chMix",      0.45 },
        { "chDepth",    0.8 },
        { "rvbMix",     0.25 },
        { "rvbSize",    0.6 },
    });

    add ("Honey", "Warm Marimba", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   24 },
        { "osc2Fine",   0 },
        { "oscMix",     0.2 },
        { "cutoff",     1500 },
        { "res",        0.05 },
        { "fenv",       0.5 },
        { "fd",         0.08 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         0.6 },
        { "as",         0 },
        { "ar",         0.4 },
        { "drift",      0.05 },
        { "rvbMix",     0.2 },
        { "rvbSize",    0.5 },
    });

    add ("Honey", "Sweet Sub", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Fine",   0 },
        { "oscMix",     0.25 },
        { "sub",        0.5 },
        { "cutoff",     600 },
        { "res",        0.05 },
        { "fenv",       0.1 },
        { "aa",         0.004 },
        { "ad",         0.5 },
        { "as",         0.9 },
        { "ar",         0.2 },
        { "drift",      0.05 },
        { "level",      0.55 },
    });

    add ("Honey", "Syrup Lead", {
        { "osc2Fine",   18 },
        { "sub",        0.15 },
        { "cutoff",     1600 },
        { "res",        0.3 },
        { "fenv",       0.35 },
        { "drive",      1.3 },
        { "fa",         0.1 },
        { "fs",         0.5 },
        { "aa",         0.05 },
        { "as",         0.9 },
        { "ar",         0.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    4.2 },
        { "lfoPitch",   0.1 },
        { "drift",      0.4 },
        { "chMix",      0.3 },
        { "dlyMix",     0.22 },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.2 },
    });


    // Aether: airy, open and wide, with long tails.
    add ("Aether", "Cloud Nine", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "oscMix",     0.35 },
        { "noise",      0.06 },
        { "cutoff",     2600 },
        { "fa",         1.2 },
        { "fs",         0.6 },
        { "aa",         1 },
        { "ad",         1.5 },
        { "as",         0.9 },
        { "ar",         2.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2 },
        { "lfoCutoff",  0.3 },
        { "drift",      0.5 },
        { "chMix",      0.5 },
        { "chDepth",    0.7 },
        { "rvbMix",     0.45 },
        { "rvbSize",    0.9 },
    });

    add ("Aether", "Breath of Air", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "oscMix",     0.4 },
        { "noise",      0.45 },
        { "cutoff",     1800 },
        { "res",        0.45 },
        { "fa",         0.8 },
        { "aa",         0.7 },
        { "level",      0.95 },
        { "as",         0.85 },
        { "ar",         2 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.15 },
        { "lfoCutoff",  0.6 },
        { "drift",      0.4 },
        { "chMix",      0.4 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });

    add ("Aether", "Floating Glass", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.2 },
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "oscMix",     0.4 },
        { "cutoff",     6000 },
        { "aa",         0.3 },
        { "ad",         1.5 },
        { "as",         0.7 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3 },
        { "lfoPw",      0.4 },
        { "chMix",      0.4 },
        { "dlyMix",     0.25 },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.45 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });

    add ("Aether", "Open Sky", {
        { "osc2Semi",   12 },
        { "osc2Fine",   8 },
        { "oscMix",     0.45 },
        { "cutoff",     3500 },
        { "fenv",       0.15 },
        { "fa",         0.6 },
        { "fs",         0.7 },
        { "aa",         0.6 },
        { "ad",         1.2 },
        { "as",         0.9 },
        { "ar",         2 },
        { "drift",      0.45 },
        { "level",      0.6 },
        { "chMix",      0.6 },
        { "chRate",     0.4 },
        { "chDepth",    0.8 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.9 },
        { "rvbDamp",    0.3 },
    });

    add ("Aether", "Silver Mist", {
        { "osc1Wave",   5 },       // Sine Fold
        { "osc1Pw",     0.15 },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   19 },
        { "osc2Fine",   4 },
        { "oscMix",     0.3 },
        { "noise",      0.1 },
        { "cutoff",     4000 },
        { "aa",         0.8 },
        { "ad",         1.5 },
        { "as",         0.8 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.4 },
        { "lfoPw",      0.5 },
        { "chMix",      0.5 },
        { "dlyMix",     0.2 },
        { "rvbMix",     0.45 },
        { "rvbSize",    0.8 },
    });

    add ("Aether", "Halo Pad", {
        { "osc1Wave",   28 },      // Hollow
        { "osc1Pw",     0.6 },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.2 },
        { "osc2Fine",   8 },
        { "oscMix",     0.45 },
        { "cutoff",     3200 },
        { "aa",         0.9 },
        { "drive",      1.8 },
        { "as",         0.9 },
        { "ar",         2.5 },
        { "level",      0.9 },
        { "lfoRate",    0.25 },
        { "lfoPw",      0.3 },
        { "drift",      0.45 },
        { "chMix",      0.5 },
        { "chDepth",    0.7 },
        { "rvbMix",     0.5 },
        { "rvbSize",    0.9 },
    });

    add ("Aether", "Spacious Hush", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   10 },
        { "oscMix",     0.4 },
        { "noise",      0.15 },
        { "cutoff",     800 },
        { "fa",         1.5 },
        { "fs",         0.5 },
        { "aa",         0.9 },
        { "ad",         2 },
        { "as",         0.9 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.1 },
        { "lfoCutoff",  0.4 },
        { "drift",      0.5 },
        { "level",      1 },
        { "chMix",      0.5 },
        { "rvbMix",     0.55 },
        { "rvbSize",    0.95 },
    });

    add ("Aether", "Weightless", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "oscMix",     0.35 },
        { "cutoff",     5000 },
        { "aa",         0.5 },
        { "ad",         1 },
        { "as",         0.9 },
        { "ar",         2.2 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3 },
        { "lfoPitch",   0.1 },
        { "drift",      0.5 },
        { "level",      0.8 },
        { "dlyMix",     0.3 },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.5 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });

    add ("Aether", "Starlight Keys", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   10 },      // Bell
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "cutoff",     4000 },
        { "fenv",       0.3 },
        { "fd",         0.8 },
        { "fs",         0.2 },
        { "aa",         0.002 },
        { "ad",         1.5 },
        { "as",         0.3 },
        { "ar",         1.5 },
        { "chMix",      0.3 },
        { "dlyMix",     0.25 },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.45 },
        { "rvbMix",     0.35 },
        { "rvbSize",    0.8 },
    });

    add ("Aether", "Dawn Chorale", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.45 },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.3 },
        { "osc2Semi",   12 },
        { "oscMix",     0.35 },
        { "cutoff",     2500 },
        { "fa",         2 },
        { "fs",         0.6 },
        { "aa",         0.8 },
        { "level",      1 },
        { "as",         0.9 },
        { "ar",         2.5 },
        { "drive",      1.8 },
        { "lfoRate",    0.2 },
        { "lfoPw",      0.45 },
        { "drift",      0.5 },
        { "chMix",      0.5 },
        { "rvbMix",     0.45 },
    });


    // Mystic: dark, veiled and slow.
    add ("Mystic", "Veiled Moon", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   28 },      // Hollow
        { "osc2Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "cutoff",     800 },
        { "res",        0.3 },
        { "fa",         1.5 },
        { "fs",         0.4 },
        { "aa",         1 },
        { "level",      0.95 },
        { "as",         0.85 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.15 },
        { "lfoCutoff",  0.5 },
        { "drift",      0.5 },
        { "chMix",      0.4 },
        { "rvbMix",     0.45 },
        { "rvbSize",    0.85 },
    });

    add ("Mystic", "Hidden Temple", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.6 },
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   -12 },
        { "oscMix",     0.4 },
        { "cutoff",     1600 },
        { "fd",         1.5 },
        { "aa",         0.01 },
        { "ad",         2.5 },
        { "as",         0.5 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2 },
        { "lfoPw",      0.3 },
        { "dlyMix",     0.25 },
        { "dlyDiv",     7 },       // 1/2
        { "dlyFb",      0.5 },
        { "rvbMix",     0.45 },
        { "rvbSize",    0.9 },
    });

    add ("Mystic", "Whispering Cave", {
        { "osc1Wave",   7 },       // Vowel
        { "osc2Wave",   3 },       // Sine
        { "oscMix",     0.3 },
        { "noise",      0.6 },
        { "cutoff",     1200 },
        { "res",        0.6 },
        { "aa",         0.6 },
        { "drive",      1.8 },
        { "as",         0.9 },
        { "ar",         2 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    1.5 },
        { "lfoCutoff",  0.8 },
        { "level",      1 },
        { "dlyMix",     0.3 },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.55 },
        { "rvbMix",     0.5 },
        { "rvbSize",    0.9 },
    });

    add ("Mystic", "Ancient Bell", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.45 },
        { "osc2Wave",   6 },       // FM Metal
        { "osc2Pw",     0.3 },
        { "osc2Semi",   12 },
        { "osc2Fine",   -3 },
        { "oscMix",     0.35 },
        { "cutoff",     3500 },
        { "fenv",       0.4 },
        { "fd",         1.2 },
        { "fs",         0.1 },
        { "aa",         0.001 },
        { "ad",         3 },
        { "as",         0 },
        { "ar",         3 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     7 },       // 1/2
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });

    add ("Mystic", "Shadow Drift", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.2 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   20 },
        { "oscMix",     0.45 },
        { "cutoff",     550 },
        { "res",        0.35 },
        { "fa",         1 },
        { "aa",         0.8 },
        { "ad",         1.5 },
        { "as",         0.85 },
        { "ar",         2.5 },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    0.08 },
        { "lfoCutoff",  0.6 },
        { "drift",      1 },
        { "chMix",      0.45 },
        { "rvbMix",     0.4 },
        { "rvbSize",    0.8 },
    });

    add ("Mystic", "Oracle", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.2 },
        { "osc2Wave",   27 },      // Alien
        { "osc2Pw",     0.15 },
        { "osc2Fine",   4 },
        { "oscMix",     0.3 },
        { "cutoff",     2200 },
        { "res",        0.35 },
        { "aa",         0.4 },
        { "ad",         1.2 },
        { "as",         0.85 },
        { "ar",         1.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.15 },
        { "lfoPw",      0.7 },
        { "dlyMix",     0.25 },
        { "dlyDiv",     4 },       // 1/4T
        { "rvbMix",     0.4 },
        { "rvbSize",    0.85 },
    });

    add ("Mystic", "Distant Horn", {
        { "osc2Fine",   5 },
        { "sub",        0.15 },
        { "cutoff",     700 },
        { "fenv",       0.4 },
        { "fa",         0.25 },
        { "fs",         0.5 },
        { "aa",         0.2 },
        { "ad",         0.8 },
        { "ar",         1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    4.8 },
        { "lfoPitch",   0.07 },
        { "drift",      0.35 },
        { "dlyMix",     0.2 },
        { "dlyDiv",     7 },       // 1/2
        { "dlyFb",      0.4 },
        { "rvbMix",     0.5 },
        { "rvbSize",    0.9 },
        { "rvbDamp",    0.75 },
    });

    add ("Mystic", "Secret Garden", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.4 },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   7 },
        { "oscMix",     0.4 },
        { "cutoff",     3000 },
        { "fenv",       0.4 },
        { "fd",         0.5 },
        { "aa",         0.003 },
        { "ad",         1.2 },
        { "as",         0.3 },
        { "ar",         1.5 },
        { "level",      0.9 },
        { "lfoRate",    0.5 },
        { "lfoPw",      0.4 },
        { "dlyMix",     0.3 },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.4 },
        { "rvbSize",    0.8 },
    });

    add ("Mystic", "Eclipse", {
        { "osc2Wave",   11 },      // Ring Mod
        { "osc2Pw",     0.3 },
        { "osc2Semi",   -12 },
        { "oscMix",     0.4 },
        { "sub",        0.3 },
        { "cutoff",     1800 },
        { "res",        0.4 },
        { "fenv",       -0.4 },
        { "fa",         2.5 },
        { "fd",         2 },
        { "fs",         0.8 },
        { "aa",         0.3 },
        { "ad",         1.5 },
        { "as",         0.9 },
        { "ar",         2.5 },
        { "chMix",      0.35 },
        { "rvbMix",     0.45 },
        { "rvbSize",    0.85 },
        { "rvbDamp",    0.65 },
    });

    add ("Mystic", "Dream Mirage", {
        { "osc1Wave",   20 },      // Twin Beat
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   9 },
        { "oscMix",     0.35 },
        { "cutoff",     3000 },
        { "aa",         0.6 },
        { "ad",         1.5 },
        { "as",         0.85 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.25 },
        { "lfoPitch",   0.08 },
        { "drift",      0.5 },
        { "chMix",      0.55 },
        { "dlyMix",     0.3 },
        { "dlyDiv",     6 },       // 1/4.
        { "rvbMix",     0.45 },
        { "rvbSize",    0.9 },
    });


    // Lead: present, singing lines.
    add ("Lead", "Classic Saw", {
        { "osc2Fine",   12 },
        { "cutoff",     3500 },
        { "res",        0.25 },
        { "fenv",       0.3 },
        { "keytrack",   0.7 },
        { "drive",      1.3 },
        { "fa",         0.01 },
        { "fd",         0.3 },
        { "fs",         0.5 },
        { "aa",         0.005 },
        { "ad",         0.2 },
        { "as",         0.8 },
        { "ar",         0.25 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5 },
        { "lfoPitch",   0.15 },
        { "level",      0.65 },
    });

    add ("Lead", "PWM Square", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.3 },
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.6 },
        { "osc2Fine",   8 },
        { "cutoff",     3000 },
        { "fenv",       0.3 },
        { "keytrack",   0.6 },
        { "fs",         0.5 },
        { "ad",         0.25 },
        { "as",         0.85 },
        { "ar",         0.3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.8 },
        { "lfoPw",      0.6 },
        { "level",      0.6 },
    });

    add ("Lead", "Fifth Lead", {
        { "osc2Semi",   7 },
        { "osc2Fine",   3 },
        { "oscMix",     0.45 },
        { "cutoff",     2800 },
        { "res",        0.25 },
        { "fenv",       0.35 },
        { "keytrack",   0.7 },
        { "fd",         0.4 },
        { "fs",         0.5 },
        { "as",         0.85 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.12 },
        { "drift",      0.15 },
        { "level",      0.6 },
    });

    add ("Lead", "Screamer", {
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.55 },
        { "osc2Fine",   0 },
        { "cutoff",     2500 },
        { "res",        0.65 },
        { "fenv",       0.45 },
        { "drive",      2.5 },
        { "fd",         0.5 },
        { "fs",         0.55 },
        { "aa",         0.003 },
        { "as",         0.9 },
        { "ar",         0.25 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5 },
        { "lfoPitch",   0.2 },
        { "lfoPw",      0.3 },
        { "level",      0.3 },
    });

    add ("Lead", "Soft Sine", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   2 },
        { "oscMix",     0.2 },
        { "cutoff",     3000 },
        { "res",        0 },
        { "fenv",       0.1 },
        { "aa",         0.02 },
        { "ad",         0.5 },
        { "as",         0.9 },
        { "ar",         0.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.15 },
        { "level",      0.45 },
    });

    add ("Lead", "Super Detuned", {
        { "osc2Fine",   25 },
        { "sub",        0.2 },
        { "cutoff",     4000 },
        { "res",        0.15 },
        { "fenv",       0.25 },
        { "keytrack",   0.6 },
        { "drive",      1.2 },
        { "fd",         0.5 },
        { "fs",         0.6 },
        { "ad",         0.4 },
        { "as",         0.9 },
        { "ar",         0.4 },
        { "drift",      0.8 },
        { "level",      0.55 },
    });

    add ("Lead", "Mono Funk", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.45 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "cutoff",     600 },
        { "res",        0.55 },
        { "fenv",       0.7 },
        { "drive",      1.6 },
        { "fd",         0.18 },
        { "fs",         0.15 },
        { "aa",         0.002 },
        { "ad",         0.3 },
        { "as",         0.7 },
        { "ar",         0.12 },
        { "level",      0.75 },
    });

    add ("Lead", "Wobble Lead", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.35 },
        { "osc2Fine",   10 },
        { "cutoff",     1200 },
        { "res",        0.45 },
        { "fenv",       0.2 },
        { "drive",      1.5 },
        { "fs",         0.5 },
        { "ad",         0.4 },
        { "as",         0.9 },
        { "ar",         0.3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    6 },
        { "lfoPitch",   0.25 },
        { "lfoCutoff",  1.5 },
        { "level",      0.65 },
    });


    // Bass: low and solid.
    add ("Bass", "Sub Sine", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "sub",        0.3 },
        { "cutoff",     400 },
        { "res",        0 },
        { "fenv",       0 },
        { "aa",         0.003 },
        { "as",         1 },
        { "ar",         0.15 },
        { "drift",      0.05 },
        { "level",      0.55 },
    });

    add ("Bass", "Glimmet Style", {
        { "osc1Wave",   14 },      // Sync Saw
        { "osc1Pw",     0.35 },
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.45 },
        { "sub",        0.25 },
        { "cutoff",     500 },
        { "res",        0.4 },
        { "fenv",       0.6 },
        { "drive",      1.8 },
        { "fd",         0.22 },
        { "aa",         0.002 },
        { "ad",         0.4 },
        { "as",         0.75 },
        { "ar",         0.15 },
    });

    add ("Bass", "Acid Line", {
        { "osc2Fine",   0 },
        { "oscMix",     0 },
        { "cutoff",     350 },
        { "res",        0.78 },
        { "fenv",       0.75 },
        { "keytrack",   0.6 },
        { "drive",      2 },
        { "fd",         0.2 },
        { "fs",         0.05 },
        { "aa",         0.002 },
        { "ad",         0.4 },
        { "as",         0.7 },
        { "ar",         0.1 },
        { "level",      0.45 },
    });

    add ("Bass", "Wubron", {
        { "osc2Fine",   30 },
        { "sub",        0.4 },
        { "cutoff",     700 },
        { "res",        0.15 },
        { "fenv",       0.2 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.25 },
        { "lfoCutoff",  0.5 },
        { "drift",      0.6 },
        { "as",         1 },
        { "ar",         0.25 },
        { "level",      0.7 },
    });

    add ("Bass", "Square Punch", {
        { "osc1Wave",   1 },       // Square
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.35 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "sub",        0.4 },
        { "cutoff",     450 },
        { "fenv",       0.55 },
        { "drive",      1.5 },
        { "fd",         0.12 },
        { "level",      0.45 },
        { "aa",         0.001 },
        { "ad",         0.25 },
        { "as",         0.75 },
        { "ar",         0.12 },
    });

    add ("Bass", "Growl", {
        { "osc2Wave",   6 },       // FM Metal
        { "osc2Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.45 },
        { "sub",        0.3 },
        { "cutoff",     500 },
        { "res",        0.5 },
        { "fenv",       0.3 },
        { "drive",      2.5 },
        { "aa",         0.003 },
        { "as",         0.9 },
        { "ar",         0.15 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    3 },
        { "lfoCutoff",  1.2 },
        { "level",      0.28 },
    });

    add ("Bass", "Pluck Bass", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "sub",        0.35 },
        { "cutoff",     300 },
        { "res",        0.3 },
        { "fenv",       0.7 },
        { "drive",      1.4 },
        { "fd",         0.15 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         0.4 },
        { "as",         0.2 },
        { "ar",         0.15 },
        { "level",      0.8 },
    });

    add ("Bass", "Warm Bass", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   -12 },
        { "osc2Fine",   3 },
        { "sub",        0.45 },
        { "cutoff",     500 },
        { "res",        0.1 },
        { "fenv",       0.3 },
        { "keytrack",   0.3 },
        { "drive",      1.3 },
        { "fd",         0.4 },
        { "aa",         0.004 },
        { "ad",         0.5 },
        { "as",         0.9 },
        { "ar",         0.2 },
        { "drift",      0.2 },
        { "level",      0.75 },
    });


    // Seq: short, tight notes for sequenced lines.
    add ("Seq", "Pulse Driver", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.3 },
        { "osc2Wave",   1 },       // Square
        { "osc2Semi",   12 },
        { "oscMix",     0.35 },
        { "sub",        0.2 },
        { "cutoff",     1200 },
        { "res",        0.35 },
        { "fenv",       0.5 },
        { "fd",         0.15 },
        { "aa",         0.001 },
        { "ad",         0.2 },
        { "as",         0.4 },
        { "ar",         0.12 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.5 },
        { "lfoPw",      0.5 },
    });

    add ("Seq", "Acid Runner", {
        { "osc1Wave",   1 },       // Square
        { "osc2Fine",   0 },
        { "oscMix",     0 },
        { "cutoff",     450 },
        { "res",        0.72 },
        { "fenv",       0.7 },
        { "drive",      2.2 },
        { "fd",         0.18 },
        { "fs",         0.05 },
        { "aa",         0.001 },
        { "as",         0.6 },
        { "ar",         0.1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2 },
        { "lfoCutoff",  0.7 },
        { "level",      0.7 },
    });

    add ("Seq", "Blip", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3 },
        { "cutoff",     3000 },
        { "res",        0.1 },
        { "fenv",       0.3 },
        { "fd",         0.05 },
        { "drive",      1.8 },
        { "aa",         0.001 },
        { "ad",         0.18 },
        { "as",         0 },
        { "ar",         0.08 },
        { "level",      0.85 },
    });

    add ("Seq", "Digital Hook", {
        { "osc1Wave",   23 },      // Crushed Sine
        { "osc1Pw",     0.3 },
        { "osc2Wave",   4 },       // Stairs
        { "osc2Pw",     0.4 },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "cutoff",     4000 },
        { "fenv",       0.3 },
        { "fd",         0.2 },
        { "aa",         0.001 },
        { "as",         0.5 },
        { "ar",         0.15 },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    8 },
        { "lfoPw",      0.3 },
        { "level",      0.65 },
    });

    add ("Seq", "Rising Sweep", {
        { "osc2Fine",   10 },
        { "cutoff",     1000 },
        { "res",        0.55 },
        { "fenv",       0.2 },
        { "drive",      1.3 },
        { "fd",         0.2 },
        { "fs",         0.1 },
        { "aa",         0.002 },
        { "ad",         0.2 },
        { "as",         0.7 },
        { "ar",         0.2 },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    0.4 },
        { "lfoCutoff",  2 },
        { "drift",      0.1 },
        { "level",      0.65 },
    });

    add ("Seq", "Random Pitch", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.4 },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "cutoff",     2200 },
        { "res",        0.3 },
        { "fenv",       0.3 },
        { "aa",         0.002 },
        { "ad",         0.2 },
        { "as",         0.6 },
        { "ar",         0.15 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    8 },
        { "lfoPitch",   12 },
        { "level",      0.6 },
    });


    // Pluck: fast attack, no sustain.
    add ("Pluck", "Soft Pluck", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   5 },
        { "oscMix",     0.35 },
        { "cutoff",     1000 },
        { "res",        0.15 },
        { "fenv",       0.45 },
        { "fd",         0.2 },
        { "fs",         0 },
        { "aa",         0.002 },
        { "ad",         0.6 },
        { "as",         0 },
        { "ar",         0.4 },
        { "drift",      0.1 },
        { "level",      1 },
    });

    add ("Pluck", "Harp", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3 },
        { "cutoff",     2500 },
        { "res",        0.1 },
        { "fenv",       0.4 },
        { "fd",         0.15 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         1.2 },
        { "as",         0 },
        { "ar",         1.2 },
        { "level",      0.85 },
    });

    add ("Pluck", "Saw Pluck", {
        { "osc2Fine",   9 },
        { "sub",        0.1 },
        { "cutoff",     700 },
        { "res",        0.3 },
        { "fenv",       0.65 },
        { "keytrack",   0.7 },
        { "fd",         0.18 },
        { "drive",      1.6 },
        { "aa",         0.001 },
        { "ad",         0.5 },
        { "as",         0 },
        { "ar",         0.3 },
        { "drift",      0.1 },
        { "level",      0.9 },
    });

    add ("Pluck", "Square Pizz", {
        { "osc1Wave",   1 },       // Square
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3 },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3 },
        { "cutoff",     900 },
        { "fenv",       0.5 },
        { "fd",         0.1 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         0.35 },
        { "as",         0 },
        { "ar",         0.2 },
        { "level",      1 },
    });

    add ("Pluck", "Kalimba", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   10 },      // Bell
        { "osc2Pw",     0.35 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "cutoff",     3500 },
        { "res",        0.05 },
        { "fenv",       0.3 },
        { "fd",         0.08 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         0.7 },
        { "as",         0 },
        { "ar",         0.6 },
        { "level",      0.85 },
    });

    add ("Pluck", "Rubber Pluck", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.4 },
        { "osc2Semi",   -12 },
        { "oscMix",     0.4 },
        { "sub",        0.3 },
        { "cutoff",     350 },
        { "res",        0.6 },
        { "fenv",       0.65 },
        { "drive",      1.5 },
        { "fd",         0.25 },
        { "aa",         0.001 },
        { "ad",         0.45 },
        { "as",         0.2 },
        { "ar",         0.25 },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    6 },
        { "lfoPitch",   0.25 },
        { "level",      0.95 },
    });


    // Pad: slow and wide.
    add ("Pad", "Warm Pad", {
        { "osc2Fine",   10 },
        { "sub",        0.15 },
        { "cutoff",     1000 },
        { "res",        0.15 },
        { "fenv",       0.2 },
        { "fa",         0.8 },
        { "fd",         1.5 },
        { "fs",         0.6 },
        { "aa",         0.7 },
        { "ad",         1.5 },
        { "as",         0.9 },
        { "ar",         1.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.25 },
        { "lfoCutoff",  0.2 },
        { "drift",      0.5 },
    });

    add ("Pad", "Strings", {
        { "osc2Fine",   12 },
        { "cutoff",     2800 },
        { "res",        0.05 },
        { "keytrack",   0.8 },
        { "fa",         0.4 },
        { "fs",         0.8 },
        { "aa",         0.35 },
        { "ad",         1 },
        { "as",         0.9 },
        { "ar",         1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5 },
        { "lfoPitch",   0.08 },
        { "drift",      0.4 },
        { "level",      0.6 },
    });

    add ("Pad", "Glass", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.3 },
        { "osc2Wave",   29 },      // Glass
        { "osc2Pw",     0.6 },
        { "osc2Semi",   12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.4 },
        { "cutoff",     7000 },
        { "aa",         0.4 },
        { "ad",         1.5 },
        { "as",         0.8 },
        { "ar",         2 },
        { "chMix",      0.3 },
        { "lfoRate",    0.2 },
        { "lfoPw",      0.35 },
        { "level",      0.75 },
    });

    add ("Pad", "Choir", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.3 },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.4 },
        { "osc2Fine",   9 },
        { "cutoff",     3000 },
        { "res",        0.1 },
        { "fenv",       0.1 },
        { "aa",         0.5 },
        { "drive",      2 },
        { "as",         0.9 },
        { "ar",         1.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.07 },
        { "drift",      0.5 },
        { "level",      1 },
    });

    add ("Pad", "Dark Pad", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   6 },
        { "sub",        0.3 },
        { "cutoff",     400 },
        { "res",        0.3 },
        { "fa",         1.2 },
        { "fs",         0.5 },
        { "aa",         1 },
        { "chMix",      0.35 },
        { "as",         0.9 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.1 },
        { "lfoCutoff",  0.35 },
        { "drift",      0.55 },
        { "level",      0.8 },
    });

    add ("Pad", "Sweep Pad", {
        { "osc2Fine",   12 },
        { "cutoff",     700 },
        { "res",        0.5 },
        { "fenv",       0.2 },
        { "fa",         1 },
        { "fs",         0.5 },
        { "aa",         0.6 },
        { "ad",         1.5 },
        { "as",         0.9 },
        { "ar",         2 },
        { "lfoRate",    0.12 },
        { "lfoCutoff",  2 },
        { "drift",      0.4 },
        { "level",      0.9 },
    });

    add ("Pad", "PWM Pad", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.45 },
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.55 },
        { "osc2Fine",   9 },
        { "cutoff",     1500 },
        { "res",        0.15 },
        { "fa",         0.6 },
        { "fs",         0.6 },
        { "aa",         0.6 },
        { "level",      0.45 },
        { "as",         0.9 },
        { "ar",         1.8 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.35 },
        { "lfoPw",      0.9 },
        { "drift",      0.45 },
    });

    add ("Pad", "Evolving", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.4 },
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.3 },
        { "osc2Fine",   8 },
        { "oscMix",     0.4 },
        { "cutoff",     1400 },
        { "res",        0.4 },
        { "fenv",       0.3 },
        { "fa",         2.5 },
        { "fs",         0.4 },
        { "aa",         0.9 },
        { "chMix",      0.3 },
        { "as",         0.85 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.07 },
        { "lfoCutoff",  1 },
        { "lfoPw",      0.9 },
        { "level",      1 },
    });


    // Drone: held textures that move slowly.
    add ("Drone", "Low Drone", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.25 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   4 },
        { "sub",        0.5 },
        { "cutoff",     350 },
        { "res",        0.35 },
        { "aa",         1.5 },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.07 },
        { "lfoCutoff",  0.5 },
        { "lfoPw",      0.4 },
        { "drift",      0.7 },
        { "level",      0.75 },
    });

    add ("Drone", "Fifth Drone", {
        { "osc2Semi",   7 },
        { "osc2Fine",   2 },
        { "sub",        0.35 },
        { "cutoff",     900 },
        { "res",        0.3 },
        { "fenv",       0.1 },
        { "aa",         0.8 },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.1 },
        { "lfoCutoff",  0.4 },
        { "drift",      0.6 },
    });

    add ("Drone", "Dark Texture", {
        { "osc1Wave",   13 },      // Chaos
        { "osc1Pw",     0.6 },
        { "osc2Semi",   -12 },
        { "osc2Fine",   15 },
        { "noise",      0.2 },
        { "cutoff",     600 },
        { "res",        0.45 },
        { "fenv",       0.1 },
        { "aa",         1 },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    0.4 },
        { "lfoCutoff",  0.8 },
        { "drift",      0.8 },
    });

    add ("Drone", "Hollow Drone", {
        { "osc1Wave",   28 },      // Hollow
        { "osc1Pw",     0.3 },
        { "osc2Wave",   28 },      // Hollow
        { "osc2Pw",     0.7 },
        { "osc2Semi",   -12 },
        { "oscMix",     0.45 },
        { "sub",        0.2 },
        { "cutoff",     1500 },
        { "res",        0.25 },
        { "aa",         0.8 },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.08 },
        { "lfoPw",      0.6 },
        { "drift",      0.6 },
        { "level",      1 },
    });


    // FX: effects and noises.
    add ("FX", "Laser Zap", {
        { "osc1Wave",   6 },       // FM Metal
        { "osc1Pw",     0.7 },
        { "osc2Semi",   12 },
        { "oscMix",     0.4 },
        { "cutoff",     1500 },
        { "res",        0.7 },
        { "fenv",       1 },
        { "fd",         0.15 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         0.5 },
        { "as",         0 },
        { "ar",         0.3 },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    7 },
        { "lfoPitch",   12 },
        { "level",      0.85 },
    });

    add ("FX", "Wind", {
        { "noise",      1 },
        { "cutoff",     900 },
        { "res",        0.55 },
        { "fenv",       0 },
        { "keytrack",   0 },
        { "drive",      1.5 },
        { "aa",         0.8 },
        { "ad",         1 },
        { "as",         1 },
        { "ar",         2.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2 },
        { "lfoCutoff",  1.5 },
        { "level",      0.65 },
    });

    add ("FX", "Alien S&H", {
        { "osc1Wave",   27 },      // Alien
        { "osc2Fine",   12 },
        { "cutoff",     1200 },
        { "res",        0.75 },
        { "fenv",       0.2 },
        { "fd",         0.2 },
        { "aa",         0.002 },
        { "as",         0.9 },
        { "ar",         0.4 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    7 },
        { "lfoCutoff",  2.2 },
        { "drift",      0.1 },
        { "level",      0.6 },
    });

    add ("FX", "Siren", {
        { "osc1Wave",   1 },       // Square
        { "osc2Wave",   3 },       // Sine
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "cutoff",     3500 },
        { "res",        0.1 },
        { "fenv",       0 },
        { "aa",         0.05 },
        { "as",         1 },
        { "ar",         0.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.6 },
        { "lfoPitch",   7 },
        { "drift",      0 },
        { "level",      0.4 },
    });

    add ("FX", "Noise Hit", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   -12 },
        { "noise",      0.85 },
        { "cutoff",     4000 },
        { "res",        0.3 },
        { "fenv",       0.6 },
        { "drive",      1.5 },
        { "fd",         0.12 },
        { "fs",         0 },
        { "aa",         0.001 },
        { "ad",         0.5 },
        { "as",         0 },
        { "ar",         0.4 },
        { "level",      0.7 },
    });

    add ("FX", "Sci-Fi Sweep", {
        { "osc1Wave",   11 },      // Ring Mod
        { "osc2Wave",   24 },      // Feedback FM
        { "osc2Pw",     0.6 },
        { "osc2Semi",   7 },
        { "osc2Fine",   0 },
        { "cutoff",     800 },
        { "res",        0.7 },
        { "fenv",       0.3 },
        { "fa",         0.5 },
        { "fd",         1 },
        { "aa",         0.01 },
        { "as",         1 },
        { "ar",         1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3 },
        { "lfoPitch",   1 },
        { "lfoCutoff",  2.5 },
        { "level",      0.55 },
    });


    // Keys: keyboard instruments.
    add ("Keys", "E-Piano", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   10 },      // Bell
        { "osc2Pw",     0.2 },
        { "osc2Fine",   0 },
        { "oscMix",     0.25 },
        { "cutoff",     3000 },
        { "fenv",       0.3 },
        { "fd",         0.6 },
        { "fs",         0.1 },
        { "aa",         0.002 },
        { "ad",         1.8 },
        { "as",         0.3 },
        { "ar",         0.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    4.5 },
        { "lfoCutoff",  0.15 },
        { "level",      0.8 },
    });

    add ("Keys", "Clav", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.15 },
        { "osc2Wave",   16 },      // Pulse Comb
        { "osc2Pw",     0.2 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4 },
        { "cutoff",     1800 },
        { "res",        0.35 },
        { "fenv",       0.5 },
        { "keytrack",   0.8 },
        { "fd",         0.12 },
        { "fs",         0.1 },
        { "aa",         0.001 },
        { "ad",         0.35 },
        { "as",         0.25 },
        { "ar",         0.08 },
        { "level",      0.85 },
    });

    add ("Keys", "Organ", {
        { "osc1Wave",   8 },       // Organ
        { "osc1Pw",     0.6 },
        { "osc2Wave",   8 },       // Organ
        { "osc2Pw",     0.3 },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35 },
        { "cutoff",     6000 },
        { "res",        0 },
        { "fenv",       0 },
        { "drive",      1.2 },
        { "as",         1 },
        { "ar",         0.08 },
        { "drift",      0.05 },
        { "level",      0.6 },
    });

    add ("Keys", "Brass Stab", {
        { "osc2Fine",   9 },
        { "sub",        0.1 },
        { "cutoff",     600 },
        { "res",        0.15 },
        { "fenv",       0.6 },
        { "drive",      1.5 },
        { "fa",         0.03 },
        { "fd",         0.25 },
        { "fs",         0.2 },
        { "aa",         0.01 },
        { "ad",         0.35 },
        { "as",         0.4 },
        { "ar",         0.2 },
        { "drift",      0.25 },
        { "level",      0.65 },
    });

    add ("Keys", "Bell Keys", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.3 },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3 },
        { "cutoff",     4500 },
        { "res",        0.05 },
        { "fenv",       0.3 },
        { "fd",         0.5 },
        { "fs",         0.2 },
        { "aa",         0.001 },
        { "ad",         2 },
        { "as",         0.2 },
        { "ar",         1.2 },
        { "level",      0.75 },
    });

    add ("Keys", "Mellow Keys", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   2 },
        { "oscMix",     0.3 },
        { "cutoff",     1200 },
        { "fenv",       0.25 },
        { "fd",         0.5 },
        { "fs",         0.15 },
        { "aa",         0.003 },
        { "ad",         1.5 },
        { "as",         0.3 },
        { "ar",         0.5 },
        { "lfoShape",   0 },       // Sine
        { "lfoCutoff",  0.1 },
        { "level",      0.8 },
    });
}
// clang-format on
