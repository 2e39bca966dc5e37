/*
 * Checks StereoReverb against juce::Reverb. The first test gives both the same random blocks,
 * parameter changes, resets and re-preparations, for each lane choice the CPU offers and with
 * subnormals flushed or not, and demands identical bits at every sample. The second sends an
 * impulse at rates down to zero, negative and NaN, and requires finite output with a nonzero tail.
 * The helpers copy parameters across, list the lane choices and let wide lanes again when a test's
 * scope ends.
 */
#include "engine/StereoReverb.h"
#include "engine/WideLanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace
{
// Compares bytes, not values, so equal NaNs match and -0 differs from +0; only the first differing
// index is reported. It walks expected.size(), so actual must be at least that long.
testing::AssertionResult sameReverbOutput (const std::vector<float>& actual, const std::vector<float>& expected)
{
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::memcmp (&actual[i], &expected[i], sizeof (float)) != 0)
            return testing::AssertionFailure()
                   << "first difference at sample " << i << ": " << actual[i] << " instead of " << expected[i];

    return testing::AssertionSuccess();
}

// The two Parameters types are distinct, so each field is copied across to hand both reverbs the
// same numbers.
juce::Reverb::Parameters asFrameworkParameters (const StereoReverb::Parameters& p)
{
    juce::Reverb::Parameters framework;
    framework.roomSize = p.roomSize;
    framework.damping = p.damping;
    framework.wetLevel = p.wetLevel;
    framework.dryLevel = p.dryLevel;
    framework.width = p.width;
    framework.freezeMode = p.freezeMode;
    return framework;
}

// Narrow lanes (false) are always tried; wide ones (true) only when the CPU has them, so no test
// forces lanes it cannot run.
std::vector<bool> reverbLaneChoices()
{
    if (WideLanes::cpuHasThem())
        return { false, true };

    return { false };
}

// Sets the lane permission for one scope and allows wide lanes again on exit, even when an ASSERT
// leaves early.
struct ReverbLanesAllowed
{
    explicit ReverbLanesAllowed (bool allowed) { WideLanes::allow (allowed); }
    ~ReverbLanesAllowed() { WideLanes::allow (true); }
};
} // namespace

TEST (StereoReverb, MatchesTheFrameworkReverbBitForBit)
{
    // Blocks shorter and longer than the rings (at low rates a block holds
    // several trips round the shortest), parameters that change in the middle
    // of a ramp and stay long enough for ramps to end, freeze, clears, and a
    // second preparation at the same rate (which keeps the rings' positions)
    // and at another; with and without subnormals flushed.
    const int lengths[] { 0, 1, 2, 3, 7, 64, 255, 256, 257, 1000, 4000 };

    for (const auto wide : reverbLaneChoices())
    {
        const ReverbLanesAllowed lanes (wide);

        for (const auto rate : { 44100.0, 48000.0, 96000.0, 22050.0, 8000.0, 1000.0 })
        {
            for (const auto flushSubnormals : { true, false })
            {
                // Held in an optional so the flush guard exists only in the flushed pass and lasts
                // until that pass ends.
                std::optional<juce::ScopedNoDenormals> noDenormals;

                if (flushSubnormals)
                    noDenormals.emplace();

                // Seed 3 is recreated in each pass, so every rate, flush and lane pass sees the
                // same parameters and audio.
                std::mt19937 random (3);
                std::uniform_real_distribution<float> unit (0.0f, 1.0f), audio (-1.0f, 1.0f);

                StereoReverb reverb;
                juce::Reverb framework;
                reverb.setSampleRate (rate);
                framework.setSampleRate (rate);

                StereoReverb::Parameters parameters;

                for (int block = 0; block < 120; ++block)
                {
                    // New parameters on blocks 0, 5, 7, 10, 14, 15 and so on; freeze is 1.0 on
                    // multiples of 35 (0, 35, 70, 105), otherwise a value below 0.49.
                    if (block % 5 == 0 || block % 7 == 0)
                    {
                        parameters.roomSize = unit (random);
                        parameters.damping = unit (random);
                        parameters.wetLevel = unit (random);
                        parameters.dryLevel = unit (random);
                        parameters.width = unit (random);
                        parameters.freezeMode = block % 35 == 0 ? 1.0f : unit (random) * 0.49f;
                    }

                    reverb.setParameters (parameters);
                    framework.setParameters (asFrameworkParameters (parameters));

                    if (block == 40)
                    {
                        reverb.reset();
                        framework.reset();
                    }

                    // Block 60 prepares again at the same rate, block 90 at half of it.
                    if (block == 60 || block == 90)
                    {
                        const auto newRate = block == 60 ? rate : rate * 0.5;
                        reverb.setSampleRate (newRate);
                        framework.setSampleRate (newRate);
                    }

                    // The eleven lengths cycle: block 0 processes 0 samples, block 12 one, block
                    // 21 four thousand.
                    const auto n = lengths[(size_t) block % std::size (lengths)];
                    // Blocks 10, 21, 32 and so on are all zeros, so only the tail sounds.
                    const auto silent = block % 11 == 10;
                    std::vector<float> l ((size_t) n), r ((size_t) n);

                    for (size_t i = 0; i < l.size(); ++i)
                    {
                        l[i] = silent ? 0.0f : audio (random);
                        r[i] = silent ? 0.0f : audio (random);
                    }

                    // Both reverbs process in place, so each gets its own copy of the same input.
                    auto expectedL = l, expectedR = r;
                    reverb.processStereo (l.data(), r.data(), n);
                    framework.processStereo (expectedL.data(), expectedR.data(), n);

                    ASSERT_TRUE (sameReverbOutput (l, expectedL))
                        << "left, wide " << wide << ", rate " << rate << ", flushed " << flushSubnormals << ", block "
                        << block;
                    ASSERT_TRUE (sameReverbOutput (r, expectedR))
                        << "right, wide " << wide << ", rate " << rate << ", flushed " << flushSubnormals
                        << ", block " << block;
                }
            }
        }
    }
}

TEST (StereoReverb, RatesTooLowForTheRingsStillReverberate)
{
    // Below about 200 Hz the framework's rings would hold no sample at all
    // and its step would divide by zero; here they hold at least one.
    for (const auto wide : reverbLaneChoices())
    {
        const ReverbLanesAllowed lanes (wide);

        // Zero, a negative rate and NaN are included beside very low positive ones.
        for (const auto rate : { 150.0, 30.0, 1.0, 0.0, -44100.0, std::nan ("") })
        {
            StereoReverb reverb;
            reverb.setSampleRate (rate);

            StereoReverb::Parameters parameters;
            // Fully wet and no dry, so any output after the impulse is reverb.
            parameters.wetLevel = 1.0f;
            parameters.dryLevel = 0.0f;
            reverb.setParameters (parameters);

            // A unit impulse on the left at sample 0; the right input stays silent.
            std::vector<float> l (64, 0.0f), r (64, 0.0f);
            l[0] = 1.0f;
            reverb.processStereo (l.data(), r.data(), 64);

            auto tail = 0.0f;

            for (size_t i = 0; i < l.size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i])) << "rate " << rate << ", sample " << i;
                tail += std::abs (l[i]) + std::abs (r[i]);
            }

            // A positive sum means the impulse reached the output on at least one channel.
            EXPECT_GT (tail, 0.0f) << "rate " << rate;
        }
    }
}
