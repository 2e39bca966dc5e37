#include "engine/EffectChain.h"

#include "engine/FloatBits.h"
#include "engine/FloatPi.h"
#include "engine/SinLanes.h"
#include "engine/TanhLanes.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace
{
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
    float restingRead = 0.0f; // the read length while the glide is at rest
};

// The read length: the smoothed length kept within the line.
float clampedRead (float smoothedDelay, float longestRead) noexcept
{
    auto d = smoothedDelay;

    if (d < 2.0f)
        d = 2.0f;

    if (d > longestRead)
        d = longestRead;

    return d;
}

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

// Left and right lines that are always sized and written together share one
// write position, so the position arithmetic is done once for both. The
// results are exactly those of two separate DelayLine calls.
struct PairedLines
{
    explicit PairedLines (DelayLine& l, DelayLine& r) noexcept :
        left (l.buffer.data()), right (r.buffer.data()), writePos (l.writePos), size (l.size)
    {
    }

    static bool canPair (const DelayLine& l, const DelayLine& r) noexcept
    {
        return l.size > 0 && l.size == r.size && l.writePos == r.writePos;
    }

    void storeInto (DelayLine& l, DelayLine& r) const noexcept
    {
        l.writePos = writePos;
        r.writePos = writePos;
    }

    void push (float l, float r) noexcept
    {
        left[writePos] = l;
        right[writePos] = r;

        if (++writePos >= size)
            writePos = 0;
    }

    void read (float delay, float& outL, float& outR) const noexcept
    {
        const auto at = DelayLine::readPosition (writePos, size, delay);
        outL = (left[at.next] - left[at.slot]) * at.fraction + left[at.slot];
        outR = (right[at.next] - right[at.slot]) * at.fraction + right[at.slot];
    }

    float readLeft (float delay) const noexcept { return readOne (left, delay); }
    float readRight (float delay) const noexcept { return readOne (right, delay); }

    float* left;
    float* right;
    int writePos;
    int size;

private:
    float readOne (const float* line, float delay) const noexcept
    {
        const auto at = DelayLine::readPosition (writePos, size, delay);
        return (line[at.next] - line[at.slot]) * at.fraction + line[at.slot];
    }
};

// The same interface over two independent lines, for the rare state in which
// they are not in step (never prepared, or changed from outside).
struct SeparateLines
{
    explicit SeparateLines (DelayLine& l, DelayLine& r) noexcept : left (l), right (r) {}

    void push (float l, float r) noexcept
    {
        left.push (l);
        right.push (r);
    }

    void read (float delay, float& outL, float& outR) const noexcept
    {
        outL = left.read (delay);
        outR = right.read (delay);
    }

    float readLeft (float delay) const noexcept { return left.read (delay); }
    float readRight (float delay) const noexcept { return right.read (delay); }

    DelayLine& left;
    DelayLine& right;
};

// The drive of a run of samples, a vector of lanes at a time and the last
// few one by one; each lane's arithmetic is exactly the one-sample drive's:
//     L = tanh (L * gain) * 0.55 * mix + dry * L
//     R = dry * R + mix * (tanh (gain * R) * 0.55)
// with tanh bit for bit the library's.
template <typename Lanes>
__attribute__ ((always_inline)) inline void driveLanes (float* left, float* right, int numSamples, float gain,
                                                        float dry, float mix) noexcept
{
    constexpr int width = (int) (sizeof (Lanes) / sizeof (float));
    int i = 0;

    for (; i + width <= numSamples; i += width)
    {
        Lanes l, r;
        std::memcpy (&l, left + i, sizeof (l));
        std::memcpy (&r, right + i, sizeof (r));

        l = tanhLanes (l * gain) * 0.55f * mix + dry * l;
        r = dry * r + mix * (tanhLanes (gain * r) * 0.55f);

        std::memcpy (left + i, &l, sizeof (l));
        std::memcpy (right + i, &r, sizeof (r));
    }

    for (; i < numSamples; ++i)
    {
        left[i] = tanhOne (left[i] * gain) * 0.55f * mix + dry * left[i];
        right[i] = dry * right[i] + mix * (tanhOne (gain * right[i]) * 0.55f);
    }
}

void driveFourLanes (float* left, float* right, int numSamples, float gain, float dry, float mix) noexcept
{
    driveLanes<Float4> (left, right, numSamples, gain, dry, mix);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void driveEightWideLanes (float* left, float* right, int numSamples, float gain,
                                                            float dry, float mix) noexcept
{
    driveLanes<Float8> (left, right, numSamples, gain, dry, mix);
}
#endif

void drive (float* left, float* right, int numSamples, const EffectSettings& s, const BlockConstants& k) noexcept
{
#if defined(__x86_64__)
    if (WideLanes::inUse())
    {
        driveEightWideLanes (left, right, numSamples, k.driveGain, k.driveDry, s.distMix);
        return;
    }
#endif

    driveFourLanes (left, right, numSamples, k.driveGain, k.driveDry, s.distMix);
}

// The chorus read of one line at a fractional delay behind a given write
// position: DelayLine::read's arithmetic.
inline float readLineAt (const float* line, int writePos, int size, float delay) noexcept
{
    const auto at = DelayLine::readPosition (writePos, size, delay);
    return (line[at.next] - line[at.slot]) * at.fraction + line[at.slot];
}

// The same for a vector of samples, each with its own write position and
// delay, for delays that leave the position above -size (one wrap at most).
template <typename Lanes, typename Mask>
__attribute__ ((always_inline)) inline Lanes readLineLanes (const float* line, Mask writePos, int size,
                                                            Lanes delay) noexcept
{
    const auto sizes = Mask {} + size;
    auto pos = __builtin_convertvector(writePos, Lanes) - delay;
    pos = selectLanes (pos < 0.0f, pos + (float) size, pos);

    const auto k = __builtin_convertvector(pos, Mask);
    const auto slot = selectLanes (k >= sizes, k - sizes, k);
    const auto next = selectLanes (slot + 1 >= sizes, Mask {}, slot + 1);
    const auto fraction = pos - __builtin_convertvector(k, Lanes);

    Lanes a, b;

    for (int j = 0; j < (int) (sizeof (Lanes) / sizeof (float)); ++j)
    {
        a[j] = line[slot[j]];
        b[j] = line[next[j]];
    }

    return (b - a) * fraction + a;
}

struct ChorusRun
{
    float depth, base, mix, dry;
};

// The chorus of a run of samples, a vector of samples at a time: the run is
// pushed into the lines first, then every sample reads at its own write
// position. The same values as sample by sample, as long as no read reaches
// a slot that a later push of the run writes (see chorusFitsLanes).
template <typename Lanes>
__attribute__ ((always_inline)) inline void chorusLanes (PairedLines& lines, float* l, float* r, int numSamples,
                                                         const float* sineL, const float* sineR,
                                                         const ChorusRun& c) noexcept
{
    using Mask = decltype (Lanes {} < Lanes {});
    constexpr int width = (int) (sizeof (Lanes) / sizeof (float));

    const auto first = lines.writePos;

    for (int i = 0; i < numSamples; ++i)
        lines.push (l[i], r[i]);

    // After the push of sample i the write position is first + i + 1, less
    // the size once it reaches it (the run is shorter than the lines).
    const auto size = lines.size;
    const auto wrapped = [size] (int position) { return position >= size ? position - size : position; };

    Mask steps;

    for (int j = 0; j < width; ++j)
        steps[j] = j;

    int i = 0;

    for (; i + width <= numSamples; i += width)
    {
        auto writePos = steps + (first + 1 + i);
        writePos = selectLanes (writePos >= Mask {} + size, writePos - size, writePos);

        Lanes sinesL, sinesR, left, right;
        std::memcpy (&sinesL, sineL + i, sizeof (sinesL));
        std::memcpy (&sinesR, sineR + i, sizeof (sinesR));
        std::memcpy (&left, l + i, sizeof (left));
        std::memcpy (&right, r + i, sizeof (right));

        const auto rR = readLineLanes (lines.right, writePos, size, sinesR * c.depth + c.base);
        const auto rL = readLineLanes (lines.left, writePos, size, sinesL * c.depth + c.base);
        left = rL * 0.7f * c.mix + c.dry * left;
        right = c.dry * right + rR * 0.7f * c.mix;

        std::memcpy (l + i, &left, sizeof (left));
        std::memcpy (r + i, &right, sizeof (right));
    }

    for (; i < numSamples; ++i)
    {
        const auto writePos = wrapped (first + 1 + i);
        const auto rR = readLineAt (lines.right, writePos, size, sineR[i] * c.depth + c.base);
        const auto rL = readLineAt (lines.left, writePos, size, sineL[i] * c.depth + c.base);
        l[i] = rL * 0.7f * c.mix + c.dry * l[i];
        r[i] = c.dry * r[i] + rR * 0.7f * c.mix;
    }
}

void chorusFourLanes (PairedLines& lines, float* l, float* r, int numSamples, const float* sineL, const float* sineR,
                      const ChorusRun& c) noexcept
{
    chorusLanes<Float4> (lines, l, r, numSamples, sineL, sineR, c);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void chorusEightWideLanes (PairedLines& lines, float* l, float* r, int numSamples,
                                                             const float* sineL, const float* sineR,
                                                             const ChorusRun& c) noexcept
{
    chorusLanes<Float8> (lines, l, r, numSamples, sineL, sineR, c);
}
#endif

void chorusInLanes (PairedLines& lines, float* l, float* r, int numSamples, const float* sineL, const float* sineR,
                    const ChorusRun& c) noexcept
{
#if defined(__x86_64__)
    if (WideLanes::inUse())
    {
        chorusEightWideLanes (lines, l, r, numSamples, sineL, sineR, c);
        return;
    }
#endif

    chorusFourLanes (lines, l, r, numSamples, sineL, sineR, c);
}

// True when every chorus read of a run of up to runLength samples stays at
// least two samples behind its write position (so on slots already pushed)
// and more than the run's length ahead of it (so off the slots the rest of
// the run pushes), with a margin for the rounding of the positions.
bool chorusFitsLanes (const BlockConstants& k, int size, int runLength) noexcept
{
    const auto shortest = k.chorusBase - k.chorusDepth;
    const auto longest = k.chorusBase + k.chorusDepth;
    return shortest >= 3.0f && longest + (float) runLength + 4.0f < (float) size;
}

// Chorus lines whose pushes and reads were done for the run already.
struct PushedAlready
{
    void push (float, float) noexcept {}
};

// The rest of the chain for one sample, after the drive; sineL and sineR are
// the chorus LFO's values at this sample's phase. Whether the chorus is on,
// the ping-pong, and whether the delay glide has come to rest are template
// flags, so that the per-sample loop carries no tests of values that are fixed
// for the block.
template <bool chorusOn, bool pingPong, bool glideAtRest, typename ChorusLines, typename DelayLines>
inline void processSample (ChorusLines& chorus, DelayLines& delay, RunningState& st, float& left, float& right,
                           float sineL, float sineR, const EffectSettings& s, const BlockConstants& k) noexcept
{
    auto l = left;
    auto r = right;

    chorus.push (l, r);

    if constexpr (chorusOn)
    {
        const auto rR = chorus.readRight (sineR * k.chorusDepth + k.chorusBase);
        const auto rL = chorus.readLeft (sineL * k.chorusDepth + k.chorusBase);
        l = rL * 0.7f * s.chorusMix + k.chorusDry * l;
        r = k.chorusDry * r + rR * 0.7f * s.chorusMix;
    }

    st.chorusPhase = k.phaseStep + st.chorusPhase;

    if (st.chorusPhase >= 1.0f)
        st.chorusPhase -= 1.0f;

    float d;

    if constexpr (glideAtRest)
    {
        // The glide gives back the value it was given, so it does for the whole block.
        d = k.restingRead;
    }
    else
    {
        if (st.smoothedDelay < 0.0f)
            st.smoothedDelay = s.delaySamples;
        else
            st.smoothedDelay = (s.delaySamples - st.smoothedDelay) * delayGlide + st.smoothedDelay;

        d = clampedRead (st.smoothedDelay, k.longestRead);
    }

    float dL, dR;
    delay.read (d, dL, dR);

    st.lpL = (dL - st.lpL) * feedbackLowPass + st.lpL;
    st.lpR = (dR - st.lpR) * feedbackLowPass + st.lpR;

    if constexpr (pingPong)
        delay.push ((l + r) * 0.5f + k.feedback * st.lpR, k.feedback * st.lpL);
    else
        delay.push (st.lpL * k.feedback + l, k.feedback * st.lpR + r);

    left = dL * s.delayMix + l;
    right = dR * s.delayMix + r;
}

// Calls body with a compile-time true or false.
template <typename Body>
inline void withFlag (bool flag, Body&& body)
{
    if (flag)
        body (std::true_type {});
    else
        body (std::false_type {});
}

template <typename ChorusLines, typename DelayLines>
void runBlock (ChorusLines& chorusLines, DelayLines& delayLines, RunningState& state, float* left, float* right,
               int numSamples, const EffectSettings& settings, const BlockConstants& constants) noexcept
{
    // Copies in locals, which the compiler can keep in registers: writes to the
    // buffers could otherwise overwrite them, as far as it can tell. (Lines
    // held by reference need no copying back.)
    auto chorus = chorusLines;
    auto delay = delayLines;
    auto st = state;
    const auto s = settings;
    auto k = constants;

    // Once the glide returns its input unchanged, it keeps doing so while the
    // target stays the same, which it does for the whole block.
    const auto atRest =
        ! (st.smoothedDelay < 0.0f)
        && sameBits ((s.delaySamples - st.smoothedDelay) * delayGlide + st.smoothedDelay, st.smoothedDelay);
    k.restingRead = clampedRead (st.smoothedDelay, k.longestRead);

    const auto driveOn = s.distAmount > effectOnThreshold;
    const auto chorusOn = s.chorusMix > effectOnThreshold;

    // The drive depends on nothing but its own sample, and the chorus LFO only on
    // a phase that steps the same way every sample; both are worked out for a
    // run of samples ahead of the lines: the drive in vectors, and the LFO's
    // sines in lanes instead of waiting on the lines' arithmetic.
    constexpr int run = 64;
    float sineL[run] {}, sineR[run] {};

    // The chorus of a run in vectors, where the lines are long enough for it.
    bool chorusLanesFit = false;

    if constexpr (std::is_same_v<ChorusLines, PairedLines>)
        chorusLanesFit = chorusOn && chorusFitsLanes (k, chorus.size, run);

    const ChorusRun chorusRun { k.chorusDepth, k.chorusBase, s.chorusMix, k.chorusDry };

    for (int start = 0; start < numSamples; start += run)
    {
        const auto n = std::min (run, numSamples - start);
        auto* l = left + start;
        auto* r = right + start;

        if (driveOn)
            drive (l, r, n, s, k);

        if (chorusOn)
        {
            auto phase = st.chorusPhase;

            for (int i = 0; i < n; ++i)
            {
                sineR[i] = (phase + 0.25f) * twoPi;
                sineL[i] = phase * twoPi;

                phase = k.phaseStep + phase;

                if (phase >= 1.0f)
                    phase -= 1.0f;
            }

            SinLanes::run (sineR, sineR, n);
            SinLanes::run (sineL, sineL, n);
        }

        if constexpr (std::is_same_v<ChorusLines, PairedLines>)
        {
            if (chorusLanesFit)
            {
                chorusInLanes (chorus, l, r, n, sineL, sineR, chorusRun);
                PushedAlready pushed;

                withFlag (
                    s.pingPong,
                    [&] (auto pingPong)
                    {
                        withFlag (
                            atRest,
                            [&] (auto glideAtRest)
                            {
                                for (int i = 0; i < n; ++i)
                                    processSample<false, decltype (pingPong)::value, decltype (glideAtRest)::value> (
                                        pushed, delay, st, l[i], r[i], 0.0f, 0.0f, s, k);
                            });
                    });
                continue;
            }
        }

        withFlag (chorusOn,
                  [&] (auto chorusFlag)
                  {
                      withFlag (s.pingPong,
                                [&] (auto pingPong)
                                {
                                    withFlag (
                                        atRest,
                                        [&] (auto glideAtRest)
                                        {
                                            for (int i = 0; i < n; ++i)
                                                processSample<decltype (chorusFlag)::value, decltype (pingPong)::value,
                                                              decltype (glideAtRest)::value> (
                                                    chorus, delay, st, l[i], r[i], sineL[i], sineR[i], s, k);
                                        });
                                });
                  });
    }

    if constexpr (std::is_copy_assignable_v<ChorusLines>)
        chorusLines = chorus;

    if constexpr (std::is_copy_assignable_v<DelayLines>)
        delayLines = delay;

    state = st;
}
} // namespace

void processEffectsSample (EffectsState& fx, float& left, float& right, const EffectSettings& s) noexcept
{
    processEffectsBlock (fx, &left, &right, 1, s);
}

namespace
{
// True when the block would leave every sample +0 and push only +0 into the
// lines: its input is +0 throughout, the lines and the feedback filter hold
// nothing else, and the settings are within their parameters' ranges (so no
// product of zeros turns negative).
bool blockStaysSilent (const EffectsState& fx, const float* left, const float* right, int numSamples,
                       const EffectSettings& s) noexcept
{
    const auto unit = [] (float x) { return x >= 0.0f && x <= 1.0f; };

    if (! (unit (s.distAmount) && unit (s.distMix) && unit (s.chorusMix) && unit (s.delayMix)
           && s.delayFeedback >= 0.0f))
        return false;

    if (! (fx.chorusL.holdsOnlyZeros() && fx.chorusR.holdsOnlyZeros() && fx.delayL.holdsOnlyZeros()
           && fx.delayR.holdsOnlyZeros() && DelayLine::isPositiveZero (fx.lpL) && DelayLine::isPositiveZero (fx.lpR)))
        return false;

    uint32_t bits = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        uint32_t l, r;
        std::memcpy (&l, left + i, sizeof (l));
        std::memcpy (&r, right + i, sizeof (r));
        bits |= l | r;
    }

    return bits == 0;
}

// What a silent block changes: the write positions, the chorus LFO's phase and
// the delay's glide, each stepped exactly as every sample would.
void advanceSilently (EffectsState& fx, int numSamples, const EffectSettings& s, const BlockConstants& k) noexcept
{
    for (auto* line : { &fx.chorusL, &fx.chorusR, &fx.delayL, &fx.delayR })
        line->writePos = (int) (((int64_t) line->writePos + numSamples) % line->size);

    auto phase = fx.chorusPhase;

    for (int i = 0; i < numSamples; ++i)
    {
        phase = k.phaseStep + phase;

        if (phase >= 1.0f)
            phase -= 1.0f;
    }

    fx.chorusPhase = phase;

    // A glide at rest stays there for the block.
    auto smoothed = fx.smoothedDelay;

    if (smoothed < 0.0f || ! sameBits ((s.delaySamples - smoothed) * delayGlide + smoothed, smoothed))
    {
        for (int i = 0; i < numSamples; ++i)
        {
            if (smoothed < 0.0f)
                smoothed = s.delaySamples;
            else
                smoothed = (s.delaySamples - smoothed) * delayGlide + smoothed;
        }
    }

    fx.smoothedDelay = smoothed;
}
} // namespace

void processEffectsBlock (EffectsState& fx, float* left, float* right, int numSamples, const EffectSettings& s) noexcept
{
    const BlockConstants k (fx, s);

    if (numSamples > 0 && blockStaysSilent (fx, left, right, numSamples, s))
    {
        advanceSilently (fx, numSamples, s, k);
        return;
    }

    RunningState st (fx);

    if (PairedLines::canPair (fx.chorusL, fx.chorusR) && PairedLines::canPair (fx.delayL, fx.delayR))
    {
        PairedLines chorus (fx.chorusL, fx.chorusR);
        PairedLines delay (fx.delayL, fx.delayR);
        runBlock (chorus, delay, st, left, right, numSamples, s, k);
        chorus.storeInto (fx.chorusL, fx.chorusR);
        delay.storeInto (fx.delayL, fx.delayR);

        for (auto* line : { &fx.chorusL, &fx.chorusR, &fx.delayL, &fx.delayR })
            line->countZeroPushes (numSamples);
    }
    else
    {
        SeparateLines chorus (fx.chorusL, fx.chorusR);
        SeparateLines delay (fx.delayL, fx.delayR);
        runBlock (chorus, delay, st, left, right, numSamples, s, k);
    }

    st.storeInto (fx);
}
