#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The framework's synthesiser with its own voice-stealing choice, which in
// this JUCE version frees and regrows its list of candidates on every steal,
// allocating on the audio thread. Same heuristics, fixed storage.
class VelmorSynthesiser : public juce::Synthesiser
{
public:
    static constexpr int maxStealCandidates = 32;

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    // Only touched under the synthesiser's lock, which every note-on holds.
    mutable std::array<juce::SynthesiserVoice*, maxStealCandidates> candidates {};
};
