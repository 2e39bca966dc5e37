#pragma once

#include "engine/DriftGenerator.h"
#include "engine/Envelope.h"
#include "engine/LadderFilter.h"
#include "engine/Oscillator.h"
#include "engine/VoiceParams.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

// One note of the synth: LFO, two envelopes and two drift generators modulate
// two oscillators, a sub-oscillator and noise, driven through the ladder filter
// (run at twice the sample rate), a soft clipper and the amplitude envelope.
// All settings are read from the processor's shared block, which stays the
// same for the whole of a render call.
class VelmorVoice : public juce::SynthesiserVoice
{
public:
    VelmorVoice (int voiceIndex, VoiceParams* params);

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    bool isPlayingChannel (int midiChannel) const override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    // True once the note has been told to end and is fading out, whether by its
    // key or by an all-notes-off, which leaves the key down for the framework.
    bool isReleasing() const noexcept;

    // Renders the voices over the same stretch of the buffer with their samples
    // interleaved, so that the filters of several voices run side by side. Every
    // voice computes and adds exactly what its own renderNextBlock would, and each
    // sample of the buffer receives the voices' additions in the order given.
    static void renderVoices (VelmorVoice* const* voices, int numVoices, juce::AudioBuffer<float>& outputBuffer,
                              int startSample, int numSamples);

private:
    // Samples worked out per step: the modulation, oscillators and filter inputs
    // of a stretch this long first, then the filter over it.
    static constexpr int chunkSize = 64;
    using Samples = std::array<float, chunkSize>;

    // Voices rendered side by side at most; more are rendered in further groups.
    static constexpr int maxVoicesTogether = 8;

    // Values that stay the same for the whole of a render call, worked out once
    // with exactly the expressions of the per-sample steps.
    struct BlockSettings
    {
        float rate;
        int lfoShape;
        float lfoStep;
        float pitchBase;
        float lfoPitchDepth;
        float drift;
        float osc2Semi;
        float osc2FineSemitones;
        float lfoPw;
        int osc1Wave;
        int osc2Wave;
        float osc1Pw;
        float osc2Pw;
        float osc1Gain;
        float osc2Gain;
        float sub;
        float oscGain;
        float noise;
        float cutoff;
        float lfoCutoffDepth;
        float fenvDepth;
        float keyTrackOctaves;
        float drive;
        float feedbackGain;
        bool fourPole;
        float outputGain;
        float level;
    };

    // The cutoff-to-coefficient chain (2^x, tan, division) for the last inputs;
    // while the cutoff is steady it is not worked out again.
    struct CutoffCache
    {
        float exponent = 0.0f, cutoff = 0.0f, rate = 0.0f, coeff = 0.0f;
    };

    void prepareBlock() noexcept;
    // The chunk's steps: envelopes (side by side for several voices), random
    // sources (drift, LFO phase and S&H, noise; side by side for voices that
    // render the whole chunk), modulation and pitch, oscillators, mix and cutoff.
    struct Chunk;
    void startChunk (int numSamples) noexcept;
    static void startChunksSideBySide (VelmorVoice* const* voices, int numVoices, int length) noexcept;
    void stepSources() noexcept;
    static void stepSourcesSideBySide (VelmorVoice* const* voices, int numVoices, int length) noexcept;
    void modulateChunk() noexcept;
    void pitchChunk() noexcept;
    static void renderOscillators (VelmorVoice* const* voices, int numVoices, bool sameLength) noexcept;
    void renderOscillator (Oscillator& osc, int waveform, Samples Chunk::*frequency, Samples Chunk::*shape,
                           Samples Chunk::*output) noexcept;
    // Whether voices side by side (or a lone voice) play the saw, the square or
    // the triangle on both oscillators, whose pitches, steps and mix
    // filterChunk then works out inside the filter's loop (mixInPlace) instead
    // of pitchChunk, renderOscillators and mixChunk before it;
    // filterChunkOneByOne steps the lone voice's oscillators and mix inside its
    // loop, after pitchChunk.
    static bool mixesInPlace (VelmorVoice* const* voices, int numVoices) noexcept;
    void mixChunk() noexcept;
    void cutoffChunk() noexcept;
    // The voice's filter and output stage over its chunk, into out, on the
    // inputs that input.next (i) gives sample by sample. The filter
    // is one chain of dependent steps; packing its four stages into a vector,
    // as GCC's straight-line vectoriser would, lengthens that chain with shuffles.
    template <bool fourPole, typename Input>
#if defined(__GNUC__) && ! defined(__clang__)
    __attribute__ ((optimize ("no-tree-slp-vectorize")))
#endif
    void filterRun (float* out, Input& input) noexcept;
    static void filterChunk (VelmorVoice* const* voices, int numVoices, float* const* channels,
                             float* const* channelsEnd, int startSample, int length, bool mixInPlace) noexcept;
    static void filterChunkOneByOne (VelmorVoice* const* voices, int numVoices, float* const* channels,
                                     float* const* channelsEnd, int startSample, bool mixInPlace) noexcept;
    // The filter's coefficients for cutoff exponents (octaves from the cutoff)
    // at a cutoff and rate; exponent and coeff may be the same.
    static void coefficientRun (const float* exponent, float cutoff, float rate, float* coeff, int n) noexcept;

    VoiceParams* params;
    int voiceIndex;
    float bend = 0.0f;
    float modWheelValue = 0.0f;
    float noteSampleRate = 44100.0f;
    float velocity = 1.0f;
    int note = 60;
    Oscillator osc1;
    Oscillator osc2;
    Oscillator subOsc;
    LadderFilter filter;
    Envelope ampEnv;
    Envelope filterEnv;
    float lfoPhase = 0.0f;
    float lfoHeld = 0.0f;
    uint32_t voiceRng = 12345u;
    DriftGenerator drift1;
    DriftGenerator drift2;

    BlockSettings block {};
    CutoffCache cutoffCache;

    // The modulation and oscillator signals of the current chunk.
    struct Chunk
    {
        Samples fEnv, lfo, noise, exponent1, exponent2, freq1, freq2, freqSub, shape1, shape2, o1, o2, sub;
        Samples drift1, drift2, lfoPhase, lfoHeld;
    };

    Chunk chunk {};

    // The filter's inputs for the current chunk: drive-scaled input, coefficient
    // and amplitude envelope per sample, and how many samples the voice renders.
    Samples chunkInput {};
    Samples chunkCoeff {};
    Samples chunkAmp {};
    int chunkCount = 0;
    bool chunkEndsNote = false;

    friend struct VelmorVoiceTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorVoice)
};
