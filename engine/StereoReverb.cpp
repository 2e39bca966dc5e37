/*
 * A stereo reverb of eight comb filters and four all-pass filters per side, stepped sample by
 * sample the way the framework's reverb steps them, with the same rounding. setSampleRate sizes
 * each filter's delay from its tuning and allocates the histories. setParameters sets ramp
 * targets. processStereo runs a block in place, taking an AVX2 build of the same code when
 * WideLanes::inUse. All filters of one kind on one side share a ring of rows, one float per filter
 * in each row, and each row is also written a ring length further on, so every read is a fixed
 * offset from the current row.
 */
#include "engine/StereoReverb.h"

#include "engine/FloatLanes.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace
{
// Delays in samples at tuningRate; the right side adds stereoSpread, so at 44100 Hz its first comb
// rings for 1116 + 23 = 1139 samples.
constexpr int16_t combTunings[StereoReverb::numCombs] { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int16_t allPassTunings[StereoReverb::numAllPasses] { 556, 441, 341, 225 };
constexpr int64_t tuningRate = 44100;
constexpr int stereoSpread = 23;
// Ramps settle over 10 ms, which is 441 steps at 44100 Hz.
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
    // A value far below the last bit of 0.1 is lost in the sum, so it comes back as zero.
    x += 0.1f;
    x -= 0.1f;
#else
    (void) x;
#endif
}

// Reinterprets a per-side array of floats, such as combLast, as a vector of lanes; the two sizes
// must match exactly.
template <typename Lanes, typename Values>
__attribute__ ((always_inline)) inline Lanes toLanes (const Values& values) noexcept
{
    static_assert (sizeof (Lanes) == sizeof (Values));
    Lanes lanes;
    std::memcpy (&lanes, values.data(), sizeof (lanes));
    return lanes;
}

constexpr int combLanes = StereoReverb::numCombs;
constexpr int allPassLanes = StereoReverb::numAllPasses;

// One side's history of rows while a block runs: the row being written, and
// where each filter reads, in floats from the start of that row.
template <int numLanes>
struct Rows
{
    // Each side owns 2 * length rows, left side first: the ring, then its mirror. A filter with
    // ring size s reads length - s rows past the current one, which is the value it wrote s
    // samples ago: in the mirror when row >= s, else in the ring itself.
    template <typename History>
    __attribute__ ((always_inline)) Rows (History& history, int side) noexcept :
        start (history.rows.data() + side * 2 * history.length * numLanes), mirror (history.length * numLanes)
    {
        for (int j = 0; j < numLanes; ++j)
            readOffset[j] = (history.length - history.ringSize[(size_t) side][(size_t) j]) * numLanes + j;
    }

    float* start;
    int32_t mirror;
    // Each offset includes the lane index j, so each filter reads its own column.
    int32_t readOffset[(std::size_t) numLanes];
};

// The comb filters of one side for one sample, the framework's step in every
// lane; returns what they read.
__attribute__ ((always_inline)) inline Float8 combStep (const Rows<combLanes>& rows, float* at, Float8& last,
                                                        float input, float undamped, float damp,
                                                        float feedbackLevel) noexcept
{
    Float8 output;

    for (int j = 0; j < combLanes; ++j)
        output[j] = at[rows.readOffset[j]];

    // A one-pole low-pass per comb; with damp 0, the value read passes through unchanged.
    last = (output * undamped) + (last * damp);
    undenormalise (last);

    auto temp = input + (last * feedbackLevel);
    undenormalise (temp);

    // Both copies are written after the reads, so a ring as long as length reads the value stored
    // length samples ago, not the one just written.
    std::memcpy (at, &temp, sizeof (temp));
    std::memcpy (at + rows.mirror, &temp, sizeof (temp));
    return output;
}

// The four all-pass filters of one side, one after the other, for one sample.
__attribute__ ((always_inline)) inline float allPassSteps (const Rows<allPassLanes>& rows, float* at,
                                                           float input) noexcept
{
    for (int j = 0; j < allPassLanes; ++j)
    {
        // Read before this row is written; lane j's stores land in another column from any later
        // lane's read.
        const auto bufferedValue = at[rows.readOffset[j]];
        auto temp = input + (bufferedValue * 0.5f);
        undenormalise (temp);
        at[j] = temp;
        at[j + rows.mirror] = temp;
        // Each all-pass output feeds the next filter in series.
        input = bufferedValue - input;
    }

    return input;
}

// The comb filters' sum in the framework's order.
__attribute__ ((always_inline)) inline float sumInOrder (Float8 output) noexcept
{
    // Added one by one from lane 0; a vector sum would group the additions differently and round
    // apart.
    float sum = 0;

    for (int j = 0; j < combLanes; ++j)
        sum += output[j];

    return sum;
}

// Samples [from, to), as the framework steps them. Once no ramp moves
// (steady), each gives its target throughout, as its steps would. The state
// is kept in locals, since every store of a sample could, as far as the
// compiler knows, change it in memory.
template <bool steady>
__attribute__ ((always_inline)) inline void runSamples (StereoReverb::State& st, float* left, float* right, int from,
                                                        int to) noexcept
{
    const Rows<combLanes> combL (st.combs, 0), combR (st.combs, 1);
    const Rows<allPassLanes> allPassL (st.allPasses, 0), allPassR (st.allPasses, 1);
    const auto combLength = st.combs.length, allPassLength = st.allPasses.length;
    auto combRow = st.combs.row, allPassRow = st.allPasses.row;

    auto lastL = toLanes<Float8> (st.combLast[0]);
    auto lastR = toLanes<Float8> (st.combLast[1]);

    // Gain is not ramped, so a freeze switches the input off at once.
    const auto gain = st.gain;
    auto damping = st.damping;
    auto feedback = st.feedback;
    auto dryGain = st.dryGain;
    auto wetGain1 = st.wetGain1;
    auto wetGain2 = st.wetGain2;

    for (int i = from; i < to; ++i)
    {
        // Both sides take the same mono input.
        const float input = (left[i] + right[i]) * gain;

        const float damp = steady ? damping.target : damping.getNextValue();
        const float feedbck = steady ? feedback.target : feedback.getNextValue();
        const float undamped = 1.0f - damp;

        const auto combsL = combStep (combL, combL.start + combRow * combLanes, lastL, input, undamped, damp, feedbck);
        const auto combsR = combStep (combR, combR.start + combRow * combLanes, lastR, input, undamped, damp, feedbck);

        if (++combRow == combLength)
            combRow = 0;

        auto outL = sumInOrder (combsL);
        auto outR = sumInOrder (combsR);

        outL = allPassSteps (allPassL, allPassL.start + allPassRow * allPassLanes, outL);
        outR = allPassSteps (allPassR, allPassR.start + allPassRow * allPassLanes, outR);

        if (++allPassRow == allPassLength)
            allPassRow = 0;

        const float dry = steady ? dryGain.target : dryGain.getNextValue();
        const float wet1 = steady ? wetGain1.target : wetGain1.getNextValue();
        const float wet2 = steady ? wetGain2.target : wetGain2.getNextValue();

        // Width works through wet2: with width 1, wet2 is 0 and each side keeps only its own
        // reverb.
        left[i] = outL * wet1 + outR * wet2 + left[i] * dry;
        right[i] = outR * wet1 + outL * wet2 + right[i] * dry;
    }

    // The locals go back to the state, so the next block continues the rings and the ramps where
    // this one stopped.
    st.combs.row = combRow;
    st.allPasses.row = allPassRow;
    std::memcpy (st.combLast[0].data(), &lastL, sizeof (lastL));
    std::memcpy (st.combLast[1].data(), &lastR, sizeof (lastR));
    st.damping = damping;
    st.feedback = feedback;
    st.dryGain = dryGain;
    st.wetGain1 = wetGain1;
    st.wetGain2 = wetGain2;
}

__attribute__ ((always_inline)) inline void processLanes (StereoReverb::State& st, float* left, float* right,
                                                          int numSamples) noexcept
{
    // Samples up to the longest running countdown step the ramps, and the rest use the targets.
    // With 512 samples and countdowns of 441 and 0, samples 0 to 441 ramp and 441 to 512 run
    // steady; when every countdown is 0, the whole block is steady.
    const auto ramping =
        std::min ({ numSamples, std::max ({ 0, st.damping.countdown, st.feedback.countdown, st.dryGain.countdown,
                                            st.wetGain1.countdown, st.wetGain2.countdown }) });
    runSamples<false> (st, left, right, 0, ramping);
    runSamples<true> (st, left, right, ramping, numSamples);
}

void processPlainLanes (StereoReverb::State& st, float* left, float* right, int numSamples) noexcept
{
    processLanes (st, left, right, numSamples);
}

#if defined(__x86_64__)
// The same code built for AVX2, so that Float8 lanes can run in one wide register; it is only
// called where WideLanes::inUse.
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
    // At 44100 Hz and 0.01 s, floor(441.0) gives 441 steps. Any ramp in progress jumps to its
    // target.
    stepsToTarget = steps > 0.0 ? (int) std::min (steps, 2147483647.0) : 0;
    current = target;
    countdown = 0;
}

void StereoReverb::Ramp::setTargetValue (float newValue) noexcept
{
    // An unchanged target leaves a running ramp on its course.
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
    // Each step moves by an equal share: from 0 to 1 over 441 steps, that is 1/441 a step.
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

    // Freezing stops new input and holds the rings at full feedback with no damping, so what they
    // hold keeps sounding.
    state.gain = isFrozen (newParameters.freezeMode) ? 0.0f : 0.015f;

    if (isFrozen (newParameters.freezeMode))
    {
        state.damping.setTargetValue (0.0f);
        state.feedback.setTargetValue (1.0f);
    }
    else
    {
        state.damping.setTargetValue (newParameters.damping * 0.4f);
        // For example, roomSize 0.5 gives feedback 0.84, and damping 0.5 gives 0.2.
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

    // Sizes one kind of filter for both sides; length is the longest ring, so every ring fits in
    // the shared rows.
    const auto size = [&ringSize] (auto& history, const int16_t* tunings)
    {
        using Rows = std::decay_t<decltype (history.ringSize[0])>;
        const auto numLanes = std::tuple_size_v<Rows>;
        history.length = 1;

        for (size_t side = 0; side < 2; ++side)
        {
            for (size_t j = 0; j < numLanes; ++j)
            {
                // At 48000 Hz, the right side's longest comb (1617 + 23) gives 1640 * 48000 /
                // 44100, truncated to 1785 samples.
                history.ringSize[side][j] = ringSize (tunings[j] + (side == 0 ? 0 : stereoSpread));
                history.length = std::max (history.length, history.ringSize[side][j]);
            }
        }

        history.row = 0;
        // Two sides, each with ring and mirror, all zeroed so the reverb starts silent.
        history.rows.assign ((size_t) (2 * 2 * history.length) * numLanes, 0.0f);
    };

    size (state.combs, combTunings);
    size (state.allPasses, allPassTunings);
    // The low-pass memories restart from zero along with the new rings.
    state.combLast = {};

    // Ramp steps are counted at the new rate, and each ramp lands on its target.
    for (auto* ramp : { &state.damping, &state.feedback, &state.dryGain, &state.wetGain1, &state.wetGain2 })
        ramp->reset (sampleRate, rampSeconds);
}

void StereoReverb::reset() noexcept
{
    // Clears what the filters hold and the low-pass memories, but leaves the ramps and ring sizes
    // as they are.
    std::fill (state.combs.rows.begin(), state.combs.rows.end(), 0.0f);
    std::fill (state.allPasses.rows.begin(), state.allPasses.rows.end(), 0.0f);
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
