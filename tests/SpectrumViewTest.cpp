#include "editor/SpectrumView.h"
#include "DoublePi.h"
#include "EditorTestAccess.h"
#include "HeadlessWindow.h"
#include "SpectrumViewTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using SpectrumAccess = SpectrumViewTestAccess;

constexpr int fftSize = 2048;
constexpr int ringSize = VelmorAudioProcessor::spectrumFifoSize;
constexpr int numBins = 1024;

// The editor's spectrum is 366 by 104 pixels.
constexpr int viewWidth = 366;
constexpr int viewHeight = 104;

// The analysis only runs while the view is on screen, so the fixture puts it
// in a real window on the (virtual) display.
class SpectrumViewTest : public testing::Test
{
protected:
    SpectrumViewTest()
    {
        view.setBounds (0, 0, viewWidth, viewHeight);
        window.addAndMakeVisible (view);
    }

    // Fills the 2048 samples that the view reads behind writePos.
    template <typename Fn>
    void fillNewest (int writePos, Fn&& sampleAt)
    {
        for (int i = 0; i < fftSize; ++i)
            processor.spectrumFifo[(size_t) ((writePos + fftSize + i) % ringSize)].store (sampleAt (i));

        processor.spectrumWritePos.store (writePos);
    }

    static float binSine (double bin, int i) { return (float) std::sin (twoPi * bin * i / fftSize); }

    VelmorAudioProcessor processor;
    HeadlessWindow window { viewWidth, viewHeight };
    SpectrumView view { processor };
};

// Brightness of one pixel, enough to tell a faint grid line from the background.
int brightness (const juce::Image& image, int x, int y)
{
    const auto c = image.getPixelAt (x, y);
    return c.getRed() + c.getGreen() + c.getBlue();
}

juce::Image render (SpectrumView& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g (image);
    view.paint (g);
    return image;
}

TEST_F (SpectrumViewTest, AxesPlaceTheGridWhereTheLogarithmicScaleSays)
{
    // fmax 20000 for 44100 and 48000: x = 366 ln (f / 30) / ln (20000 / 30).
    // fmax 8000 for 16000: x = 366 ln (f / 30) / ln (8000 / 30).
    struct Case
    {
        double sampleRate;
        float fmax;
        std::vector<int> linesAt;
        std::vector<int> noLineAt;
    };

    const Case cases[] = {
        { 44100.0, 20000.0f, { 67, 197, 326 }, {} },
        { 48000.0, 20000.0f, { 67, 197, 326 }, {} },
        { 16000.0, 8000.0f, { 78, 229 }, { 326 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        processor.sampleRate.store (c.sampleRate);

        const float frequencies[] = { 100.0f, 1000.0f, 10000.0f };

        for (size_t i = 0; i < c.linesAt.size(); ++i)
            EXPECT_EQ ((int) SpectrumAccess::freqToX (view, frequencies[i], c.fmax), c.linesAt[i]);

        EXPECT_FLOAT_EQ (SpectrumAccess::freqToX (view, 30.0f, c.fmax), 0.0f);
        EXPECT_NEAR (SpectrumAccess::freqToX (view, c.fmax, c.fmax), (float) viewWidth, 1.0e-3f);

        // The painted picture: a faint vertical line where the axis says, none elsewhere.
        // Row 36 is clear of the level lines and of the (silent) curves.
        const auto image = render (view);

        for (auto x : c.linesAt)
        {
            EXPECT_GT (brightness (image, x, 36), brightness (image, x - 1, 36) + 10) << "x " << x;
            EXPECT_GT (brightness (image, x, 36), brightness (image, x + 1, 36) + 10) << "x " << x;
        }

        for (auto x : c.noLineAt)
        {
            EXPECT_EQ (brightness (image, x, 36), brightness (image, x - 1, 36)) << "x " << x;

            // ... nor its "10k" label below it.
            for (int y = 94; y < 103; ++y)
                for (int lx = x - 14; lx < x + 14; ++lx)
                    ASSERT_EQ (image.getPixelAt (lx, y), image.getPixelAt (x - 30, y)) << lx << ", " << y;
        }
    }
}

TEST_F (SpectrumViewTest, LevelAxisRunsFromZeroDbAtTopToMinus96AboveTheLabels)
{
    // y = 92 + (3 - 92) (v + 96) / 96, clamped to -96..0 dB.
    const std::pair<float, int> cases[] = { { 0.0f, 3 },    { -24.0f, 25 }, { -48.0f, 47 }, { -72.0f, 69 },
                                            { -96.0f, 92 }, { 12.0f, 3 },   { -200.0f, 92 } };

    for (const auto& [level, y] : cases)
        EXPECT_EQ ((int) SpectrumAccess::levelToY (view, level), y) << level << " dB";

    EXPECT_FLOAT_EQ (SpectrumAccess::levelToY (view, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ (SpectrumAccess::levelToY (view, -96.0f), 92.0f);

    // The three level lines are drawn at those rows, from x 2 to x w - 2.
    const auto image = render (view);

    for (auto y : { 25, 47, 69 })
    {
        EXPECT_GT (brightness (image, 180, y), brightness (image, 180, y - 1) + 5) << "y " << y;
        EXPECT_GT (brightness (image, 180, y), brightness (image, 180, y + 1) + 5) << "y " << y;
    }
}

TEST_F (SpectrumViewTest, SilenceLetsBothCurvesFallAtTheirOwnRatesDownToTheFloor)
{
    fillNewest (0, [] (int) { return 0.0f; });

    auto& smoothed = SpectrumAccess::smoothed (view);
    auto& peak = SpectrumAccess::peak (view);

    for (int k = 0; k < numBins; ++k)
    {
        smoothed.set (k, -10.0f);
        peak.set (k, -20.0f);
    }

    for (int n = 1; n <= 60; ++n)
    {
        SpectrumAccess::step (view);

        const auto expectedSmoothed = std::max (-10.0f - 2.5f * (float) n, -96.0f);
        const auto expectedPeak = std::max (-20.0f - 0.5f * (float) n, -96.0f);

        for (int k : { 0, 1, 500, 1023 })
        {
            ASSERT_NEAR (smoothed[k], expectedSmoothed, 1.0e-4f) << "step " << n << " bin " << k;
            ASSERT_NEAR (peak[k], expectedPeak, 1.0e-4f) << "step " << n << " bin " << k;
        }
    }

    for (int n = 0; n < 120; ++n)
        SpectrumAccess::step (view);

    for (int k = 0; k < numBins; ++k)
    {
        ASSERT_EQ (smoothed[k], -96.0f);
        ASSERT_EQ (peak[k], -96.0f);
    }

    // The area collapses onto the baseline: nothing of the gold fill above row 90.
    const auto image = render (view);

    for (int x = 10; x < viewWidth - 10; ++x)
        for (int y = 10; y < 88; ++y)
            if (y != 25 && y != 47 && y != 69 && x != 67 && x != 197 && x != 326)
            {
                ASSERT_EQ (image.getPixelAt (x, y), image.getPixelAt (5, y)) << x << ", " << y;
            }
}

TEST_F (SpectrumViewTest, FullScaleSineOnABinCentreReadsZeroDbAndTouchesTheTop)
{
    constexpr int bin = 64;
    fillNewest (1234, [] (int i) { return binSine (bin, i); });

    SpectrumAccess::step (view);

    const auto& smoothed = SpectrumAccess::smoothed (view);
    EXPECT_NEAR (smoothed[bin], 0.0f, 0.01f);
    EXPECT_NEAR (SpectrumAccess::peak (view)[bin], 0.0f, 0.01f);
    EXPECT_NEAR (SpectrumAccess::levelToY (view, smoothed[bin]), 3.0f, 0.01f);

    // A Hann window spreads a bin-centred tone over its two neighbours at half
    // amplitude (-6.02 dB) and nowhere else.
    EXPECT_NEAR (smoothed[bin - 1], -6.0206f, 0.01f);
    EXPECT_NEAR (smoothed[bin + 1], -6.0206f, 0.01f);

    for (int k = 1; k < numBins; ++k)
        if (std::abs (k - bin) > 1)
        {
            ASSERT_LT (smoothed[k], -80.0f) << "bin " << k;
        }
}

TEST_F (SpectrumViewTest, ReadsTheNewest2048SamplesBehindTheWritePositionAcrossTheWrap)
{
    // The older half of the ring holds a different tone; it must not show.
    constexpr int writePos = 1000;

    for (int i = 0; i < fftSize; ++i)
        processor.spectrumFifo[(size_t) ((writePos + i) % ringSize)].store (binSine (300, i));

    fillNewest (writePos, [] (int i) { return 0.5f * binSine (100, i); });

    SpectrumAccess::step (view);

    const auto& smoothed = SpectrumAccess::smoothed (view);
    EXPECT_NEAR (smoothed[100], 20.0f * std::log10 (0.5f), 0.01f);
    EXPECT_LT (smoothed[300], -80.0f);
}

TEST_F (SpectrumViewTest, ConstantToneHoldsItsLevelWhileItsPeakAlternates)
{
    constexpr int bin = 200;
    const auto amplitude = 0.25f;
    fillNewest (77, [=] (int i) { return amplitude * binSine (bin, i); });

    SpectrumAccess::step (view);
    const auto level = SpectrumAccess::smoothed (view)[bin];
    EXPECT_NEAR (level, 20.0f * std::log10 (amplitude), 0.01f);

    // A level equal to the held peak is not above it, so the peak drops 0.5 dB
    // and is caught again on the next step.
    for (int n = 1; n <= 6; ++n)
    {
        SpectrumAccess::step (view);
        EXPECT_EQ (SpectrumAccess::smoothed (view)[bin], level) << "step " << n;
        EXPECT_FLOAT_EQ (SpectrumAccess::peak (view)[bin], n % 2 == 1 ? level - 0.5f : level) << "step " << n;
    }
}

TEST_F (SpectrumViewTest, LouderSignalRaisesBothCurvesWithinOneStep)
{
    fillNewest (0, [] (int) { return 0.0f; });
    SpectrumAccess::step (view);
    EXPECT_EQ (SpectrumAccess::smoothed (view)[32], -96.0f);

    fillNewest (2048, [] (int i) { return binSine (32, i); });
    SpectrumAccess::step (view);

    EXPECT_NEAR (SpectrumAccess::smoothed (view)[32], 0.0f, 0.01f);
    EXPECT_NEAR (SpectrumAccess::peak (view)[32], 0.0f, 0.01f);
}

TEST_F (SpectrumViewTest, HiddenViewKeepsItsLevelsFrozen)
{
    fillNewest (0, [] (int i) { return binSine (40, i); });
    view.setVisible (false);

    SpectrumAccess::step (view);
    EXPECT_EQ (SpectrumAccess::smoothed (view)[40], -96.0f);
    EXPECT_EQ (SpectrumAccess::peak (view)[40], -96.0f);

    view.setVisible (true);
    SpectrumAccess::step (view);
    EXPECT_NEAR (SpectrumAccess::smoothed (view)[40], 0.0f, 0.01f);
}

TEST (SpectrumViewBandLevel, NarrowBandsInterpolateAndWideBandsTakeTheLoudestBin)
{
    float values[numBins];

    for (int k = 0; k < numBins; ++k)
        values[k] = -90.0f + (float) (k % 7) * 10.0f; // -90, -80, ... -30, repeating

    values[0] = 0.0f; // the DC bin is louder than anything, and never part of a maximum

    constexpr float binHz = 10.0f; // bin k is at k x 10 Hz

    struct Case
    {
        float fLow, fHigh, expected;
    };

    // Bin k holds -90 + 10 (k mod 7): bin 10 is -60, bin 11 -50, bin 1022 -90, bin 1023 -80.
    const Case cases[] = {
        // Narrower than a bin: mid = (a + b) / 2, linear between bins k and k + 1.
        { 102.0f, 103.0f, -57.5f },     // mid 10.25: 0.75 x -60 + 0.25 x -50
        { 100.0f, 100.0f, -60.0f },     // exactly on bin 10
        { 61.0f, 64.0f, -45.0f },       // mid 6.25: 0.75 x -30 + 0.25 x -90
        { 2.0f, 8.0f, -40.0f },         // mid 0.5: bin 0 (0 dB) takes part here
        { 10234.0f, 10236.0f, -75.0f }, // mid 1023.5: k clamps to 1022, t = 1.5: -0.5 x -90 + 1.5 x -80
        // One bin or wider: maximum of bins trunc (a) .. trunc (b), bin 0 left out.
        { 0.0f, 35.0f, -60.0f },        // bins 1..3: -80, -70, -60 (bin 0 skipped)
        { 41.0f, 79.0f, -30.0f },       // bins 4..7: -50, -40, -30, -90
        { 10000.0f, 20000.0f, -30.0f }, // bins 1000..1023
        { 10160.0f, 10190.0f, -50.0f }, // bins 1016..1019: -80, -70, -60, -50
        { 15000.0f, 16000.0f, -96.0f }, // above the last bin: nothing, so the floor
    };

    for (const auto& c : cases)
        EXPECT_NEAR (SpectrumAccess::bandLevel (values, c.fLow, c.fHigh, binHz), c.expected, 1.0e-3f)
            << c.fLow << " .. " << c.fHigh << " Hz";

    // Everything quieter than the floor still reads as the floor in a wide band.
    float quiet[numBins];
    std::fill (std::begin (quiet), std::end (quiet), -120.0f);
    EXPECT_EQ (SpectrumAccess::bandLevel (quiet, 100.0f, 500.0f, binHz), -96.0f);
}

TEST (SpectrumViewAudio, NotePlayedThroughTheProcessorPeaksAtItsFrequency)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;

    VelmorAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    // Both oscillators on the sine, so the fundamental is the loudest partial.
    for (const auto* id : { "osc1Wave", "osc2Wave" })
    {
        auto* wave = processor.parameters.getParameter (id);
        wave->setValueNotifyingHost (wave->convertTo0to1 (3.0f));
    }

    HeadlessWindow window { viewWidth, viewHeight };
    SpectrumView view { processor };
    view.setBounds (0, 0, viewWidth, viewHeight);
    window.addAndMakeVisible (view);

    struct Note
    {
        int number;
        double hz;
    };

    // A3, A4 and E5; equal temperament around A4 = 440 Hz.
    for (const auto note : { Note { 57, 220.0 }, Note { 69, 440.0 }, Note { 76, 659.255 } })
    {
        SCOPED_TRACE (note.number);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note.number, (juce::uint8) 110), 0);

        // 0.3 s: past the attack, and the ring holds only this note.
        for (int block = 0; block < 30; ++block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
        }

        SpectrumAccess::step (view);

        const auto& smoothed = SpectrumAccess::smoothed (view);
        int loudest = 1;

        for (int k = 2; k < numBins; ++k)
            if (smoothed[k] > smoothed[loudest])
                loudest = k;

        const auto binHz = sampleRate / fftSize;
        EXPECT_NEAR (loudest * binHz, note.hz, binHz) << "loudest bin " << loudest;
        EXPECT_GT (smoothed[loudest], -40.0f);

        midi.addEvent (juce::MidiMessage::noteOff (1, note.number), 0);

        // Let the release and the effect tails die away before the next note.
        for (int block = 0; block < 600; ++block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
        }

        for (int k = 0; k < numBins; ++k)
        {
            SpectrumAccess::smoothed (view).set (k, -96.0f);
            SpectrumAccess::peak (view).set (k, -96.0f);
        }
    }
}
TEST (SpectrumViewInEditor, TheSpectrumPanelShowsTheProcessorsOutput)
{
    VelmorAudioProcessor processor;
    VelmorAudioProcessorEditor editor (processor);
    HeadlessWindow window { 1170, 710 };
    window.addAndMakeVisible (editor);

    auto* view = dynamic_cast<SpectrumView*> (VelmorEditorTestAccess::spectrum (editor));
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getBounds(), juce::Rectangle<int> (786, 488, viewWidth, viewHeight));

    // A bin-centred sine at half scale in the ring reads -6 dB in the editor's view.
    for (int i = 0; i < ringSize; ++i)
        processor.spectrumFifo[(size_t) i].store (0.5f * (float) std::sin (twoPi * 150.0 * i / fftSize));

    SpectrumAccess::step (*view);
    EXPECT_NEAR (SpectrumAccess::smoothed (*view)[150], 20.0f * std::log10 (0.5f), 0.01f);

    // Hiding the window's content freezes it.
    editor.setVisible (false);
    for (int i = 0; i < ringSize; ++i)
        processor.spectrumFifo[(size_t) i].store (0.0f);

    SpectrumAccess::step (*view);
    EXPECT_NEAR (SpectrumAccess::smoothed (*view)[150], 20.0f * std::log10 (0.5f), 0.01f);
}
} // namespace
