#include "engine/EffectChain.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float effectOnThreshold = 0.0001f;
constexpr float maximumFeedback = 0.92f;
constexpr float delayGlide = 0.0008f;
constexpr float feedbackLowPass = 0.55f;
} // namespace

double clampHostTempo (double bpm) noexcept
{
    if (std::isnan (bpm))
        return defaultTempo;

    return std::clamp (bpm, minimumTempo, maximumTempo);
}

int delayDivisionIndex (float divisionValue) noexcept
{
    const auto index = static_cast<int> (divisionValue);
    return std::clamp (index, 0, static_cast<int> (delayDivisionBeats.size()) - 1);
}

float delayTargetSamples (bool sync, int divisionIndex, double tempo, double sampleRate, float delayTimeMs) noexcept
{
    if (sync)
        return static_cast<float> (60.0 / tempo * delayDivisionBeats[static_cast<size_t> (divisionIndex)] * sampleRate);

    return static_cast<float> (sampleRate) * (delayTimeMs * 0.001f);
}

namespace
{
// Values that stay the same for every sample of a block, worked out once with
// exactly the expressions the per-sample steps would use.
struct BlockConstants
{
    explicit BlockConstants (const EffectsState& fx, const EffectSettings& s) noexcept :
        driveGain (s.distAmount * 24.0f + 1.0f),
        driveDry (1.0f - s.distMix),
        chorusBase (fx.rate * 0.011f),
        chorusDepth (s.chorusDepth * 0.005f * fx.rate),
        chorusDry (1.0f - s.chorusMix * 0.4f),
        phaseStep (s.chorusRate / fx.rate),
        longestRead (static_cast<float> (fx.delayL.size - 3)),
        feedback (std::min (s.delayFeedback, maximumFeedback))
    {
    }

    float driveGain, driveDry;
    float chorusBase, chorusDepth, chorusDry, phaseStep;
    float longestRead, feedback;
};

// The per-sample state, kept in locals over a block so that writing the
// output does not force it to be reloaded from memory.
struct RunningState
{
    explicit RunningState (const EffectsState& fx) noexcept :
        chorusPhase (fx.chorusPhase), smoothedDelay (fx.smoothedDelay), lpL (fx.lpL), lpR (fx.lpR)
    {
    }

    void storeInto (EffectsState& fx) const noexcept
    {
        fx.chorusPhase = chorusPhase;
        fx.smoothedDelay = smoothedDelay;
        fx.lpL = lpL;
        fx.lpR = lpR;
    }

    float chorusPhase, smoothedDelay, lpL, lpR;
};

inline void processSample (EffectsState& fx, RunningState& st, float& left, float& right, const EffectSettings& s,
                           const BlockConstants& k) noexcept
{
    auto l = left;
    auto r = right;

    if (s.distAmount > effectOnThreshold)
    {
        l = std::tanh (l * k.driveGain) * 0.55f * s.distMix + k.driveDry * l;
        r = k.driveDry * r + s.distMix * (std::tanh (k.driveGain * r) * 0.55f);
    }

    fx.chorusL.push (l);
    fx.chorusR.push (r);

    if (s.chorusMix > effectOnThreshold)
    {
        const auto rR = fx.chorusR.read (std::sin ((st.chorusPhase + 0.25f) * twoPi) * k.chorusDepth + k.chorusBase);
        const auto rL = fx.chorusL.read (std::sin (st.chorusPhase * twoPi) * k.chorusDepth + k.chorusBase);
        l = rL * 0.7f * s.chorusMix + k.chorusDry * l;
        r = k.chorusDry * r + rR * 0.7f * s.chorusMix;
    }

    st.chorusPhase = k.phaseStep + st.chorusPhase;

    if (st.chorusPhase >= 1.0f)
        st.chorusPhase -= 1.0f;

    if (st.smoothedDelay < 0.0f)
        st.smoothedDelay = s.delaySamples;
    else
        st.smoothedDelay = (s.delaySamples - st.smoothedDelay) * delayGlide + st.smoothedDelay;

    auto d = st.smoothedDelay;

    if (d < 2.0f)
        d = 2.0f;

    if (d > k.longestRead)
        d = k.longestRead;

    const auto dL = fx.delayL.read (d);
    const auto dR = fx.delayR.read (d);

    st.lpL = (dL - st.lpL) * feedbackLowPass + st.lpL;
    st.lpR = (dR - st.lpR) * feedbackLowPass + st.lpR;

    if (s.pingPong)
    {
        fx.delayL.push ((l + r) * 0.5f + k.feedback * st.lpR);
        fx.delayR.push (k.feedback * st.lpL);
    }
    else
    {
        fx.delayL.push (st.lpL * k.feedback + l);
        fx.delayR.push (k.feedback * st.lpR + r);
    }

    left = dL * s.delayMix + l;
    right = dR * s.delayMix + r;
}
} // namespace

void processEffectsSample (EffectsState& fx, float& left, float& right, const EffectSettings& s) noexcept
{
    const BlockConstants k (fx, s);
    RunningState st (fx);
    processSample (fx, st, left, right, s, k);
    st.storeInto (fx);
}

void processEffectsBlock (EffectsState& fx, float* left, float* right, int numSamples, const EffectSettings& s) noexcept
{
    const BlockConstants k (fx, s);
    RunningState st (fx);

    for (int i = 0; i < numSamples; ++i)
        processSample (fx, st, left[i], right[i], s, k);

    st.storeInto (fx);
}
