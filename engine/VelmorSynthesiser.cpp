#include "engine/VelmorSynthesiser.h"

#include "engine/VelmorVoice.h"

#include <algorithm>
#include <typeinfo>

juce::SynthesiserVoice* VelmorSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int,
                                                             int midiNoteNumber) const
{
    // Reuse the oldest notes first; protect the lowest and the highest note
    // that are still held (sustained or not), but not once they are released.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;
    int numCandidates = 0;

    for (auto* voice : voices)
    {
        if (numCandidates == maxStealCandidates)
            break;

        if (! voice->canPlaySound (soundToPlay))
            continue;

        candidates[(size_t) numCandidates++] = voice;

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    // Start times are unique among sounding voices, so the order is fully determined.
    const auto first = candidates.begin();
    const auto last = first + numCandidates;
    std::sort (first, last,
               [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b)
               { return a->wasStartedBefore (*b); });

    // With a single note playing the lowest note takes precedence.
    if (top == low)
        top = nullptr;

    for (auto it = first; it != last; ++it)
        if ((*it)->getCurrentlyPlayingNote() == midiNoteNumber)
            return *it;

    for (auto it = first; it != last; ++it)
        if (*it != low && *it != top && (*it)->isPlayingButReleased())
            return *it;

    for (auto it = first; it != last; ++it)
        if (*it != low && *it != top && ! (*it)->isKeyDown())
            return *it;

    for (auto it = first; it != last; ++it)
        if (*it != low && *it != top)
            return *it;

    if (top != nullptr)
        return top;

    return low;
}

void VelmorSynthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    // Rendered together, the voices' filters overlap instead of waiting on each
    // other; the samples and the order of the additions stay those of the
    // one-by-one render, which any other kind of voice falls back to.
    const auto numVoices = voices.size();

    if (numVoices > maxVoicesRenderedTogether)
    {
        juce::Synthesiser::renderVoices (outputAudio, startSample, numSamples);
        return;
    }

    for (int i = 0; i < numVoices; ++i)
    {
        auto* voice = voices.getUnchecked (i);

        // An exact type check: cheaper than a cast search, and a class derived
        // from the voice may render differently.
        if (typeid (*voice) != typeid (VelmorVoice))
        {
            juce::Synthesiser::renderVoices (outputAudio, startSample, numSamples);
            return;
        }

        ownVoices[(size_t) i] = static_cast<VelmorVoice*> (voice);
    }

    VelmorVoice::renderVoices (ownVoices.data(), numVoices, outputAudio, startSample, numSamples);
}

void VelmorSynthesiser::handlePitchWheel (int midiChannel, int wheelValue)
{
    // What a new note of any channel starts with.
    for (auto& last : lastPitchWheelValues)
        last = wheelValue;

    juce::Synthesiser::handlePitchWheel (midiChannel, wheelValue);
}

void VelmorSynthesiser::handleController (int midiChannel, int controllerNumber, int controllerValue)
{
    juce::Synthesiser::handleController (midiChannel, controllerNumber, controllerValue);

    // The framework tells only sounding voices; a free voice keeps the mod
    // wheel for the note it plays next.
    if (controllerNumber == 1)
    {
        const juce::ScopedLock sl (lock);

        for (auto* voice : voices)
            if (! voice->isVoiceActive())
                voice->controllerMoved (controllerNumber, controllerValue);
    }
}

void VelmorSynthesiser::handleMidiWithoutRendering (const juce::MidiBuffer& midi)
{
    const juce::ScopedLock sl (lock);

    for (const auto metadata : midi)
        handleMidiEvent (metadata.getMessage());

    // Nothing renders while bypassed, so an ended note's envelope would wait at
    // its level and play its whole release once the block runs again, long
    // after the note ended. Only notes still held carry on.
    for (auto* voice : voices)
    {
        const auto* own = dynamic_cast<VelmorVoice*> (voice);

        if (own != nullptr ? own->isReleasing() : voice->isPlayingButReleased())
            voice->stopNote (0.0f, false);
    }
}
