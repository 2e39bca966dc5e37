#pragma once

#include <array>
#include <cstdint>

// One of the voice's waveform generators: 30 waveforms, each reading a single
// shape control in its own way. The saw and square are PolyBLEP-corrected, the
// additive waveforms keep their partials below 0.45 of the sample rate, the
// rest are naive.
class Oscillator
{
public:
    static constexpr int numWaveforms = 30;
    static constexpr int tableSize = 16;

    // One output sample within -1.5..+1.5; advances the oscillator by one sample.
    float process (int waveform, float frequency, float sampleRate, float shape) noexcept;

    // numSamples calls of process with the same waveform and sample rate, the
    // frequency and shape of each sample taken from the arrays; the waveform is
    // chosen once for the whole run.
    void render (int waveform, const float* frequency, const float* shape, float sampleRate, float* output,
                 int numSamples) noexcept;

    // The same with one shape for every sample.
    void render (int waveform, const float* frequency, float shape, float sampleRate, float* output,
                 int numSamples) noexcept;

    // Renders the same waveform on up to eight oscillators side by side, one per
    // vector lane, with exactly the results of each one's own render (the
    // frequencies, shapes, rate and output of oscillator k are frequency[k],
    // shape[k], sampleRate[k] and output[k]; with shape null, every shape is
    // fixedShape). Only the saw, the square, the triangle and the sine have
    // this form: for any other waveform, or more than eight oscillators,
    // nothing is done and false is returned.
    static bool renderSideBySide (Oscillator* const* oscillators, int count, int waveform,
                                  const float* const* frequency, const float* const* shape, float fixedShape,
                                  const float* sampleRate, float* const* output, int numSamples) noexcept;

    static float polyBlep (float t, float dt) noexcept
    {
        if (t < dt)
        {
            const auto u = t / dt;
            return u + u - u * u - 1.0f;
        }

        if (t > 1.0f - dt)
        {
            const auto u = (t - 1.0f) / dt;
            return u * u + u + u + 1.0f;
        }

        return 0.0f;
    }

    static float foldTriangle (float x) noexcept;

    // Refills the per-cycle table of "Random Steps", "Chaos" and "Digital Dust";
    // leaves it alone for every other waveform.
    void refillTable (int waveform, float d) noexcept;

    float phase = 0.0f;
    float aux1 = 0.0f;
    float aux2 = 0.0f;
    float feedback = 0.0f;
    std::array<float, tableSize> table {};
    float chaos = 0.37f;
    uint32_t rng = 2654435769u;
    bool tableReady = false;

private:
    // The additive waveforms' partial weights and their total, with what they
    // were worked out for.
    struct PartialWeights
    {
        int waveform = -1;
        int count = 0;
        float shape = 0.0f;
        float total = 0.0f;
        std::array<float, 16> weights {};
    };

    PartialWeights partialWeights;

    // One sample of a waveform; the sine of the phase's angle, where the
    // waveform takes it, comes from sineOfPhase (theta).
    template <int waveform, typename SineOfPhase>
    float step (float increment, float shape, SineOfPhase sineOfPhase) noexcept;

    template <typename WeightFunction>
    float additive (int waveform, float d, float theta, int numPartials, WeightFunction weight) noexcept;

    template <int waveform, typename Shape>
    void renderWaveform (const float* frequency, Shape shape, float sampleRate, float* output, int numSamples) noexcept;

    template <int waveform, typename Shape>
    void renderAdditive (const float* dt, Shape shape, int first, float* output, int numSamples) noexcept;

    template <typename Shape>
    void renderAny (int waveform, const float* frequency, Shape shape, float sampleRate, float* output,
                    int numSamples) noexcept;
};
