// What the open editor costs the message thread: the spectrum's analysis and
// the sparkle overlay's steps, with the repaints they cause, in a real window
// on the X display (run under Xvfb), idle and with eight notes sounding.
#include "editor/SparkleLayer.h"
#include "editor/SpectrumView.h"
#include "editor/VelmorAudioProcessorEditor.h"
#include "plugin/VelmorAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cmath>
#include <thread>

struct SpectrumViewTestAccess
{
    static void step (SpectrumView& view) { view.timerCallback(); }

    // A spectrum with a body and a peak line, as while notes sound.
    static void showLevels (SpectrumView& view)
    {
        for (int k = 0; k < SpectrumView::numBins; ++k)
        {
            const auto bump = std::exp (-std::pow ((std::log ((float) k + 1.0f) - 3.5f) / 0.9f, 2.0f));
            view.smoothed.set (k, -90.0f + 70.0f * bump + 6.0f * std::sin ((float) k * 0.7f));
            view.peak.set (k, view.smoothed[k] + 4.0f);
        }
    }
};

struct SparkleLayerTestAccess
{
    static void step (SparkleLayer& layer) { layer.timerCallback(); }

    // The same sparkles on every run, so that runs compare.
    static void reseed (SparkleLayer& layer, juce::int64 seed)
    {
        layer.rng.setSeed (seed);

        for (auto& sparkle : layer.sparks)
        {
            layer.respawn (sparkle);
            sparkle.phase = layer.rng.nextFloat();
        }
    }
};

namespace juce
{
// The framework's own message pump step; the modal-loop helpers are compiled out.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Pumps messages for a while as a host's event loop would: it sleeps until the
// next event instead of polling.
void runMessageLoopFor (double milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + (double) ts.tv_nsec * 1.0e-9;
}

// A bare Xvfb has no window manager, so some of the atoms that a new window
// names do not exist yet. A host would have its own error handler; without
// one Xlib's default handler ends the process.
int ignoreXError (void*, void*)
{
    return 0;
}

void tolerateMissingWindowManager()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto* set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set (ignoreXError);
}

// Feeds the processor from its own thread at the pace of a real audio device.
class AudioThread
{
public:
    AudioThread (VelmorAudioProcessor& p, bool playChord) : processor (p)
    {
        if (playChord)
            for (auto note : { 48, 52, 55, 60, 64, 67, 72, 76 })
                firstMidi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        thread = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi (firstMidi);
        const auto blockMs = 1000.0 * blockSize / sampleRate;
        auto next = juce::Time::getMillisecondCounterHiRes();

        while (running)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            next += blockMs;

            const auto wait = next - juce::Time::getMillisecondCounterHiRes();

            if (wait > 0.0)
                std::this_thread::sleep_for (std::chrono::microseconds ((int) (wait * 1000.0)));
        }
    }

    VelmorAudioProcessor& processor;
    juce::MidiBuffer firstMidi;
    std::atomic<bool> running { true };
    std::thread thread;
};

// A desktop window; each iteration runs the message loop for one
// second and reports the message thread's CPU time as a share of that second.
void runWindow (benchmark::State& state, bool withEditor, bool playChord)
{
    VelmorAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    std::unique_ptr<juce::Component> window (withEditor ? processor.createEditor() : new juce::Component());
    window->setSize (1170, 710);
    window->addToDesktop (0);
    window->setVisible (true);

    AudioThread audio (processor, playChord);

    // Let the window map and the notes get past their attack first.
    runMessageLoopFor (1000.0);

    double cpuTotal = 0.0;
    double wallTotal = 0.0;

    for (auto _ : state)
    {
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        const auto cpuStart = threadCpuSeconds();

        runMessageLoopFor (1000.0);

        const auto cpu = threadCpuSeconds() - cpuStart;
        const auto wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) * 0.001;
        state.SetIterationTime (wall);
        cpuTotal += cpu;
        wallTotal += wall;
    }

    state.counters["message_thread_cpu_percent"] = 100.0 * cpuTotal / wallTotal;
    window.reset();
}

// The message loop with an empty window of the same size: what the pump costs by itself.
void emptyWindow (benchmark::State& state)
{
    runWindow (state, false, false);
}

void editorOpenIdle (benchmark::State& state)
{
    runWindow (state, true, false);
}

void editorOpenEightNotes (benchmark::State& state)
{
    runWindow (state, true, true);
}

// The two timers' own work per call, outside any window.
void spectrumAnalysisStep (benchmark::State& state)
{
    VelmorAudioProcessor processor;

    for (int i = 0; i < VelmorAudioProcessor::spectrumFifoSize; ++i)
        processor.spectrumFifo[(size_t) i].store (std::sin ((float) i * 0.1f));

    // The analysis only runs while showing: give the view a window.
    juce::Component window;
    SpectrumView view (processor);
    view.setBounds (0, 0, 366, 104);
    window.setSize (366, 104);
    window.addAndMakeVisible (view);
    window.addToDesktop (0);
    window.setVisible (true);

    for (auto _ : state)
        SpectrumViewTestAccess::step (view);

    window.removeFromDesktop();
}

void spectrumPaint (benchmark::State& state)
{
    VelmorAudioProcessor processor;
    SpectrumView view (processor);
    view.setBounds (0, 0, 366, 104);
    juce::Image image (juce::Image::ARGB, 366, 104, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paint (g);
    }
}

// Stands in for the overlay's image cache: notes every area the overlay asks
// to repaint and passes the request on.
struct RepaintCollector : juce::CachedComponentImage
{
    explicit RepaintCollector (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        areas.add (owner.getBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area + owner.getPosition());
        return true;
    }
    void releaseResources() override {}

    juce::Component& owner;
    juce::RectangleList<int> areas;
};

// Kept apart so that an instruction counter can be pointed at it alone.
__attribute__ ((noinline)) void paintFrame (juce::Component& editor, juce::Image& window,
                                            const juce::RectangleList<int>& dirty)
{
    juce::LowLevelGraphicsSoftwareRenderer context (window, {}, dirty);
    juce::Graphics g (context);
    editor.paintEntireComponent (g, true);
}

// One frame of the open editor as the window repaints it, without the X
// server or the message loop: the overlay steps, and the editor with its
// children is painted under the areas the overlay and the spectrum ask for, as
// the window's repaint does. Argument 1 gives the spectrum a curve to draw.
// The counter is the share of one core at 30 frames a second.
void editorFramePaint (benchmark::State& state)
{
    VelmorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* layer = dynamic_cast<SparkleLayer*> (editor->getChildComponent (editor->getNumChildComponents() - 1));
    SpectrumView* spectrumView = nullptr;

    for (auto* child : editor->getChildren())
        if (auto* view = dynamic_cast<SpectrumView*> (child))
            spectrumView = view;

    if (layer == nullptr || spectrumView == nullptr)
    {
        state.SkipWithError ("no overlay or spectrum");
        return;
    }

    if (state.range (0) != 0)
        SpectrumViewTestAccess::showLevels (*spectrumView);

    SparkleLayerTestAccess::reseed (*layer, 21);
    auto* collector = new RepaintCollector (*layer);
    layer->setCachedComponentImage (collector);

    juce::Image window (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    {
        juce::Graphics g (window);
        editor->paintEntireComponent (g, true);
    }

    const auto cpuStart = threadCpuSeconds();

    for (auto _ : state)
    {
        collector->areas.clear();
        SparkleLayerTestAccess::step (*layer);

        auto dirty = collector->areas;
        dirty.add (spectrumView->getBounds());
        paintFrame (*editor, window, dirty);
    }

    const auto cpuPerFrame = (threadCpuSeconds() - cpuStart) / (double) state.iterations();
    state.counters["core_percent_at_30_fps"] = 100.0 * 30.0 * cpuPerFrame;
    editor.reset();
}

void sparkleStepAndPaint (benchmark::State& state)
{
    SparkleLayer layer;
    layer.setBounds (0, 0, 1170, 710);
    juce::Image image (juce::Image::ARGB, 1170, 710, true);

    for (auto _ : state)
    {
        SparkleLayerTestAccess::step (layer);
        juce::Graphics g (image);
        layer.paint (g);
    }
}
} // namespace

BENCHMARK (emptyWindow)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (editorOpenIdle)->Iterations (5)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (editorOpenEightNotes)->Iterations (5)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (spectrumAnalysisStep)->Unit (benchmark::kMicrosecond);
BENCHMARK (spectrumPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (sparkleStepAndPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (editorFramePaint)->Arg (0)->Arg (1)->Iterations (100)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    tolerateMissingWindowManager();

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
