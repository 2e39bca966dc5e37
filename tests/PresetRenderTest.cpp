/*
 * Renders each factory program as one second of a held middle C and checks three things: the
 * output stays finite, it is loud enough to hear, and its peak stays under a ceiling.
 * renderHeldMiddleC builds a fresh processor for each program and selects the program before
 * prepareToPlay. It then feeds blocks of audio and MIDI and folds every sample of both channels
 * into one Loudness. The test also tracks which programs are quietest and loudest and prints that
 * range.
 */
#include "plugin/VelmorAudioProcessor.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>

namespace
{
// Result of one render. -400 dB stands for no signal, the same floor toDb gives for zero gain.
struct Loudness
{
    bool finite = true;
    double rmsDb = -400.0;
    double peakDb = -400.0;
};

double toDb (double gain)
{
    // Zero or negative gain would break log10, so it maps to the -400 dB floor. A gain of 0.5
    // gives about -6.0 dB.
    return gain > 0.0 ? 20.0 * std::log10 (gain) : -400.0;
}

// One second of a middle C held at full velocity, straight after the program
// was chosen and the processor prepared, as a player auditioning it would hear.
Loudness renderHeldMiddleC (int program)
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int totalSamples = 44100;

    VelmorAudioProcessor processor;
    processor.setCurrentProgram (program);
    processor.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    Loudness result;

    for (int done = 0; done < totalSamples; done += blockSize)
    {
        // 44100 samples are 86 full blocks of 512 plus a final block of 68, so the last call gets
        // a shorter buffer.
        const auto numSamples = std::min (blockSize, totalSamples - done);
        buffer.setSize (2, numSamples, false, false, true);

        juce::MidiBuffer midi;

        // The note-on goes only into the first block, at sample 0, and no note-off follows, so the
        // note sounds for the whole second.
        if (done == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);

            for (int i = 0; i < numSamples; ++i)
            {
                // Once any sample is NaN or infinite, the flag stays false for the rest of the
                // render.
                result.finite = result.finite && std::isfinite (samples[i]);
                sumOfSquares += (double) samples[i] * samples[i];
                peak = std::max (peak, std::abs (samples[i]));
            }
        }
    }

    // The mean square covers both channels, so the divisor is 2 × 44100 = 88200 samples.
    result.rmsDb = toDb (std::sqrt (sumOfSquares / (2.0 * totalSamples)));
    result.peakDb = toDb (peak);
    return result;
}
} // namespace

TEST (PresetRender, EveryProgramIsAudibleAndDoesNotClipHard)
{
    const auto& presets = getFactoryPresets();
    double quietest = 1000.0, loudest = -1000.0;
    int quietestIndex = 0, loudestIndex = 0;

    for (int index = 0; index < (int) presets.size(); ++index)
    {
        const auto loudness = renderHeldMiddleC (index);
        const auto name = getFactoryProgramName (index);

        EXPECT_TRUE (loudness.finite) << name;
        // An RMS above -40 dBFS counts as audible. A peak up to +3 dBFS is tolerated before it
        // counts as clipping.
        EXPECT_GT (loudness.rmsDb, -40.0) << name << " is too quiet";
        EXPECT_LE (loudness.peakDb, 3.0) << name << " clips";

        if (loudness.rmsDb < quietest)
        {
            quietest = loudness.rmsDb;
            quietestIndex = index;
        }

        if (loudness.rmsDb > loudest)
        {
            loudest = loudness.rmsDb;
            loudestIndex = index;
        }

        if (juce::SystemStats::getEnvironmentVariable ("VELMOR_PRESET_LEVELS", {}).isNotEmpty())
            std::cout << std::fixed << std::setprecision (1) << std::setw (4) << index << "  rms " << std::setw (6)
                      << loudness.rmsDb << "  peak " << std::setw (6) << loudness.peakDb << "  " << name << "\n";
    }

    std::cout << std::fixed << std::setprecision (1) << "Factory loudness (RMS, dBFS): " << quietest << " ("
              << getFactoryProgramName (quietestIndex) << ") to " << loudest << " ("
              << getFactoryProgramName (loudestIndex) << ")\n";
}
