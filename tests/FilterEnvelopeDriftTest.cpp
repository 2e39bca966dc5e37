/*
 * Checks three voice parts sample by sample, mostly at 44.1 kHz. Envelope is stepped through its
 * stages by next(rate). LadderFilter is four one-pole stages fed through tanh, with feedback taken
 * from its last output. DriftGenerator draws a random target every 50 ms and glides toward it. The
 * tests set public state such as stage, level and coefficients directly, then compare outputs with
 * closed forms worked out from the stage equations. samplesUntilStageLeaves counts samples up to a
 * stage change, and steadyStateGain measures a filter's gain at one frequency.
 */
#include "DoublePi.h"
#include "engine/DriftGenerator.h"
#include "engine/Envelope.h"
#include "engine/LadderFilter.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float rate = 44100.0f;

// Runs an envelope until its stage changes or the limit passes; returns the
// number of samples taken, including the one that changed the stage.
int samplesUntilStageLeaves (Envelope& env, int stage, int limit)
{
    // Counting from 1, a stage left on the first call gives 1; -1 means the limit passed with no
    // change.
    for (int n = 1; n <= limit; ++n)
    {
        env.next (rate);
        if (env.stage != stage)
            return n;
    }
    return -1;
}

// Peak of the filter's steady-state response to a quiet sine (tanh is then
// linear), with the coefficient prewarped for the given cutoff.
double steadyStateGain (bool fourPole, double cutoff, double frequency)
{
    LadderFilter filter;
    // g = tan(pi fc / fs) prewarps the cutoff, and each stage's coefficient is g / (1 + g): fc =
    // 1000 gives g ≈ 0.0714 and coeff ≈ 0.0666. Feedback is off, so each stage acts as a plain
    // one-pole.
    const auto g = std::tan (pi * cutoff / rate);
    filter.coeff = static_cast<float> (g / (1.0 + g));
    filter.feedbackGain = 0.0f;
    filter.fourPole = fourPole;

    const auto amplitude = 0.001;
    auto peak = 0.0;

    for (int i = 0; i < 44100; ++i)
    {
        const auto y = filter.process (static_cast<float> (amplitude * std::sin (2.0 * pi * frequency * i / rate)));
        // Only the second half-second counts, after the start-up transient has died away.
        if (i > 22050)
            peak = std::max (peak, std::abs (static_cast<double> (y)));
    }

    return peak / amplitude;
}
} // namespace

TEST (Envelope, StartsIdleAndSilent)
{
    Envelope env;
    EXPECT_EQ (env.stage, Envelope::Idle);
    EXPECT_EQ (env.next (rate), 0.0f);
    EXPECT_EQ (env.stage, Envelope::Idle);
}

TEST (Envelope, ZeroAttackTakesFortyFiveSamplesAt44100)
{
    Envelope env;
    env.attack = 0.0f;
    env.stage = Envelope::Attack;

    for (int n = 1; n <= 44; ++n)
    {
        // A zero attack acts as 1 ms, which is 44.1 samples, so the level climbs 1/44.1 per
        // sample: 44 steps reach 0.9977, and the 45th clamps to exactly 1 and moves to Decay.
        EXPECT_NEAR (env.next (rate), n / 44.1, 1.0e-5) << n;
        EXPECT_EQ (env.stage, Envelope::Attack) << n;
    }

    EXPECT_EQ (env.next (rate), 1.0f);
    EXPECT_EQ (env.stage, Envelope::Decay);
}

TEST (Envelope, AttackTimeIsTheTimeFromZeroToOne)
{
    Envelope env;
    env.attack = 0.01f; // 441 samples
    env.stage = Envelope::Attack;
    const auto n = samplesUntilStageLeaves (env, Envelope::Attack, 10000);
    // 0.01 s is 441 samples; one sample more is allowed.
    EXPECT_GE (n, 441);
    EXPECT_LE (n, 442);
    EXPECT_EQ (env.level, 1.0f);
}

TEST (Envelope, DecayReachesTheSustainLevelWithFourTimeConstants)
{
    Envelope env;
    env.level = 1.0f;
    env.stage = Envelope::Decay;
    env.decay = 0.1f;
    env.sustain = 0.5f;

    // After the decay time the remaining distance to sustain is e^-4 of the start.
    for (int i = 0; i < 4410; ++i)
        env.next (rate);

    EXPECT_NEAR (env.level - 0.5f, 0.5 * std::exp (-4.0), 2.0e-4);
    EXPECT_EQ (env.stage, Envelope::Decay);

    // It ends when within 0.0005 of sustain: 0.5 e^(-4 n / 4410) < 0.0005.
    const auto expected = static_cast<int> (std::ceil (std::log (0.001) * 4410.0 / -4.0));
    // The count includes the sample that left Decay, so with ln(0.001) ≈ -6.908 the expected total
    // is ceil(7615.8) = 7616, give or take five.
    const auto n = 4410 + samplesUntilStageLeaves (env, Envelope::Decay, 100000);
    EXPECT_NEAR (n, expected, 5);
    EXPECT_EQ (env.stage, Envelope::Sustain);
    EXPECT_EQ (env.level, 0.5f);

    // Sustain follows a changed setting at once.
    env.sustain = 0.2f;
    EXPECT_EQ (env.next (rate), 0.2f);
}

TEST (Envelope, RaisingSustainDuringTheDecayEndsItAtTheNewLevel)
{
    Envelope env;
    env.level = 0.6f;
    env.stage = Envelope::Decay;
    env.sustain = 0.9f;

    // 0.6 is already below the raised sustain of 0.9, so the first decay step ends at once at the
    // new level instead of moving away from it.
    EXPECT_EQ (env.next (rate), 0.9f);
    EXPECT_EQ (env.stage, Envelope::Sustain);
}

TEST (Envelope, ReleaseFromOneFallsToIdleAfterAboutPointSixNineSeconds)
{
    Envelope env;
    env.level = 1.0f;
    env.release = 0.3f;
    env.stage = Envelope::Release;

    for (int i = 0; i < 13230; ++i) // 0.3 s
        env.next (rate);

    // 0.3 s of release is four time constants, leaving e^-4 ≈ 0.0183 of the starting level.
    EXPECT_NEAR (env.level, std::exp (-4.0), 0.001);

    // Idle once the level is below 0.0001: ln (10^4) x 0.3 / 4 = 0.6908 s.
    const auto n = 13230 + samplesUntilStageLeaves (env, Envelope::Release, 100000);
    EXPECT_NEAR (n / 44100.0, 0.6908, 0.003);
    EXPECT_EQ (env.stage, Envelope::Idle);
    EXPECT_EQ (env.level, 0.0f);
}

TEST (Envelope, ShortTimesActAsOneMillisecond)
{
    // Zero, negative and sub-millisecond times must each give exactly the 1 ms envelope's output.
    // 200 samples is over 18 time constants of 0.25 ms, far below the 0.0001 Idle threshold.
    for (const auto time : { 0.0f, -1.0f, 0.0005f })
    {
        Envelope a, b;
        a.level = b.level = 1.0f;
        a.stage = b.stage = Envelope::Release;
        a.release = time;
        b.release = 0.001f;

        for (int i = 0; i < 200; ++i)
            ASSERT_EQ (a.next (rate), b.next (rate)) << time;

        EXPECT_EQ (a.stage, Envelope::Idle);
    }
}

TEST (Envelope, RetriggerRisesFromTheCurrentLevel)
{
    Envelope env;
    env.level = 0.4f;
    env.stage = Envelope::Release;
    env.attack = 0.01f;

    env.stage = Envelope::Attack;
    // From 0.4 the first step adds the same 1/441 that a rise from zero would, so the attack fixes
    // the slope rather than the duration.
    EXPECT_NEAR (env.next (rate), 0.4 + 1.0 / 441.0, 1.0e-6);

    // From 0.4 it needs only 60 % of the attack time.
    const auto n = 1 + samplesUntilStageLeaves (env, Envelope::Attack, 1000);
    EXPECT_NEAR (n, 0.6 * 441.0, 1.0);
}

TEST (Envelope, SustainZeroHoldsSilenceAndReleasesOnTheNextSample)
{
    Envelope env;
    env.attack = 0.0f;
    env.decay = 0.01f;
    env.sustain = 0.0f;
    env.stage = Envelope::Attack;

    // A zero attack, then a 10 ms decay toward 0 that ends within 0.0005 of it and snaps to
    // exactly 0.
    samplesUntilStageLeaves (env, Envelope::Attack, 1000);
    samplesUntilStageLeaves (env, Envelope::Decay, 100000);

    EXPECT_EQ (env.stage, Envelope::Sustain);
    EXPECT_EQ (env.level, 0.0f);

    for (int i = 0; i < 1000; ++i)
        env.next (rate);

    EXPECT_EQ (env.stage, Envelope::Sustain);

    // Released from 0, the level is already below the Idle threshold, so a single sample ends it.
    env.stage = Envelope::Release;
    EXPECT_EQ (env.next (rate), 0.0f);
    EXPECT_EQ (env.stage, Envelope::Idle);
}

TEST (Envelope, UnknownStageChangesNothing)
{
    Envelope env;
    // 9 matches no stage, so next returns the level unchanged and leaves the stage as it is.
    env.stage = 9;
    env.level = 0.3f;
    EXPECT_EQ (env.next (rate), 0.3f);
    EXPECT_EQ (env.stage, 9);
}

TEST (LadderFilter, FirstSamplesFollowTheStagesAndTheFeedback)
{
    LadderFilter filter;
    filter.coeff = 0.25f;
    filter.feedbackGain = 2.0f;
    filter.fourPole = true;

    // From rest each stage passes G times its input; the state keeps twice that.
    const auto g = 0.25;
    // lastOut is 0 from rest, so the first stage input is tanh(0.5) ≈ 0.462, and y4 = 0.25^4 ×
    // 0.462 ≈ 0.0018.
    const auto u = std::tanh (0.5);
    const auto y4 = g * g * g * g * u;
    EXPECT_NEAR (filter.process (0.5f), y4, 1.0e-7);
    EXPECT_NEAR (filter.lastOut, y4, 1.0e-7);
    EXPECT_NEAR (filter.s1, 2.0 * g * u, 1.0e-7);
    EXPECT_NEAR (filter.s4, 2.0 * y4, 1.0e-7);

    // The next input is reduced by the previous output times the feedback gain.
    const auto u2 = std::tanh (0.5 - 2.0 * y4);
    // Each stage starts from the state its first sample left and moves coeff of the way toward its
    // new input.
    const auto s1 = 2.0 * g * u;
    const auto y1 = s1 + (u2 - s1) * g;
    const auto s2 = 2.0 * g * g * u;
    const auto y2 = s2 + (y1 - s2) * g;
    const auto s3 = 2.0 * g * g * g * u;
    const auto y3 = s3 + (y2 - s3) * g;
    const auto expected = 2.0 * y4 + (y3 - 2.0 * y4) * g;
    EXPECT_NEAR (filter.process (0.5f), expected, 1.0e-6);
}

TEST (LadderFilter, WithoutFeedbackPassesDcAndMeetsTheCutoffAtMinusThreeDbPerPole)
{
    // Two prewarped one-poles are each 1/sqrt 2 at the cutoff: 0.5 for two poles, 0.25 for four.
    EXPECT_NEAR (steadyStateGain (false, 1000.0, 1000.0), 0.5, 0.01);
    EXPECT_NEAR (steadyStateGain (true, 1000.0, 1000.0), 0.25, 0.01);
    // 50 Hz is far below the 1 kHz cutoff, so two poles pass it at close to unity.
    EXPECT_NEAR (steadyStateGain (false, 1000.0, 50.0), 1.0, 0.01);

    // DC settles at tanh of the input in both modes.
    for (const auto fourPole : { false, true })
    {
        LadderFilter filter;
        filter.coeff = 0.2f;
        filter.fourPole = fourPole;
        auto y = 0.0f;

        for (int i = 0; i < 2000; ++i)
            y = filter.process (0.8f);

        EXPECT_NEAR (y, std::tanh (0.8), 1.0e-5) << fourPole;
    }
}

TEST (LadderFilter, TwoPoleModeStillRunsStagesThreeAndFour)
{
    LadderFilter filter;
    filter.coeff = 0.3f;
    filter.fourPole = false;

    // In two-pole mode the output is the second stage's, 0.3² × tanh(0.5), and lastOut follows it,
    // yet stages three and four still update, so their states are above zero after one sample.
    const auto y = filter.process (0.5f);
    EXPECT_NEAR (y, 0.3 * 0.3 * std::tanh (0.5), 1.0e-7);
    EXPECT_EQ (filter.lastOut, y);
    EXPECT_GT (filter.s3, 0.0f);
    EXPECT_GT (filter.s4, 0.0f);
}

TEST (LadderFilter, FullResonanceStaysBoundedOnLoudInput)
{
    for (const auto fourPole : { false, true })
    {
        LadderFilter filter;
        const auto g = std::tan (pi * 5000.0 / (2.0 * rate));
        filter.coeff = static_cast<float> (g / (1.0 + g));
        // High feedback, 3.9 with four poles and 1.9 with two, driven by a ±4 square that flips
        // every 50 samples; every output must stay finite and below 4 in size.
        filter.feedbackGain = fourPole ? 3.9f : 1.9f;
        filter.fourPole = fourPole;

        for (int i = 0; i < 44100; ++i)
        {
            const auto x = (i / 50) % 2 == 0 ? 4.0f : -4.0f;
            const auto y = filter.process (x);
            ASSERT_TRUE (std::isfinite (y));
            ASSERT_LT (std::abs (y), 4.0f);
        }
    }
}

TEST (DriftGenerator, FirstCallDrawsATargetAndGlidesTowardIt)
{
    DriftGenerator drift;
    // Assumes a fresh generator's rng holds 987654321, so drawing once from this copy predicts its
    // first target and the rng state after the draw.
    uint32_t state = 987654321u;
    const auto target = nextRandom (state);

    const auto v = drift.next (rate);
    EXPECT_EQ (drift.target, target);
    // 2205 = 44100 × 0.05 samples until the next draw; the first value is 1/(0.6 fs) of the way
    // from the starting value to the target.
    EXPECT_EQ (drift.countdown, 2205);
    EXPECT_NEAR (v, target / (rate * 0.6), 1.0e-9);
    EXPECT_EQ (drift.rng, state);
}

TEST (DriftGenerator, NewTargetEveryFiftyMilliseconds)
{
    DriftGenerator drift;
    drift.next (rate);
    const auto first = drift.target;

    // After the first call draws, 2204 more keep the same target; the 2205th call overall draws a
    // new one and resets the countdown.
    for (int i = 1; i < 2205; ++i)
    {
        drift.next (rate);
        ASSERT_EQ (drift.target, first) << i;
    }

    drift.next (rate);
    EXPECT_NE (drift.target, first);
    EXPECT_EQ (drift.countdown, 2205);

    // At 48 kHz the interval is trunc (48000 x 0.05) = 2400 samples.
    DriftGenerator other;
    other.next (48000.0f);
    EXPECT_EQ (other.countdown, 2400);
}

TEST (DriftGenerator, StaysWithinBoundsAndGlidesAtItsRate)
{
    for (const auto sampleRate : { 8000.0f, 44100.0f, 96000.0f })
    {
        DriftGenerator drift;
        auto previous = drift.value;

        for (int i = 0; i < 400000; ++i)
        {
            // 400000 samples cover many targets at each rate. The target is read after the call,
            // so a step that draws a new target must glide toward the new one.
            const auto v = drift.next (sampleRate);
            ASSERT_LE (std::abs (v), 1.0f);

            // Each step moves 1 / (0.6 fs) of the way to the target.
            const auto expectedStep = (drift.target - previous) / (0.6 * sampleRate);
            ASSERT_NEAR (v - previous, expectedStep, 1.0e-7) << sampleRate << " " << i;
            previous = v;
        }
    }
}
