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

constexpr int lanes = StereoReverb::numCombs;

// The block's state, kept in locals, since every store of a sample could, as
// far as the compiler knows, change it in memory.
struct Running
{
    __attribute__ ((always_inline)) explicit Running (StereoReverb::State& st) noexcept :
        rows (st.historyRows),
        row (st.row),
        allPassSamples (st.allPassSamples.data()),
        gain (st.gain),
        damping (st.damping),
        feedback (st.feedback),
        dryGain (st.dryGain),
        wetGain1 (st.wetGain1),
        wetGain2 (st.wetGain2)
    {
        history[0] = st.combHistory.data();
        history[1] = st.combHistory.data() + 2 * rows * lanes;

        for (size_t side = 0; side < 2; ++side)
        {
            for (size_t j = 0; j < lanes; ++j)
                readOffset[side][j] = (rows - st.combSize[side][j]) * lanes + (int32_t) j;

            last[side] = toLanes<Float8> (st.combLast[side]);

            for (size_t j = 0; j < StereoReverb::numAllPasses; ++j)
            {
                allPassStart[side][j] = st.allPassStart[side][j];
                allPassEnd[side][j] = allPassStart[side][j] + st.allPassSize[side][j];
                allPassAt[side][j] = allPassStart[side][j] + st.allPassIndex[side][j];
            }
        }
    }

    __attribute__ ((always_inline)) void storeInto (StereoReverb::State& st) const noexcept
    {
        for (size_t side = 0; side < 2; ++side)
        {
            std::memcpy (st.combLast[side].data(), &last[side], sizeof (last[side]));

            for (size_t j = 0; j < StereoReverb::numAllPasses; ++j)
                st.allPassIndex[side][j] = allPassAt[side][j] - allPassStart[side][j];
        }

        st.row = row;
        st.damping = damping;
        st.feedback = feedback;
        st.dryGain = dryGain;
        st.wetGain1 = wetGain1;
        st.wetGain2 = wetGain2;
    }

    // Samples until every ramp has reached its target.
    int samplesRamping() const noexcept
    {
        return std::max ({ 0, damping.countdown, feedback.countdown, dryGain.countdown, wetGain1.countdown,
                           wetGain2.countdown });
    }

    // Samples [from, to), as the framework steps them; a side's eight comb
    // filters are one vector of lanes. Once no ramp moves (steady), each gives
    // its target throughout, as its steps would.
    template <bool steady>
    __attribute__ ((always_inline)) void run (float* left, float* right, int from, int to) noexcept
    {
        const auto dampTarget = damping.target, feedbackTarget = feedback.target, dryTarget = dryGain.target,
                   wet1Target = wetGain1.target, wet2Target = wetGain2.target;

        for (int i = from; i < to; ++i)
        {
            const float input = (left[i] + right[i]) * gain;
            float outL = 0, outR = 0;

            const float damp = steady ? dampTarget : damping.getNextValue();
            const float feedbck = steady ? feedbackTarget : feedback.getNextValue();
            const float undamped = 1.0f - damp;

            Float8 output[2];

            for (size_t side = 0; side < 2; ++side)
            {
                auto* const at = history[side] + row * lanes;
                Float8 out;

                for (size_t j = 0; j < lanes; ++j)
                    out[j] = at[readOffset[side][j]];

                auto l = (out * undamped) + (last[side] * damp);
                undenormalise (l);

                auto temp = input + (l * feedbck);
                undenormalise (temp);

                std::memcpy (at, &temp, sizeof (temp));
                std::memcpy (at + rows * lanes, &temp, sizeof (temp));

                last[side] = l;
                output[side] = out;
            }

            if (++row == rows)
                row = 0;

            // The comb filters' sum in the framework's order.
            for (int j = 0; j < lanes; ++j)
            {
                outL += output[0][j];
                outR += output[1][j];
            }

            for (size_t j = 0; j < StereoReverb::numAllPasses; ++j)
            {
                outL = allPass (allPassSamples, allPassAt[0][j], allPassStart[0][j], allPassEnd[0][j], outL);
                outR = allPass (allPassSamples, allPassAt[1][j], allPassStart[1][j], allPassEnd[1][j], outR);
            }

            const float dry = steady ? dryTarget : dryGain.getNextValue();
            const float wet1 = steady ? wet1Target : wetGain1.getNextValue();
            const float wet2 = steady ? wet2Target : wetGain2.getNextValue();

            left[i] = outL * wet1 + outR * wet2 + left[i] * dry;
            right[i] = outR * wet1 + outL * wet2 + right[i] * dry;
        }
    }

    float* history[2];
    int32_t rows, row;

    // Where each comb filter reads, in floats from the start of the row being written.
    int32_t readOffset[2][lanes];
    Float8 last[2];

    float* allPassSamples;
    int32_t allPassStart[2][StereoReverb::numAllPasses], allPassEnd[2][StereoReverb::numAllPasses],
        allPassAt[2][StereoReverb::numAllPasses];

    float gain;
    StereoReverb::Ramp damping, feedback, dryGain, wetGain1, wetGain2;
};

__attribute__ ((always_inline)) inline void processLanes (StereoReverb::State& st, float* left, float* right,
                                                           int numSamples) noexcept
{
    Running running (st);
    const auto ramping = std::min (numSamples, running.samplesRamping());
    running.run<false> (left, right, 0, ramping);
    running.run<true> (left, right, ramping, numSamples);
    running.storeInto (st);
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

    int32_t longest = 1;
    int32_t allPassTotal = 0;

    for (size_t side = 0; side < 2; ++side)
    {
        const auto spread = side == 0 ? 0 : stereoSpread;

        for (size_t j = 0; j < numCombs; ++j)
        {
            state.combSize[side][j] = ringSize (combTunings[j] + spread);
            longest = std::max (longest, state.combSize[side][j]);
        }

        for (size_t j = 0; j < numAllPasses; ++j)
        {
            state.allPassSize[side][j] = ringSize (allPassTunings[j] + spread);
            state.allPassStart[side][j] = allPassTotal;
            state.allPassIndex[side][j] = 0;
            allPassTotal += state.allPassSize[side][j];
        }
    }

    state.historyRows = longest;
    state.row = 0;
    state.combHistory.assign ((size_t) (2 * 2 * longest * lanes), 0.0f);
    state.allPassSamples.assign ((size_t) allPassTotal, 0.0f);
    state.combLast = {};

    for (auto* ramp : { &state.damping, &state.feedback, &state.dryGain, &state.wetGain1, &state.wetGain2 })
        ramp->reset (sampleRate, rampSeconds);
}

void StereoReverb::reset() noexcept
{
    std::fill (state.combHistory.begin(), state.combHistory.end(), 0.0f);
    std::fill (state.allPassSamples.begin(), state.allPassSamples.end(), 0.0f);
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
