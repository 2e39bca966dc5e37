#include "engine/Oscillator.h"

#include "engine/ExpFloat.h"
#include "engine/FloatBits.h"
#include "engine/FloatLanes.h"
#include "engine/FloatPi.h"
#include "engine/LaneRows.h"
#include "engine/OscillatorLanes.h"
#include "engine/PowFloat.h"
#include "engine/Random.h"
#include "engine/SinLanes.h"
#include "engine/SineFloat.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
float frac (float x) noexcept
{
    return x - std::floor (x);
}

float saw (float x) noexcept
{
    return 2.0f * frac (x) - 1.0f;
}

bool isPrimeHarmonic (int n) noexcept
{
    return n == 1 || n == 2 || n == 3 || n == 5 || n == 7 || n == 11 || n == 13;
}

// Number of steps of "Stairs" and "Random Steps" (2..16) and of levels of
// "Crushed Sine" (2..10).
int stepCount (float d, float range) noexcept
{
    return 2 - static_cast<int> (-range * d);
}
// Number of partials of the additive waveforms that fit below 0.45 of the rate.
int partialLimit (float dt) noexcept
{
    return std::clamp (static_cast<int> (0.45f / dt), 1, 16);
}

constexpr bool isAdditive (int waveform) noexcept
{
    return waveform == 7 || waveform == 8 || waveform == 9 || waveform == 28 || waveform == 29;
}

// The waveforms whose only sine is that of the phase's angle.
constexpr bool takesSineOfPhase (int waveform) noexcept
{
    return waveform == 3 || waveform == 5 || waveform == 18 || waveform == 19 || waveform == 23;
}

// That sine, worked out one sample at a time.
constexpr auto sineOneByOne = [] (float theta) noexcept { return SineFloat::sin (theta); };

// The sine waveform's samples from their angles, in place.
void sineWaveform (float* angles, int n) noexcept
{
    SinLanes::run (angles, angles, n);

    for (int i = 0; i < n; ++i)
        angles[i] = std::clamp (angles[i], -1.5f, 1.5f);
}

// Moves a phase on by an increment, wrapped into 0..1; true where it wrapped.
bool advancePhase (float& phase, float dt) noexcept
{
    phase = phase + dt;

    if (phase >= 1.0f)
    {
        phase -= 1.0f;
        return true;
    }

    return false;
}

// Number of partials an additive waveform sums at an increment.
template <int waveform>
int partialCount (float dt) noexcept
{
    if constexpr (waveform == 8)
        return std::min (partialLimit (dt), 8);
    else if constexpr (waveform == 28)
        return std::min (partialLimit (dt), 11);
    else
        return partialLimit (dt);
}

// The weighted sums of the partials at angles, from their sines and cosines,
// by the angle-addition recurrence: for one sample, or for one in each lane of
// several vectors, whose recurrences interleave.
template <typename Value, std::size_t size>
__attribute__ ((always_inline)) inline void sumPartials (const Value (&sinTheta)[size], const Value (&cosTheta)[size],
                                                         const float* weights, int count, Value (&sum)[size]) noexcept
{
    Value s[size], c[size];

    for (std::size_t h = 0; h < size; ++h)
    {
        s[h] = sinTheta[h];
        c[h] = cosTheta[h];
        sum[h] = Value {};
    }

    for (int n = 1; n <= count; ++n)
    {
        const auto w = weights[n - 1];

        for (std::size_t h = 0; h < size; ++h)
        {
            sum[h] += w * s[h];

            const auto nextS = s[h] * cosTheta[h] + c[h] * sinTheta[h];
            c[h] = c[h] * cosTheta[h] - s[h] * sinTheta[h];
            s[h] = nextS;
        }
    }
}

// sumPartials on a run of samples, one per lane of two vectors: 128-bit ones
// (eight samples) or, where the CPU has AVX2, 256-bit ones (sixteen).
template <typename Lanes>
__attribute__ ((always_inline)) inline void sumPartialsInLanes (const float* sinTheta, const float* cosTheta,
                                                                const float* weights, int count, float* sum) noexcept
{
    Lanes s[2], c[2], out[2];
    std::memcpy (s, sinTheta, sizeof (s));
    std::memcpy (c, cosTheta, sizeof (c));
    sumPartials (s, c, weights, count, out);
    std::memcpy (sum, out, sizeof (out));
}

void sumPartialsEight (const float* sinTheta, const float* cosTheta, const float* weights, int count,
                       float* sum) noexcept
{
    sumPartialsInLanes<Float4> (sinTheta, cosTheta, weights, count, sum);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void sumPartialsSixteen (const float* sinTheta, const float* cosTheta,
                                                           const float* weights, int count, float* sum) noexcept
{
    sumPartialsInLanes<Float8> (sinTheta, cosTheta, weights, count, sum);
}
#endif

// The shape control as the waveforms read it, held within 0..1.
float clampedShape (float shape) noexcept
{
    return shape > 1.0f ? 1.0f : (shape < 0.0f ? 0.0f : shape);
}

using oscillatorLanes::increment;

bool usesTable (int waveform) noexcept
{
    return waveform == 12 || waveform == 13 || waveform == 26;
}

float shapeAt (const float* shape, int i) noexcept
{
    return shape[i];
}

float shapeAt (float shape, int) noexcept
{
    return shape;
}
} // namespace

float Oscillator::foldTriangle (float x) noexcept
{
    auto a = std::fmod (x + 1.0f, 4.0f);

    if (a < 0.0f)
        a += 4.0f;

    return std::abs (a - 2.0f) - 1.0f;
}

// Sums weighted harmonics with the angle-addition recurrence, so a sample costs
// one sin and one cos however many partials it has. The sum is normalised by
// its total absolute weight; a near-empty spectrum falls back to the fundamental.
// The weights depend only on the waveform, the shape and the number of partials,
// which mostly stay put for many samples, so they are kept until one changes.
template <typename WeightFunction>
float Oscillator::additive (int waveform, float d, float theta, int numPartials, WeightFunction weight) noexcept
{
    auto& kept = partialWeights;

    if (kept.waveform != waveform || kept.count != numPartials || ! sameBits (kept.shape, d))
    {
        kept.total = 0.0f;

        for (int n = 1; n <= numPartials; ++n)
        {
            const auto w = weight (n);
            kept.weights[(size_t) n - 1] = w;
            kept.total += std::abs (w);
        }

        kept.waveform = waveform;
        kept.count = numPartials;
        kept.shape = d;
    }

    const float sinTheta[] { SineFloat::sin (theta) }, cosTheta[] { SineFloat::cos (theta) };
    float sum[1];
    sumPartials (sinTheta, cosTheta, kept.weights.data(), numPartials, sum);
    return kept.total > 0.001f ? sum[0] / kept.total : sinTheta[0];
}

void Oscillator::refillTable (int waveform, float d) noexcept
{
    if (waveform == 12)
    {
        for (auto& entry : table)
            entry = nextRandom (rng);
    }
    else if (waveform == 13)
    {
        const auto r = d * 0.44f + 3.55f;

        for (auto& entry : table)
        {
            chaos = (chaos * r) * (1.0f - chaos);

            // Keeps the logistic map away from its fixed points and out of range.
            if (chaos < 0.001f || chaos > 0.999f)
                chaos = 0.37f;

            entry = 2.0f * chaos - 1.0f;
        }
    }
    else if (waveform == 26)
    {
        const auto threshold = d * 0.5f + 0.15f;

        for (auto& entry : table)
        {
            const auto v = nextRandom (rng);
            entry = std::abs (v) < threshold ? (v < 0.0f ? -1.0f : 1.0f) : 0.0f;
        }
    }
}

template <int waveform, typename SineOfPhase>
inline float Oscillator::step (float dt, float shape, SineOfPhase sineOfPhase) noexcept
{
    const auto d = clampedShape (shape);

    if (! tableReady)
    {
        tableReady = true;

        if (usesTable (waveform))
            refillTable (waveform, d);
    }

    const auto p = phase;
    const auto theta = p * twoPi;
    auto y = 0.0f;

    switch (waveform)
    {
        case 0: // Saw
            y = (2.0f * p - 1.0f) - polyBlep (p, dt);
            break;

        case 1: // Square
        {
            const auto width = oscillatorLanes::pulseWidth (shape);
            auto q = p - width;

            if (q < 0.0f)
                q += 1.0f;

            y = (p < width ? 1.0f : -1.0f) + polyBlep (p, dt) - polyBlep (q, dt);
            break;
        }

        case 2: // Triangle
            y = 4.0f * std::abs (p - 0.5f) - 1.0f;
            break;

        case 3: // Sine
            y = sineOfPhase (theta);
            break;

        case 4: // Stairs
        {
            const auto n = static_cast<float> (stepCount (d, 14.0f));
            y = 2.0f * std::floor (p * n) / (n - 1.0f) - 1.0f;
            break;
        }

        case 5: // Sine Fold
            y = foldTriangle (sineOfPhase (theta) * (d * 7.0f + 1.0f));
            break;

        case 6: // FM Metal
            y = SineFloat::sin (SineFloat::sin (theta * 3.0f) * (d * 6.0f) + theta);
            break;

        case 7: // Vowel
        {
            const auto v = d * 6.0f + 2.0f;
            y = additive (waveform, d, theta, partialCount<waveform> (dt),
                          [v] (int n)
                          {
                              const auto k = static_cast<float> (n);
                              const auto a = (k - 2.3f * v) / 2.2f;
                              const auto b = (k - v) / 1.6f;
                              return 0.6f * ExpFloat::of (-(a * a)) + ExpFloat::of (-(b * b)) + 0.12f / k;
                          });
            break;
        }

        case 8: // Organ
        {
            const auto c = d * 1.6f + 0.2f;
            y = additive (waveform, d, theta, partialCount<waveform> (dt),
                          [c] (int n)
                          {
                              switch (n)
                              {
                                  case 1:
                                      return 1.0f;
                                  case 2:
                                      return 0.8f;
                                  case 3:
                                      return 0.5f * c;
                                  case 4:
                                      return 0.4f * c;
                                  case 6:
                                      return 0.35f * c;
                                  case 8:
                                      return 0.3f * c;
                                  default:
                                      return 0.0f;
                              }
                          });
            break;
        }

        case 9: // Primes
        {
            const auto exponent = (1.0f - d) * 0.8f + 0.3f;
            y = additive (waveform, d, theta, partialCount<waveform> (dt),
                          [exponent] (int n) {
                              return isPrimeHarmonic (n) ? 1.0f / PowFloat::of (static_cast<float> (n), exponent)
                                                         : 0.0f;
                          });
            break;
        }

        case 10: // Bell
            y = (0.6f * SineFloat::sin (twoPi * aux1) + sineOfPhase (theta) + 0.4f * SineFloat::sin (twoPi * aux2))
                * 0.55f;
            aux1 = frac ((d * 2.5f + 1.5f) * dt + aux1);
            aux2 = frac ((d * 4.0f + 3.7f) * dt + aux2);
            break;

        case 11: // Ring Mod
            y = SineFloat::sin (twoPi * aux1) * sineOfPhase (theta);
            aux1 = frac ((d * 3.1f + 1.2f) * dt + aux1);
            break;

        case 12: // Random Steps
        {
            const auto n = static_cast<float> (stepCount (d, 14.0f));
            y = table[static_cast<size_t> (std::min (15, static_cast<int> (n * p)))];
            break;
        }

        case 13: // Chaos
        case 26: // Digital Dust
            y = table[static_cast<size_t> (std::min (15, static_cast<int> (16.0f * p)))];
            break;

        case 14: // Sync Saw
            y = 2.0f * frac ((d * 7.0f + 1.0f) * p) - 1.0f;
            break;

        case 15: // Sync Tri
            y = 4.0f * std::abs (frac ((d * 7.0f + 1.0f) * p) - 0.5f) - 1.0f;
            break;

        case 16: // Pulse Comb
        {
            const auto w = d * 0.3f + 0.02f;
            const auto m = std::max (1.0f - w, w);
            y = p < w ? (1.0f - w) / m : -w / m;
            break;
        }

        case 17: // Power Tri
        {
            const auto k = d * 5.0f + 1.0f;
            const auto w = 2.0f / (k + 1.0f);
            y = (2.0f * PowFloat::of (std::abs (2.0f * p - 1.0f), k) - w) / std::max (w, 2.0f - w);
            break;
        }

        case 18: // Half Sine
        {
            const auto a = 2.0f * d - 1.0f;
            const auto s = sineOfPhase (theta);
            y = (s > 0.0f ? s : a * s) - (1.0f - a) / pi;
            break;
        }

        case 19: // Power Sine
        {
            const auto s = sineOfPhase (theta);
            const auto a = PowFloat::of (std::abs (s), d * 3.0f + 0.15f);
            y = s < 0.0f ? -a : a;
            break;
        }

        case 20: // Twin Beat
            y = (SineFloat::sin (twoPi * aux1) + sineOfPhase (theta)) * 0.5f;
            aux1 = frac ((d * 0.03f + 1.0f) * dt + aux1);
            break;

        case 21: // Tri Fold
            y = foldTriangle ((4.0f * std::abs (p - 0.5f) - 1.0f) * (d * 5.0f + 1.0f));
            break;

        case 22: // Octave Stack
        {
            const auto w = d * 0.7f + 0.3f;
            const auto w2 = w * w;
            const auto w3 = w2 * w;
            y = (w * saw (2.0f * p) + (2.0f * p - 1.0f) + w2 * saw (4.0f * p) + w3 * saw (8.0f * p))
                / ((w + 1.0f) + w2 + w3);
            break;
        }

        case 23: // Crushed Sine
        {
            const auto n = static_cast<float> (stepCount (d, 8.0f));
            y = std::round (sineOfPhase (theta) * n) / n;
            break;
        }

        case 24: // Feedback FM
            y = SineFloat::sin (d * 2.2f * feedback + theta);
            feedback = y;
            break;

        case 25: // Dual Pulse
        {
            const auto w = std::clamp (d, 0.05f, 0.95f);
            const auto a = p < w ? 1.0f : -1.0f;
            const auto b = frac (2.0f * p) < w ? 1.0f : -1.0f;
            y = (a - b) * 0.5f;
            break;
        }

        case 27: // Alien
            y = SineFloat::sin (SineFloat::sin (2.0f * sineOfPhase (theta) + theta * 7.0f) * (d * 5.0f) + theta);
            break;

        case 28: // Hollow
        {
            const auto exponent = 2.0f - d * 1.8f;
            y = additive (waveform, d, theta, partialCount<waveform> (dt),
                          [exponent] (int n)
                          {
                              if ((n & 1) == 0)
                                  return 0.0f;

                              const auto w = 1.0f / PowFloat::of (static_cast<float> (n), exponent);
                              return (n & 2) != 0 ? -w : w;
                          });
            break;
        }

        case 29: // Glass
        {
            const auto centre = d * 8.0f + 6.0f;
            y = additive (waveform, d, theta, partialCount<waveform> (dt),
                          [centre] (int n)
                          {
                              const auto a = (static_cast<float> (n) - centre) * 0.5f;
                              return ExpFloat::of (-(a * a));
                          });
            break;
        }

        default:
            break;
    }

    if (advancePhase (phase, dt) && usesTable (waveform))
        refillTable (waveform, d);

    return std::clamp (y, -1.5f, 1.5f);
}

template <int waveform, typename Shape>
void Oscillator::renderWaveform (const float* __restrict frequency, Shape shape, float sampleRate,
                                 float* __restrict output, int numSamples) noexcept
{
    constexpr int run = 64;
    float dt[run];

    for (int start = 0; start < numSamples; start += run)
    {
        const auto n = std::min (run, numSamples - start);

        // The increments do not depend on the phase, so they are worked out for
        // the run at once, where they can be computed in vectors.
        for (int i = 0; i < n; ++i)
            dt[i] = increment (frequency[start + i], sampleRate);

        if constexpr (waveform >= 0 && isAdditive (waveform))
        {
            renderAdditive<waveform> (dt, shape, start, output + start, n);
        }
        else if constexpr (waveform >= 0 && takesSineOfPhase (waveform))
        {
            // The phase moves on by the increments alone, so the run's angles
            // are known before its samples are stepped, and their sines are
            // worked out side by side.
            float sines[run];
            auto* angles = waveform == 3 ? output + start : sines;
            auto p = phase;

            for (int i = 0; i < n; ++i)
            {
                angles[i] = p * twoPi;
                advancePhase (p, dt[i]);
            }

            if constexpr (waveform == 3)
            {
                // The sine leaves step nothing else to do but what the
                // phase's steps above have done.
                tableReady = true;
                phase = p;
                sineWaveform (angles, n);
            }
            else
            {
                SinLanes::run (sines, sines, n);

                for (int i = 0; i < n; ++i)
                    output[start + i] =
                        step<waveform> (dt[i], shapeAt (shape, start + i), [&sines, i] (float) { return sines[i]; });
            }
        }
        else
        {
            for (int i = 0; i < n; ++i)
                output[start + i] = step<waveform> (dt[i], shapeAt (shape, start + i), sineOneByOne);
        }
    }
}

// While the kept partial weights are those of the next run of samples (the
// shape and the partial count hold still, as they mostly do), the run takes
// its sines and cosines one by one and then the partials' recurrence side by
// side, one sample per lane: each lane the same steps as step's. Otherwise a
// sample goes through step, which keeps the weights it takes.
template <int waveform, typename Shape>
void Oscillator::renderAdditive (const float* dt, Shape shape, int first, float* output, int numSamples) noexcept
{
    constexpr int most = 16;
#if defined(__x86_64__)
    const auto wide = WideLanes::inUse();
#else
    const auto wide = false;
#endif
    const auto width = wide ? most : most / 2;
    const auto& kept = partialWeights;
    int i = 0;

    while (i < numSamples)
    {
        auto together = i + width <= numSamples && kept.waveform == waveform;

        for (int j = 0; together && j < width; ++j)
            together = partialCount<waveform> (dt[i + j]) == kept.count
                       && sameBits (clampedShape (shapeAt (shape, first + i + j)), kept.shape);

        if (! together)
        {
            output[i] = step<waveform> (dt[i], shapeAt (shape, first + i), sineOneByOne);
            ++i;
            continue;
        }

        // These waveforms read no table: a first run only marks it ready.
        tableReady = true;
        alignas (32) float sinTheta[most], cosTheta[most], sum[most];
        auto p = phase;

        for (int j = 0; j < width; ++j)
        {
            const auto theta = p * twoPi;
            sinTheta[j] = SineFloat::sin (theta);
            cosTheta[j] = SineFloat::cos (theta);
            advancePhase (p, dt[i + j]);
        }

        phase = p;

#if defined(__x86_64__)
        if (wide)
            sumPartialsSixteen (sinTheta, cosTheta, kept.weights.data(), kept.count, sum);
        else
#endif
            sumPartialsEight (sinTheta, cosTheta, kept.weights.data(), kept.count, sum);

        for (int h = 0; h < width; h += 4)
        {
            Float4 total, sine;
            std::memcpy (&total, sum + h, sizeof (total));
            std::memcpy (&sine, sinTheta + h, sizeof (sine));
            const auto y = kept.total > 0.001f ? total / kept.total : sine;
            const auto clamped = oscillatorLanes::clamp (y, -1.5f, 1.5f);
            std::memcpy (output + i + h, &clamped, sizeof (clamped));
        }

        i += width;
    }
}

// The waveform is a constant inside each loop, so its choice is made once per run.
template <typename Shape>
void Oscillator::renderAny (int waveform, const float* frequency, Shape shape, float sampleRate, float* output,
                            int numSamples) noexcept
{
    switch (waveform)
    {
        case 0:
            renderWaveform<0> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 1:
            renderWaveform<1> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 2:
            renderWaveform<2> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 3:
            renderWaveform<3> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 4:
            renderWaveform<4> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 5:
            renderWaveform<5> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 6:
            renderWaveform<6> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 7:
            renderWaveform<7> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 8:
            renderWaveform<8> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 9:
            renderWaveform<9> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 10:
            renderWaveform<10> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 11:
            renderWaveform<11> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 12:
            renderWaveform<12> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 13:
            renderWaveform<13> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 14:
            renderWaveform<14> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 15:
            renderWaveform<15> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 16:
            renderWaveform<16> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 17:
            renderWaveform<17> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 18:
            renderWaveform<18> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 19:
            renderWaveform<19> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 20:
            renderWaveform<20> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 21:
            renderWaveform<21> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 22:
            renderWaveform<22> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 23:
            renderWaveform<23> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 24:
            renderWaveform<24> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 25:
            renderWaveform<25> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 26:
            renderWaveform<26> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 27:
            renderWaveform<27> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 28:
            renderWaveform<28> (frequency, shape, sampleRate, output, numSamples);
            break;
        case 29:
            renderWaveform<29> (frequency, shape, sampleRate, output, numSamples);
            break;
        default:
            renderWaveform<-1> (frequency, shape, sampleRate, output, numSamples);
            break;
    }
}

float Oscillator::process (int waveform, float frequency, float sampleRate, float shape) noexcept
{
    auto y = 0.0f;
    renderAny (waveform, &frequency, shape, sampleRate, &y, 1);
    return y;
}

void Oscillator::render (int waveform, const float* frequency, const float* shape, float sampleRate, float* output,
                         int numSamples) noexcept
{
    renderAny (waveform, frequency, shape, sampleRate, output, numSamples);
}

void Oscillator::render (int waveform, const float* frequency, float shape, float sampleRate, float* output,
                         int numSamples) noexcept
{
    renderAny (waveform, frequency, shape, sampleRate, output, numSamples);
}

namespace
{
// One run of up to eight oscillators side by side: each one's increments and
// pulse widths sample by sample across the lanes, its phase, and its output.
struct OscillatorRun
{
    static constexpr int lanes = 8;
    static constexpr int maxLength = 64;

    alignas (32) float dt[maxLength][lanes];
    alignas (32) float width[maxLength][lanes];
    alignas (32) float y[maxLength][lanes];
    alignas (32) float phase[lanes];
    int length;
};

// The lanes' loop for one waveform (the saw, the square, the triangle, or the
// sine's angles) in vectors of the given width, numVectors of them. Inlined
// into each caller, so that a caller built for wider vectors runs all of it in
// them.
template <int waveform, typename Lanes, std::size_t numVectors>
__attribute__ ((always_inline)) inline void runLanes (OscillatorRun& run) noexcept
{
    constexpr auto width = sizeof (Lanes) / sizeof (float);
    Lanes phase[numVectors];

    for (std::size_t h = 0; h < numVectors; ++h)
        std::memcpy (&phase[h], run.phase + h * width, sizeof (Lanes));

    for (int i = 0; i < run.length; ++i)
    {
        for (std::size_t h = 0; h < numVectors; ++h)
        {
            Lanes step, w {};
            std::memcpy (&step, run.dt[i] + h * width, sizeof (step));

            if constexpr (waveform == 1)
                std::memcpy (&w, run.width[i] + h * width, sizeof (w));

            Lanes out;

            if constexpr (waveform == 3)
                out = oscillatorLanes::angle (phase[h], step);
            else
                out = oscillatorLanes::step<waveform> (phase[h], step, w);

            std::memcpy (run.y[i] + h * width, &out, sizeof (out));
        }
    }

    for (std::size_t h = 0; h < numVectors; ++h)
        std::memcpy (run.phase + h * width, &phase[h], sizeof (Lanes));
}

// Up to four oscillators in one 128-bit vector, up to eight in two of them or,
// where the CPU has AVX2, in one 256-bit vector.
template <int waveform>
void runFourLanes (OscillatorRun& run) noexcept
{
    runLanes<waveform, Float4, 1> (run);
}

template <int waveform>
void runEightLanes (OscillatorRun& run) noexcept
{
    runLanes<waveform, Float4, 2> (run);
}

#if defined(__x86_64__)
template <int waveform>
__attribute__ ((target ("avx2"))) void runEightWideLanes (OscillatorRun& run) noexcept
{
    runLanes<waveform, Float8, 1> (run);
}
#else
template <int waveform>
void runEightWideLanes (OscillatorRun& run) noexcept
{
    runEightLanes<waveform> (run);
}
#endif

template <int waveform>
void runAnyLanes (OscillatorRun& run, int count) noexcept
{
    if (count <= 4)
        runFourLanes<waveform> (run);
    else if (WideLanes::inUse())
        runEightWideLanes<waveform> (run);
    else
        runEightLanes<waveform> (run);
}
} // namespace

bool Oscillator::renderSideBySide (Oscillator* const* oscillators, int count, int waveform,
                                   const float* const* frequency, const float* const* shape, float fixedShape,
                                   const float* sampleRate, float* const* output, int numSamples) noexcept
{
    constexpr int lanes = OscillatorRun::lanes;
    constexpr int runLength = OscillatorRun::maxLength;

    if (waveform < 0 || waveform > 3 || count > lanes || count < 1)
        return false;

    // None of these waveforms reads the table, so a first call only marks it ready.
    if (numSamples > 0)
        for (int k = 0; k < count; ++k)
            oscillators[k]->tableReady = true;

    // Lanes past the oscillators in use repeat the first one and are never written back.
    OscillatorRun run;

    for (int lane = 0; lane < lanes; ++lane)
        run.phase[lane] = oscillators[lane < count ? lane : 0]->phase;

    for (int start = 0; start < numSamples; start += runLength)
    {
        const auto n = std::min (runLength, numSamples - start);
        run.length = n;

        // Increments and pulse widths of each oscillator over the run; they do not
        // depend on the phase, so they are worked out first. Lanes of a vector
        // that no oscillator uses are not stepped at all.
        for (int lane = 0; lane < (count <= 4 ? 4 : lanes); ++lane)
        {
            const auto k = lane < count ? lane : 0;

            for (int i = 0; i < n; ++i)
                run.dt[i][lane] = increment (frequency[k][start + i], sampleRate[k]);

            if (waveform == 1)
                for (int i = 0; i < n; ++i)
                    run.width[i][lane] =
                        oscillatorLanes::pulseWidth (shape != nullptr ? shape[k][start + i] : fixedShape);
        }

        if (waveform == 0)
            runAnyLanes<0> (run, count);
        else if (waveform == 1)
            runAnyLanes<1> (run, count);
        else if (waveform == 2)
            runAnyLanes<2> (run, count);
        else
            runAnyLanes<3> (run, count);

        // Lanes without an oscillator go to a scratch run.
        float unused[runLength];
        float* outputs[lanes];

        for (int k = 0; k < lanes; ++k)
            outputs[k] = k < count ? output[k] + start : unused;

        rowsToLanes (run.y, n, outputs, count <= 4 ? 4 : lanes);

        if (waveform == 3)
            for (int k = 0; k < count; ++k)
                sineWaveform (outputs[k], n);
    }

    for (int k = 0; k < count; ++k)
        oscillators[k]->phase = run.phase[k];

    return true;
}
