#include "engine/StereoReverb.h"

#include "engine/FloatLanes.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int16_t combTunings[StereoReverb::numCombs] { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int16_t allPassTunings[StereoReverb::numAllPasses] { 556, 441, 341, 225 };
constexpr int64_t tuningRate = 44100;
constexpr int stereoSpread = 23;
constexpr double rampSeconds = 0.01;

bool isFrozen (float freezeMode) noexcept
{
    return freezeMode >= 0.5f;
}

// The framework keeps values out of the subnormal range this way on Intel
// CPUs, and does nothing elsewhere.
template <typename Value>
__attribute__ ((always_inline)) inline void undenormalise (Value& x) noexcept
{
#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
    x += 0.1f;
    x -= 0.1f;
#else
    (void) x;
#endif
}

template <typename Lanes, typename Values>
__attribute__ ((always_inline)) inline Lanes toLanes (const Values& values) noexcept
{
    static_assert (sizeof (Lanes) == sizeof (Values));
    Lanes lanes;
    std::memcpy (&lanes, values.data(), sizeof (lanes));
    return lanes;
}

template <typename Lanes, typename Values>
__attribute__ ((always_inline)) inline void fromLanes (Lanes lanes, Values& values) noexcept
{
    static_assert (sizeof (Lanes) == sizeof (Values));
    std::memcpy (values.data(), &lanes, sizeof (lanes));
}

// One all-pass filter's step on the ring [start, end) at position at.
__attribute__ ((always_inline)) inline float allPass (float* samples, int32_t& at, int32_t start, int32_t end,
                                                      float input) noexcept
{
    const auto bufferedValue = samples[at];
    auto temp = input + (bufferedValue * 0.5f);
    undenormalise (temp);
    samples[at] = temp;

    if (++at == end)
        at = start;

    return bufferedValue - input;
}

// The block, sample by sample as the framework steps it; a side's eight comb
// filters are one vector of lanes, each lane with its own ring. The rings'
// positions are absolute in the one block of samples, and the state is kept
// in locals, since every store of a sample could, as far as the compiler
// knows, change it.
__attribute__ ((always_inline)) inline void processLanes (StereoReverb::State& st, float* left, float* right,
                                                           int numSamples) noexcept
{
    auto* const samples = st.samples.data();
    const auto& combs = st.combs;
    const auto& allPasses = st.allPasses;

    Mask8 combStart[2], combEnd[2], combAt[2];
    Float8 last[2];
    int32_t allPassStart[2][StereoReverb::numAllPasses], allPassEnd[2][StereoReverb::numAllPasses],
        allPassAt[2][StereoReverb::numAllPasses];

    for (int side = 0; side < 2; ++side)
    {
        combStart[side] = toLanes<Mask8> (combs.start[(size_t) side]);
        combEnd[side] = combStart[side] + toLanes<Mask8> (combs.size[(size_t) side]);
        combAt[side] = combStart[side] + toLanes<Mask8> (combs.index[(size_t) side]);
        last[side] = toLanes<Float8> (st.combLast[(size_t) side]);

        for (size_t j = 0; j < StereoReverb::numAllPasses; ++j)
        {
            allPassStart[side][j] = allPasses.start[(size_t) side][j];
            allPassEnd[side][j] = allPassStart[side][j] + allPasses.size[(size_t) side][j];
            allPassAt[side][j] = allPassStart[side][j] + allPasses.index[(size_t) side][j];
        }
    }

    const auto gain = st.gain;
    auto damping = st.damping;
    auto feedback = st.feedback;
    auto dryGain = st.dryGain;
    auto wetGain1 = st.wetGain1;
    auto wetGain2 = st.wetGain2;

    for (int i = 0; i < numSamples; ++i)
    {
        const float input = (left[i] + right[i]) * gain;
        float outL = 0, outR = 0;

        const float damp = damping.getNextValue();
        const float feedbck = feedback.getNextValue();
        const float undamped = 1.0f - damp;

        Float8 output[2];

        for (int side = 0; side < 2; ++side)
        {
            Float8 out;

            for (int j = 0; j < StereoReverb::numCombs; ++j)
                out[j] = samples[combAt[side][j]];

            auto l = (out * undamped) + (last[side] * damp);
            undenormalise (l);

            auto temp = input + (l * feedbck);
            undenormalise (temp);

            for (int j = 0; j < StereoReverb::numCombs; ++j)
                samples[combAt[side][j]] = temp[j];

            last[side] = l;
            output[side] = out;

            const auto next = combAt[side] + 1;
            combAt[side] = selectLanes (next == combEnd[side], combStart[side], next);
        }

        // The comb filters' sum in the framework's order.
        for (int j = 0; j < StereoReverb::numCombs; ++j)
        {
            outL += output[0][j];
            outR += output[1][j];
        }

        for (size_t j = 0; j < StereoReverb::numAllPasses; ++j)
        {
            outL = allPass (samples, allPassAt[0][j], allPassStart[0][j], allPassEnd[0][j], outL);
            outR = allPass (samples, allPassAt[1][j], allPassStart[1][j], allPassEnd[1][j], outR);
        }

        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        const float wet2 = wetGain2.getNextValue();

        left[i] = outL * wet1 + outR * wet2 + left[i] * dry;
        right[i] = outR * wet1 + outL * wet2 + right[i] * dry;
    }

    for (int side = 0; side < 2; ++side)
    {
        fromLanes (combAt[side] - combStart[side], st.combs.index[(size_t) side]);
        fromLanes (last[side], st.combLast[(size_t) side]);

        for (size_t j = 0; j < StereoReverb::numAllPasses; ++j)
            st.allPasses.index[(size_t) side][j] = allPassAt[side][j] - allPassStart[side][j];
    }

    st.damping = damping;
    st.feedback = feedback;
    st.dryGain = dryGain;
    st.wetGain1 = wetGain1;
    st.wetGain2 = wetGain2;
}

void processPlainLanes (StereoReverb::State& st, float* left, float* right, int numSamples) noexcept
{
    processLanes (st, left, right, numSamples);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void processWideLanes (StereoReverb::State& st, float* left, float* right,
                                                         int numSamples) noexcept
{
    processLanes (st, left, right, numSamples);
}
#endif
} // namespace

void StereoReverb::Ramp::reset (double sampleRate, double seconds) noexcept
{
    // The framework's count of steps; no steps where that is not a positive number.
    const auto steps = std::floor (seconds * sampleRate);
    stepsToTarget = steps > 0.0 ? (int) std::min (steps, 2147483647.0) : 0;
    current = target;
    countdown = 0;
}

void StereoReverb::Ramp::setTargetValue (float newValue) noexcept
{
    if (newValue == target)
        return;

    if (stepsToTarget <= 0)
    {
        target = current = newValue;
        countdown = 0;
        return;
    }

    target = newValue;
    countdown = stepsToTarget;
    step = (target - current) / (float) countdown;
}

StereoReverb::StereoReverb()
{
    setParameters (Parameters());
    setSampleRate (44100.0);
}

void StereoReverb::setParameters (const Parameters& newParameters) noexcept
{
    const float wetScaleFactor = 3.0f;
    const float dryScaleFactor = 2.0f;

    const float wet = newParameters.wetLevel * wetScaleFactor;
    state.dryGain.setTargetValue (newParameters.dryLevel * dryScaleFactor);
    state.wetGain1.setTargetValue (0.5f * wet * (1.0f + newParameters.width));
    state.wetGain2.setTargetValue (0.5f * wet * (1.0f - newParameters.width));

    state.gain = isFrozen (newParameters.freezeMode) ? 0.0f : 0.015f;

    if (isFrozen (newParameters.freezeMode))
    {
        state.damping.setTargetValue (0.0f);
        state.feedback.setTargetValue (1.0f);
    }
    else
    {
        state.damping.setTargetValue (newParameters.damping * 0.4f);
        state.feedback.setTargetValue (newParameters.roomSize * 0.28f + 0.7f);
    }
}

void StereoReverb::setSampleRate (double sampleRate)
{
    // The framework's whole-sample rate; a rate that is not a positive number
    // gives the shortest rings.
    const auto wholeRate = sampleRate > 0.0 ? (int64_t) std::min (sampleRate, 2147483647.0) : int64_t { 0 };

    // At least one sample, where the framework's would be empty (below about
    // 200 Hz) and a step would divide by zero.
    const auto ringSize = [wholeRate] (int tuning)
    { return (int32_t) std::max<int64_t> (1, wholeRate * tuning / tuningRate); };

    int64_t total = 0;

    const auto place = [&total] (auto& rings, size_t side, size_t j, int32_t size)
    {
        if (rings.size[side][j] != size)
        {
            rings.size[side][j] = size;
            rings.index[side][j] = 0;
        }

        rings.start[side][j] = (int32_t) total;
        total += size;
    };

    for (size_t side = 0; side < 2; ++side)
    {
        const auto spread = side == 0 ? 0 : stereoSpread;

        for (size_t j = 0; j < numCombs; ++j)
            place (state.combs, side, j, ringSize (combTunings[j] + spread));

        for (size_t j = 0; j < numAllPasses; ++j)
            place (state.allPasses, side, j, ringSize (allPassTunings[j] + spread));
    }

    state.samples.assign ((size_t) total, 0.0f);
    state.combLast = {};

    for (auto* ramp : { &state.damping, &state.feedback, &state.dryGain, &state.wetGain1, &state.wetGain2 })
        ramp->reset (sampleRate, rampSeconds);
}

void StereoReverb::reset() noexcept
{
    std::fill (state.samples.begin(), state.samples.end(), 0.0f);
    state.combLast = {};
}

void StereoReverb::processStereo (float* left, float* right, int numSamples) noexcept
{
#if defined(__x86_64__)
    if (WideLanes::inUse())
    {
        processWideLanes (state, left, right, numSamples);
        return;
    }
#endif

    processPlainLanes (state, left, right, numSamples);
}
