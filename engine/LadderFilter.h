#pragma once

#include "engine/FloatLanes.h"
#include "engine/TanhLanes.h"

#include <cmath>

// Four-stage resonant low-pass with a saturating feedback path and a 2-pole or
// 4-pole output. The voice sets the coefficient, feedback and pole count every
// sample and runs the filter twice per output sample.
class LadderFilter
{
public:
    // Filters one sample and advances the state.
    float process (float x) noexcept
    {
        const auto g = coeff;
        const auto u = tanhOne (feedbackInput (x, lastOut, feedbackGain));
        const auto y1 = onePole (u, s1, g);
        const auto y2 = onePole (y1, s2, g);
        const auto y3 = onePole (y2, s3, g);
        const auto y4 = onePole (y3, s4, g);

        // All four stages run in both modes, so a switch of the pole count finds
        // them settled; the output itself steps from one tap to the other.
        lastOut = fourPole ? y4 : y2;
        return lastOut;
    }

    // Clears the four stages and the feedback, as at a note start.
    void reset() noexcept;

    // The steps of process, for code that runs several filters side by side
    // (Value is float, or a vector of floats stepped lane by lane): the
    // saturator's input, and one trapezoidal one-pole low-pass stage. Always
    // inlined, so that vectors never pass between code built for different widths.
    template <typename Value>
    __attribute__ ((always_inline)) static Value feedbackInput (Value x, Value lastOut, Value feedbackGain) noexcept
    {
        return x - lastOut * feedbackGain;
    }

    template <typename Value>
    __attribute__ ((always_inline)) static Value onePole (Value input, Value& state, Value g) noexcept
    {
        const auto v = (input - state) * g;
        const auto y = state + v;
        state = y + v;
        return y;
    }

    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
    float coeff = 0.0f;        // one-pole coefficient g / (1 + g)
    float feedbackGain = 0.0f; // resonance, 0..3.9
    float lastOut = 0.0f;
    bool fourPole = true;
};
