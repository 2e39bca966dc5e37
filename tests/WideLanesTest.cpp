// The voices' 256-bit lanes: chosen exactly where the CPU has AVX2 and the
// system saves its registers, and giving the bits of the plain 128-bit lanes.
// Runs in the Windows build too, where the C runtime's functions differ from
// the ones the literal per-sample reference was checked with on Linux.

#include "engine/WideLanes.h"
#include "engine/Exp2Lanes.h"
#include "engine/ExpFloat.h"
#include "engine/LogFloat.h"
#include "engine/ParameterLayout.h"
#include "engine/PowFloat.h"
#include "engine/SinLanes.h"
#include "engine/SineFloat.h"
#include "engine/TanLanes.h"
#include "engine/VelmorSound.h"
#include "engine/VelmorSynthesiser.h"
#include "engine/VelmorVoice.h"
#include "plugin/VelmorAudioProcessor.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Asked of the CPU directly rather than through libgcc: AVX2 itself, and the
// system's XCR0 saying that it saves the SSE and 256-bit register state.
bool cpuAndSystemRunAvx2()
{
#if defined(__x86_64__)
    unsigned int a = 0, b = 0, c = 0, d = 0;

    if (__get_cpuid (1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0)
        return false;

    unsigned int low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));

    if ((low & 0x6u) != 0x6u)
        return false;

    return __get_cpuid_count (7, 0, &a, &b, &c, &d) != 0 && (b & bit_AVX2) != 0;
#else
    return false;
#endif
}

// Eleven voices, one group of eight lanes and one of three, with both
// oscillators on the side-by-side waveforms, noise, drift and the LFO on
// pitch, cutoff and pulse width; notes start and end in the middle of blocks
// of every size from none up.
std::vector<float> renderWideLanesScript (double sampleRate, int osc1Wave, int osc2Wave)
{
    constexpr int numVoices = 11;
    constexpr int blockSizes[] { 517, 0, 1, 64, 7, 300, 33 };
    constexpr int numBlockSizes = (int) std::size (blockSizes);

    VoiceParams params;
    params.osc1Wave = osc1Wave;
    params.osc2Wave = osc2Wave;
    params.osc1Pw = 0.3f;
    params.noise = 0.2f;
    params.sub = 0.4f;
    params.res = 0.7f;
    params.drift = 1.0f;
    params.lfoPitch = 0.3f;
    params.lfoCutoff = 0.5f;
    params.lfoPw = 0.4f;
    params.ar = 0.02f;

    VelmorSynthesiser synth;
    synth.addSound (new VelmorSound());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new VelmorVoice (i, &params));

    synth.setCurrentPlaybackSampleRate (sampleRate);

    juce::AudioBuffer<float> buffer (2, 517);
    std::vector<float> rendered;

    for (int block = 0; block < 90; ++block)
    {
        const auto length = blockSizes[block % numBlockSizes];
        juce::MidiBuffer midi;

        if (block < numVoices)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 5 * block, (juce::uint8) (50 + 6 * block)), length / 2);

        if (block >= 40 && block < 40 + numVoices)
            midi.addEvent (juce::MidiMessage::noteOff (1, 40 + 5 * (block - 40)), length / 3);

        if (block == 25 && params.osc1Wave < 2)
            params.osc1Wave = 1 - params.osc1Wave;

        buffer.clear();
        synth.renderNextBlock (buffer, midi, 0, length);

        for (int channel = 0; channel < 2; ++channel)
            rendered.insert (rendered.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + length);
    }

    return rendered;
}

// FNV-1a over the bits of the floats, so that one value stands for a render.
struct BitsHash
{
    uint64_t value = 0xcbf29ce484222325u;

    void add (float x)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        value = (value ^ bits) * 0x100000001b3u;
    }
};

// Lets the wide lanes be used again when a test ends, however it ends.
struct WideLanesAllowedAtEnd
{
    ~WideLanesAllowedAtEnd() { WideLanes::allow (true); }
};
} // namespace

TEST (WideLanes, AreChosenExactlyWhereTheCpuAndTheSystemRunAvx2)
{
    EXPECT_EQ (WideLanes::cpuHasThem(), cpuAndSystemRunAvx2());
    EXPECT_EQ (WideLanes::inUse(), WideLanes::cpuHasThem());

    const WideLanesAllowedAtEnd restore;
    WideLanes::allow (false);
    EXPECT_FALSE (WideLanes::inUse());
}

TEST (WideLanes, RenderTheBitsOfThePlainLanes)
{
    if (! WideLanes::cpuHasThem())
        GTEST_SKIP() << "this CPU has no AVX2: only the plain lanes run here";

    const WideLanesAllowedAtEnd restore;

    for (const auto sampleRate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto& [osc1Wave, osc2Wave] : { std::pair { 0, 0 }, std::pair { 0, 1 }, std::pair { 1, 1 } })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, waveforms " << osc1Wave << " and " << osc2Wave);

            WideLanes::allow (true);
            ASSERT_TRUE (WideLanes::inUse());
            const auto wide = renderWideLanesScript (sampleRate, osc1Wave, osc2Wave);

            WideLanes::allow (false);
            const auto plain = renderWideLanesScript (sampleRate, osc1Wave, osc2Wave);

            ASSERT_EQ (wide.size(), plain.size());

            auto loudest = 0.0f;

            for (size_t i = 0; i < wide.size(); ++i)
            {
                ASSERT_EQ (std::memcmp (&wide[i], &plain[i], sizeof (float)), 0)
                    << "first difference at sample " << i << ": " << wide[i] << " instead of " << plain[i];
                loudest = std::max (loudest, std::abs (wide[i]));
            }

            // The voices sounded, so the comparison is not one of silences.
            EXPECT_GT (loudest, 0.05f);
        }
    }
}

// The voices' 2^x, sine, cosine, tangent, e^x, log and powers take this code: on Linux because they give the C
// library's bits, in the Windows module always, so that it sounds like the
// Linux bundle rather than like its C runtime (and the sine in the build the
// Linux library takes on this CPU, with fused multiply-adds where it has FMA
// and AVX2).
TEST (WideLanes, LaneFunctionsAreInUse)
{
    EXPECT_TRUE (Exp2Lanes::inUse());
    EXPECT_TRUE (SinLanes::inUse());
    EXPECT_TRUE (TanLanes::inUse());
    EXPECT_TRUE (ExpFloat::inUse());
    EXPECT_TRUE (SineFloat::inUse());
    EXPECT_TRUE (PowFloat::inUse());
    EXPECT_TRUE (LogFloat::inUse());

#if defined(_WIN32) && defined(__x86_64__)
    EXPECT_EQ (SinLanes::fused(), cpuAndSystemRunAvx2() && __builtin_cpu_supports ("fma") != 0);
    EXPECT_EQ (SineFloat::fused(), SinLanes::fused());
#endif
}

// The script sounds bit for bit the same on Linux and in the Windows module:
// every function its voices take per sample (the saw and the square, noise,
// drift, the sine LFO, the filter with its cutoff and saturator, the
// envelopes) is this code's own, not the C runtime's. The hash of the
// render's bits was taken from the Linux bundle's build; a change to the
// voices' sound changes it, and then this value with it.
TEST (WideLanes, RenderTheLinuxBundlesBits)
{
    BitsHash hash;

    for (const auto& [rate, osc1Wave, osc2Wave] : { std::tuple { 48000.0, 0, 1 }, std::tuple { 44100.0, 1, 1 } })
        for (const auto value : renderWideLanesScript (rate, osc1Wave, osc2Wave))
            hash.add (value);

    EXPECT_EQ (hash.value, 0xc45fafef68223685u) << std::hex << "hash " << hash.value;
}

// The same for every waveform, each beside another (their sines, cosines,
// e^x and powers being this code's own too).
TEST (WideLanes, EveryWaveformRendersTheLinuxBundlesBits)
{
    BitsHash hash;

    for (int wave = 0; wave < numWaveforms; ++wave)
        for (const auto value : renderWideLanesScript (48000.0, wave, (wave + 11) % numWaveforms))
            hash.add (value);

    EXPECT_EQ (hash.value, 0xe1816b4c85ae35e5u) << std::hex << "hash " << hash.value;
}

// Every factory program through the whole audio block, effects and all, as
// a host plays it: the program's values set as a host sets them, through the
// parameters' ranges, then a chord held and let go. And the values a host's
// settings stand for, on every continuous parameter.
TEST (WideLanes, ProgramsAndHostValuesAreTheLinuxBundles)
{
    constexpr int blockSize = 480, numBlocks = 24;
    BitsHash programs;

    for (int program = 0; program < (int) getFactoryPresets().size(); ++program)
    {
        VelmorAudioProcessor processor;
        processor.setCurrentProgram (program);
        processor.prepareToPlay (48000.0, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int block = 0; block < numBlocks; ++block)
        {
            juce::MidiBuffer midi;

            for (const auto note : { 48, 55, 64 })
            {
                if (block == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), note);
                else if (block == numBlocks / 2)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), note);
            }

            buffer.clear();
            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    programs.add (buffer.getSample (channel, i));
        }
    }

    EXPECT_EQ (programs.value, 0x79c11dacfd629269u) << std::hex << "programs' hash " << programs.value;

    BitsHash values;
    VelmorAudioProcessor processor;

    for (auto* parameter : processor.getParameters())
    {
        if (auto* continuous = dynamic_cast<juce::AudioParameterFloat*> (parameter))
        {
            for (int i = 0; i <= 1000; ++i)
            {
                const auto value = continuous->convertFrom0to1 ((float) i / 1000.0f);
                values.add (value);
                values.add (continuous->convertTo0to1 (value));
            }
        }
    }

    EXPECT_EQ (values.value, 0x8049a9c1ea2f3517u) << std::hex << "values' hash " << values.value;
}
