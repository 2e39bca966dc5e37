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

void processEffectsSample (EffectsState& fx, float& left, float& right, const EffectSettings& s) noexcept
{
    auto l = left;
    auto r = right;

    if (s.distAmount > effectOnThreshold)
    {
        const auto g = s.distAmount * 24.0f + 1.0f;
        l = std::tanh (l * g) * 0.55f * s.distMix + (1.0f - s.distMix) * l;
        r = (1.0f - s.distMix) * r + s.distMix * (std::tanh (g * r) * 0.55f);
    }

    fx.chorusL.push (l);
    fx.chorusR.push (r);

    if (s.chorusMix > effectOnThreshold)
    {
        const auto base = fx.rate * 0.011f;
        const auto depth = s.chorusDepth * 0.005f * fx.rate;
        const auto rR = fx.chorusR.read (std::sin ((fx.chorusPhase + 0.25f) * twoPi) * depth + base);
        const auto rL = fx.chorusL.read (std::sin (fx.chorusPhase * twoPi) * depth + base);
        l = rL * 0.7f * s.chorusMix + (1.0f - s.chorusMix * 0.4f) * l;
        r = (1.0f - s.chorusMix * 0.4f) * r + rR * 0.7f * s.chorusMix;
    }

    fx.chorusPhase = s.chorusRate / fx.rate + fx.chorusPhase;

    if (fx.chorusPhase >= 1.0f)
        fx.chorusPhase -= 1.0f;

    if (fx.smoothedDelay < 0.0f)
        fx.smoothedDelay = s.delaySamples;
    else
        fx.smoothedDelay = (s.delaySamples - fx.smoothedDelay) * delayGlide + fx.smoothedDelay;

    auto d = fx.smoothedDelay;

    if (d < 2.0f)
        d = 2.0f;

    if (d > static_cast<float> (fx.delayL.size - 3))
        d = static_cast<float> (fx.delayL.size - 3);

    const auto dL = fx.delayL.read (d);
    const auto dR = fx.delayR.read (d);

    fx.lpL = (dL - fx.lpL) * feedbackLowPass + fx.lpL;
    fx.lpR = (dR - fx.lpR) * feedbackLowPass + fx.lpR;

    const auto fb = std::min (s.delayFeedback, maximumFeedback);

    if (s.pingPong)
    {
        fx.delayL.push ((l + r) * 0.5f + fb * fx.lpR);
        fx.delayR.push (fb * fx.lpL);
    }
    else
    {
        fx.delayL.push (fx.lpL * fb + l);
        fx.delayR.push (fb * fx.lpR + r);
    }

    left = dL * s.delayMix + l;
    right = dR * s.delayMix + r;
}

void processEffectsBlock (EffectsState& fx, float* left, float* right, int numSamples, const EffectSettings& s) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        processEffectsSample (fx, left[i], right[i], s);
}
