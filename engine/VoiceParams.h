#pragma once

// Synthesis settings that the audio block refills at the start of every block
// and all voices read during it. Defaults equal the parameter defaults, so a
// voice that plays before the first block sounds like a fresh instance.
struct VoiceParams
{
    int osc1Wave = 0;
    int osc2Wave = 0;
    float osc1Pw = 0.5f;
    float osc2Pw = 0.5f;
    float osc2Semi = 0.0f;
    float osc2Fine = 7.0f;
    float oscMix = 0.5f;
    float sub = 0.0f;
    float noise = 0.0f;
    float cutoff = 2000.0f;
    float res = 0.2f;
    float fenv = 0.5f;
    float keytrack = 0.5f;
    float drive = 1.0f;
    bool fourPole = true;
    float fa = 0.005f;
    float fd = 0.3f;
    float fs = 0.3f;
    float fr = 0.3f;
    float aa = 0.005f;
    float ad = 0.3f;
    float as = 0.8f;
    float ar = 0.3f;
    int lfoShape = 1;
    float lfoRate = 4.0f;
    float lfoPitch = 0.0f;
    float lfoCutoff = 0.0f;
    float lfoPw = 0.0f;
    float drift = 0.3f;
    float level = 0.7f;
    float bendRange = 2.0f;
};
