#include "engine/LadderFilter.h"

#include <cmath>

namespace
{
// Trapezoidal one-pole low-pass stage.
float onePole (float input, float& state, float coeff) noexcept
{
    const auto v = (input - state) * coeff;
    const auto y = state + v;
    state = y + v;
    return y;
}
} // namespace

float LadderFilter::process (float x) noexcept
{
    const auto u = std::tanh (x - lastOut * feedbackGain);
    const auto y1 = onePole (u, s1, coeff);
    const auto y2 = onePole (y1, s2, coeff);
    const auto y3 = onePole (y2, s3, coeff);
    const auto y4 = onePole (y3, s4, coeff);

    // All four stages run in both modes, so switching the pole count is seamless.
    lastOut = fourPole ? y4 : y2;
    return lastOut;
}
