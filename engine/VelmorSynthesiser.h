#pragma once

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

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

    void renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

private:
    // Only touched under the synthesiser's lock, which every note-on holds.
    mutable std::array<juce::SynthesiserVoice*, maxStealCandidates> candidates {};

    // Only touched under the synthesiser's lock, which every render holds.
    std::array<VelmorVoice*, maxVoicesRenderedTogether> ownVoices {};
};
