/*
 * Builds the listed factory programs by calling a local helper once per program. Each call passes
 * a bank name, a program name and a list of key/value settings to the caller's FactoryPresetTable
 * through push_back. There are 93 calls in 13 banks, and each bank's calls sit together, so the
 * grouping and order that reach the table come only from the order of the calls below. Keys are
 * plain strings. Nothing here checks that a key exists, is spelt right or appears only once per
 * record, so a misspelt key passes through unchanged.
 */
#include "presets/FactoryPresets.h"

// The programs of the banks "Init" to "Keys", in program order. A record lists
// only what differs from the default sound; "fourPole", "fr", "dlySync", "dlyTime"
// and "dlyPing" stay at their defaults in every program. The effect settings of
// most "Lead" to "Keys" programs are appended afterwards.

// clang-format off
void addListedFactoryPresets (FactoryPresetTable& table)
{
    // Captures only the table, by reference, so every record goes into the caller's table and not
    // into a local one. Each call builds one brace-initialised element from three parts, in this
    // order: bank, name, settings list. Every bank and name argument in this function is a string
    // literal, and string literals have static storage duration.
    const auto add = [&table] (const char* bank, const char* name, std::initializer_list<PresetParam> params)
    {
        // Records reach push_back in call order. add itself does not sort, merge or drop settings,
        // so a repeated key or a key order that differs from the neighbouring records reaches the
        // table exactly as written.
        table.push_back ({ bank, name, params });
    };


    // Init: the default sound.
    add ("Init", "Basic Saw", {});


    // Velvet: soft, warm and lush.
    add ("Velvet", "Velvet Pad", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Fine",   14 },
        { "oscMix",     0.55f },
        { "sub",        0.25f },
        { "cutoff",     900 },
        { "res",        0.12f },
        { "fenv",       0.25f },
        { "keytrack",   0.6f },
        { "drive",      1.1f },
        { "fa",         1.2f },
        { "fd",         1.5f },
        { "fs",         0.6f },
        { "aa",         1.1f },
        { "ad",         1.2f },
        { "as",         0.9f },
        { "ar",         2.2f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.18f },
        { "lfoCutoff",  0.35f },
        { "drift",      0.55f },
        { "level",      0.7f },
        { "chMix",      0.45f },
        { "chRate",     0.35f },
        { "chDepth",    0.6f },
        { "rvbMix",     0.35f },
        { "rvbSize",    0.8f },
        { "rvbDamp",    0.6f },
    });

    // Leaves both wave keys unlisted and sets 19 keys. lfoRate 5.2 is paired with a small lfoPitch
    // of 0.08; Silk Lead (5 and 0.12) and Tender Brass (5 and 0.05) repeat that pairing of a rate
    // near 5 with a small lfoPitch.
    add ("Velvet", "Satin Strings", {
        { "osc2Fine",   11 },
        { "cutoff",     2400 },
        { "fenv",       0.15f },
        { "fa",         0.6f },
        { "fs",         0.7f },
        { "aa",         0.45f },
        { "ad",         1.0f },
        { "as",         0.9f },
        { "ar",         1.4f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.2f },
        { "lfoPitch",   0.08f },
        { "drift",      0.45f },
        { "level",      0.6f },
        { "chMix",      0.55f },
        { "chRate",     0.5f },
        { "chDepth",    0.7f },
        { "rvbMix",     0.3f },
        { "rvbSize",    0.75f },
    });

    // The first record in the listing to set osc1Pw, here 0.38 on osc1Wave 1 (Square). A sine
    // lfoShape drives an lfoPw of 0.3 at lfoRate 0.3. There is no rvbDamp key, unlike Velvet Pad.
    add ("Velvet", "Amber Glow", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.38f },
        { "osc2Fine",   9 },
        { "oscMix",     0.4f },
        { "sub",        0.2f },
        { "cutoff",     1100 },
        { "fenv",       0.3f },
        { "fa",         0.4f },
        { "fs",         0.5f },
        { "aa",         0.35f },
        { "as",         0.85f },
        { "ar",         1.2f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3f },
        { "lfoPw",      0.3f },
        { "drift",      0.4f },
        { "chMix",      0.35f },
        { "rvbMix",     0.25f },
        { "rvbSize",    0.65f },
    });

    // The first record in the listing to set dlyMix, here 0.2 with dlyDiv 3, labelled 1/8. The
    // same dlyDiv number carries that label again in Syrup Pluck, Starlight Keys and Secret
    // Garden. No dlyFb is listed, so the record gives no value for it.
    add ("Velvet", "Silk Lead", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   5 },
        { "oscMix",     0.35f },
        { "cutoff",     2600 },
        { "fenv",       0.2f },
        { "fa",         0.05f },
        { "fs",         0.6f },
        { "aa",         0.03f },
        { "ad",         0.4f },
        { "as",         0.85f },
        { "ar",         0.45f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.12f },
        { "drift",      0.2f },
        { "level",      0.72f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.18f },
    });

    // Its cutoff of 500 is the lowest in the Velvet bank up to this point, paired with fenv 0.45
    // and res 0.25. osc2Wave 1 is labelled Square and takes osc2Pw 0.45, the same number and label
    // that Amber Glow uses for osc1Wave.
    add ("Velvet", "Warm Bloom", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.45f },
        { "osc2Fine",   8 },
        { "sub",        0.15f },
        { "cutoff",     500 },
        { "res",        0.25f },
        { "fenv",       0.45f },
        { "fa",         1.6f },
        { "fs",         0.55f },
        { "aa",         0.5f },
        { "as",         0.9f },
        { "ar",         1.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2f },
        { "lfoCutoff",  0.25f },
        { "drift",      0.5f },
        { "chMix",      0.4f },
        { "rvbMix",     0.3f },
        { "rvbSize",    0.75f },
    });

    // Lowers the second oscillator with osc2Semi -12 and writes osc2Fine 0 out explicitly. Its
    // cutoff of 420 is the lowest in the whole Velvet bank, and it lists no lfo, ch, dly or rvb
    // key.
    add ("Velvet", "Cocoa Bass", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "sub",        0.5f },
        { "cutoff",     420 },
        { "res",        0.22f },
        { "fenv",       0.35f },
        { "keytrack",   0.3f },
        { "drive",      1.4f },
        { "fd",         0.35f },
        { "fs",         0.25f },
        { "aa",         0.003f },
        { "ad",         0.5f },
        { "as",         0.85f },
        { "ar",         0.18f },
        { "drift",      0.2f },
        { "level",      0.6f },
    });

    // Both oscillators use wave 7 (Vowel). They differ only in osc1Pw 0.35 against osc2Pw 0.55 and
    // in osc2Fine 10. lfoRate and lfoPw are set without lfoShape, so the shape key stays out of
    // the record. drive sits among the aa, as and ar keys instead of its usual place; add keeps
    // that order as written.
    add ("Velvet", "Sunset Choir", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.35f },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.55f },
        { "osc2Fine",   10 },
        { "cutoff",     3000 },
        { "aa",         0.6f },
        { "drive",      2 },
        { "as",         0.9f },
        { "ar",         1.6f },
        { "level",      0.9f },
        { "lfoRate",    0.25f },
        { "lfoPw",      0.35f },
        { "drift",      0.45f },
        { "chMix",      0.5f },
        { "chDepth",    0.65f },
        { "rvbMix",     0.35f },
        { "rvbSize",    0.8f },
        { "rvbDamp",    0.5f },
    });

    // lfoCutoff 1.2 at lfoRate 1.1 is the largest lfoCutoff in the Velvet bank; the others there
    // use 0.25 to 0.35. dlyDiv 5 is labelled 1/4, the same label it carries in Tender Bells and
    // Syrup Lead.
    add ("Velvet", "Heartbeat Pad", {
        { "osc2Fine",   10 },
        { "sub",        0.2f },
        { "cutoff",     600 },
        { "res",        0.3f },
        { "fa",         0.5f },
        { "fs",         0.5f },
        { "aa",         0.4f },
        { "ad",         1.0f },
        { "as",         0.9f },
        { "ar",         1.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    1.1f },
        { "lfoCutoff",  1.2f },
        { "drift",      0.4f },
        { "chMix",      0.35f },
        { "dlyMix",     0.15f },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.3f },
        { "rvbSize",    0.7f },
    });

    // fenv 0.55 is the highest fenv in the Velvet bank. It is set together with cutoff 900, res
    // 0.15 and drive 1.2. lfoRate 5 with lfoPitch 0.05 follows the rate-near-5 pairing of Satin
    // Strings and Silk Lead.
    add ("Velvet", "Tender Brass", {
        { "osc2Fine",   6 },
        { "cutoff",     900 },
        { "res",        0.15f },
        { "fenv",       0.55f },
        { "drive",      1.2f },
        { "fa",         0.08f },
        { "fd",         0.6f },
        { "fs",         0.45f },
        { "aa",         0.06f },
        { "ad",         0.5f },
        { "as",         0.85f },
        { "ar",         0.35f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.05f },
        { "drift",      0.35f },
        { "chMix",      0.25f },
        { "rvbMix",     0.2f },
        { "rvbSize",    0.6f },
    });

    // Closes the Velvet bank, which holds ten records. It combines osc2Wave 1 at osc2Pw 0.3 with
    // osc2Semi -12. Its ar of 2.5 and rvbSize of 0.85 are the largest values of those two keys in
    // the bank.
    add ("Velvet", "Midnight Velvet", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3f },
        { "osc2Semi",   -12 },
        { "oscMix",     0.45f },
        { "sub",        0.3f },
        { "cutoff",     450 },
        { "fa",         1 },
        { "fs",         0.5f },
        { "aa",         0.9f },
        { "ad",         1.5f },
        { "as",         0.9f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.12f },
        { "lfoCutoff",  0.3f },
        { "drift",      0.5f },
        { "chMix",      0.4f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });


    // Honey: sweet, round keys, plucks and basses.
    add ("Honey", "Honey Keys", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   3 },
        { "oscMix",     0.3f },
        { "cutoff",     2200 },
        { "fenv",       0.35f },
        { "fd",         0.8f },
        { "fs",         0.2f },
        { "aa",         0.003f },
        { "ad",         1.4f },
        { "as",         0.35f },
        { "ar",         0.5f },
        { "lfoRate",    4.5f },
        { "lfoCutoff",  0.1f },
        { "chMix",      0.35f },
        { "chDepth",    0.4f },
        { "rvbMix",     0.2f },
        { "rvbSize",    0.55f },
    });

    // Sets dlyFb 0.3, the first dlyFb in the listing. The earlier records that set dlyMix, Silk
    // Lead and Heartbeat Pad, leave dlyFb out. So in this table a dlyMix never implies a dlyFb
    // value; each record must list dlyFb itself.
    add ("Honey", "Syrup Pluck", {
        { "osc2Fine",   12 },
        { "sub",        0.2f },
        { "cutoff",     900 },
        { "res",        0.3f },
        { "fenv",       0.6f },
        { "fd",         0.45f },
        { "fs",         0.1f },
        { "aa",         0.004f },
        { "ad",         0.8f },
        { "as",         0.15f },
        { "ar",         0.6f },
        { "level",      0.9f },
        { "chMix",      0.3f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.3f },
        { "rvbMix",     0.2f },
    });

    // Sets 17 keys. It raises osc2Wave 2 (Triangle) with osc2Semi 12 and osc2Fine 4. Unlike Honey
    // Keys it lists no lfo key at all, so every lfo setting of this program stays at its default.
    add ("Honey", "Butter Plenth", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   4 },
        { "oscMix",     0.4f },
        { "sub",        0.25f },
        { "cutoff",     1200 },
        { "res",        0.12f },
        { "fenv",       0.3f },
        { "fa",         0.02f },
        { "fd",         0.9f },
        { "fs",         0.45f },
        { "aa",         0.02f },
        { "ad",         0.9f },
        { "as",         0.75f },
        { "ar",         0.7f },
        { "chMix",      0.3f },
        { "rvbMix",     0.2f },
    });

    // Uses the same set of keys as Cocoa Bass: osc2Semi -12, osc2Fine 0, keytrack, drive and a
    // short ar (0.15 here, 0.18 there). It differs in using wave 1 at osc2Pw 0.4, res 0.35 and
    // drive 1.6. Its level of 0.55 is matched later in the bank by Sweet Sub.
    add ("Honey", "Caramel Bass", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "sub",        0.35f },
        { "cutoff",     380 },
        { "res",        0.35f },
        { "fenv",       0.45f },
        { "keytrack",   0.4f },
        { "drive",      1.6f },
        { "fd",         0.3f },
        { "fs",         0.25f },
        { "aa",         0.002f },
        { "ad",         0.4f },
        { "as",         0.8f },
        { "ar",         0.15f },
        { "drift",      0.15f },
        { "level",      0.55f },
    });

    // dlyDiv 0 carries the label 1/16 and is the only dlyDiv of 0 in this listing. as 0 and level
    // 1 are written out explicitly, and drive 1.5 comes after level in the key order.
    add ("Honey", "Maple Pluck", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3f },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "cutoff",     900 },
        { "res",        0.25f },
        { "fenv",       0.55f },
        { "fd",         0.25f },
        { "level",      1 },
        { "drive",      1.5f },
        { "ad",         0.55f },
        { "as",         0 },
        { "ar",         0.35f },
        { "dlyMix",     0.12f },
        { "dlyDiv",     0 },       // 1/16
        { "rvbMix",     0.18f },
        { "rvbSize",    0.45f },
    });

    // osc1Wave 10 is labelled Bell. The number keeps that label wherever it appears: Starlight
    // Keys, Hidden Temple, Ancient Bell, Kalimba, E-Piano and Bell Keys. Here it sits over
    // osc2Wave 3 (Sine), raised by osc2Semi 12.
    add ("Honey", "Tender Bells", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.3f },
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   2 },
        { "oscMix",     0.3f },
        { "cutoff",     5000 },
        { "fenv",       0.2f },
        { "fd",         1 },
        { "fs",         0.3f },
        { "aa",         0.002f },
        { "ad",         1.8f },
        { "as",         0.2f },
        { "ar",         1.5f },
        { "drift",      0.1f },
        { "dlyMix",     0.15f },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.3f },
        { "rvbSize",    0.7f },
    });

    // Its drift of 0.9 is the highest in the Honey bank, set with lfoPitch 0.2 at a slow lfoRate
    // of 0.35. chDepth 0.8 is the largest chDepth up to this point in the listing, and Open Sky
    // later matches it.
    add ("Honey", "Melting Piano", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   9 },
        { "oscMix",     0.3f },
        { "cutoff",     1800 },
        { "fenv",       0.45f },
        { "fd",         0.7f },
        { "fs",         0.15f },
        { "aa",         0.002f },
        { "ad",         1.6f },
        { "as",         0.25f },
        { "ar",         0.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.35f },
        { "lfoPitch",   0.2f },
        { "drift",      0.9f },
        { "chMix",      0.45f },
        { "chDepth",    0.8f },
        { "rvbMix",     0.25f },
        { "rvbSize",    0.6f },
    });

    // osc2Semi 24 is the largest osc2Semi in this listing. fd 0.08 is the smallest fd in the Honey
    // bank, and fs and as are both written as 0.
    add ("Honey", "Warm Marimba", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   24 },
        { "osc2Fine",   0 },
        { "oscMix",     0.2f },
        { "cutoff",     1500 },
        { "res",        0.05f },
        { "fenv",       0.5f },
        { "fd",         0.08f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         0.6f },
        { "as",         0 },
        { "ar",         0.4f },
        { "drift",      0.05f },
        { "rvbMix",     0.2f },
        { "rvbSize",    0.5f },
    });

    // sub 0.5 is the highest sub in the Honey bank. It sits under osc1Wave 3 (Sine) and osc2Wave 2
    // (Triangle) at osc2Fine 0. No lfo, ch, dly or rvb key appears, so all of those keep their
    // defaults.
    add ("Honey", "Sweet Sub", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Fine",   0 },
        { "oscMix",     0.25f },
        { "sub",        0.5f },
        { "cutoff",     600 },
        { "res",        0.05f },
        { "fenv",       0.1f },
        { "aa",         0.004f },
        { "ad",         0.5f },
        { "as",         0.9f },
        { "ar",         0.2f },
        { "drift",      0.05f },
        { "level",      0.55f },
    });

    // Closes the Honey bank of ten records. osc2Fine 18 is the widest osc2Fine in that bank, and
    // lfoRate 4.2 with lfoPitch 0.1 is one more case of a rate near 5 paired with a small
    // lfoPitch.
    add ("Honey", "Syrup Lead", {
        { "osc2Fine",   18 },
        { "sub",        0.15f },
        { "cutoff",     1600 },
        { "res",        0.3f },
        { "fenv",       0.35f },
        { "drive",      1.3f },
        { "fa",         0.1f },
        { "fs",         0.5f },
        { "aa",         0.05f },
        { "as",         0.9f },
        { "ar",         0.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    4.2f },
        { "lfoPitch",   0.1f },
        { "drift",      0.4f },
        { "chMix",      0.3f },
        { "dlyMix",     0.22f },
        { "dlyDiv",     5 },       // 1/4
        { "rvbMix",     0.2f },
    });


    // Aether: airy, open and wide, with long tails.
    add ("Aether", "Cloud Nine", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "oscMix",     0.35f },
        { "noise",      0.06f },
        { "cutoff",     2600 },
        { "fa",         1.2f },
        { "fs",         0.6f },
        { "aa",         1 },
        { "ad",         1.5f },
        { "as",         0.9f },
        { "ar",         2.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2f },
        { "lfoCutoff",  0.3f },
        { "drift",      0.5f },
        { "chMix",      0.5f },
        { "chDepth",    0.7f },
        { "rvbMix",     0.45f },
        { "rvbSize",    0.9f },
    });

    // noise 0.45 is set with res 0.45 and lfoCutoff 0.6. Eight records in this listing set noise
    // at all: Cloud Nine, this one, Silver Mist, Spacious Hush, Whispering Cave, Dark Texture,
    // Wind and Noise Hit.
    add ("Aether", "Breath of Air", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "oscMix",     0.4f },
        { "noise",      0.45f },
        { "cutoff",     1800 },
        { "res",        0.45f },
        { "fa",         0.8f },
        { "aa",         0.7f },
        { "level",      0.95f },
        { "as",         0.85f },
        { "ar",         2 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.15f },
        { "lfoCutoff",  0.6f },
        { "drift",      0.4f },
        { "chMix",      0.4f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });

    // osc1Wave 29 is labelled Glass. The number has the same label in Secret Garden and on both
    // oscillators of the Pad bank's Glass. dlyDiv 6 (1/4.) is set with dlyFb 0.45, above Syrup
    // Pluck's 0.3.
    add ("Aether", "Floating Glass", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.2f },
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "oscMix",     0.4f },
        { "cutoff",     6000 },
        { "aa",         0.3f },
        { "ad",         1.5f },
        { "as",         0.7f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3f },
        { "lfoPw",      0.4f },
        { "chMix",      0.4f },
        { "dlyMix",     0.25f },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.45f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });

    // Leaves both wave keys unset and relies on osc2Semi 12 and osc2Fine 8. chMix 0.6 is the
    // highest chMix in the listing, and rvbDamp 0.3 is the lowest rvbDamp in the listing.
    add ("Aether", "Open Sky", {
        { "osc2Semi",   12 },
        { "osc2Fine",   8 },
        { "oscMix",     0.45f },
        { "cutoff",     3500 },
        { "fenv",       0.15f },
        { "fa",         0.6f },
        { "fs",         0.7f },
        { "aa",         0.6f },
        { "ad",         1.2f },
        { "as",         0.9f },
        { "ar",         2 },
        { "drift",      0.45f },
        { "level",      0.6f },
        { "chMix",      0.6f },
        { "chRate",     0.4f },
        { "chDepth",    0.8f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.9f },
        { "rvbDamp",    0.3f },
    });

    // osc2Semi 19 is 12 plus 7, the two osc2Semi steps that other records use on their own.
    // osc1Wave 5 (Sine Fold) at osc1Pw 0.15 is the only use of wave 5. dlyMix 0.2 is set without
    // dlyDiv or dlyFb.
    add ("Aether", "Silver Mist", {
        { "osc1Wave",   5 },       // Sine Fold
        { "osc1Pw",     0.15f },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   19 },
        { "osc2Fine",   4 },
        { "oscMix",     0.3f },
        { "noise",      0.1f },
        { "cutoff",     4000 },
        { "aa",         0.8f },
        { "ad",         1.5f },
        { "as",         0.8f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.4f },
        { "lfoPw",      0.5f },
        { "chMix",      0.5f },
        { "dlyMix",     0.2f },
        { "rvbMix",     0.45f },
        { "rvbSize",    0.8f },
    });

    // Puts wave 28 (Hollow) on the first oscillator against wave 7 (Vowel) on the second, each
    // with its own width. Like Sunset Choir, it sets lfoRate and lfoPw but no lfoShape. Its rvbMix
    // of 0.5 is matched by Whispering Cave and Distant Horn.
    add ("Aether", "Halo Pad", {
        { "osc1Wave",   28 },      // Hollow
        { "osc1Pw",     0.6f },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.2f },
        { "osc2Fine",   8 },
        { "oscMix",     0.45f },
        { "cutoff",     3200 },
        { "aa",         0.9f },
        { "drive",      1.8f },
        { "as",         0.9f },
        { "ar",         2.5f },
        { "level",      0.9f },
        { "lfoRate",    0.25f },
        { "lfoPw",      0.3f },
        { "drift",      0.45f },
        { "chMix",      0.5f },
        { "chDepth",    0.7f },
        { "rvbMix",     0.5f },
        { "rvbSize",    0.9f },
    });

    // rvbSize 0.95 and rvbMix 0.55 are the largest values of those keys in the listing. ar 3 is
    // the largest ar used anywhere, and Hidden Temple, Ancient Bell and the four Drone records
    // share it.
    add ("Aether", "Spacious Hush", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   10 },
        { "oscMix",     0.4f },
        { "noise",      0.15f },
        { "cutoff",     800 },
        { "fa",         1.5f },
        { "fs",         0.5f },
        { "aa",         0.9f },
        { "ad",         2 },
        { "as",         0.9f },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.1f },
        { "lfoCutoff",  0.4f },
        { "drift",      0.5f },
        { "level",      1 },
        { "chMix",      0.5f },
        { "rvbMix",     0.55f },
        { "rvbSize",    0.95f },
    });

    // Both oscillators use wave 3 (Sine), separated by osc2Semi 12. lfoPitch 0.1 sits at lfoRate
    // 0.3, far below the rates near 5 used with lfoPitch elsewhere. dlyFb 0.5 is set with dlyMix
    // 0.3 and dlyDiv 6 (1/4.).
    add ("Aether", "Weightless", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "oscMix",     0.35f },
        { "cutoff",     5000 },
        { "aa",         0.5f },
        { "ad",         1 },
        { "as",         0.9f },
        { "ar",         2.2f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3f },
        { "lfoPitch",   0.1f },
        { "drift",      0.5f },
        { "level",      0.8f },
        { "dlyMix",     0.3f },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.5f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });

    // Swaps the layout of Tender Bells: here wave 10 (Bell) sits on the second oscillator with
    // osc2Semi 12, over a Triangle first oscillator. dlyDiv 3 again carries the label 1/8., with
    // dlyFb 0.45.
    add ("Aether", "Starlight Keys", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   10 },      // Bell
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "cutoff",     4000 },
        { "fenv",       0.3f },
        { "fd",         0.8f },
        { "fs",         0.2f },
        { "aa",         0.002f },
        { "ad",         1.5f },
        { "as",         0.3f },
        { "ar",         1.5f },
        { "chMix",      0.3f },
        { "dlyMix",     0.25f },
        { "dlyDiv",     3 },       // 1/8.
        { "dlyFb",      0.45f },
        { "rvbMix",     0.35f },
        { "rvbSize",    0.8f },
    });

    // Closes the Aether bank of ten records. Two Vowel oscillators differ by osc2Semi 12 and by
    // widths of 0.45 and 0.3. drive 1.8 comes after ar in the key order. lfoRate and lfoPw are set
    // without lfoShape.
    add ("Aether", "Dawn Chorale", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.45f },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.3f },
        { "osc2Semi",   12 },
        { "oscMix",     0.35f },
        { "cutoff",     2500 },
        { "fa",         2 },
        { "fs",         0.6f },
        { "aa",         0.8f },
        { "level",      1 },
        { "as",         0.9f },
        { "ar",         2.5f },
        { "drive",      1.8f },
        { "lfoRate",    0.2f },
        { "lfoPw",      0.45f },
        { "drift",      0.5f },
        { "chMix",      0.5f },
        { "rvbMix",     0.45f },
    });


    // Mystic: dark, veiled and slow.
    add ("Mystic", "Veiled Moon", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   28 },      // Hollow
        { "osc2Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "cutoff",     800 },
        { "res",        0.3f },
        { "fa",         1.5f },
        { "fs",         0.4f },
        { "aa",         1 },
        { "level",      0.95f },
        { "as",         0.85f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.15f },
        { "lfoCutoff",  0.5f },
        { "drift",      0.5f },
        { "chMix",      0.4f },
        { "rvbMix",     0.45f },
        { "rvbSize",    0.85f },
    });

    // dlyDiv 7 is labelled 1/2, as it is in Ancient Bell and Distant Horn. The record sets ad 2.5
    // and ar 3, and it pairs osc1Wave 10 (Bell) with a Sine second oscillator lowered by osc2Semi
    // -12.
    add ("Mystic", "Hidden Temple", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.6f },
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   -12 },
        { "oscMix",     0.4f },
        { "cutoff",     1600 },
        { "fd",         1.5f },
        { "aa",         0.01f },
        { "ad",         2.5f },
        { "as",         0.5f },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2f },
        { "lfoPw",      0.3f },
        { "dlyMix",     0.25f },
        { "dlyDiv",     7 },       // 1/2
        { "dlyFb",      0.5f },
        { "rvbMix",     0.45f },
        { "rvbSize",    0.9f },
    });

    // lfoShape 4 is labelled S&H, the same label it has in Random Pitch, Dark Texture and Alien
    // S&H. res 0.6 is the highest res in the Mystic bank. dlyFb 0.55 is the highest dlyFb in the
    // listing.
    add ("Mystic", "Whispering Cave", {
        { "osc1Wave",   7 },       // Vowel
        { "osc2Wave",   3 },       // Sine
        { "oscMix",     0.3f },
        { "noise",      0.6f },
        { "cutoff",     1200 },
        { "res",        0.6f },
        { "aa",         0.6f },
        { "drive",      1.8f },
        { "as",         0.9f },
        { "ar",         2 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    1.5f },
        { "lfoCutoff",  0.8f },
        { "level",      1 },
        { "dlyMix",     0.3f },
        { "dlyDiv",     6 },       // 1/4.
        { "dlyFb",      0.55f },
        { "rvbMix",     0.5f },
        { "rvbSize",    0.9f },
    });

    // Uses two labelled wave numbers, 10 (Bell) and 6 (FM Metal); 6 also appears as Growl's
    // osc2Wave and Laser Zap's osc1Wave. osc2Fine -3 is the only negative osc2Fine in the listing.
    add ("Mystic", "Ancient Bell", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.45f },
        { "osc2Wave",   6 },       // FM Metal
        { "osc2Pw",     0.3f },
        { "osc2Semi",   12 },
        { "osc2Fine",   -3 },
        { "oscMix",     0.35f },
        { "cutoff",     3500 },
        { "fenv",       0.4f },
        { "fd",         1.2f },
        { "fs",         0.1f },
        { "aa",         0.001f },
        { "ad",         3 },
        { "as",         0 },
        { "ar",         3 },
        { "dlyMix",     0.2f },
        { "dlyDiv",     7 },       // 1/2
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });

    // lfoShape 3 is labelled Saw, while oscillator wave 3 is labelled Sine elsewhere. The two
    // fields number their shapes differently, so each number must be read against its own field.
    // drift 1 is the highest drift in the listing.
    add ("Mystic", "Shadow Drift", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.2f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   20 },
        { "oscMix",     0.45f },
        { "cutoff",     550 },
        { "res",        0.35f },
        { "fa",         1 },
        { "aa",         0.8f },
        { "ad",         1.5f },
        { "as",         0.85f },
        { "ar",         2.5f },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    0.08f },
        { "lfoCutoff",  0.6f },
        { "drift",      1 },
        { "chMix",      0.45f },
        { "rvbMix",     0.4f },
        { "rvbSize",    0.8f },
    });

    // osc2Wave 27 (Alien) is the same number that Alien S&H uses for osc1Wave. dlyDiv 4 is
    // labelled 1/4T and is the only dlyDiv of 4 here. lfoPw 0.7 is the largest lfoPw in the Mystic
    // bank.
    add ("Mystic", "Oracle", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.2f },
        { "osc2Wave",   27 },      // Alien
        { "osc2Pw",     0.15f },
        { "osc2Fine",   4 },
        { "oscMix",     0.3f },
        { "cutoff",     2200 },
        { "res",        0.35f },
        { "aa",         0.4f },
        { "ad",         1.2f },
        { "as",         0.85f },
        { "ar",         1.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.15f },
        { "lfoPw",      0.7f },
        { "dlyMix",     0.25f },
        { "dlyDiv",     4 },       // 1/4T
        { "rvbMix",     0.4f },
        { "rvbSize",    0.85f },
    });

    // rvbDamp 0.75 is the highest rvbDamp in the listing, set with rvbMix 0.5 and rvbSize 0.9. The
    // record lists ar but no as, and no wave key, so both oscillators keep their default waves.
    add ("Mystic", "Distant Horn", {
        { "osc2Fine",   5 },
        { "sub",        0.15f },
        { "cutoff",     700 },
        { "fenv",       0.4f },
        { "fa",         0.25f },
        { "fs",         0.5f },
        { "aa",         0.2f },
        { "ad",         0.8f },
        { "ar",         1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    4.8f },
        { "lfoPitch",   0.07f },
        { "drift",      0.35f },
        { "dlyMix",     0.2f },
        { "dlyDiv",     7 },       // 1/2
        { "dlyFb",      0.4f },
        { "rvbMix",     0.5f },
        { "rvbSize",    0.9f },
        { "rvbDamp",    0.75f },
    });

    // Pairs wave 29 (Glass) with a Triangle second oscillator raised by osc2Semi 7. lfoRate 0.5
    // and lfoPw 0.4 appear without lfoShape. dlyMix 0.3 with dlyDiv 3 (1/8.) comes with no dlyFb.
    add ("Mystic", "Secret Garden", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.4f },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   7 },
        { "oscMix",     0.4f },
        { "cutoff",     3000 },
        { "fenv",       0.4f },
        { "fd",         0.5f },
        { "aa",         0.003f },
        { "ad",         1.2f },
        { "as",         0.3f },
        { "ar",         1.5f },
        { "level",      0.9f },
        { "lfoRate",    0.5f },
        { "lfoPw",      0.4f },
        { "dlyMix",     0.3f },
        { "dlyDiv",     3 },       // 1/8.
        { "rvbMix",     0.4f },
        { "rvbSize",    0.8f },
    });

    // fenv -0.4 is the only negative fenv in this listing. It is set with fa 2.5, which ties
    // Evolving for the largest fa, and fd 2, the largest fd. osc2Wave 11 (Ring Mod) is also the
    // osc1Wave of Sci-Fi Sweep.
    add ("Mystic", "Eclipse", {
        { "osc2Wave",   11 },      // Ring Mod
        { "osc2Pw",     0.3f },
        { "osc2Semi",   -12 },
        { "oscMix",     0.4f },
        { "sub",        0.3f },
        { "cutoff",     1800 },
        { "res",        0.4f },
        { "fenv",       -0.4f },
        { "fa",         2.5f },
        { "fd",         2 },
        { "fs",         0.8f },
        { "aa",         0.3f },
        { "ad",         1.5f },
        { "as",         0.9f },
        { "ar",         2.5f },
        { "chMix",      0.35f },
        { "rvbMix",     0.45f },
        { "rvbSize",    0.85f },
        { "rvbDamp",    0.65f },
    });

    // osc1Wave 20 (Twin Beat) is used only here. This record closes the Mystic bank, which holds
    // ten records like Velvet, Honey and Aether.
    add ("Mystic", "Dream Mirage", {
        { "osc1Wave",   20 },      // Twin Beat
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   9 },
        { "oscMix",     0.35f },
        { "cutoff",     3000 },
        { "aa",         0.6f },
        { "ad",         1.5f },
        { "as",         0.85f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.25f },
        { "lfoPitch",   0.08f },
        { "drift",      0.5f },
        { "chMix",      0.55f },
        { "dlyMix",     0.3f },
        { "dlyDiv",     6 },       // 1/4.
        { "rvbMix",     0.45f },
        { "rvbSize",    0.9f },
    });


    // Lead: present, singing lines.
    add ("Lead", "Classic Saw", {
        { "osc2Fine",   12 },
        { "cutoff",     3500 },
        { "res",        0.25f },
        { "fenv",       0.3f },
        { "keytrack",   0.7f },
        { "drive",      1.3f },
        { "fa",         0.01f },
        { "fd",         0.3f },
        { "fs",         0.5f },
        { "aa",         0.005f },
        { "ad",         0.2f },
        { "as",         0.8f },
        { "ar",         0.25f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5f },
        { "lfoPitch",   0.15f },
        { "level",      0.65f },
    });

    // Both oscillators use wave 1 (Square) but with different widths, osc1Pw 0.3 and osc2Pw 0.6.
    // lfoPw 0.6 runs at lfoRate 0.8. keytrack 0.6 sits just below Classic Saw's 0.7.
    add ("Lead", "PWM Square", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.3f },
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.6f },
        { "osc2Fine",   8 },
        { "cutoff",     3000 },
        { "fenv",       0.3f },
        { "keytrack",   0.6f },
        { "fs",         0.5f },
        { "ad",         0.25f },
        { "as",         0.85f },
        { "ar",         0.3f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.8f },
        { "lfoPw",      0.6f },
        { "level",      0.6f },
    });

    // osc2Semi 7 is paired with a small osc2Fine of 3. From the Lead bank through Keys this file
    // lists no dly or rvb key at all. Only three Pad records (Glass, Dark Pad, Evolving) list a ch
    // key, and that key is chMix.
    add ("Lead", "Fifth Lead", {
        { "osc2Semi",   7 },
        { "osc2Fine",   3 },
        { "oscMix",     0.45f },
        { "cutoff",     2800 },
        { "res",        0.25f },
        { "fenv",       0.35f },
        { "keytrack",   0.7f },
        { "fd",         0.4f },
        { "fs",         0.5f },
        { "as",         0.85f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.12f },
        { "drift",      0.15f },
        { "level",      0.6f },
    });

    // drive 2.5 ties Growl for the highest drive in the listing. It is set with res 0.65 and level
    // 0.3, the second lowest level after Growl's 0.28. osc2Wave 14 (Sync Saw) also appears in
    // Glimmet Style and Evolving.
    add ("Lead", "Screamer", {
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.55f },
        { "osc2Fine",   0 },
        { "cutoff",     2500 },
        { "res",        0.65f },
        { "fenv",       0.45f },
        { "drive",      2.5f },
        { "fd",         0.5f },
        { "fs",         0.55f },
        { "aa",         0.003f },
        { "as",         0.9f },
        { "ar",         0.25f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5f },
        { "lfoPitch",   0.2f },
        { "lfoPw",      0.3f },
        { "level",      0.3f },
    });

    // res 0 is written out explicitly. oscMix 0.2 is the lowest oscMix in the Lead bank, set
    // against a Triangle second oscillator raised by osc2Semi 12.
    add ("Lead", "Soft Sine", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   2 },
        { "oscMix",     0.2f },
        { "cutoff",     3000 },
        { "res",        0 },
        { "fenv",       0.1f },
        { "aa",         0.02f },
        { "ad",         0.5f },
        { "as",         0.9f },
        { "ar",         0.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.15f },
        { "level",      0.45f },
    });

    // osc2Fine 25 is the largest osc2Fine in the Lead bank; only Wubron's 30 is larger anywhere in
    // the listing. The record sets drift 0.8 and lists no lfo key.
    add ("Lead", "Super Detuned", {
        { "osc2Fine",   25 },
        { "sub",        0.2f },
        { "cutoff",     4000 },
        { "res",        0.15f },
        { "fenv",       0.25f },
        { "keytrack",   0.6f },
        { "drive",      1.2f },
        { "fd",         0.5f },
        { "fs",         0.6f },
        { "ad",         0.4f },
        { "as",         0.9f },
        { "ar",         0.4f },
        { "drift",      0.8f },
        { "level",      0.55f },
    });

    // fenv 0.7 is the highest fenv in the Lead bank, set with cutoff 600 and res 0.55. The second
    // oscillator is lowered by osc2Semi -12 under a Square first oscillator at osc1Pw 0.45.
    add ("Lead", "Mono Funk", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.45f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "cutoff",     600 },
        { "res",        0.55f },
        { "fenv",       0.7f },
        { "drive",      1.6f },
        { "fd",         0.18f },
        { "fs",         0.15f },
        { "aa",         0.002f },
        { "ad",         0.3f },
        { "as",         0.7f },
        { "ar",         0.12f },
        { "level",      0.75f },
    });

    // Sets both lfoPitch 0.25 and lfoCutoff 1.5 with lfoRate 6. No other Lead record lists both of
    // those keys; Screamer pairs lfoPitch with lfoPw instead.
    add ("Lead", "Wobble Lead", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.35f },
        { "osc2Fine",   10 },
        { "cutoff",     1200 },
        { "res",        0.45f },
        { "fenv",       0.2f },
        { "drive",      1.5f },
        { "fs",         0.5f },
        { "ad",         0.4f },
        { "as",         0.9f },
        { "ar",         0.3f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    6 },
        { "lfoPitch",   0.25f },
        { "lfoCutoff",  1.5f },
        { "level",      0.65f },
    });


    // Bass: low and solid.
    add ("Bass", "Sub Sine", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "sub",        0.3f },
        { "cutoff",     400 },
        { "res",        0 },
        { "fenv",       0 },
        { "aa",         0.003f },
        { "as",         1 },
        { "ar",         0.15f },
        { "drift",      0.05f },
        { "level",      0.55f },
    });

    // osc1Wave 14 (Sync Saw) at osc1Pw 0.35 sits over a Square second oscillator lowered by
    // osc2Semi -12. fenv 0.6 is set with drive 1.8 and sub 0.25. The program name is passed
    // exactly as written.
    add ("Bass", "Glimmet Style", {
        { "osc1Wave",   14 },      // Sync Saw
        { "osc1Pw",     0.35f },
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.45f },
        { "sub",        0.25f },
        { "cutoff",     500 },
        { "res",        0.4f },
        { "fenv",       0.6f },
        { "drive",      1.8f },
        { "fd",         0.22f },
        { "aa",         0.002f },
        { "ad",         0.4f },
        { "as",         0.75f },
        { "ar",         0.15f },
    });

    // oscMix 0 and osc2Fine 0 are written out explicitly; Acid Runner is the only other record
    // with oscMix 0. res 0.78 is the highest res in the listing.
    add ("Bass", "Acid Line", {
        { "osc2Fine",   0 },
        { "oscMix",     0 },
        { "cutoff",     350 },
        { "res",        0.78f },
        { "fenv",       0.75f },
        { "keytrack",   0.6f },
        { "drive",      2 },
        { "fd",         0.2f },
        { "fs",         0.05f },
        { "aa",         0.002f },
        { "ad",         0.4f },
        { "as",         0.7f },
        { "ar",         0.1f },
        { "level",      0.45f },
    });

    // osc2Fine 30 is the largest osc2Fine in the listing. It is set with lfoCutoff 0.5 at lfoRate
    // 0.25 and with as 1. The record lists no fa, fd or fs key.
    add ("Bass", "Wubron", {
        { "osc2Fine",   30 },
        { "sub",        0.4f },
        { "cutoff",     700 },
        { "res",        0.15f },
        { "fenv",       0.2f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.25f },
        { "lfoCutoff",  0.5f },
        { "drift",      0.6f },
        { "as",         1 },
        { "ar",         0.25f },
        { "level",      0.7f },
    });

    // Both oscillators use wave 1 (Square), the second lowered by osc2Semi -12. level sits between
    // fd and aa in the key order, and add keeps that order unchanged.
    add ("Bass", "Square Punch", {
        { "osc1Wave",   1 },       // Square
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.35f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "sub",        0.4f },
        { "cutoff",     450 },
        { "fenv",       0.55f },
        { "drive",      1.5f },
        { "fd",         0.12f },
        { "level",      0.45f },
        { "aa",         0.001f },
        { "ad",         0.25f },
        { "as",         0.75f },
        { "ar",         0.12f },
    });

    // level 0.28 is the lowest level in the listing. It is set against drive 2.5, res 0.5 and
    // lfoCutoff 1.2 at lfoRate 3.
    add ("Bass", "Growl", {
        { "osc2Wave",   6 },       // FM Metal
        { "osc2Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.45f },
        { "sub",        0.3f },
        { "cutoff",     500 },
        { "res",        0.5f },
        { "fenv",       0.3f },
        { "drive",      2.5f },
        { "aa",         0.003f },
        { "as",         0.9f },
        { "ar",         0.15f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    3 },
        { "lfoCutoff",  1.2f },
        { "level",      0.28f },
    });

    // cutoff 300 is the lowest cutoff in the listing, set with fenv 0.7 and res 0.3. fs is written
    // as 0 and as as 0.2.
    add ("Bass", "Pluck Bass", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "sub",        0.35f },
        { "cutoff",     300 },
        { "res",        0.3f },
        { "fenv",       0.7f },
        { "drive",      1.4f },
        { "fd",         0.15f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         0.4f },
        { "as",         0.2f },
        { "ar",         0.15f },
        { "level",      0.8f },
    });

    // Closes the Bass bank of eight records. It sets sub 0.45 and keytrack 0.3 under a Triangle
    // second oscillator lowered by osc2Semi -12, with osc2Fine 3.
    add ("Bass", "Warm Bass", {
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   -12 },
        { "osc2Fine",   3 },
        { "sub",        0.45f },
        { "cutoff",     500 },
        { "res",        0.1f },
        { "fenv",       0.3f },
        { "keytrack",   0.3f },
        { "drive",      1.3f },
        { "fd",         0.4f },
        { "aa",         0.004f },
        { "ad",         0.5f },
        { "as",         0.9f },
        { "ar",         0.2f },
        { "drift",      0.2f },
        { "level",      0.75f },
    });


    // Seq: short, tight notes for sequenced lines.
    add ("Seq", "Pulse Driver", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.3f },
        { "osc2Wave",   1 },       // Square
        { "osc2Semi",   12 },
        { "oscMix",     0.35f },
        { "sub",        0.2f },
        { "cutoff",     1200 },
        { "res",        0.35f },
        { "fenv",       0.5f },
        { "fd",         0.15f },
        { "aa",         0.001f },
        { "ad",         0.2f },
        { "as",         0.4f },
        { "ar",         0.12f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.5f },
        { "lfoPw",      0.5f },
    });

    // Repeats Acid Line's explicit oscMix 0 and osc2Fine 0, but uses osc1Wave 1, res 0.72 and
    // drive 2.2. It adds lfoCutoff 0.7 at lfoRate 0.2.
    add ("Seq", "Acid Runner", {
        { "osc1Wave",   1 },       // Square
        { "osc2Fine",   0 },
        { "oscMix",     0 },
        { "cutoff",     450 },
        { "res",        0.72f },
        { "fenv",       0.7f },
        { "drive",      2.2f },
        { "fd",         0.18f },
        { "fs",         0.05f },
        { "aa",         0.001f },
        { "as",         0.6f },
        { "ar",         0.1f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2f },
        { "lfoCutoff",  0.7f },
        { "level",      0.7f },
    });

    // fd 0.05 is the smallest fd in the listing. ar 0.08 ties Clav and Organ for the smallest ar,
    // and as is written as 0.
    add ("Seq", "Blip", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3f },
        { "cutoff",     3000 },
        { "res",        0.1f },
        { "fenv",       0.3f },
        { "fd",         0.05f },
        { "drive",      1.8f },
        { "aa",         0.001f },
        { "ad",         0.18f },
        { "as",         0 },
        { "ar",         0.08f },
        { "level",      0.85f },
    });

    // osc1Wave 23 (Crushed Sine) and osc2Wave 4 (Stairs) each appear only here. lfoShape 2 is
    // labelled Square, while oscillator wave 2 is labelled Triangle, so this is another number
    // whose label depends on its field.
    add ("Seq", "Digital Hook", {
        { "osc1Wave",   23 },      // Crushed Sine
        { "osc1Pw",     0.3f },
        { "osc2Wave",   4 },       // Stairs
        { "osc2Pw",     0.4f },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "cutoff",     4000 },
        { "fenv",       0.3f },
        { "fd",         0.2f },
        { "aa",         0.001f },
        { "as",         0.5f },
        { "ar",         0.15f },
        { "lfoShape",   2 },       // Square
        { "lfoRate",    8 },
        { "lfoPw",      0.3f },
        { "level",      0.65f },
    });

    // lfoCutoff 2 at lfoRate 0.4 with lfoShape 3 (Saw). Sweep Pad matches that lfoCutoff, and only
    // Alien S&H (2.2) and Sci-Fi Sweep (2.5) exceed it.
    add ("Seq", "Rising Sweep", {
        { "osc2Fine",   10 },
        { "cutoff",     1000 },
        { "res",        0.55f },
        { "fenv",       0.2f },
        { "drive",      1.3f },
        { "fd",         0.2f },
        { "fs",         0.1f },
        { "aa",         0.002f },
        { "ad",         0.2f },
        { "as",         0.7f },
        { "ar",         0.2f },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    0.4f },
        { "lfoCutoff",  2 },
        { "drift",      0.1f },
        { "level",      0.65f },
    });

    // lfoPitch 12 at lfoRate 8 with lfoShape 4 (S&H). Only Laser Zap matches this lfoPitch. Every
    // lfoPitch above 0.25 in the listing comes from a Seq or FX record: 12, 12, 7 and 1.
    add ("Seq", "Random Pitch", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.4f },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "cutoff",     2200 },
        { "res",        0.3f },
        { "fenv",       0.3f },
        { "aa",         0.002f },
        { "ad",         0.2f },
        { "as",         0.6f },
        { "ar",         0.15f },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    8 },
        { "lfoPitch",   12 },
        { "level",      0.6f },
    });


    // Pluck: fast attack, no sustain.
    add ("Pluck", "Soft Pluck", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Fine",   5 },
        { "oscMix",     0.35f },
        { "cutoff",     1000 },
        { "res",        0.15f },
        { "fenv",       0.45f },
        { "fd",         0.2f },
        { "fs",         0 },
        { "aa",         0.002f },
        { "ad",         0.6f },
        { "as",         0 },
        { "ar",         0.4f },
        { "drift",      0.1f },
        { "level",      1 },
    });

    // Sets ad 1.2 and ar 1.2 with as and fs written as 0. A Sine second oscillator is raised by
    // osc2Semi 12 over a Triangle first oscillator.
    add ("Pluck", "Harp", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3f },
        { "cutoff",     2500 },
        { "res",        0.1f },
        { "fenv",       0.4f },
        { "fd",         0.15f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         1.2f },
        { "as",         0 },
        { "ar",         1.2f },
        { "level",      0.85f },
    });

    // keytrack 0.7 is set with cutoff 700 and fenv 0.65. drive 1.6 comes after fd in the key
    // order. The record lists no wave key, so both oscillators keep their default waves.
    add ("Pluck", "Saw Pluck", {
        { "osc2Fine",   9 },
        { "sub",        0.1f },
        { "cutoff",     700 },
        { "res",        0.3f },
        { "fenv",       0.65f },
        { "keytrack",   0.7f },
        { "fd",         0.18f },
        { "drive",      1.6f },
        { "aa",         0.001f },
        { "ad",         0.5f },
        { "as",         0 },
        { "ar",         0.3f },
        { "drift",      0.1f },
        { "level",      0.9f },
    });

    // Uses the two-Square layout of Square Punch, but with osc2Semi 12 instead of -12 and with no
    // sub key. as and fs are both written as 0.
    add ("Pluck", "Square Pizz", {
        { "osc1Wave",   1 },       // Square
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3f },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3f },
        { "cutoff",     900 },
        { "fenv",       0.5f },
        { "fd",         0.1f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         0.35f },
        { "as",         0 },
        { "ar",         0.2f },
        { "level",      1 },
    });

    // osc2Wave 10 (Bell) at osc2Pw 0.35 and osc2Fine 0, with no osc2Semi key. fd 0.08 ties Warm
    // Marimba, and only Blip's 0.05 is smaller.
    add ("Pluck", "Kalimba", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   10 },      // Bell
        { "osc2Pw",     0.35f },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "cutoff",     3500 },
        { "res",        0.05f },
        { "fenv",       0.3f },
        { "fd",         0.08f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         0.7f },
        { "as",         0 },
        { "ar",         0.6f },
        { "level",      0.85f },
    });

    // Closes the Pluck bank of six records. lfoShape 3 (Saw) at lfoRate 6 is set with lfoPitch
    // 0.25. res 0.6 is paired with cutoff 350, and as is 0.2.
    add ("Pluck", "Rubber Pluck", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.4f },
        { "osc2Semi",   -12 },
        { "oscMix",     0.4f },
        { "sub",        0.3f },
        { "cutoff",     350 },
        { "res",        0.6f },
        { "fenv",       0.65f },
        { "drive",      1.5f },
        { "fd",         0.25f },
        { "aa",         0.001f },
        { "ad",         0.45f },
        { "as",         0.2f },
        { "ar",         0.25f },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    6 },
        { "lfoPitch",   0.25f },
        { "level",      0.95f },
    });


    // Pad: slow and wide.
    add ("Pad", "Warm Pad", {
        { "osc2Fine",   10 },
        { "sub",        0.15f },
        { "cutoff",     1000 },
        { "res",        0.15f },
        { "fenv",       0.2f },
        { "fa",         0.8f },
        { "fd",         1.5f },
        { "fs",         0.6f },
        { "aa",         0.7f },
        { "ad",         1.5f },
        { "as",         0.9f },
        { "ar",         1.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.25f },
        { "lfoCutoff",  0.2f },
        { "drift",      0.5f },
    });

    // keytrack 0.8 ties Clav for the highest keytrack in the listing. lfoRate 5.5 and lfoPitch
    // 0.08 sit close to Satin Strings' 5.2 and 0.08.
    add ("Pad", "Strings", {
        { "osc2Fine",   12 },
        { "cutoff",     2800 },
        { "res",        0.05f },
        { "keytrack",   0.8f },
        { "fa",         0.4f },
        { "fs",         0.8f },
        { "aa",         0.35f },
        { "ad",         1 },
        { "as",         0.9f },
        { "ar",         1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5.5f },
        { "lfoPitch",   0.08f },
        { "drift",      0.4f },
        { "level",      0.6f },
    });

    // Both oscillators use wave 29 (Glass), with osc1Pw 0.3 and osc2Pw 0.6. cutoff 7000 is the
    // highest cutoff in the listing. chMix 0.3 is one of the three ch keys from the Lead bank
    // onward.
    add ("Pad", "Glass", {
        { "osc1Wave",   29 },      // Glass
        { "osc1Pw",     0.3f },
        { "osc2Wave",   29 },      // Glass
        { "osc2Pw",     0.6f },
        { "osc2Semi",   12 },
        { "osc2Fine",   5 },
        { "oscMix",     0.4f },
        { "cutoff",     7000 },
        { "aa",         0.4f },
        { "ad",         1.5f },
        { "as",         0.8f },
        { "ar",         2 },
        { "chMix",      0.3f },
        { "lfoRate",    0.2f },
        { "lfoPw",      0.35f },
        { "level",      0.75f },
    });

    // Like Sunset Choir, two Vowel waves are set with drive 2, cutoff 3000 and level 1. lfoRate 5
    // is paired with a small lfoPitch of 0.07.
    add ("Pad", "Choir", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.3f },
        { "osc2Wave",   7 },       // Vowel
        { "osc2Pw",     0.4f },
        { "osc2Fine",   9 },
        { "cutoff",     3000 },
        { "res",        0.1f },
        { "fenv",       0.1f },
        { "aa",         0.5f },
        { "drive",      2 },
        { "as",         0.9f },
        { "ar",         1.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    5 },
        { "lfoPitch",   0.07f },
        { "drift",      0.5f },
        { "level",      1 },
    });

    // cutoff 400 is the lowest cutoff in the Pad bank. chMix 0.35 sits between aa and as in the
    // key order. osc2Semi -12 is set with osc2Fine 6.
    add ("Pad", "Dark Pad", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.3f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   6 },
        { "sub",        0.3f },
        { "cutoff",     400 },
        { "res",        0.3f },
        { "fa",         1.2f },
        { "fs",         0.5f },
        { "aa",         1 },
        { "chMix",      0.35f },
        { "as",         0.9f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.1f },
        { "lfoCutoff",  0.35f },
        { "drift",      0.55f },
        { "level",      0.8f },
    });

    // lfoCutoff 2 at lfoRate 0.12 appears without an lfoShape key. res 0.5 is set with cutoff 700,
    // and the record lists no wave key.
    add ("Pad", "Sweep Pad", {
        { "osc2Fine",   12 },
        { "cutoff",     700 },
        { "res",        0.5f },
        { "fenv",       0.2f },
        { "fa",         1 },
        { "fs",         0.5f },
        { "aa",         0.6f },
        { "ad",         1.5f },
        { "as",         0.9f },
        { "ar",         2 },
        { "lfoRate",    0.12f },
        { "lfoCutoff",  2 },
        { "drift",      0.4f },
        { "level",      0.9f },
    });

    // lfoPw 0.9 ties Evolving for the largest lfoPw in the listing. It is applied at lfoRate 0.35
    // to two Square oscillators with widths of 0.45 and 0.55.
    add ("Pad", "PWM Pad", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.45f },
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.55f },
        { "osc2Fine",   9 },
        { "cutoff",     1500 },
        { "res",        0.15f },
        { "fa",         0.6f },
        { "fs",         0.6f },
        { "aa",         0.6f },
        { "level",      0.45f },
        { "as",         0.9f },
        { "ar",         1.8f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.35f },
        { "lfoPw",      0.9f },
        { "drift",      0.45f },
    });

    // lfoRate 0.07 ties Low Drone for the slowest lfoRate in the listing, and this record sets
    // lfoCutoff 1 and lfoPw 0.9 together. fa 2.5 ties Eclipse. This record closes the Pad bank of
    // eight records.
    add ("Pad", "Evolving", {
        { "osc1Wave",   7 },       // Vowel
        { "osc1Pw",     0.4f },
        { "osc2Wave",   14 },      // Sync Saw
        { "osc2Pw",     0.3f },
        { "osc2Fine",   8 },
        { "oscMix",     0.4f },
        { "cutoff",     1400 },
        { "res",        0.4f },
        { "fenv",       0.3f },
        { "fa",         2.5f },
        { "fs",         0.4f },
        { "aa",         0.9f },
        { "chMix",      0.3f },
        { "as",         0.85f },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.07f },
        { "lfoCutoff",  1 },
        { "lfoPw",      0.9f },
        { "level",      1 },
    });


    // Drone: held textures that move slowly.
    add ("Drone", "Low Drone", {
        { "osc2Wave",   1 },       // Square
        { "osc2Pw",     0.25f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   4 },
        { "sub",        0.5f },
        { "cutoff",     350 },
        { "res",        0.35f },
        { "aa",         1.5f },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.07f },
        { "lfoCutoff",  0.5f },
        { "lfoPw",      0.4f },
        { "drift",      0.7f },
        { "level",      0.75f },
    });

    // Each of the four Drone records sets ad 2, as 1 and ar 3. This one raises the second
    // oscillator by osc2Semi 7, as Fifth Lead does, with osc2Fine 2.
    add ("Drone", "Fifth Drone", {
        { "osc2Semi",   7 },
        { "osc2Fine",   2 },
        { "sub",        0.35f },
        { "cutoff",     900 },
        { "res",        0.3f },
        { "fenv",       0.1f },
        { "aa",         0.8f },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.1f },
        { "lfoCutoff",  0.4f },
        { "drift",      0.6f },
    });

    // osc1Wave 13 (Chaos) is used only here. It is set with noise 0.2, osc2Fine 15 and lfoShape 4
    // (S&H) at lfoRate 0.4 with lfoCutoff 0.8.
    add ("Drone", "Dark Texture", {
        { "osc1Wave",   13 },      // Chaos
        { "osc1Pw",     0.6f },
        { "osc2Semi",   -12 },
        { "osc2Fine",   15 },
        { "noise",      0.2f },
        { "cutoff",     600 },
        { "res",        0.45f },
        { "fenv",       0.1f },
        { "aa",         1 },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    0.4f },
        { "lfoCutoff",  0.8f },
        { "drift",      0.8f },
    });

    // Both oscillators use wave 28 (Hollow) with widths of 0.3 and 0.7. lfoPw 0.6 runs at lfoRate
    // 0.08. This record closes the Drone bank of four records.
    add ("Drone", "Hollow Drone", {
        { "osc1Wave",   28 },      // Hollow
        { "osc1Pw",     0.3f },
        { "osc2Wave",   28 },      // Hollow
        { "osc2Pw",     0.7f },
        { "osc2Semi",   -12 },
        { "oscMix",     0.45f },
        { "sub",        0.2f },
        { "cutoff",     1500 },
        { "res",        0.25f },
        { "aa",         0.8f },
        { "ad",         2 },
        { "as",         1 },
        { "ar",         3 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.08f },
        { "lfoPw",      0.6f },
        { "drift",      0.6f },
        { "level",      1 },
    });


    // FX: effects and noises.
    add ("FX", "Laser Zap", {
        { "osc1Wave",   6 },       // FM Metal
        { "osc1Pw",     0.7f },
        { "osc2Semi",   12 },
        { "oscMix",     0.4f },
        { "cutoff",     1500 },
        { "res",        0.7f },
        { "fenv",       1 },
        { "fd",         0.15f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         0.5f },
        { "as",         0 },
        { "ar",         0.3f },
        { "lfoShape",   3 },       // Saw
        { "lfoRate",    7 },
        { "lfoPitch",   12 },
        { "level",      0.85f },
    });

    // noise 1 is the highest noise in the listing, and the record has no wave key. keytrack is
    // written as 0, the only explicit zero keytrack, and fenv is written as 0 as well.
    add ("FX", "Wind", {
        { "noise",      1 },
        { "cutoff",     900 },
        { "res",        0.55f },
        { "fenv",       0 },
        { "keytrack",   0 },
        { "drive",      1.5f },
        { "aa",         0.8f },
        { "ad",         1 },
        { "as",         1 },
        { "ar",         2.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.2f },
        { "lfoCutoff",  1.5f },
        { "level",      0.65f },
    });

    // osc1Wave 27 (Alien) is set with res 0.75, second only to Acid Line's 0.78. It uses lfoCutoff
    // 2.2 at lfoRate 7 with lfoShape 4 (S&H).
    add ("FX", "Alien S&H", {
        { "osc1Wave",   27 },      // Alien
        { "osc2Fine",   12 },
        { "cutoff",     1200 },
        { "res",        0.75f },
        { "fenv",       0.2f },
        { "fd",         0.2f },
        { "aa",         0.002f },
        { "as",         0.9f },
        { "ar",         0.4f },
        { "lfoShape",   4 },       // S&H
        { "lfoRate",    7 },
        { "lfoCutoff",  2.2f },
        { "drift",      0.1f },
        { "level",      0.6f },
    });

    // lfoPitch 7 at lfoRate 0.6 with a Sine lfoShape. drift is written as 0, the only explicit
    // zero drift in the listing.
    add ("FX", "Siren", {
        { "osc1Wave",   1 },       // Square
        { "osc2Wave",   3 },       // Sine
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "cutoff",     3500 },
        { "res",        0.1f },
        { "fenv",       0 },
        { "aa",         0.05f },
        { "as",         1 },
        { "ar",         0.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.6f },
        { "lfoPitch",   7 },
        { "drift",      0 },
        { "level",      0.4f },
    });

    // noise 0.85 is laid over two Sine oscillators, the second lowered by osc2Semi -12. fenv 0.6
    // is set with fd 0.12, and fs and as are both written as 0.
    add ("FX", "Noise Hit", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   -12 },
        { "noise",      0.85f },
        { "cutoff",     4000 },
        { "res",        0.3f },
        { "fenv",       0.6f },
        { "drive",      1.5f },
        { "fd",         0.12f },
        { "fs",         0 },
        { "aa",         0.001f },
        { "ad",         0.5f },
        { "as",         0 },
        { "ar",         0.4f },
        { "level",      0.7f },
    });

    // osc2Wave 24 (Feedback FM) appears only here. lfoCutoff 2.5 is the highest lfoCutoff in the
    // listing, set with lfoPitch 1. This record closes the FX bank of six records.
    add ("FX", "Sci-Fi Sweep", {
        { "osc1Wave",   11 },      // Ring Mod
        { "osc2Wave",   24 },      // Feedback FM
        { "osc2Pw",     0.6f },
        { "osc2Semi",   7 },
        { "osc2Fine",   0 },
        { "cutoff",     800 },
        { "res",        0.7f },
        { "fenv",       0.3f },
        { "fa",         0.5f },
        { "fd",         1 },
        { "aa",         0.01f },
        { "as",         1 },
        { "ar",         1 },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    0.3f },
        { "lfoPitch",   1 },
        { "lfoCutoff",  2.5f },
        { "level",      0.55f },
    });


    // Keys: keyboard instruments.
    add ("Keys", "E-Piano", {
        { "osc1Wave",   3 },       // Sine
        { "osc2Wave",   10 },      // Bell
        { "osc2Pw",     0.2f },
        { "osc2Fine",   0 },
        { "oscMix",     0.25f },
        { "cutoff",     3000 },
        { "fenv",       0.3f },
        { "fd",         0.6f },
        { "fs",         0.1f },
        { "aa",         0.002f },
        { "ad",         1.8f },
        { "as",         0.3f },
        { "ar",         0.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoRate",    4.5f },
        { "lfoCutoff",  0.15f },
        { "level",      0.8f },
    });

    // osc2Wave 16 (Pulse Comb) is used only here, beside a Square first oscillator with osc1Pw
    // 0.15. keytrack 0.8 ties Strings for the highest keytrack.
    add ("Keys", "Clav", {
        { "osc1Wave",   1 },       // Square
        { "osc1Pw",     0.15f },
        { "osc2Wave",   16 },      // Pulse Comb
        { "osc2Pw",     0.2f },
        { "osc2Fine",   0 },
        { "oscMix",     0.4f },
        { "cutoff",     1800 },
        { "res",        0.35f },
        { "fenv",       0.5f },
        { "keytrack",   0.8f },
        { "fd",         0.12f },
        { "fs",         0.1f },
        { "aa",         0.001f },
        { "ad",         0.35f },
        { "as",         0.25f },
        { "ar",         0.08f },
        { "level",      0.85f },
    });

    // Wave 8 (Organ) on both oscillators appears only in this record, with widths of 0.6 and 0.3.
    // res and fenv are written as 0, with as 1 and ar 0.08.
    add ("Keys", "Organ", {
        { "osc1Wave",   8 },       // Organ
        { "osc1Pw",     0.6f },
        { "osc2Wave",   8 },       // Organ
        { "osc2Pw",     0.3f },
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.35f },
        { "cutoff",     6000 },
        { "res",        0 },
        { "fenv",       0 },
        { "drive",      1.2f },
        { "as",         1 },
        { "ar",         0.08f },
        { "drift",      0.05f },
        { "level",      0.6f },
    });

    // Has no wave key, so both oscillators keep their default waves. cutoff 600 is set with fenv
    // 0.6, drive 1.5 and fa 0.03.
    add ("Keys", "Brass Stab", {
        { "osc2Fine",   9 },
        { "sub",        0.1f },
        { "cutoff",     600 },
        { "res",        0.15f },
        { "fenv",       0.6f },
        { "drive",      1.5f },
        { "fa",         0.03f },
        { "fd",         0.25f },
        { "fs",         0.2f },
        { "aa",         0.01f },
        { "ad",         0.35f },
        { "as",         0.4f },
        { "ar",         0.2f },
        { "drift",      0.25f },
        { "level",      0.65f },
    });

    // Uses the same layout as Tender Bells: wave 10 on osc1 and osc2Semi 12. It differs in its
    // second wave, 2 (Triangle) here against 3 (Sine) there.
    add ("Keys", "Bell Keys", {
        { "osc1Wave",   10 },      // Bell
        { "osc1Pw",     0.3f },
        { "osc2Wave",   2 },       // Triangle
        { "osc2Semi",   12 },
        { "osc2Fine",   0 },
        { "oscMix",     0.3f },
        { "cutoff",     4500 },
        { "res",        0.05f },
        { "fenv",       0.3f },
        { "fd",         0.5f },
        { "fs",         0.2f },
        { "aa",         0.001f },
        { "ad",         2 },
        { "as",         0.2f },
        { "ar",         1.2f },
        { "level",      0.75f },
    });

    // The last record this function adds. lfoShape 0 and lfoCutoff 0.1 are listed without lfoRate,
    // so the rate stays at its default. The Keys bank ends with six records.
    add ("Keys", "Mellow Keys", {
        { "osc1Wave",   2 },       // Triangle
        { "osc2Wave",   3 },       // Sine
        { "osc2Semi",   12 },
        { "osc2Fine",   2 },
        { "oscMix",     0.3f },
        { "cutoff",     1200 },
        { "fenv",       0.25f },
        { "fd",         0.5f },
        { "fs",         0.15f },
        { "aa",         0.003f },
        { "ad",         1.5f },
        { "as",         0.3f },
        { "ar",         0.5f },
        { "lfoShape",   0 },       // Sine
        { "lfoCutoff",  0.1f },
        { "level",      0.8f },
    });
}
// clang-format on
