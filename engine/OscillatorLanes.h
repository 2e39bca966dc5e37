#pragma once

#include "engine/FloatLanes.h"
#include "engine/FloatPi.h"

#include <algorithm>

// The saw, the square, the triangle and the sine's angle stepped on several
// oscillators side by side, one per lane, each lane with exactly the results of
// Oscillator's own steps. Always inlined, so that a caller built for wider vectors runs them in
// them.
namespace oscillatorLanes
{
// The phase increment for a frequency, written so that a NaN lands on the
// floor rather than sticking in the phase.
inline float increment (float frequency, float sampleRate) noexcept
{
    const auto dt = frequency / sampleRate;
    return dt >= 0.00001f ? std::min (dt, 0.45f) : 0.00001f;
}

// The square's pulse width for a shape value.
inline float pulseWidth (float shape) noexcept
{
    return std::clamp (shape, 0.05f, 0.95f);
}

// polyBlep on every lane: where a lane is near the edge of its cycle both
// corrections are worked out and the lane takes the one its own tests choose,
// so every lane gets exactly the scalar result. Mostly no lane is near an
// edge, and the divisions are skipped.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes polyBlep (Lanes t, Lanes dt) noexcept
{
    const auto rising = t < dt;
    const auto falling = t > 1.0f - dt;

    if (! anyLane (rising | falling))
        return Lanes {};

    const auto u = t / dt;
    const auto up = u + u - u * u - 1.0f;
    const auto w = (t - 1.0f) / dt;
    const auto down = w * w + w + w + 1.0f;
    return selectLanes (rising, up, selectLanes (falling, down, Lanes {}));
}

// Moves each lane's phase on by its increment, wrapped into 0..1.
template <typename Lanes>
__attribute__ ((always_inline)) inline void advance (Lanes& phase, Lanes dt) noexcept
{
    const auto next = phase + dt;
    phase = selectLanes (next >= 1.0f, next - 1.0f, next);
}

template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes clamp (Lanes y, float low, float high) noexcept
{
    const auto lows = broadcast<Lanes> (low), highs = broadcast<Lanes> (high);
    return selectLanes (y < lows, lows, selectLanes (highs < y, highs, y));
}

// One sample of waveform 0 (the saw), 1 (the square, of the given pulse
// widths) or 2 (the triangle) on every lane; advances the phases.
template <int waveform, typename Lanes>
__attribute__ ((always_inline)) inline Lanes step (Lanes& phase, Lanes dt, Lanes width) noexcept
{
    static_assert (waveform >= 0 && waveform <= 2);
    const auto p = phase;
    Lanes out;

    if constexpr (waveform == 0)
    {
        (void) width;
        out = (2.0f * p - 1.0f) - polyBlep (p, dt);
    }
    else if constexpr (waveform == 2)
    {
        // The magnitude by its sign bit cleared, as std::abs gives it.
        (void) width;
        using Mask = decltype (p < p);
        const auto distance = p - 0.5f;
        out = 4.0f * (Lanes) ((Mask) distance & 0x7fffffff) - 1.0f;
    }
    else
    {
        auto q = p - width;
        q = selectLanes (q < 0.0f, q + 1.0f, q);
        out = selectLanes (p < width, broadcast<Lanes> (1.0f), broadcast<Lanes> (-1.0f)) + polyBlep (p, dt)
              - polyBlep (q, dt);
    }

    advance (phase, dt);
    return clamp (out, -1.5f, 1.5f);
}

// The angle of each lane's phase, whose sine is the sine waveform's sample
// (worked out later for a whole run of them); advances the phases.
template <typename Lanes>
__attribute__ ((always_inline)) inline Lanes angle (Lanes& phase, Lanes dt) noexcept
{
    const auto theta = phase * twoPi;
    advance (phase, dt);
    return theta;
}
} // namespace oscillatorLanes
