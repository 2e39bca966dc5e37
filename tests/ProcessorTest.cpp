/*
 * Checks the processor's fixed answers to the host, its bus layout rules and its freshly
 * constructed engine state. It also checks how prepareToPlay sizes and clears the effect lines,
 * and that editors can be created and destroyed freely. Private engine members are read and
 * written through VelmorProcessorTestAccess, aliased as Access. Each test builds its own processor
 * and inspects the result of one or two calls.
 */
#include "ProcessorTestAccess.h"

#include "engine/ParameterLayout.h"

#include <gtest/gtest.h>

namespace
{
using Access = VelmorProcessorTestAccess;

// Builds a layout with a single output bus of the given channel set and no input buses.
juce::AudioProcessor::BusesLayout outputLayout (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (set);
    return layout;
}
} // namespace

TEST (Processor, FixedAnswers)
{
    VelmorAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "VELMOR VOL 21");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 5.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.isMidiEffect());
}

TEST (Processor, HasNoInputAndOneStereoOutputNamedOutput)
{
    VelmorAudioProcessor processor;
    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST (Processor, AcceptsOnlyAStereoMainOutput)
{
    VelmorAudioProcessor processor;
    EXPECT_TRUE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::mono())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::createLCR())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::create5point1())));
    // An empty layout has no output bus at all and is refused.
    EXPECT_FALSE (processor.checkBusesLayoutSupported ({}));

    // The instrument's own check does not examine the input side (the
    // framework separately refuses buses the processor doesn't have).
    auto withInput = outputLayout (juce::AudioChannelSet::stereo());
    withInput.inputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_TRUE (processor.isBusesLayoutSupported (withInput));
}

TEST (Processor, StartsInItsConstructedState)
{
    VelmorAudioProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), numParameters);
    EXPECT_EQ (processor.currentProgram.load(), 0);
    EXPECT_EQ (processor.pendingPitchBend.load(), -1);
    EXPECT_EQ (processor.pendingModWheel.load(), -1);
    EXPECT_EQ (processor.spectrumWritePos.load(), 0);
    // Before prepareToPlay the stored rate is 44100, and the effects state carries the same rate.
    EXPECT_DOUBLE_EQ (processor.sampleRate.load(), 44100.0);

    for (const auto& sample : processor.spectrumFifo)
        EXPECT_EQ (sample.load(), 0.0f);

    const auto& holdState = Access::holdState (processor);
    EXPECT_FALSE (holdState.holdActive);
    EXPECT_EQ (holdState.keysDownCount, 0);

    const auto& effects = Access::effects (processor);
    EXPECT_FLOAT_EQ (effects.rate, 44100.0f);
    EXPECT_EQ (effects.chorusL.size, 0);
    EXPECT_EQ (effects.delayR.size, 0);
    EXPECT_FLOAT_EQ (effects.smoothedDelay, -1.0f);

    const auto& vp = Access::voiceParams (processor);
    EXPECT_FLOAT_EQ (vp.cutoff, 2000.0f);
    EXPECT_FLOAT_EQ (vp.bendRange, 2.0f);
    EXPECT_EQ (vp.lfoShape, 1);
    EXPECT_TRUE (vp.fourPole);

    // A fresh synthesiser already holds exactly one sound.
    EXPECT_EQ (Access::synth (processor).getNumSounds(), 1);
}

TEST (Processor, VoiceSettingsStartAtTheParameterDefaults)
{
    VelmorAudioProcessor processor;
    const auto& vp = Access::voiceParams (processor);
    // On a fresh processor each parameter's current raw value is still its default, so def reads
    // the default.
    auto def = [&processor] (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); };

    const std::pair<const char*, float> fields[] = {
        { "osc1Pw", vp.osc1Pw },
        { "osc2Pw", vp.osc2Pw },
        { "osc2Semi", vp.osc2Semi },
        { "osc2Fine", vp.osc2Fine },
        { "oscMix", vp.oscMix },
        { "sub", vp.sub },
        { "noise", vp.noise },
        { "cutoff", vp.cutoff },
        { "res", vp.res },
        { "fenv", vp.fenv },
        { "keytrack", vp.keytrack },
        { "drive", vp.drive },
        { "fa", vp.fa },
        { "fd", vp.fd },
        { "fs", vp.fs },
        { "fr", vp.fr },
        { "aa", vp.aa },
        { "ad", vp.ad },
        { "as", vp.as },
        { "ar", vp.ar },
        { "lfoRate", vp.lfoRate },
        { "lfoPitch", vp.lfoPitch },
        { "lfoCutoff", vp.lfoCutoff },
        { "lfoPw", vp.lfoPw },
        { "drift", vp.drift },
        { "level", vp.level },
    };

    // Each float field of the voice settings must equal the raw value of the parameter with the
    // same id.
    for (const auto& [id, value] : fields)
        EXPECT_FLOAT_EQ (value, def (id)) << id;

    // Waveforms and LFO shape are kept as ints, so the float parameter value is truncated before
    // comparing.
    EXPECT_EQ (vp.osc1Wave, static_cast<int> (def ("osc1Wave")));
    EXPECT_EQ (vp.osc2Wave, static_cast<int> (def ("osc2Wave")));
    EXPECT_EQ (vp.lfoShape, static_cast<int> (def ("lfoShape")));
}

TEST (Processor, PrepareToPlaySizesTheEffectLines)
{
    struct Case
    {
        double rate;
        int chorus, delay;
    };

    // Chorus lines hold 0.06 s of samples and delay lines hold 8 s: 44100 × 0.06 = 2646 and 44100
    // × 8 = 352800. At 100 Hz the proportional chorus size would be 6, yet 8 is expected. So a
    // very low rate gets a larger chorus line than the ratio alone gives.
    for (const auto& c : { Case { 44100.0, 2646, 352800 }, Case { 48000.0, 2880, 384000 },
                           Case { 96000.0, 5760, 768000 }, Case { 100.0, 8, 800 } })
    {
        SCOPED_TRACE (c.rate);
        VelmorAudioProcessor processor;
        processor.prepareToPlay (c.rate, 512);

        const auto& effects = Access::effects (processor);
        EXPECT_DOUBLE_EQ (processor.sampleRate.load(), c.rate);
        EXPECT_FLOAT_EQ (effects.rate, static_cast<float> (c.rate));
        EXPECT_EQ (effects.chorusL.size, c.chorus);
        EXPECT_EQ (effects.chorusR.size, c.chorus);
        EXPECT_EQ (effects.delayL.size, c.delay);
        EXPECT_EQ (effects.delayR.size, c.delay);
        // The delay buffer is allocated to exactly its declared size.
        EXPECT_EQ (static_cast<int> (effects.delayL.buffer.size()), c.delay);
        // prepareToPlay also hands the rate to the synthesiser.
        EXPECT_DOUBLE_EQ (Access::synth (processor).getSampleRate(), c.rate);
    }
}

TEST (Processor, PreparingAgainClearsTheEffectState)
{
    VelmorAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    auto& effects = Access::effects (processor);
    // Dirties each piece of effect state so that the second prepareToPlay has something to clear.
    effects.delayL.push (0.5f);
    effects.chorusR.push (0.25f);
    effects.smoothedDelay = 1000.0f;
    effects.chorusPhase = 0.3f;
    effects.lpL = effects.lpR = 0.1f;

    // Uses the same rate and block size again, so the clearing cannot depend on a change of rate.
    processor.prepareToPlay (48000.0, 256);

    EXPECT_EQ (effects.delayL.writePos, 0);
    EXPECT_EQ (effects.delayL.buffer[0], 0.0f);
    EXPECT_EQ (effects.chorusR.buffer[0], 0.0f);
    // The smoothed delay returns to -1, its constructed value, rather than to 0.
    EXPECT_FLOAT_EQ (effects.smoothedDelay, -1.0f);
    EXPECT_FLOAT_EQ (effects.chorusPhase, 0.0f);
    EXPECT_FLOAT_EQ (effects.lpL, 0.0f);
    EXPECT_FLOAT_EQ (effects.lpR, 0.0f);
}

TEST (Processor, EachEditorIsIndependentAndLeavesTheStateAlone)
{
    VelmorAudioProcessor processor;
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    // createEditor returns a new editor on each call, owned here by the caller.
    std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditor());
    std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getWidth(), 1170);
    EXPECT_EQ (first->getHeight(), 710);

    first.reset();
    second.reset();

    juce::MemoryBlock after;
    processor.getStateInformation (after);
    // Byte-for-byte equal state shows that opening and closing editors writes nothing into the
    // saved state.
    EXPECT_EQ (before, after);
}
