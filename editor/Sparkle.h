#pragma once

// One twinkle of the sparkle overlay: where it sits, how far through its
// life it is, how long that life lasts and how large and which colour it is.
struct Sparkle
{
    float x = 0.0f;
    float y = 0.0f;
    float phase = 0.0f;
    float life = 2.0f;
    float size = 8.0f;
    bool star = false;
};
