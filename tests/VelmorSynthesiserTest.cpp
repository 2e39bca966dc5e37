/*
 * Checks that VelmorSynthesiser assigns and steals voices exactly as juce::Synthesiser does. Both
 * synthesisers are built alike with probe voices. Each step sends both the same seeded random
 * event: a note-on, a note-off with or without tail-off, or a sustain-pedal change. After every
 * step the two per-voice note lists must match. A tail-off leaves a ProbeVoice sounding, so
 * released-but-sounding voices are part of every comparison.
 */
#include "engine/VelmorSynthesiser.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
struct AnySound : public juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

// Sounds until it is stopped without tail-off; a tail-off leaves it sounding
// but released, the case the stealing rules treat specially.
struct ProbeVoice : public juce::SynthesiserVoice
{
    explicit ProbeVoice (int i) : index (i) {}

    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    void startNote (int, float, juce::SynthesiserSound*, int) override {}
    void stopNote (float, bool allowTailOff) override
    {
        if (! allowTailOff)
            clearCurrentNote();
    }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override {}

    const int index;
};

// Gives a synthesiser one sound that accepts every note and channel, plus numVoices probe voices
// indexed from 0, so the reference and the class under test start out identical.
void build (juce::Synthesiser& synth, int numVoices)
{
    synth.setCurrentPlaybackSampleRate (48000.0);
    synth.addSound (new AnySound());
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new ProbeVoice (i));
}

// Which voice plays what, as a list of notes by voice index (-1 = free).
std::vector<int> voiceNotes (juce::Synthesiser& synth)
{
    std::vector<int> notes;
    for (int i = 0; i < synth.getNumVoices(); ++i)
        notes.push_back (synth.getVoice (i)->getCurrentlyPlayingNote());
    return notes;
}
} // namespace

TEST (VelmorSynthesiser, StealsExactlyLikeTheFramework)
{
    for (int numVoices : { 1, 2, 3, 8 })
    {
        juce::Synthesiser reference;
        VelmorSynthesiser ours;
        build (reference, numVoices);
        build (ours, numVoices);

        // The seed differs per voice count, so each count gets its own event sequence.
        std::mt19937 random (1234u + (unsigned) numVoices);
        std::uniform_int_distribution<int> note (30, 90), action (0, 9);

        for (int step = 0; step < 3000; ++step)
        {
            // The note and action are drawn once per step, outside the loop over synthesisers, so
            // both receive exactly the same event.
            const auto n = note (random);
            const auto a = action (random);

            for (auto* synth : { (juce::Synthesiser*) &reference, (juce::Synthesiser*) &ours })
            {
                // Actions 0 to 5 are note-ons (60 %), 6 and 7 tail-off releases, 8 a pedal change
                // (down on even notes), and 9 a hard stop.
                if (a < 6)
                    synth->noteOn (1, n, 0.8f);
                else if (a < 8)
                    synth->noteOff (1, n, 0.0f, true);
                else if (a < 9)
                    synth->handleSustainPedal (1, n % 2 == 0);
                else
                    synth->noteOff (1, n, 0.0f, false);
            }

            // ASSERT stops at the first divergence, reporting the voice count and step.
            ASSERT_EQ (voiceNotes (ours), voiceNotes (reference)) << "voices " << numVoices << " step " << step;
        }
    }
}
