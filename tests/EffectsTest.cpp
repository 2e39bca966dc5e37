#include "engine/EffectChain.h"
#include "engine/FloatBits.h"
#include "engine/WideLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Everything off: the chain passes the signal through untouched.
EffectSettings dryOnly (float delaySamples = 100.0f)
{
    EffectSettings s;
    s.distAmount = 0.0f;
    s.distMix = 0.5f;
    s.chorusRate = 0.6f;
    s.chorusDepth = 0.5f;
    s.chorusMix = 0.0f;
    s.delaySamples = delaySamples;
    s.delayFeedback = 0.0f;
    s.delayMix = 0.0f;
    s.pingPong = false;
    return s;
}

struct Stereo
{
    std::vector<float> left, right;
};

// Runs an impulse (on the chosen sides) through n samples of the chain.
Stereo impulseResponse (EffectsState& fx, const EffectSettings& s, int n, float leftIn, float rightIn)
{
    Stereo out { std::vector<float> ((size_t) n, 0.0f), std::vector<float> ((size_t) n, 0.0f) };
    out.left[0] = leftIn;
    out.right[0] = rightIn;
    processEffectsBlock (fx, out.left.data(), out.right.data(), n, s);
    return out;
}

EffectsState preparedAt (double rate)
{
    EffectsState fx;
    fx.prepare (rate);
    return fx;
}
} // namespace

TEST (EffectChain, DelayTargetLengths)
{
    struct Case
    {
        bool sync;
        int division;
        double tempo;
        double rate;
        float timeMs;
        float expected;
    };

    const Case cases[] {
        // 1/8 at 120 BPM is a quarter of a second.
        { true, 2, 120.0, 44100.0, 350.0f, 11025.0f },
        // 1 bar at 30 BPM is eight seconds: the whole delay line.
        { true, 8, 30.0, 44100.0, 350.0f, 352800.0f },
        { true, 0, 120.0, 48000.0, 350.0f, 6000.0f },
        { true, 1, 120.0, 44100.0, 350.0f, 7350.0f },
        { true, 6, 90.0, 96000.0, 350.0f, 96000.0f },
        // Free time is worked out in single precision, hence the stray thousandths.
        { false, 2, 120.0, 44100.0, 350.0f, 15435.001f },
        { false, 2, 120.0, 44100.0, 10.0f, 441.00003f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (delayTargetSamples (c.sync, c.division, c.tempo, c.rate, c.timeMs), c.expected)
            << "sync " << c.sync << " division " << c.division << " tempo " << c.tempo << " time " << c.timeMs;
}

TEST (EffectChain, HostTempoAndDivisionAreClamped)
{
    EXPECT_EQ (clampHostTempo (20.0), 30.0);
    EXPECT_EQ (clampHostTempo (400.0), 300.0);
    EXPECT_EQ (clampHostTempo (97.5), 97.5);
    EXPECT_EQ (clampHostTempo (0.0), 30.0);
    EXPECT_EQ (clampHostTempo (-120.0), 30.0);
    EXPECT_EQ (clampHostTempo (std::numeric_limits<double>::infinity()), 300.0);
    // A host reporting garbage must not poison the delay length.
    EXPECT_EQ (clampHostTempo (std::numeric_limits<double>::quiet_NaN()), 120.0);

    EXPECT_EQ (delayDivisionIndex (-1.0f), 0);
    EXPECT_EQ (delayDivisionIndex (2.0f), 2);
    EXPECT_EQ (delayDivisionIndex (2.9f), 2);
    EXPECT_EQ (delayDivisionIndex (8.0f), 8);
    EXPECT_EQ (delayDivisionIndex (12.0f), 8);
}

TEST (EffectChain, FirstSampleTakesTargetThenGlides)
{
    auto fx = preparedAt (44100.0);
    float l = 0.0f, r = 0.0f;

    processEffectsSample (fx, l, r, dryOnly (11025.0f));
    EXPECT_EQ (fx.smoothedDelay, 11025.0f);

    processEffectsSample (fx, l, r, dryOnly (12025.0f));
    EXPECT_FLOAT_EQ (fx.smoothedDelay, 11025.0f + 1000.0f * 0.0008f);

    // A new prepare starts without gliding again.
    fx.prepare (44100.0);
    processEffectsSample (fx, l, r, dryOnly (500.0f));
    EXPECT_EQ (fx.smoothedDelay, 500.0f);
}

TEST (EffectChain, EverythingOffIsExactlyDry)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly();
    s.distAmount = 0.0001f; // at the threshold the drive stays out
    s.delayFeedback = 0.9f;

    for (int i = 0; i < 300; ++i)
    {
        const auto in = std::sin ((float) i * 0.1f) * 0.8f;
        float l = in, r = -in;
        processEffectsSample (fx, l, r, s);
        ASSERT_EQ (l, in) << i;
        ASSERT_EQ (r, -in) << i;
    }
}

TEST (EffectChain, Drive)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly();
    s.distAmount = 0.5f; // gain 13

    s.distMix = 0.0f;
    float l = 0.3f, r = -0.2f;
    processEffectsSample (fx, l, r, s);
    EXPECT_EQ (l, 0.3f);
    EXPECT_EQ (r, -0.2f);

    s.distMix = 1.0f;
    l = 0.3f;
    r = -0.2f;
    processEffectsSample (fx, l, r, s);
    EXPECT_NEAR (l, std::tanh (0.3 * 13.0) * 0.55, 1.0e-6);
    EXPECT_NEAR (r, std::tanh (-0.2 * 13.0) * 0.55, 1.0e-6);

    s.distMix = 0.5f;
    l = 0.1f;
    r = 0.1f;
    processEffectsSample (fx, l, r, s);
    const auto expected = 0.5 * std::tanh (0.1 * 13.0) * 0.55 + 0.5 * 0.1;
    EXPECT_NEAR (l, expected, 1.0e-6);
    EXPECT_NEAR (r, expected, 1.0e-6);
}

TEST (EffectChain, ChorusOffStillFeedsLinesAndTurnsPhase)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly();
    s.chorusMix = 0.0001f;
    s.chorusRate = 2.0f;

    float l = 0.25f, r = -0.5f;
    processEffectsSample (fx, l, r, s);

    EXPECT_EQ (l, 0.25f);
    EXPECT_EQ (r, -0.5f);
    EXPECT_EQ (fx.chorusL.buffer[0], 0.25f);
    EXPECT_EQ (fx.chorusR.buffer[0], -0.5f);
    EXPECT_EQ (fx.chorusL.writePos, 1);
    EXPECT_FLOAT_EQ (fx.chorusPhase, 2.0f / 44100.0f);
}

TEST (EffectChain, ChorusTapsAndQuarterCycleLead)
{
    // With the LFO frozen at phase 0 the left tap sits at the 11 ms base and the
    // right one a full depth (5 ms) further, because its LFO leads by 90 degrees.
    auto fx = preparedAt (44100.0);
    auto s = dryOnly();
    s.chorusMix = 1.0f;
    s.chorusDepth = 1.0f;
    s.chorusRate = 0.0f;

    const auto out = impulseResponse (fx, s, 800, 1.0f, 1.0f);

    // Dry part keeps 1 - 0.4 of the input.
    EXPECT_NEAR (out.left[0], 0.6f, 1.0e-6f);

    // Left tap 485.1 samples: the impulse pushed at step 0 is read with weights 0.9, 0.1.
    EXPECT_NEAR (out.left[484], 0.7f * 0.9f, 1.0e-3f);
    EXPECT_NEAR (out.left[485], 0.7f * 0.1f, 1.0e-3f);
    EXPECT_NEAR (out.left[486], 0.0f, 1.0e-6f);

    // Right tap 705.6 samples.
    EXPECT_NEAR (out.right[485], 0.0f, 1.0e-6f);
    EXPECT_NEAR (out.right[704], 0.7f * 0.4f, 1.0e-3f);
    EXPECT_NEAR (out.right[705], 0.7f * 0.6f, 1.0e-3f);
}

TEST (EffectChain, PlainDelayEchoesAndFeedsBackThroughLowPass)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly (100.0f);
    s.delayMix = 1.0f;
    s.delayFeedback = 0.5f;

    const auto out = impulseResponse (fx, s, 320, 1.0f, 0.0f);

    EXPECT_EQ (out.left[0], 1.0f);
    for (int i = 1; i < 100; ++i)
        ASSERT_EQ (out.left[i], 0.0f) << i;

    // First echo is the raw line output; the low-pass only shapes the feedback.
    EXPECT_FLOAT_EQ (out.left[100], 1.0f);
    EXPECT_FLOAT_EQ (out.left[200], 0.5f * 0.55f);
    EXPECT_FLOAT_EQ (out.left[201], 0.5f * 0.55f * 0.45f);

    for (auto x : out.right)
        ASSERT_EQ (x, 0.0f);
}

TEST (EffectChain, FeedbackIsCappedAt092)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly (100.0f);
    s.delayMix = 1.0f;
    s.delayFeedback = 1.5f;

    const auto out = impulseResponse (fx, s, 210, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (out.left[200], 0.92f * 0.55f);
}

TEST (EffectChain, PingPongAlternatesSides)
{
    const auto fb = 0.5f;
    auto fx = preparedAt (44100.0);
    auto s = dryOnly (100.0f);
    s.delayMix = 1.0f;
    s.delayFeedback = fb;
    s.pingPong = true;

    const auto out = impulseResponse (fx, s, 400, 1.0f, 0.0f);

    // The left line takes the mono sum, so a left-only hit returns at half level...
    EXPECT_FLOAT_EQ (out.left[100], 0.5f);
    // ...then on the right after 2D, fed from the low-passed left echo...
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (out.right[i], 0.0f) << i;
    const auto right200 = fb * 0.55f * 0.5f;
    EXPECT_FLOAT_EQ (out.right[200], right200);
    // ...then on the left again after 3D.
    for (int i = 101; i < 300; ++i)
        ASSERT_NEAR (out.left[i], 0.0f, 0.0f) << i;
    EXPECT_FLOAT_EQ (out.left[300], fb * 0.55f * right200);
}

TEST (EffectChain, PingPongRightOnlyInputStartsOnTheLeft)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly (100.0f);
    s.delayMix = 1.0f;
    s.delayFeedback = 0.5f;
    s.pingPong = true;

    const auto out = impulseResponse (fx, s, 150, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ (out.left[100], 0.5f);
    EXPECT_EQ (out.right[100], 0.0f);
}

TEST (EffectChain, DelayLengthClampsToTheLine)
{
    // At 100 Hz the delay lines hold 800 samples, so the longest read is 797.
    auto fx = preparedAt (100.0);
    ASSERT_EQ (fx.delayL.size, 800);
    ASSERT_EQ (fx.chorusL.size, 8);

    auto s = dryOnly (1.0e6f);
    s.delayMix = 1.0f;
    auto out = impulseResponse (fx, s, 800, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (out.left[797], 1.0f);
    EXPECT_EQ (out.left[796], 0.0f);
    EXPECT_EQ (fx.smoothedDelay, 1.0e6f); // the stored value stays unclamped

    // Below two samples the read is held at two.
    fx.prepare (100.0);
    s.delaySamples = 0.5f;
    out = impulseResponse (fx, s, 10, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (out.left[2], 1.0f);
    EXPECT_EQ (out.left[1], 0.0f);
}

TEST (EffectChain, WholeLineAtOneBarAndThirtyBpm)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly (delayTargetSamples (true, 8, 30.0, 44100.0, 350.0f));
    s.delayMix = 1.0f;

    std::vector<float> left (352800, 0.0f), right (352800, 0.0f);
    left[0] = 1.0f;
    processEffectsBlock (fx, left.data(), right.data(), (int) left.size(), s);

    // Eight seconds is the whole line; the read is held at size minus 3.
    EXPECT_FLOAT_EQ (left[352797], 1.0f);
    EXPECT_EQ (left[352796], 0.0f);
}

TEST (EffectChain, MuteDelayKeepsFillingTheLine)
{
    auto fx = preparedAt (44100.0);
    auto s = dryOnly (100.0f);

    std::vector<float> left (150, 0.0f), right (150, 0.0f);
    left[0] = 1.0f;
    processEffectsBlock (fx, left.data(), right.data(), 50, s);
    for (int i = 1; i < 50; ++i)
        ASSERT_EQ (left[i], 0.0f);

    s.delayMix = 1.0f;
    processEffectsBlock (fx, left.data() + 50, right.data() + 50, 100, s);
    EXPECT_FLOAT_EQ (left[100], 1.0f);
}

TEST (EffectChain, UnpreparedLinesStaySilentAndFinite)
{
    // A block reaching the chain before any prepare must not read outside the
    // empty lines.
    EffectsState fx;
    auto s = dryOnly (11025.0f);
    s.chorusMix = 1.0f;
    s.delayMix = 1.0f;
    s.delayFeedback = 0.9f;
    s.pingPong = true;

    for (int i = 0; i < 64; ++i)
    {
        float l = 0.5f, r = 0.5f;
        processEffectsSample (fx, l, r, s);
        ASSERT_FLOAT_EQ (l, 0.5f * 0.6f) << i;
        ASSERT_FLOAT_EQ (r, 0.5f * 0.6f) << i;
    }
}

namespace
{
// The per-sample steps written out literally, one DelayLine call at a time,
// as the reference for the optimised block loop.
void referenceSample (EffectsState& fx, float& L, float& R, const EffectSettings& s)
{
    if (s.distAmount > 0.0001f)
    {
        const auto g = s.distAmount * 24.0f + 1.0f;
        L = std::tanh (L * g) * 0.55f * s.distMix + (1.0f - s.distMix) * L;
        R = (1.0f - s.distMix) * R + s.distMix * (std::tanh (g * R) * 0.55f);
    }

    fx.chorusL.push (L);
    fx.chorusR.push (R);

    if (s.chorusMix > 0.0001f)
    {
        const auto base = fx.rate * 0.011f;
        const auto depth = s.chorusDepth * 0.005f * fx.rate;
        const auto rR = fx.chorusR.read (std::sin ((fx.chorusPhase + 0.25f) * 6.2831855f) * depth + base);
        const auto rL = fx.chorusL.read (std::sin (fx.chorusPhase * 6.2831855f) * depth + base);
        L = rL * 0.7f * s.chorusMix + (1.0f - s.chorusMix * 0.4f) * L;
        R = (1.0f - s.chorusMix * 0.4f) * R + rR * 0.7f * s.chorusMix;
    }

    fx.chorusPhase = s.chorusRate / fx.rate + fx.chorusPhase;
    if (fx.chorusPhase >= 1.0f)
        fx.chorusPhase -= 1.0f;

    if (fx.smoothedDelay < 0.0f)
        fx.smoothedDelay = s.delaySamples;
    else
        fx.smoothedDelay = (s.delaySamples - fx.smoothedDelay) * 0.0008f + fx.smoothedDelay;

    auto D = fx.smoothedDelay;
    if (D < 2.0f)
        D = 2.0f;
    if (D > (float) (fx.delayL.size - 3))
        D = (float) (fx.delayL.size - 3);

    const auto dL = fx.delayL.read (D);
    const auto dR = fx.delayR.read (D);
    fx.lpL = (dL - fx.lpL) * 0.55f + fx.lpL;
    fx.lpR = (dR - fx.lpR) * 0.55f + fx.lpR;

    auto fb = s.delayFeedback;
    if (fb > 0.92f)
        fb = 0.92f;

    if (s.pingPong)
    {
        fx.delayL.push ((L + R) * 0.5f + fb * fx.lpR);
        fx.delayR.push (fb * fx.lpL);
    }
    else
    {
        fx.delayL.push (fx.lpL * fb + L);
        fx.delayR.push (fb * fx.lpR + R);
    }

    L = dL * s.delayMix + L;
    R = dR * s.delayMix + R;
}
} // namespace

TEST (EffectChain, BlockLoopMatchesTheStepsBitForBit)
{
    std::mt19937 random (21);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f), audio (-1.0f, 1.0f);

    for (double rate : { 44100.0, 96000.0, 100.0 })
    {
        auto fast = preparedAt (rate);
        auto reference = preparedAt (rate);

        for (int block = 0; block < 150; ++block)
        {
            EffectSettings s;
            s.distAmount = block % 3 == 0 ? 0.0f : unit (random);
            s.distMix = unit (random);
            s.chorusRate = 0.1f + 4.9f * unit (random);
            s.chorusDepth = unit (random);
            s.chorusMix = block % 4 == 0 ? 0.0f : unit (random);
            s.delaySamples = unit (random) * (float) rate * 9.0f; // beyond the line now and then
            s.delayFeedback = unit (random) * 1.2f;
            s.delayMix = unit (random);
            s.pingPong = block % 2 == 0;

            const auto n = (int) (unit (random) * 600.0f);
            std::vector<float> l ((size_t) n), r ((size_t) n);
            for (int i = 0; i < n; ++i)
            {
                l[(size_t) i] = audio (random);
                r[(size_t) i] = audio (random);
            }

            auto refL = l, refR = r;
            processEffectsBlock (fast, l.data(), r.data(), n, s);
            for (int i = 0; i < n; ++i)
                referenceSample (reference, refL[(size_t) i], refR[(size_t) i], s);

            ASSERT_EQ (l, refL) << "rate " << rate << " block " << block;
            ASSERT_EQ (r, refR) << "rate " << rate << " block " << block;
            ASSERT_EQ (fast.smoothedDelay, reference.smoothedDelay);
            ASSERT_EQ (fast.chorusPhase, reference.chorusPhase);
            ASSERT_EQ (fast.lpL, reference.lpL);
            ASSERT_EQ (fast.lpR, reference.lpR);
            ASSERT_EQ (fast.delayR.writePos, reference.delayR.writePos);
            ASSERT_EQ (fast.chorusL.writePos, reference.chorusL.writePos);
        }
    }
}

namespace
{
bool sameSamples (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size()
           && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0);
}

// The lane widths the drive can run with on this CPU: the plain x86-64 ones,
// and the 256-bit ones where the CPU has them.
std::vector<bool> wideLaneChoices()
{
    if (WideLanes::cpuHasThem())
        return { false, true };

    return { false };
}

struct WideLanesAllowed
{
    explicit WideLanesAllowed (bool allowed) { WideLanes::allow (allowed); }
    ~WideLanesAllowed() { WideLanes::allow (true); }
};
} // namespace

TEST (EffectChain, DriveInVectorsMatchesTheStepsBitForBit)
{
    // Block lengths around every vector width, so that whole vectors and the
    // samples left over after them both run; inputs from far below the
    // smallest the drive changes to far into saturation, with zeros of both
    // signs and subnormals among them.
    const int lengths[] { 0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 15, 16, 17, 31, 63, 64, 65, 100, 127, 129, 255, 257, 1000 };
    const float specials[] { 0.0f, -0.0f, 1.0e-40f, -1.0e-40f, 1.0e-30f, 2.0e-8f, 1.0f, -1.0f, 22.0f, -1.0e30f };

    for (const auto wide : wideLaneChoices())
    {
        const WideLanesAllowed lanes (wide);
        std::mt19937 random (17);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f), audio (-1.0f, 1.0f), decades (-9.0f, 2.0f);

        auto fast = preparedAt (44100.0);
        auto reference = preparedAt (44100.0);

        for (int pass = 0; pass < 4; ++pass)
        {
            for (const auto n : lengths)
            {
                EffectSettings s;
                s.distAmount = 0.0002f + unit (random);
                s.distMix = pass == 3 ? 1.0f : unit (random);
                s.chorusMix = pass % 2 == 0 ? 0.0f : unit (random);
                s.chorusRate = 0.1f + 4.9f * unit (random);
                s.chorusDepth = unit (random);
                s.delaySamples = 10.0f + 2000.0f * unit (random);
                s.delayFeedback = unit (random);
                s.delayMix = unit (random);
                s.pingPong = pass < 2;

                std::vector<float> l ((size_t) n), r ((size_t) n);

                for (int i = 0; i < n; ++i)
                {
                    l[(size_t) i] = audio (random) * std::pow (10.0f, decades (random));
                    r[(size_t) i] = audio (random) * std::pow (10.0f, decades (random));

                    if (i % 5 == 2)
                        l[(size_t) i] = specials[(size_t) (i / 5 + pass) % std::size (specials)];
                }

                auto refL = l, refR = r;
                processEffectsBlock (fast, l.data(), r.data(), n, s);

                for (int i = 0; i < n; ++i)
                    referenceSample (reference, refL[(size_t) i], refR[(size_t) i], s);

                ASSERT_TRUE (sameSamples (l, refL)) << "wide " << wide << " pass " << pass << " length " << n;
                ASSERT_TRUE (sameSamples (r, refR)) << "wide " << wide << " pass " << pass << " length " << n;
                ASSERT_TRUE (sameBits (fast.lpL, reference.lpL) && sameBits (fast.lpR, reference.lpR));
                ASSERT_TRUE (sameSamples (fast.delayL.buffer, reference.delayL.buffer));
                ASSERT_TRUE (sameSamples (fast.chorusR.buffer, reference.chorusR.buffer));
            }
        }
    }
}

TEST (EffectChain, ChorusInVectorsMatchesTheStepsWhereverItsLinesAreShort)
{
    // Rates at which the chorus lines are only a little longer than a run of
    // samples plus the chorus's reach, or shorter, and depths at which the
    // reads come close to the write position or pass it: the chorus must sound
    // the same whichever way it is worked out.
    for (const auto wide : wideLaneChoices())
    {
        const WideLanesAllowed lanes (wide);

        for (const auto rate : { 300.0, 480.0, 520.0, 1400.0, 1500.0, 1550.0, 1600.0, 1700.0, 3000.0, 8000.0 })
        {
            for (const auto chorusDepth : { 0.0f, 0.5f, 1.0f, 2.0f, 2.15f, 2.2f, 2.5f })
            {
                std::mt19937 random (11);
                std::uniform_real_distribution<float> audio (-1.0f, 1.0f);

                auto fast = preparedAt (rate);
                auto reference = preparedAt (rate);

                auto s = dryOnly (50.0f);
                s.chorusMix = 0.8f;
                s.chorusDepth = chorusDepth;
                s.chorusRate = 4.0f;
                s.delayMix = 0.3f;
                s.delayFeedback = 0.5f;

                for (const auto n : { 64, 200, 13, 1, 70 })
                {
                    std::vector<float> l ((size_t) n), r ((size_t) n);

                    for (size_t i = 0; i < l.size(); ++i)
                    {
                        l[i] = audio (random);
                        r[i] = audio (random);
                    }

                    auto refL = l, refR = r;
                    processEffectsBlock (fast, l.data(), r.data(), n, s);

                    for (size_t i = 0; i < l.size(); ++i)
                        referenceSample (reference, refL[i], refR[i], s);

                    ASSERT_TRUE (sameSamples (l, refL) && sameSamples (r, refR))
                        << "wide " << wide << ", rate " << rate << ", depth " << chorusDepth << ", length " << n;
                }
            }
        }
    }
}

TEST (EffectChain, DriveOfValuesThatAreNotFiniteMatchesTheSteps)
{
    // Infinities and NaNs (with their payloads) come out of the drive as the
    // library's tanh makes them, in vectors and in the samples after them.
    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] { inf, -inf, nan, -nan, 0.5f, std::numeric_limits<float>::max(), -0.25f };

    for (const auto wide : wideLaneChoices())
    {
        const WideLanesAllowed lanes (wide);

        for (const auto n : { 1, 7, 8, 13 })
        {
            auto fast = preparedAt (44100.0);
            auto reference = preparedAt (44100.0);

            auto s = dryOnly();
            s.distAmount = 0.3f;
            s.distMix = 0.7f;

            std::vector<float> l ((size_t) n), r ((size_t) n);

            for (int i = 0; i < n; ++i)
            {
                l[(size_t) i] = values[(size_t) i % std::size (values)];
                r[(size_t) i] = values[(size_t) (i + 3) % std::size (values)];
            }

            auto refL = l, refR = r;
            processEffectsBlock (fast, l.data(), r.data(), n, s);

            for (int i = 0; i < n; ++i)
                referenceSample (reference, refL[(size_t) i], refR[(size_t) i], s);

            EXPECT_TRUE (sameSamples (l, refL)) << "wide " << wide << " length " << n;
            EXPECT_TRUE (sameSamples (r, refR)) << "wide " << wide << " length " << n;
        }
    }
}

TEST (EffectChain, BlocksAfterTheDelayGlideComesToRestMatchTheSteps)
{
    // One length for long enough that the glide stops moving, first from the
    // jump at the start, then from a glide to a new length; each setting
    // combination once.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> audio (-1.0f, 1.0f);

    for (int combination = 0; combination < 8; ++combination)
    {
        auto fast = preparedAt (48000.0);
        auto reference = preparedAt (48000.0);

        EffectSettings s;
        s.distAmount = (combination & 1) != 0 ? 0.4f : 0.0f;
        s.chorusMix = (combination & 2) != 0 ? 0.6f : 0.0f;
        s.pingPong = (combination & 4) != 0;
        s.delayFeedback = 0.5f;
        s.delayMix = 0.5f;
        s.delaySamples = 700.0f;

        auto restingBlocks = 0;

        for (int block = 0; block < 220; ++block)
        {
            if (block == 20)
                s.delaySamples = 333.3f;

            std::vector<float> l (256), r (256);
            for (size_t i = 0; i < l.size(); ++i)
            {
                l[i] = audio (random);
                r[i] = audio (random);
            }

            auto refL = l, refR = r;
            const auto before = fast.smoothedDelay;
            processEffectsBlock (fast, l.data(), r.data(), 256, s);
            for (size_t i = 0; i < l.size(); ++i)
                referenceSample (reference, refL[i], refR[i], s);

            if (block > 20 && fast.smoothedDelay == before)
                ++restingBlocks;

            ASSERT_EQ (l, refL) << "combination " << combination << " block " << block;
            ASSERT_EQ (r, refR) << "combination " << combination << " block " << block;
            ASSERT_EQ (fast.smoothedDelay, reference.smoothedDelay);
            ASSERT_EQ (fast.lpL, reference.lpL);
            ASSERT_EQ (fast.lpR, reference.lpR);
        }

        EXPECT_GT (restingBlocks, 50) << "the glide never came to rest";
    }
}

TEST (EffectChain, SilenceAfterSoundMatchesTheStepsBitForBit)
{
    // Sound, then silence until the delay's feedback has died away and the
    // lines hold only zeros (the blocks then take the short way), then sound
    // again; -0 input now and then, which must not count as silence.
    constexpr double rate = 100.0;
    auto fast = preparedAt (rate);
    auto reference = preparedAt (rate);

    EffectSettings s;
    s.distAmount = 0.5f;
    s.distMix = 0.5f;
    s.chorusMix = 0.5f;
    s.chorusDepth = 0.7f;
    s.chorusRate = 3.0f;
    s.delaySamples = 50.0f;
    s.delayFeedback = 0.4f;
    s.delayMix = 0.5f;

    std::mt19937 random (5);
    std::uniform_real_distribution<float> audio (-1.0f, 1.0f);
    auto silentBlocksSeen = 0;

    for (int block = 0; block < 80; ++block)
    {
        const auto sounding = block < 4 || block >= 76;
        s.pingPong = block % 2 == 0;
        std::vector<float> l (256), r (256);

        for (size_t i = 0; i < l.size(); ++i)
        {
            l[i] = sounding ? audio (random) : 0.0f;
            r[i] = sounding ? audio (random) : (block % 9 == 0 && i == 100 ? -0.0f : 0.0f);
        }

        if (fast.delayL.holdsOnlyZeros() && fast.chorusR.holdsOnlyZeros() && ! sounding)
            ++silentBlocksSeen;

        auto refL = l, refR = r;
        processEffectsBlock (fast, l.data(), r.data(), 256, s);

        for (size_t i = 0; i < l.size(); ++i)
            referenceSample (reference, refL[i], refR[i], s);

        ASSERT_EQ (0, std::memcmp (l.data(), refL.data(), l.size() * sizeof (float))) << "block " << block;
        ASSERT_EQ (0, std::memcmp (r.data(), refR.data(), r.size() * sizeof (float))) << "block " << block;
        ASSERT_TRUE (std::memcmp (&fast.smoothedDelay, &reference.smoothedDelay, sizeof (float)) == 0);
        ASSERT_TRUE (std::memcmp (&fast.chorusPhase, &reference.chorusPhase, sizeof (float)) == 0);
        ASSERT_TRUE (std::memcmp (&fast.lpL, &reference.lpL, sizeof (float)) == 0);
        ASSERT_TRUE (std::memcmp (&fast.lpR, &reference.lpR, sizeof (float)) == 0);
        ASSERT_EQ (fast.delayL.writePos, reference.delayL.writePos);
        ASSERT_EQ (fast.chorusR.writePos, reference.chorusR.writePos);
        ASSERT_EQ (fast.delayR.buffer, reference.delayR.buffer);
    }

    EXPECT_GT (silentBlocksSeen, 20) << "the lines never came to hold only zeros";
}
