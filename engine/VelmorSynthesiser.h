#pragma once

// engine/ is the sound engine: voice, oscillators, filter, envelopes, drift,
// the effect chain, this synthesiser, the Hold rewrite, the parameter layout
// and the values snapshot that a block hands the voices. It uses the framework
// and the standard library only, nothing from presets/, plugin/ or editor/, so
// it can be built, tested and benchmarked without a window or a preset store.
// Its DSP building blocks (the VelmorDsp library) use no framework at all.

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

class VelmorVoice;

// The framework's synthesiser with its own voice-stealing choice, which in
// this JUCE version frees and regrows its list of candidates on every steal,
// allocating on the audio thread. Same heuristics, fixed storage. Its own
// voices are rendered side by side rather than one after another.
class VelmorSynthesiser : public juce::Synthesiser
{
public:
    static constexpr int maxStealCandidates = 32;

    static constexpr int maxVoicesRenderedTogether = 32;

    // Hands the voices a block's MIDI without rendering a sample, as a bypassed
    // block does, and silences the notes that have ended by then (by their key,
    // the pedal or an all-notes-off), so that none sounds on, or plays its
    // release, once blocks render again.
    void handleMidiWithoutRendering (const juce::MidiBuffer& midi);

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

    void renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

    // The voices answer to every channel, so the wheels are the instrument's
    // rather than a channel's: a note started later plays them where they are,
    // whichever channel moved them and whether or not anything sounded then.
    void handlePitchWheel (int midiChannel, int wheelValue) override;
    void handleController (int midiChannel, int controllerNumber, int controllerValue) override;

private:
    // Only touched under the synthesiser's lock, which every note-on holds.
    mutable std::array<juce::SynthesiserVoice*, maxStealCandidates> candidates {};

    // Only touched under the synthesiser's lock, which every render holds.
    std::array<VelmorVoice*, maxVoicesRenderedTogether> ownVoices {};
};
