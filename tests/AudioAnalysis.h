/*
 * Measurements that tests take on rendered audio: RMS level, a check that every sample is finite,
 * a pitch estimate by normalised autocorrelation with parabolic refinement, and the
 * equal-temperament frequency of a MIDI note.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

// Small measurements that tests make on rendered audio.
namespace AudioAnalysis
{
inline float rms (const float* samples, int numSamples)
{
    // Summed in double so that long blocks keep their precision.
    double sum = 0.0;
    for (int i = 0; i < numSamples; ++i)
        sum += static_cast<double> (samples[i]) * samples[i];
    // A count of zero or less gives 0 instead of dividing by zero.
    return numSamples > 0 ? static_cast<float> (std::sqrt (sum / numSamples)) : 0.0f;
}

inline float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int numSamples)
{
    // Reads numSamples samples from start on the one channel; the caller keeps that range inside
    // the buffer.
    return rms (buffer.getReadPointer (channel, start), numSamples);
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}

// Fundamental frequency from the normalised autocorrelation's first strong
// peak, refined by parabolic interpolation. Searches minHz..maxHz.
inline double fundamentalHz (const float* samples, int numSamples, double sampleRate, double minHz = 30.0,
                             double maxHz = 2000.0)
{
    // A lag in samples is one period. At 44100 Hz, maxHz 2000 gives a minLag of 22 and minHz 30
    // gives a maxLag of 1470, capped at half the input.
    const auto minLag = static_cast<int> (sampleRate / maxHz);
    const auto maxLag = juce::jmin (numSamples / 2, static_cast<int> (sampleRate / minHz));
    // Every lag is correlated over this same window of the first samples, so the values can be
    // compared with one another.
    const auto window = numSamples - maxLag;

    // Returns 0, meaning no pitch, when the input is too short or the lag range is too narrow for
    // the peak test.
    if (minLag < 2 || maxLag <= minLag + 2 || window <= 0)
        return 0.0;

    // Sized maxLag + 2 so that the neighbours at minLag - 1 and maxLag + 1, used by the peak test
    // and the interpolation, exist.
    std::vector<double> correlation (static_cast<size_t> (maxLag + 2), 0.0);
    double energy = 0.0;
    for (int i = 0; i < window; ++i)
        energy += static_cast<double> (samples[i]) * samples[i];

    // Silence has no pitch, and this also avoids dividing by zero energy.
    if (energy <= 0.0)
        return 0.0;

    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag)
    {
        double sum = 0.0;
        for (int i = 0; i < window; ++i)
            sum += static_cast<double> (samples[i]) * samples[i + lag];
        correlation[static_cast<size_t> (lag)] = sum / energy;
    }

    // The first lag whose peak comes within 10 % of the best one, so that a
    // strong octave below doesn't win.
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag)
        best = juce::jmax (best, correlation[static_cast<size_t> (lag)]);

    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        const auto c = correlation[static_cast<size_t> (lag)];
        // A lag qualifies only as a local maximum that reaches 90 % of the best value.
        if (c >= 0.9 * best && c >= correlation[static_cast<size_t> (lag - 1)]
            && c >= correlation[static_cast<size_t> (lag + 1)])
        {
            const auto a = correlation[static_cast<size_t> (lag - 1)];
            const auto b = correlation[static_cast<size_t> (lag + 1)];
            // Fits a parabola through the three points and offsets the lag to its vertex. For
            // a=0.8, c=1.0, b=0.9 the denominator is -0.3 and the shift is 0.5·(-0.1)/(-0.3) ≈
            // 0.167, so the period is lag + 0.167.
            const auto denominator = a - 2.0 * c + b;
            const auto shift = denominator != 0.0 ? 0.5 * (a - b) / denominator : 0.0;
            return sampleRate / (lag + shift);
        }
    }

    // Reached when no local peak comes within 10 % of the best.
    return 0.0;
}

inline double noteHz (int note)
{
    // Equal temperament with note 69 at 440 Hz; for example, note 60 gives about 261.63 Hz.
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}
} // namespace AudioAnalysis
