#pragma once

// Four-stage resonant low-pass with a saturating feedback path and a 2-pole or
// 4-pole output. The voice sets the coefficient, feedback and pole count every
// sample and runs the filter twice per output sample.
class LadderFilter
{
public:
    // Filters one sample and advances the state.
    float process (float x) noexcept;

    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
    float coeff = 0.0f;        // one-pole coefficient g / (1 + g)
    float feedbackGain = 0.0f; // resonance, 0..3.9
    float lastOut = 0.0f;
    bool fourPole = true;
};
