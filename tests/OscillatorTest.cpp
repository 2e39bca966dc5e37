/*
 * Checks Oscillator::process, which returns one sample at the current phase and then advances the
 * phase. The checks compare it against double-precision references written here: exact values at
 * chosen phases and shapes, additive partial sums, range bounds, shape and increment clamping, and
 * PolyBLEP corrections. They also cover the table-driven waveforms, whose table is filled on the
 * first call and refilled at each phase wrap, the auxiliary phases and feedback, and the batched
 * renderSideBySide against one-by-one calls. Tests set public fields such as phase and chaos
 * before calling, and read phase, aux1, aux2, feedback, table and tableReady afterwards, so they
 * depend on this read-then-advance order.
 */
#include "engine/Oscillator.h"
#include "DoublePi.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace
{
// A period-4 triangle fold into -1..1. For example, fold(0) = 0, fold(1) = -1, fold(3) = 1 and
// fold(8) = 0. fmod keeps the sign of its first argument, so negatives are shifted up: for -9.3,
// fmod(-8.3, 4) = -0.3, which becomes 3.7 and gives |1.7| - 1 = 0.7.
double fold (double x)
{
    auto a = std::fmod (x + 1.0, 4.0);
    if (a < 0.0)
        a += 4.0;
    return std::abs (a - 2.0) - 1.0;
}

// Fractional part in [0, 1), negatives included; for example, -0.25 gives 0.75.
double fracD (double x)
{
    return x - std::floor (x);
}

// A naive saw from -1 to 1 without PolyBLEP; for example, sawD(0.2) = -0.6.
double sawD (double x)
{
    return 2.0 * fracD (x) - 1.0;
}

// One sample of a fresh oscillator started at the given phase. 100 Hz at
// 44100 Hz keeps PolyBLEP out of the way away from the edges and allows 16 partials.
float sampleAt (int waveform, float phase, float shape, float frequency = 100.0f, float sampleRate = 44100.0f)
{
    Oscillator osc;
    osc.phase = phase;
    // At 100 Hz the increment is about 0.0023, so the chosen phases sit far from any edge
    // correction.
    return osc.process (waveform, frequency, sampleRate, shape);
}

struct ExactCase
{
    const char* what;
    int waveform;
    float phase;
    float shape;
    double expected;
};
} // namespace

TEST (Oscillator, WaveformsGiveTheirValuesAtKnownPhasesAndShapes)
{
    const auto s = [] (double p) { return std::sin (twoPi * p); };

    // The expected values encode each waveform's rule. Square width runs from 0.05 to 0.95 with
    // shape clamped to 0..1. Stairs at d 0.5 has nine levels, and phase 0.5 lands on level 4 of
    // 0..8, giving 2*4/8-1 = 0. Crushed Sine at d 0 rounds sin(0.2π) ≈ 0.588 to 0.5, and at d 1 to
    // 0.6. Indexes 30 and -1 lie outside the waveform list and are silent.
    const ExactCase cases[] = {
        { "Saw quarter", 0, 0.25f, 0.5f, -0.5 },
        { "Saw three quarters", 0, 0.75f, 0.5f, 0.5 },
        { "Square high half", 1, 0.25f, 0.5f, 1.0 },
        { "Square low half", 1, 0.75f, 0.5f, -1.0 },
        { "Square shape 0 is width 0.05 (high)", 1, 0.04f, 0.0f, 1.0 },
        { "Square shape 0 is width 0.05 (low)", 1, 0.1f, 0.0f, -1.0 },
        { "Square shape -0.3 is width 0.05", 1, 0.1f, -0.3f, -1.0 },
        { "Square shape 1 is width 0.95", 1, 0.9f, 1.0f, 1.0 },
        { "Square shape 1.7 is width 0.95", 1, 0.9f, 1.7f, 1.0 },
        { "Triangle start", 2, 0.0f, 0.5f, 1.0 },
        { "Triangle middle", 2, 0.5f, 0.5f, -1.0 },
        { "Triangle eighth", 2, 0.125f, 0.5f, 0.5 },
        { "Sine quarter", 3, 0.25f, 0.5f, 1.0 },
        { "Sine eighth", 3, 0.125f, 0.5f, std::sqrt (0.5) },
        { "Stairs d0 low", 4, 0.3f, 0.0f, -1.0 },
        { "Stairs d0 high", 4, 0.7f, 0.0f, 1.0 },
        { "Stairs d0.5 nine steps", 4, 0.5f, 0.5f, 0.0 },
        { "Stairs d1 sixteen steps", 4, 0.5f, 1.0f, 2.0 * 8.0 / 15.0 - 1.0 },
        { "Sine Fold d0", 5, 0.25f, 0.0f, fold (1.0) },
        { "Sine Fold d1", 5, 0.25f, 1.0f, fold (8.0) },
        { "Sine Fold d0.5", 5, 0.1f, 0.5f, fold (s (0.1) * 4.5) },
        { "FM Metal d0 is a sine", 6, 0.3f, 0.0f, s (0.3) },
        { "FM Metal d0.5", 6, 0.1f, 0.5f, std::sin (std::sin (3.0 * twoPi * 0.1) * 3.0 + twoPi * 0.1) },
        { "Bell fresh auxiliary phases", 10, 0.25f, 0.5f, 0.55 },
        { "Ring Mod fresh auxiliary phase", 11, 0.25f, 0.5f, 0.0 },
        { "Sync Saw d0", 14, 0.25f, 0.0f, -0.5 },
        { "Sync Saw d1", 14, 0.25f, 1.0f, -1.0 },
        { "Sync Saw d0.5", 14, 0.3f, 0.5f, 2.0 * fracD (4.5 * 0.3) - 1.0 },
        { "Sync Tri d0", 15, 0.0f, 0.0f, 1.0 },
        { "Sync Tri d0.5", 15, 0.3f, 0.5f, 4.0 * std::abs (fracD (4.5 * 0.3) - 0.5) - 1.0 },
        { "Pulse Comb d0 pulse", 16, 0.01f, 0.0f, 1.0 },
        { "Pulse Comb d0 rest", 16, 0.5f, 0.0f, -0.02 / 0.98 },
        { "Pulse Comb d1 pulse", 16, 0.2f, 1.0f, 1.0 },
        { "Pulse Comb d1 rest", 16, 0.5f, 1.0f, -0.32 / 0.68 },
        { "Power Tri d0 start", 17, 0.0f, 0.0f, 1.0 },
        { "Power Tri d0 middle", 17, 0.5f, 0.0f, -1.0 },
        { "Power Tri d1 middle", 17, 0.5f, 1.0f, -1.0 / 6.0 },
        { "Power Tri d1 quarter", 17, 0.25f, 1.0f, (2.0 * std::pow (0.5, 6.0) - 2.0 / 7.0) / (12.0 / 7.0) },
        { "Half Sine d0 positive", 18, 0.25f, 0.0f, 1.0 - 2.0 / pi },
        { "Half Sine d0 negative is folded up", 18, 0.75f, 0.0f, 1.0 - 2.0 / pi },
        { "Half Sine d0.5 negative is cut", 18, 0.75f, 0.5f, -1.0 / pi },
        { "Half Sine d1 is a sine", 18, 0.75f, 1.0f, -1.0 },
        { "Power Sine d1 positive", 19, 1.0f / 12.0f, 1.0f, std::pow (0.5, 3.15) },
        { "Power Sine d1 negative", 19, 7.0f / 12.0f, 1.0f, -std::pow (0.5, 3.15) },
        { "Power Sine d0", 19, 1.0f / 12.0f, 0.0f, std::pow (0.5, 0.15) },
        { "Twin Beat fresh auxiliary phase", 20, 0.25f, 0.5f, 0.5 },
        { "Tri Fold d0 zero", 21, 0.25f, 0.0f, fold (0.0) },
        { "Tri Fold d0 start", 21, 0.0f, 0.0f, fold (1.0) },
        { "Tri Fold d1", 21, 0.125f, 1.0f, fold (0.5 * 6.0) },
        { "Octave Stack d0", 22, 0.1f, 0.0f,
          (0.3 * sawD (0.2) + (0.2 - 1.0) + 0.09 * sawD (0.4) + 0.027 * sawD (0.8)) / (1.3 + 0.09 + 0.027) },
        { "Octave Stack d1", 22, 0.3f, 1.0f, (sawD (0.6) + (0.6 - 1.0) + sawD (1.2) + sawD (2.4)) / 4.0 },
        { "Crushed Sine d0 half", 23, 0.1f, 0.0f, 0.5 },
        { "Crushed Sine d0 full", 23, 0.2f, 0.0f, 1.0 },
        { "Crushed Sine d0 negative", 23, 0.6f, 0.0f, -0.5 },
        { "Crushed Sine d1 tenths", 23, 0.1f, 1.0f, 0.6 },
        { "Feedback FM fresh", 24, 0.25f, 0.5f, 1.0 },
        { "Dual Pulse both high", 25, 0.1f, 0.5f, 0.0 },
        { "Dual Pulse first high", 25, 0.3f, 0.5f, 1.0 },
        { "Dual Pulse second high", 25, 0.6f, 0.5f, -1.0 },
        { "Dual Pulse both low", 25, 0.8f, 0.5f, 0.0 },
        { "Dual Pulse shape 0 is width 0.05", 25, 0.52f, 0.0f, -1.0 },
        { "Alien d0 is a sine", 27, 0.3f, 0.0f, s (0.3) },
        { "Alien d0.4", 27, 0.1f, 0.4f, std::sin (std::sin (2.0 * s (0.1) + twoPi * 0.1 * 7.0) * 2.0 + twoPi * 0.1) },
        { "Index 30 is silent", 30, 0.3f, 0.5f, 0.0 },
        { "Index -1 is silent", -1, 0.3f, 0.5f, 0.0 },
    };

    // The 2e-5 tolerance covers float evaluation against the double references.
    for (const auto& c : cases)
        EXPECT_NEAR (sampleAt (c.waveform, c.phase, c.shape), c.expected, 2.0e-5) << c.what;
}

namespace
{
using WeightFunction = std::function<double (int n, double d)>;

// index is the waveform number passed to process, maxPartials caps the partial count, and weight
// gives the amplitude of partial n at shape d.
struct AdditiveWaveform
{
    const char* name;
    int index;
    int maxPartials;
    WeightFunction weight;
};

const std::vector<AdditiveWaveform>& additiveWaveforms()
{
    static const std::vector<AdditiveWaveform> list = {
        { "Vowel", 7, 16,
          [] (int n, double d)
          {
              const auto v = d * 6.0 + 2.0;
              // Two Gaussian formant bumps, centred on v and 2.3v, plus a 0.12/n floor. v runs
              // from 2 at d 0 to 8 at d 1.
              return 0.6 * std::exp (-std::pow ((n - 2.3 * v) / 2.2, 2.0)) + std::exp (-std::pow ((n - v) / 1.6, 2.0))
                     + 0.12 / n;
          } },
        { "Organ", 8, 8,
          [] (int n, double d)
          {
              const auto c = d * 1.6 + 0.2;
              // The array is indexed by partial number 1..8, and slot 0 is never read. Partials 5
              // and 7 are silent, and partials 3, 4, 6 and 8 scale with c, which runs from 0.2 to
              // 1.8.
              const double w[] = { 0.0, 1.0, 0.8, 0.5 * c, 0.4 * c, 0.0, 0.35 * c, 0.0, 0.3 * c };
              return w[n];
          } },
        { "Primes", 9, 16,
          [] (int n, double d)
          {
              const std::set<int> primes { 1, 2, 3, 5, 7, 11, 13 };
              // Only prime-numbered partials (plus 1) sound. The falloff exponent runs from 1.1 at
              // d 0 to 0.3 at d 1.
              return primes.count (n) != 0 ? 1.0 / std::pow (n, (1.0 - d) * 0.8 + 0.3) : 0.0;
          } },
        { "Hollow", 28, 11,
          [] (int n, double d)
          {
              if (n % 2 == 0)
                  return 0.0;
              const auto w = 1.0 / std::pow (n, 2.0 - d * 1.8);
              // Odd partials only, with 3, 7 and 11 negated. The exponent runs from 2 at d 0 to
              // 0.2 at d 1.
              return (n == 3 || n == 7 || n == 11) ? -w : w;
          } },
        { "Glass", 29, 16, [] (int n, double d) { return std::exp (-std::pow ((n - (d * 8.0 + 6.0)) * 0.5, 2.0)); } },
    };
    return list;
}

// Direct sum of sin (n theta), independent of the oscillator's recurrence.
double additiveReference (const AdditiveWaveform& w, double phase, double d, int partialLimit)
{
    const auto theta = twoPi * phase;
    const auto count = std::min (partialLimit, w.maxPartials);
    auto sum = 0.0;
    auto total = 0.0;

    for (int n = 1; n <= count; ++n)
    {
        sum += w.weight (n, d) * std::sin (n * theta);
        total += std::abs (w.weight (n, d));
    }

    // Dividing by the sum of absolute weights keeps the peak within ±1. A total of 0.001 or less
    // falls back to the plain fundamental. For example, Glass at d 1 with four partials has a top
    // weight of exp(-((4-14)*0.5)^2) = exp(-25), so the fallback applies.
    return total > 0.001 ? sum / total : std::sin (theta);
}
} // namespace

TEST (Oscillator, AdditiveWaveformsSumTheirPartialsUpToTheLimit)
{
    // 100 Hz allows 16 partials; 4410 Hz (dt 0.1) allows trunc (0.45 / 0.1) = 4.
    const std::pair<float, int> frequencies[] = { { 100.0f, 16 }, { 4410.0f, 4 } };

    // At 100 Hz, 0.45/dt is about 198, so each waveform's own maxPartials is the binding limit.
    for (const auto& w : additiveWaveforms())
        for (const auto& [frequency, partials] : frequencies)
            for (const auto d : { 0.0f, 0.3f, 0.5f, 1.0f })
                for (const auto phase : { 0.1f, 0.37f, 0.8f })
                    EXPECT_NEAR (sampleAt (w.index, phase, d, frequency), additiveReference (w, phase, d, partials),
                                 1.0e-4)
                        << w.name << " f " << frequency << " d " << d << " phase " << phase;
}

TEST (Oscillator, AdditiveWaveformsFallBackToTheFundamentalWithOnePartial)
{
    // dt above 0.225 (here 0.3, and the 0.45 ceiling at f = fs) leaves one partial:
    // either divided by its own weight or replaced by the fallback, both sin theta.
    for (const auto frequency : { 0.3f * 44100.0f, 44100.0f })
        for (const auto& w : additiveWaveforms())
            for (const auto d : { 0.0f, 0.5f, 1.0f })
                for (const auto phase : { 0.1f, 0.3f, 0.65f })
                    EXPECT_NEAR (sampleAt (w.index, phase, d, frequency), std::sin (twoPi * phase), 1.0e-5)
                        << w.name << " f " << frequency << " d " << d;

    // "Glass" at d = 1 centres its partials on 14; with only four allowed their weight is
    // far below 0.001, so the fundamental sounds instead of silence.
    EXPECT_NEAR (sampleAt (29, 0.1f, 1.0f, 4410.0f), std::sin (twoPi * 0.1), 1.0e-5);
}

TEST (Oscillator, EveryWaveformStaysInItsRange)
{
    for (int waveform = 0; waveform < Oscillator::numWaveforms; ++waveform)
    {
        // Bell sums three sines weighted 0.6 + 1 + 0.4, times 0.55; the PolyBLEP waveforms
        // may overshoot near the edges; everything else is within -1..+1.
        const auto bound = ((waveform == 0 || waveform == 1) ? 1.5f : (waveform == 10 ? 1.1f : 1.0f)) + 1.0e-5f;

        for (const auto shape : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            for (const auto frequency : { 55.0f, 440.0f, 3000.0f, 15000.0f })
            {
                Oscillator osc;
                auto lowest = 2.0f;
                auto highest = -2.0f;

                // 20000 samples is about 0.45 s at 44.1 kHz, enough for many cycles even at 55 Hz.
                for (int i = 0; i < 20000; ++i)
                {
                    const auto y = osc.process (waveform, frequency, 44100.0f, shape);
                    ASSERT_TRUE (std::isfinite (y)) << waveform;
                    ASSERT_LE (std::abs (y), bound)
                        << "waveform " << waveform << " shape " << shape << " f " << frequency;
                    lowest = std::min (lowest, y);
                    highest = std::max (highest, y);
                }

                // Near the top of the range the PolyBLEP square is mostly correction.
                if (frequency < 10000.0f)
                {
                    // A swing above 0.5 shows the output actually moves rather than sticking near
                    // one value.
                    EXPECT_GT (highest - lowest, 0.5f)
                        << "waveform " << waveform << " shape " << shape << " f " << frequency;
                }

                // The phase must stay wrapped into [0, 1) after every run.
                EXPECT_GE (osc.phase, 0.0f);
                EXPECT_LT (osc.phase, 1.0f);
            }
        }
    }
}

TEST (Oscillator, ShapeOutsideZeroToOneActsAsTheNearestEnd)
{
    for (int waveform = 0; waveform < Oscillator::numWaveforms; ++waveform)
    {
        for (const auto& [outside, inside] : { std::pair { 1.7f, 1.0f }, std::pair { -0.3f, 0.0f } })
        {
            Oscillator a, b;

            // Exact equality over 500 samples shows the shape is clamped before any use, including
            // in per-oscillator state.
            for (int i = 0; i < 500; ++i)
                ASSERT_EQ (a.process (waveform, 330.0f, 44100.0f, outside),
                           b.process (waveform, 330.0f, 44100.0f, inside))
                    << "waveform " << waveform << " shape " << outside << " sample " << i;
        }
    }
}

TEST (Oscillator, IncrementIsClampedBetweenItsFloorAndCeiling)
{
    // Pairs of frequency and the phase after one call from 0, which equals the increment. 0 Hz and
    // negative frequencies hit the 0.00001 floor, 44100 Hz and above hit the 0.45 ceiling, and
    // 4410/44100 gives 0.1. Sine (3) is used because it keeps no table or auxiliary state.
    const std::pair<float, float> cases[] = { { 0.0f, 0.00001f },
                                              { -100.0f, 0.00001f },
                                              { 44100.0f, 0.45f },
                                              { 100000.0f, 0.45f },
                                              { 4410.0f, 0.1f } };

    for (const auto& [frequency, expected] : cases)
    {
        Oscillator osc;
        osc.process (3, frequency, 44100.0f, 0.5f);
        EXPECT_FLOAT_EQ (osc.phase, expected) << frequency;
    }

    // An out-of-range waveform is silent but its phase still runs.
    Oscillator silent;
    EXPECT_EQ (silent.process (42, 4410.0f, 44100.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ (silent.phase, 0.1f);
}

TEST (Oscillator, PolyBlepSmoothsTheDiscontinuity)
{
    const auto dt = 0.01f;
    // With dt 0.01, t = dt/2 maps to 0.5 inside the window, and 2*0.5 - 0.25 - 1 = -0.25. Points
    // 2dt away from either edge get no correction.
    EXPECT_FLOAT_EQ (Oscillator::polyBlep (0.0f, dt), -1.0f);
    EXPECT_NEAR (Oscillator::polyBlep (0.005f, dt), -0.25f, 1.0e-5);
    EXPECT_NEAR (Oscillator::polyBlep (0.995f, dt), 0.25f, 1.0e-5);
    EXPECT_EQ (Oscillator::polyBlep (0.5f, dt), 0.0f);
    EXPECT_EQ (Oscillator::polyBlep (0.02f, dt), 0.0f);
    EXPECT_EQ (Oscillator::polyBlep (0.98f, dt), 0.0f);

    // The saw's jump from +1 to -1 is met half way on both sides of the wrap.
    const auto frequency = 441.0f; // dt = 0.01
    // The saw subtracts the correction. At phase 0 the naive value is -1, and -1 - (-1) = 0. At
    // 0.995 it is 0.99 - 0.25.
    EXPECT_NEAR (sampleAt (0, 0.0f, 0.5f, frequency), 0.0, 1.0e-6);
    EXPECT_NEAR (sampleAt (0, 0.995f, 0.5f, frequency), (2.0 * 0.995 - 1.0) - 0.25, 1.0e-5);
    EXPECT_NEAR (sampleAt (0, 0.005f, 0.5f, frequency), (2.0 * 0.005 - 1.0) + 0.25, 1.0e-5);

    // The square is corrected at both of its edges.
    EXPECT_NEAR (sampleAt (1, 0.0f, 0.5f, frequency), 0.0, 1.0e-6);
    // Both edges of the square read 0, halfway between -1 and +1.
    EXPECT_NEAR (sampleAt (1, 0.5f, 0.5f, frequency), 0.0, 1.0e-6);
    EXPECT_NEAR (sampleAt (1, 0.495f, 0.5f, frequency), 1.0 - 0.25, 1.0e-5);
}

TEST (Oscillator, FoldTriangleFoldsIntoMinusOneToOne)
{
    for (const auto x : { -9.3f, -4.0f, -1.5f, -0.2f, 0.0f, 0.7f, 1.0f, 2.5f, 3.0f, 7.25f })
        EXPECT_NEAR (Oscillator::foldTriangle (x), fold (x), 1.0e-5) << x;
}

TEST (Oscillator, StairsAndCrushedSineStepThroughTheirLevels)
{
    struct LevelCase
    {
        const char* what;
        int waveform;
        float shape;
        std::vector<double> levels;
    };

    // Produces n levels starting at offset, step apart. For example, 16 levels of step 2/15 from
    // -1 reach exactly +1.
    const auto evenLevels = [] (int n, double step, double offset)
    {
        std::vector<double> v;
        for (int k = 0; k < n; ++k)
            v.push_back (k * step + offset);
        return v;
    };

    const LevelCase cases[] = {
        { "Stairs d0", 4, 0.0f, { -1.0, 1.0 } },
        { "Stairs d1", 4, 1.0f, evenLevels (16, 2.0 / 15.0, -1.0) },
        { "Crushed Sine d0", 23, 0.0f, { -1.0, -0.5, 0.0, 0.5, 1.0 } },
        { "Crushed Sine d1", 23, 1.0f, evenLevels (21, 0.1, -1.0) },
    };

    for (const auto& c : cases)
    {
        Oscillator osc;
        std::vector<bool> seen (c.levels.size(), false);

        // 10 Hz: several thousand samples per cycle, two cycles.
        for (int i = 0; i < 2 * 4410; ++i)
        {
            const auto y = osc.process (c.waveform, 10.0f, 44100.0f, c.shape);
            const auto nearest =
                std::min_element (c.levels.begin(), c.levels.end(),
                                  [y] (double a, double b) { return std::abs (a - y) < std::abs (b - y); });
            // Every sample must lie within 1e-5 of a listed level. Each level that is hit is
            // marked, and the loop below requires every level to be reached.
            ASSERT_NEAR (*nearest, y, 1.0e-5) << c.what << " output " << y;
            seen[static_cast<size_t> (nearest - c.levels.begin())] = true;
        }

        for (size_t k = 0; k < seen.size(); ++k)
            EXPECT_TRUE (seen[k]) << c.what << " never reached level " << c.levels[k];
    }
}

TEST (Oscillator, DualPulseOutputsOnlyMinusOneZeroOrOne)
{
    for (const auto shape : { 0.0f, 0.3f, 0.5f, 0.8f, 1.0f })
    {
        Oscillator osc;
        std::set<float> values;

        // 5000 samples at 97 Hz is about 11 cycles. Set equality demands that all three values
        // occur and nothing else does.
        for (int i = 0; i < 5000; ++i)
            values.insert (osc.process (25, 97.0f, 44100.0f, shape));

        EXPECT_EQ (values, (std::set<float> { -1.0f, 0.0f, 1.0f })) << shape;
    }
}

namespace
{
// The logistic map of "Chaos", stepped as its definition reads.
struct ChaosReference
{
    float chaos = 0.37f;

    float next (float d)
    {
        // r runs from 3.55 at d 0 to 3.99 at d 1.
        const auto r = d * 0.44f + 3.55f;
        chaos = (chaos * r) * (1.0f - chaos);
        // Leaving (0.001, 0.999) resets the map to 0.37, and that reset value is output as is,
        // without a further step.
        if (chaos < 0.001f || chaos > 0.999f)
            chaos = 0.37f;
        return 2.0f * chaos - 1.0f;
    }
};
} // namespace

TEST (Oscillator, ChaosPlaysTheLogisticMapFromItsFirstCall)
{
    // dt = 1/16 exactly, so sample k of each cycle reads entry k of the table.
    Oscillator osc;
    ChaosReference reference;

    // 1000/16000 gives exactly 16 samples per cycle. Over four cycles, each wrap refills the
    // table, and the reference keeps running across refills, so the map state must carry over
    // between tables.
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int k = 0; k < 16; ++k)
            ASSERT_FLOAT_EQ (osc.process (13, 1000.0f, 16000.0f, 1.0f), reference.next (1.0f))
                << "cycle " << cycle << " entry " << k;
}

TEST (Oscillator, ChaosResetsItsMapWhenItLeavesTheRange)
{
    const auto r = 1.0f * 0.44f + 3.55f;

    for (const auto start : { 0.9999f, 0.0f })
    {
        Oscillator osc;
        // Starting at 0.9999, one step gives 0.9999 × 3.99 × 0.0001 ≈ 0.0004, below 0.001.
        // Starting at 0, the product is 0. Both reset, so entry 0 is 2*0.37 - 1 = -0.26, and entry
        // 1 is one step on from 0.37.
        osc.chaos = start;
        osc.refillTable (13, 1.0f);

        EXPECT_FLOAT_EQ (osc.table[0], 2.0f * 0.37f - 1.0f) << start;
        EXPECT_FLOAT_EQ (osc.table[1], 2.0f * ((0.37f * r) * (1.0f - 0.37f)) - 1.0f) << start;
    }

    for (const auto d : { 0.0f, 0.5f, 1.0f })
    {
        Oscillator osc;

        for (int refill = 0; refill < 2000; ++refill)
        {
            osc.refillTable (13, d);

            for (const auto v : osc.table)
                ASSERT_TRUE (v >= -0.998f && v <= 0.998f) << "d " << d << " value " << v;
        }
    }
}

TEST (Oscillator, RandomStepsDrawsItsTableAndReadsTheFirstNEntries)
{
    Oscillator osc;
    // This seed is the one the test expects a fresh Oscillator's generator to start from, so the
    // draws here replay the oscillator's own draws.
    uint32_t state = 2654435769u;
    std::vector<float> draws;

    for (int i = 0; i < 16; ++i)
        draws.push_back (nextRandom (state));

    // d = 0: two steps, the first half of the cycle reads entry 0, the second entry 1.
    const auto first = osc.process (12, 1000.0f, 16000.0f, 0.0f);
    EXPECT_EQ (first, draws[0]);

    for (int k = 1; k < 16; ++k)
        EXPECT_EQ (osc.process (12, 1000.0f, 16000.0f, 0.0f), draws[k < 8 ? 0 : 1]) << k;

    // The wrap refilled the table with the next 16 draws.
    EXPECT_EQ (osc.process (12, 1000.0f, 16000.0f, 0.0f), nextRandom (state));
}

TEST (Oscillator, DigitalDustDensityFollowsTheShape)
{
    const std::pair<float, double> cases[] = { { 0.0f, 0.15 }, { 0.5f, 0.40 }, { 1.0f, 0.65 } };

    for (const auto& [d, expectedDensity] : cases)
    {
        Oscillator osc;
        int nonZero = 0, positive = 0, total = 0;

        for (int refill = 0; refill < 2000; ++refill)
        {
            osc.refillTable (26, d);

            for (const auto v : osc.table)
            {
                ASSERT_TRUE (v == -1.0f || v == 0.0f || v == 1.0f) << v;
                nonZero += v != 0.0f ? 1 : 0;
                positive += v > 0.0f ? 1 : 0;
                ++total;
            }
        }

        // The expected densities are 0.15, 0.40 and 0.65 for d 0, 0.5 and 1. Positives must make
        // up about half of the nonzero entries.
        EXPECT_NEAR (static_cast<double> (nonZero) / total, expectedDensity, 0.02) << d;
        EXPECT_NEAR (static_cast<double> (positive) / nonZero, 0.5, 0.05) << d;
    }
}

TEST (Oscillator, TableIsFilledOnFirstCallAndRefilledOnlyAtTheWrap)
{
    Oscillator osc;
    EXPECT_FALSE (osc.tableReady);

    // A first call on a waveform without a table marks it ready and leaves it zero.
    osc.process (3, 1000.0f, 16000.0f, 0.5f);
    EXPECT_TRUE (osc.tableReady);
    for (const auto v : osc.table)
        EXPECT_EQ (v, 0.0f);

    // Switching to "Random Steps" mid-cycle plays the old (zero) table until the wrap...
    for (int k = 1; k < 16; ++k)
        EXPECT_EQ (osc.process (12, 1000.0f, 16000.0f, 1.0f), 0.0f) << k;

    // ...which refilled it with the first draws of the oscillator's own generator.
    uint32_t state = 2654435769u;
    // The 16th call crosses the wrap. Nothing has drawn from the generator yet, so the refill
    // starts at the seed.
    EXPECT_EQ (osc.process (12, 1000.0f, 16000.0f, 1.0f), nextRandom (state));

    // A fresh oscillator's first call on "Digital Dust" reads the table it just filled.
    Oscillator dust;
    uint32_t dustState = 2654435769u;
    const auto v = nextRandom (dustState);
    // At d 1 a draw with magnitude under 0.65 becomes ±1 by its sign; any other draw becomes 0.
    const auto expected = std::abs (v) < 0.65f ? (v < 0.0f ? -1.0f : 1.0f) : 0.0f;
    EXPECT_EQ (dust.process (26, 1000.0f, 16000.0f, 1.0f), expected);
    EXPECT_EQ (dust.table[0], expected);
}

TEST (Oscillator, AuxiliaryPhasesAndFeedbackRunOnlyWhileTheirWaveformPlays)
{
    Oscillator osc;
    const auto dt = 0.01f; // 441 Hz at 44100 Hz

    for (int i = 0; i < 10; ++i)
        osc.process (11, 441.0f, 44100.0f, 0.0f);

    // Ring Mod (11) advances aux1 by 1.2·dt per sample and leaves aux2 alone: 10 × 1.2 × 0.01 =
    // 0.12.
    EXPECT_NEAR (osc.aux1, 10 * 1.2 * dt, 1.0e-5);
    EXPECT_EQ (osc.aux2, 0.0f);

    const auto aux1 = osc.aux1;
    for (int i = 0; i < 10; ++i)
        osc.process (3, 441.0f, 44100.0f, 0.0f);

    EXPECT_EQ (osc.aux1, aux1);
    EXPECT_EQ (osc.feedback, 0.0f);

    for (int i = 0; i < 10; ++i)
        osc.process (10, 441.0f, 44100.0f, 0.0f);

    // Bell (10) advances aux1 by 1.5·dt and aux2 by 3.7·dt, continuing from wherever Ring Mod left
    // aux1.
    EXPECT_NEAR (osc.aux1, aux1 + 10 * 1.5 * dt, 1.0e-5);
    EXPECT_NEAR (osc.aux2, 10 * 3.7 * dt, 1.0e-5);

    const auto y = osc.process (24, 441.0f, 44100.0f, 1.0f);
    EXPECT_EQ (osc.feedback, y);

    // "Feedback FM" feeds its previous output back into the phase.
    const auto p = osc.phase;
    const auto next = osc.process (24, 441.0f, 44100.0f, 1.0f);
    // At shape 1 the previous output is fed in with weight 2.2, added to the phase in radians.
    EXPECT_NEAR (next, std::sin (2.2 * y + twoPi * p), 1.0e-5);
}

TEST (Oscillator, SideBySideRenderMatchesEachOscillatorOnItsOwn)
{
    // Saw, square, triangle and sine over 1 to 8 oscillators, each with its own start phase,
    // rate, sweeping frequency (through both increment limits) and shape (past
    // both ends); 200 samples, so the run is split and every edge is crossed.
    constexpr int numSamples = 200;

    for (const auto waveform : { 0, 1, 2, 3 })
    {
        for (int count = 1; count <= 8; ++count)
        {
            // The lanes are rendered together, while alone gets the same inputs through process.
            // Both sets start from phase 0.11k.
            std::vector<Oscillator> lanes ((size_t) count), alone ((size_t) count);
            std::vector<std::vector<float>> frequency ((size_t) count), shape ((size_t) count), out ((size_t) count);
            std::vector<float> rate ((size_t) count);
            std::vector<Oscillator*> lanePointers;
            std::vector<const float*> frequencyPointers, shapePointers;
            std::vector<float*> outPointers;

            for (int k = 0; k < count; ++k)
            {
                const auto kk = (size_t) k;
                lanes[kk].phase = alone[kk].phase = 0.11f * static_cast<float> (k);
                // Alternating rates make adjacent lanes differ even at the same frequency.
                rate[kk] = k % 2 == 0 ? 44100.0f : 96000.0f;

                for (int i = 0; i < numSamples; ++i)
                {
                    // The first 10 samples are at 0 Hz, the increment floor. The frequency then
                    // climbs to 30 × 199 × 8 = 47760 Hz, past the 0.45 ceiling at either rate
                    // (0.45 × 96000 = 43200).
                    frequency[kk].push_back (i < 10 ? 0.0f : 30.0f * static_cast<float> (i * (k + 1)));
                    // Shape runs from -0.3 up to -0.3 + 0.008 × 248 = 1.684 for lane 7, so it goes
                    // past both ends of 0..1.
                    shape[kk].push_back (-0.3f + 0.008f * static_cast<float> (i + 7 * k));
                }

                out[kk].resize (numSamples);
                lanePointers.push_back (&lanes[kk]);
                frequencyPointers.push_back (frequency[kk].data());
                shapePointers.push_back (shape[kk].data());
                outPointers.push_back (out[kk].data());
            }

            ASSERT_TRUE (Oscillator::renderSideBySide (lanePointers.data(), count, waveform, frequencyPointers.data(),
                                                       shapePointers.data(), 0.5f, rate.data(), outPointers.data(),
                                                       numSamples));

            for (int k = 0; k < count; ++k)
            {
                const auto kk = (size_t) k;

                for (int i = 0; i < numSamples; ++i)
                    ASSERT_EQ (out[kk][(size_t) i],
                               alone[kk].process (waveform, frequency[kk][(size_t) i], rate[kk], shape[kk][(size_t) i]))
                        << "waveform " << waveform << " of " << count << ", oscillator " << k << ", sample " << i;

                EXPECT_EQ (lanes[kk].phase, alone[kk].phase);
                EXPECT_TRUE (lanes[kk].tableReady);
            }
        }
    }

    // Every other waveform is left to the one-by-one render.
    Oscillator osc;
    Oscillator* oscillators[] { &osc };
    const float frequency[] { 440.0f };
    float out[] { 7.0f };
    const float* frequencies[] { frequency };
    float* outs[] { out };
    const float rate[] { 44100.0f };
    // Stairs (4) is refused with false. The output keeps its 7 and the phase stays 0, so nothing
    // was rendered.
    EXPECT_FALSE (Oscillator::renderSideBySide (oscillators, 1, 4, frequencies, nullptr, 0.5f, rate, outs, 1));
    EXPECT_EQ (out[0], 7.0f);
    EXPECT_EQ (osc.phase, 0.0f);
}
