/*
 * Turns the processor's ring of recent samples into two dB curves and draws them. Each timer step
 * copies the newest FftTables::size samples, windows them, transforms them in place with an
 * iterative radix-2 FFT and updates the smoothed and peak arrays, which fall at different rates.
 * paint reads the sample rate once and passes it to paintFace and paintCurves, which
 * SpectrumImageCache also calls separately.
 */
#include "editor/SpectrumView.h"

#include "editor/VelmorLookAndFeel.h"

#include <array>
#include <cmath>

namespace
{
constexpr int analysisPeriodMs = 33;
constexpr float lowestFrequency = 30.0f;
constexpr float highestFrequency = 20000.0f;
// Falls per 33 ms step: the smoothed curve drops 2.5 dB (about 75 dB a second), so 0 dB reaches
// the -96 dB floor in about 39 steps; the peak line drops 0.5 dB, taking about 192 steps.
constexpr float smoothedFallDb = 2.5f;
constexpr float peakFallDb = 0.5f;
// Pixel y of 0 dB; labelStrip is the band at the bottom kept for the frequency labels, where the
// floor sits.
constexpr float curveTop = 3.0f;
constexpr float labelStrip = 12.0f;

float maxFrequencyFor (float sampleRate)
{
    // The axis ends at the Nyquist frequency or 20 kHz, whichever is lower: 44100 Hz gives 20000,
    // 32000 Hz gives 16000.
    return juce::jmin (sampleRate * 0.5f, highestFrequency);
}
} // namespace

SpectrumView::SpectrumView (VelmorAudioProcessor& processorToShow) : processor (&processorToShow)
{
    // Both curves start at the floor, so the first frames rise from nothing.
    smoothed.insertMultiple (0, floorDb, numBins);
    peak.insertMultiple (0, floorDb, numBins);
    startTimer (analysisPeriodMs);
}

SpectrumView::~SpectrumView()
{
    stopTimer();
}

void SpectrumView::timerCallback()
{
    // Hidden or minimised: freeze the curves rather than spend time on them.
    if (! isShowing())
        return;

    constexpr int size = FftTables::size;
    constexpr int ringSize = VelmorAudioProcessor::spectrumFifoSize;

    // The samples go through one buffer on the stack, so a step never allocates.
    std::array<float, size> samples;

    const auto writePos = processor->spectrumWritePos.load (std::memory_order_acquire);

    // Copies size consecutive ring slots starting at writePos + size, wrapping at ringSize.
    for (int i = 0; i < size; ++i)
        samples[(size_t) i] =
            processor->spectrumFifo[(size_t) ((writePos + size + i) % ringSize)].load (std::memory_order_relaxed);

    auto* re = fft.re.getRawDataPointer();
    auto* im = fft.im.getRawDataPointer();
    const auto* window = fft.window.getRawDataPointer();
    const auto* bitReverse = fft.bitReverse.getRawDataPointer();
    const auto* cosTable = fft.cosTable.getRawDataPointer();
    const auto* negSinTable = fft.negSinTable.getRawDataPointer();

    // Samples go in bit-reversed order so the butterflies below work in place and leave the bins
    // in natural order; the input is real, so the imaginary part starts at zero.
    for (int i = 0; i < size; ++i)
    {
        re[bitReverse[i]] = window[i] * samples[(size_t) i];
        im[bitReverse[i]] = 0.0f;
    }

    // len doubles from 2 to size; step = size / len spaces the twiddle indices, e.g. size 2048 and
    // len 8 give half 4, step 256 and indices 0, 256, 512, 768.
    for (int len = 2; len <= size; len <<= 1)
    {
        const auto half = len / 2;
        const auto step = size / len;

        for (int start = 0; start < size; start += len)
        {
            for (int k = 0; k < half; ++k)
            {
                const auto c = cosTable[k * step];
                const auto n = negSinTable[k * step];
                const auto a = start + k;
                const auto b = a + half;
                // Multiplies bin b by the twiddle c + i·n; b is written before a because both need
                // the old value of a.
                const auto tr = c * re[b] - n * im[b];
                const auto ti = n * re[b] + c * im[b];
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] = re[a] + tr;
                im[a] = im[a] + ti;
            }
        }
    }

    auto* smooth = smoothed.getRawDataPointer();
    auto* held = peak.getRawDataPointer();

    for (int k = 0; k < numBins; ++k)
    {
        // Magnitudes under 0.000001 take -120 dB instead of the log of zero; either way the level
        // is then raised to the floor.
        const auto magnitude = std::sqrt (re[k] * re[k] + im[k] * im[k]) * fft.norm;
        const auto db = magnitude > 0.000001f ? 20.0f * std::log10 (magnitude) : -120.0f;
        const auto level = juce::jmax (db, floorDb);

        // Both rise at once; the smoothed curve falls by its rate but not below the current level,
        // the peak falls toward the floor. Held -10 with level -40 becomes -10.5.
        smooth[k] = level > smooth[k] ? level : juce::jmax (smooth[k] - smoothedFallDb, level);
        held[k] = level > held[k] ? level : juce::jmax (held[k] - peakFallDb, floorDb);
    }

    repaint();
}

float SpectrumView::freqToX (float frequency, float maxFrequency) const
{
    // 30 Hz maps to x 0 and maxFrequency to the full width; at width 600 and max 20000, 1000 Hz
    // lands near x 324.
    return (float) getWidth() * std::log (frequency / lowestFrequency) / std::log (maxFrequency / lowestFrequency);
}

float SpectrumView::levelToY (float levelDb) const
{
    const auto bottom = (float) getHeight() - labelStrip;
    // At height 100 the floor sits at y 88 and -48 dB at 88 + (3 - 88) × 48 / 96 = 45.5.
    return bottom + (curveTop - bottom) * (juce::jlimit (floorDb, 0.0f, levelDb) - floorDb) / -floorDb;
}

float SpectrumView::bandLevel (const float* values, float fLow, float fHigh, float binHz)
{
    const auto a = fLow / binHz;
    const auto b = fHigh / binHz;

    // At 48 kHz a bin is about 23.4 Hz; a column 30..31 Hz gives a 1.28, b 1.32, mid 1.30, so k 1
    // and t 0.3. The clamp to numBins - 2 keeps k + 1 in range.
    if (b - a < 1.0f)
    {
        const auto mid = (a + b) * 0.5f;
        const auto k = juce::jlimit (0, numBins - 2, (int) mid);
        const auto t = mid - (float) k;
        return (1.0f - t) * values[k] + t * values[k + 1];
    }

    // Bin 0 is skipped; a range with no bins inside yields the floor.
    const auto first = juce::jmax ((int) a, 1);
    const auto last = juce::jmin ((int) b, numBins - 1);
    auto result = floorDb;

    for (int k = first; k <= last; ++k)
        result = juce::jmax (result, values[k]);

    return result;
}

void SpectrumView::paint (juce::Graphics& g)
{
    // One read of the atomic rate keeps the face and the curves on the same axis.
    const auto sampleRate = (float) processor->sampleRate.load();
    paintFace (g, sampleRate);
    paintCurves (g, sampleRate);
}

void SpectrumView::paintFace (juce::Graphics& g, float sampleRate) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff0c0805), 0.0f, 0.0f, juce::Colour (0xff1b130c), 0.0f, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);

    const auto maxFrequency = maxFrequencyFor (sampleRate);
    g.setFont (juce::Font (9.5f));

    const auto xi = [] (float x) { return (int) x; };
    const auto hi = (int) h;

    // Grid lines at or above the axis end are skipped, e.g. 10 kHz when the rate is 16000.
    for (const auto frequency : { 100, 1000, 10000 })
    {
        if ((float) frequency >= maxFrequency)
            continue;

        const auto x = xi (freqToX ((float) frequency, maxFrequency));

        g.setColour (juce::Colour (0x12ffffff));

        if (h - labelStrip > 2.0f)
            g.drawVerticalLine (x, 2.0f, h - labelStrip);

        g.setColour (palette::greyMuted);
        // 1000 and 10000 are labelled "1k" and "10k", centred in a 28-pixel box on the line.
        const auto text = frequency < 1000 ? juce::String (frequency) : juce::String (frequency / 1000) + "k";
        g.drawText (text, juce::Rectangle<int> (x - 14, hi - 12, 28, 11), juce::Justification::centred, true);
    }

    for (const auto level : { -24.0f, -48.0f, -72.0f })
    {
        g.setColour (juce::Colour (0x0fffffff));

        if (w - 2.0f > 2.0f)
            g.drawHorizontalLine ((int) levelToY (level), 2.0f, w - 2.0f);
    }
}

void SpectrumView::paintCurves (juce::Graphics& g, float sampleRate) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto maxFrequency = maxFrequencyFor (sampleRate);

    const auto columns = (int) w;
    const auto binHz = sampleRate / (float) FftTables::size;
    const auto ratio = maxFrequency / lowestFrequency;
    const auto baseline = h - labelStrip;

    juce::Path area;
    juce::Path peakLine;
    area.preallocateSpace (3 * columns + 12);
    peakLine.preallocateSpace (3 * columns + 6);

    for (int i = 0; i < columns; ++i)
    {
        // Column edges are spaced geometrically, so each pixel spans the same ratio of
        // frequencies.
        const auto fLow = lowestFrequency * std::pow (ratio, (float) i / (float) columns);
        const auto fHigh = lowestFrequency * std::pow (ratio, (float) (i + 1) / (float) columns);
        const auto y = levelToY (bandLevel (smoothed.getRawDataPointer(), fLow, fHigh, binHz));
        const auto yp = levelToY (bandLevel (peak.getRawDataPointer(), fLow, fHigh, binHz));

        // The area starts on the baseline so that closing it encloses the region under the curve;
        // with no columns both paths stay empty and the area is not closed.
        if (i == 0)
        {
            area.startNewSubPath (0.0f, baseline);
            area.lineTo (0.0f, y);
            peakLine.startNewSubPath (0.0f, yp);
        }
        else
        {
            area.lineTo ((float) i, y);
            peakLine.lineTo ((float) i, yp);
        }
    }

    if (columns > 0)
    {
        area.lineTo (w, baseline);
        area.closeSubPath();
    }

    g.setGradientFill (juce::ColourGradient (palette::gold.withAlpha ((juce::uint8) 0xbf), 0.0f, 0.0f,
                                             palette::goldDark.withAlpha ((juce::uint8) 0x1a), 0.0f, h, false));
    g.fillPath (area);

    g.setColour (palette::goldLight.withAlpha ((juce::uint8) 0xe6));
    g.strokePath (area, juce::PathStrokeType (1.0f));

    g.setColour (palette::whiteSoft.withAlpha ((juce::uint8) 0x8c));
    g.strokePath (peakLine, juce::PathStrokeType (0.8f));

    g.setGradientFill (makeGoldGradient ({ 0.0f, 0.0f, w, h }));
    // The half-pixel inset puts the one-pixel border on whole pixels; jmax stops negative sizes in
    // a tiny view.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 5.0f, 1.0f);
}
