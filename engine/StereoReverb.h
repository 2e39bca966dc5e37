#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The framework's stereo reverb (juce::Reverb, after FreeVerb: on each side
// eight comb filters side by side, then four all-pass filters one after the
// other, with smoothed damping, room size and gains), written again so that
// each side's eight comb filters step together in vector lanes and no ring
// position costs a division. Every float operation and its order are the
// framework's, so the output is the framework's bit for bit.
class StereoReverb
{
public:
    struct Parameters
    {
        float roomSize = 0.5f;
        float damping = 0.5f;
        float wetLevel = 0.33f;
        float dryLevel = 0.4f;
        float width = 1.0f;
        float freezeMode = 0.0f;
    };

    StereoReverb();

    void setParameters (const Parameters& newParameters) noexcept;

    // Sizes the filters for a sample rate and clears them; the only place that
    // allocates. A filter that keeps its size keeps its position too.
    void setSampleRate (double sampleRate);

    // Clears the filters' samples; their positions stay where they are.
    void reset() noexcept;

    void processStereo (float* left, float* right, int numSamples) noexcept;

    static constexpr int numCombs = 8;
    static constexpr int numAllPasses = 4;

    // A linear ramp to a target over a fixed number of samples, stepped
    // exactly as the framework's smoothed values step.
    struct Ramp
    {
        void reset (double sampleRate, double seconds) noexcept;
        void setTargetValue (float newValue) noexcept;

        float getNextValue() noexcept
        {
            if (countdown <= 0)
                return target;

            if (--countdown > 0)
                current += step;
            else
                current = target;

            return current;
        }

        float current = 0.0f, target = 0.0f, step = 0.0f;
        int countdown = 0, stepsToTarget = 0;
    };

    // Rings of samples, all in one block: where each starts, its length and
    // the position in it of the next sample, per side.
    template <std::size_t count>
    struct Rings
    {
        std::array<std::array<int32_t, count>, 2> start {}, size {}, index {};
    };

    struct State
    {
        std::vector<float> samples;
        Rings<numCombs> combs;
        Rings<numAllPasses> allPasses;
        std::array<std::array<float, numCombs>, 2> combLast {};
        float gain = 0.0f;
        Ramp damping, feedback, dryGain, wetGain1, wetGain2;
    };

private:
    State state;
};
