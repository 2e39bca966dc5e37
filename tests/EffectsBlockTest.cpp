#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using Access = VelmorProcessorTestAccess;

struct FakePlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        if (bpm.has_value())
            info.setBpm (*bpm);
        return info;
    }

    bool hasPosition = true;
    std::optional<double> bpm;
};

struct EffectsBlock : public ::testing::Test
{
    void SetUp() override { processor.prepareToPlay (44100.0, 512); }

    void setRaw (const char* id, float value) { processor.parameters.getRawParameterValue (id)->store (value); }

    // The target length is what the first sample after a prepare takes.
    float targetAfterOneSample()
    {
        processor.prepareToPlay (processor.sampleRate.load(), 512);
        juce::AudioBuffer<float> buffer (2, 1);
        buffer.clear();
        Access::processEffects (processor, buffer);
        return Access::effects (processor).smoothedDelay;
    }

    VelmorAudioProcessor processor;
    FakePlayHead playHead;
};
} // namespace

TEST_F (EffectsBlock, SyncedLengthFollowsHostTempo)
{
    // No play head at all: 120 BPM, 1/8 is a quarter second.
    EXPECT_EQ (targetAfterOneSample(), 11025.0f);

    processor.setPlayHead (&playHead);

    struct Case
    {
        bool hasPosition;
        std::optional<double> bpm;
        float division;
        float expected;
    };

    const Case cases[] {
        { false, {}, 2.0f, 11025.0f },                                    // no position
        { true, {}, 2.0f, 11025.0f },                                     // position without tempo
        { true, 120.0, 2.0f, 11025.0f },  { true, 90.0, 5.0f, 29400.0f }, // 1/4 at 90 BPM
        { true, 20.0, 2.0f, 44100.0f },                                   // 20 BPM is taken as 30
        { true, 400.0, 2.0f, 4410.0f },                                   // 400 BPM is taken as 300
        { true, 30.0, 8.0f, 352800.0f },                                  // 1 bar at 30 BPM, the whole line
        { true, 120.0, 11.0f, 88200.0f },                                 // division beyond the list reads as 1 bar
        { true, 120.0, -3.0f, 5512.5f },                                  // below it as 1/16
    };

    for (const auto& c : cases)
    {
        playHead.hasPosition = c.hasPosition;
        playHead.bpm = c.bpm;
        setRaw ("dlyDiv", c.division);
        EXPECT_EQ (targetAfterOneSample(), c.expected)
            << "position " << c.hasPosition << " bpm " << c.bpm.value_or (-1.0) << " division " << c.division;
    }

    processor.setPlayHead (nullptr);
}

TEST_F (EffectsBlock, FreeTimeUsesMilliseconds)
{
    setRaw ("dlySync", 0.0f);
    setRaw ("dlyTime", 350.0f);
    EXPECT_EQ (targetAfterOneSample(), 15435.001f);

    setRaw ("dlyTime", 10.0f);
    EXPECT_EQ (targetAfterOneSample(), 441.00003f);

    processor.prepareToPlay (48000.0, 512);
    setRaw ("dlyTime", 500.0f);
    EXPECT_FLOAT_EQ (targetAfterOneSample(), 24000.0f);
}

TEST_F (EffectsBlock, EchoArrivesAfterTheSyncedLength)
{
    setRaw ("dlyMix", 1.0f);
    setRaw ("dlyFb", 0.0f);
    setRaw ("dlyPing", 0.0f);

    juce::AudioBuffer<float> buffer (2, 12000);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, -1.0f);
    Access::processEffects (processor, buffer);

    EXPECT_FLOAT_EQ (buffer.getSample (0, 11025), 1.0f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 11025), -1.0f);
    EXPECT_EQ (buffer.getMagnitude (0, 1, 11024), 0.0f);
}

TEST_F (EffectsBlock, ReverbRunsOnlyAboveItsThreshold)
{
    auto impulseThrough = [this] (float mix)
    {
        setRaw ("rvbMix", mix);
        juce::AudioBuffer<float> buffer (2, 8192);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        Access::processEffects (processor, buffer);
        return buffer;
    };

    // At 0.001 the chain is exactly dry: no tail anywhere.
    const auto off = impulseThrough (0.001f);
    EXPECT_EQ (off.getSample (0, 0), 1.0f);
    EXPECT_EQ (off.getMagnitude (0, 1, 8191), 0.0f);
    EXPECT_EQ (off.getMagnitude (1, 0, 8192), 0.0f);

    const auto on = impulseThrough (0.5f);
    EXPECT_GT (on.getMagnitude (0, 1, 8191), 0.0f);
    EXPECT_GT (on.getMagnitude (1, 0, 8192), 0.0f);

    // Dry level 0.5 is the framework's unity dry gain (its default would give 0.8).
    // A prepare clears the tail and settles the gain ramps, so a fresh impulse
    // passes at exactly full level; the wet part starts only later.
    processor.prepareToPlay (44100.0, 512);
    const auto settled = impulseThrough (0.002f);
    EXPECT_NEAR (settled.getSample (0, 0), 1.0f, 1.0e-6f);
}

TEST_F (EffectsBlock, MonoAndEmptyBuffersLeaveTheStateAlone)
{
    setRaw ("dlyMix", 1.0f);
    setRaw ("chMix", 1.0f);
    setRaw ("distAmt", 1.0f);
    setRaw ("rvbMix", 1.0f);

    juce::AudioBuffer<float> mono (1, 64);
    mono.clear();
    mono.setSample (0, 0, 0.5f);
    Access::processEffects (processor, mono);
    EXPECT_EQ (mono.getSample (0, 0), 0.5f);

    juce::AudioBuffer<float> empty (2, 0);
    Access::processEffects (processor, empty);

    const auto& fx = Access::effects (processor);
    EXPECT_EQ (fx.smoothedDelay, -1.0f);
    EXPECT_EQ (fx.chorusL.writePos, 0);
    EXPECT_EQ (fx.delayR.writePos, 0);
    EXPECT_EQ (fx.chorusPhase, 0.0f);
}

TEST_F (EffectsBlock, ReverbRunsAtRatesTooLowForItsFilters)
{
    // Below about 200 Hz some of the reverb's rings would hold no sample; the
    // chain must still run, and stay finite.
    setRaw ("rvbMix", 1.0f);

    for (const auto rate : { 150.0, 8.0 })
    {
        processor.prepareToPlay (rate, 64);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        Access::processEffects (processor, buffer);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 64; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "rate " << rate << ", sample " << i;

        EXPECT_GT (buffer.getMagnitude (1, 0, 64), 0.0f) << "rate " << rate;
    }
}
