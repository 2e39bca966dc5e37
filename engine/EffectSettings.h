#pragma once

// The effect parameters of one block, read once and handed to every sample.
struct EffectSettings
{
    float distAmount = 0.0f;
    float distMix = 0.5f;
    float chorusRate = 0.6f; // Hz
    float chorusDepth = 0.5f;
    float chorusMix = 0.0f;
    float delaySamples = 0.0f; // target length
    float delayFeedback = 0.35f;
    float delayMix = 0.0f;
    bool pingPong = true;
};
