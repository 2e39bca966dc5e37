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
    // allocates.
    void setSampleRate (double sampleRate);

    // Clears the filters.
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

    // Each filter's ring gives back what was written into it its length ago.
    // The filters of one kind on one side share a history of rows, one lane
    // per filter, as many rows as the longest ring; each row is stored twice,
    // so that every filter reads at a fixed distance ahead of the row being
    // written, never across the end. (The framework's positions in its rings
    // cannot be heard: the rings are only ever cleared all at once.)
    template <std::size_t numLanes>
    struct History
    {
        std::vector<float> rows; // both sides, each 2 * length rows of numLanes
        int32_t length = 1, row = 0;
        std::array<std::array<int32_t, numLanes>, 2> ringSize {};
    };

    struct State
    {
        History<numCombs> combs;
        std::array<std::array<float, numCombs>, 2> combLast {};
        History<numAllPasses> allPasses;

        float gain = 0.0f;
        Ramp damping, feedback, dryGain, wetGain1, wetGain2;
    };

private:
    State state;
};
