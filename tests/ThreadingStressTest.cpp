// The audio thread keeps processing while the message thread does everything a
// user and a host do to the instrument at the same time: program changes,
// host state restores, user preset loads and saves, wheels, on-screen keys,
// knob moves, and the editor opening and closing. Run it under the sanitizer
// build to have races and use-after-free reported; here it checks that the
// output stays finite and that every action leaves a sound state.

#include "IgnoreXErrors.h"
#include "TemporaryHome.h"
#include "plugin/VelmorAudioProcessor.h"
#include "presets/UserPresetFiles.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace juce
{
// The platform's message queue, pumped by hand: the tests have no dispatch
// loop of their own and modal loops are switched off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
int actionsToRun()
{
    if (const char* text = std::getenv ("VELMOR_STRESS_ACTIONS"))
        if (const auto n = std::atoi (text); n > 0)
            return n;

    return 600;
}

void pumpMessages()
{
    for (int i = 0; i < 50 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Plays like a host: blocks under the processor's callback lock, a few notes,
// now and then an all-notes-off, until told to stop.
class AudioThread
{
public:
    explicit AudioThread (VelmorAudioProcessor& p) : processor (p) {}

    ~AudioThread() { stop(); }

    void start()
    {
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        running = false;

        if (thread.joinable())
            thread.join();
    }

    std::atomic<long> blocks { 0 };
    std::atomic<long> badSamples { 0 };

private:
    void run()
    {
        std::mt19937 rng (7);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (2048);

        while (running)
        {
            midi.clear();
            const auto roll = rng() % 100;

            if (roll < 30)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (int) (rng() % 60), (juce::uint8) 100),
                               (int) (rng() % blockSize));
            else if (roll < 55)
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (int) (rng() % 60)), (int) (rng() % blockSize));
            else if (roll < 57)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

            {
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        ++badSamples;

            ++blocks;
            std::this_thread::yield();
        }
    }

    static constexpr int blockSize = 256;
    VelmorAudioProcessor& processor;
    std::thread thread;
    std::atomic<bool> running { true };
};

// Runs work on a thread of its own, as a host's, while this thread, the
// message thread, dispatches messages until the work is done.
void runOnAHostThread (const std::function<void()>& work)
{
    std::atomic<bool> done { false };

    std::thread host (
        [&]
        {
            work();
            done = true;
        });

    while (! done)
    {
        pumpMessages();
        std::this_thread::yield();
    }

    host.join();
    pumpMessages();
}
} // namespace

TEST (ThreadingStress, MessageThreadActionsWhileAudioRuns)
{
    TemporaryHome home;
    VelmorAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    std::mt19937 rng (11);
    const auto numPrograms = processor.getNumPrograms();
    ASSERT_GT (numPrograms, 0);

    // A few host states and user presets to go back to.
    std::vector<juce::MemoryBlock> states;

    for (int i = 0; i < 4; ++i)
    {
        processor.setCurrentProgram ((int) (rng() % (unsigned) numPrograms));
        states.emplace_back();
        processor.getStateInformation (states.back());
        ASSERT_TRUE (UserPresetFiles::saveUserPreset (processor.parameters, "Stress", "Preset " + juce::String (i)));
    }

    AudioThread audio (processor);
    audio.start();

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    const bool haveDisplay = std::getenv ("DISPLAY") != nullptr;

    if (haveDisplay)
        ignoreXErrors();
    auto& parameters = processor.getParameters();
    const auto actions = actionsToRun();

    for (int action = 0; action < actions; ++action)
    {
        switch (rng() % 10)
        {
            case 0:
                processor.setCurrentProgram ((int) (rng() % (unsigned) numPrograms));
                break;

            case 1:
            {
                const auto& state = states[rng() % states.size()];
                processor.setStateInformation (state.getData(), (int) state.getSize());
                break;
            }

            case 2:
            {
                juce::MemoryBlock block;
                processor.getStateInformation (block);
                EXPECT_GT (block.getSize(), 8u);
                break;
            }

            case 3:
                EXPECT_TRUE (UserPresetFiles::loadUserPreset (processor.parameters, "Stress",
                                                              "Preset " + juce::String ((int) (rng() % 4))));
                break;

            case 4:
                EXPECT_TRUE (UserPresetFiles::saveUserPreset (processor.parameters, "Stress",
                                                              "Preset " + juce::String ((int) (rng() % 4))));
                break;

            case 5:
                processor.pendingPitchBend.exchange ((int) (rng() % 16384));
                processor.pendingModWheel.exchange ((int) (rng() % 128));
                break;

            case 6:
            {
                const auto note = 40 + (int) (rng() % 40);

                if (rng() % 2 == 0)
                    processor.keyboardState.noteOn (1, note, 0.8f);
                else
                    processor.keyboardState.noteOff (1, note, 0.0f);

                break;
            }

            case 7:
            {
                auto* parameter = parameters[(int) (rng() % (unsigned) parameters.size())];
                parameter->setValueNotifyingHost ((float) (rng() % 1001) / 1000.0f);
                break;
            }

            case 8:
                if (editor == nullptr)
                {
                    editor.reset (processor.createEditorIfNeeded());
                    ASSERT_NE (editor, nullptr);

                    // On screen, so the spectrum display analyses what the
                    // audio thread writes.
                    if (haveDisplay)
                    {
                        editor->addToDesktop (0);
                        editor->setVisible (true);
                    }
                }
                else if (rng() % 3 == 0)
                {
                    editor.reset();
                }

                break;

            default:
                break;
        }

        pumpMessages();
    }

    editor.reset();
    pumpMessages();
    audio.stop();

    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_EQ (audio.badSamples.load(), 0);

    // Whatever the last action was, the instrument still holds a state that a
    // fresh instance accepts.
    juce::MemoryBlock finalState;
    processor.getStateInformation (finalState);
    VelmorAudioProcessor fresh;
    fresh.setStateInformation (finalState.getData(), (int) finalState.getSize());
    juce::MemoryBlock reloaded;
    fresh.getStateInformation (reloaded);
    EXPECT_EQ (reloaded, finalState);
}

// Notes whether two threads are ever inside the state tree's change callbacks
// at once; each stays a moment, so that an overlap is not missed.
struct OverlapProbe : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override
    {
        if (inside.fetch_add (1) > 0)
            overlapped = true;

        std::this_thread::sleep_for (std::chrono::microseconds (50));
        --inside;
    }

    std::atomic<int> inside { 0 };
    std::atomic<bool> overlapped { false };
};

// A host may change programs on a thread of its own while the message thread
// runs the parameter state's timer, which writes changed values into the same
// tree. A tree changed from both at once corrupts its listener list, and the
// instrument hangs or crashes when it is deleted.
TEST (ThreadingStress, HostProgramChangesOffTheMessageThread)
{
    VelmorAudioProcessor processor;
    OverlapProbe probe;
    processor.parameters.state.addListener (&probe);
    const auto numPrograms = processor.getNumPrograms();
    int lastProgram = 0;

    runOnAHostThread (
        [&]
        {
            const auto end = juce::Time::getMillisecondCounter() + 1500;

            for (int i = 0; juce::Time::getMillisecondCounter() < end; ++i)
            {
                lastProgram = i % numPrograms;
                processor.setCurrentProgram (lastProgram);
                juce::MemoryBlock block;
                processor.getStateInformation (block);
            }
        });

    processor.parameters.state.removeListener (&probe);

    EXPECT_FALSE (probe.overlapped);
    EXPECT_EQ (processor.getPresetLabel(), processor.getProgramName (lastProgram));
}

// The window's arrows change the program on the message thread while the
// host reads the program on a thread of its own, as the VST3 wrapper does
// whenever the host moves its program parameter or restores a state (the
// ThreadSanitizer build checks that the two meet safely).
TEST (ThreadingStress, WindowProgramStepsWhileTheHostReadsTheProgram)
{
    VelmorAudioProcessor processor;
    const auto numPrograms = processor.getNumPrograms();
    std::atomic<bool> stop { false };
    std::atomic<int> outOfRange { 0 };

    std::thread host (
        [&]
        {
            while (! stop)
            {
                const auto program = processor.getCurrentProgram();
                outOfRange += program < 0 || program >= numPrograms ? 1 : 0;
            }
        });

    for (int i = 1; i <= 100; ++i)
        processor.selectProgram ((i * 7) % numPrograms);

    stop = true;
    host.join();

    EXPECT_EQ (outOfRange.load(), 0);
    EXPECT_EQ (processor.getCurrentProgram(), 700 % numPrograms);
}

// A timer that only keeps the framework's timer thread waking on a known beat:
// its own call never comes.
struct TimerThreadBeat : juce::Timer
{
    void timerCallback() override {}
};

// A host may build the instrument on a thread of its own while the message
// thread runs timers. The parameter state starts its timer before it takes in
// its parameters, and the timer thread counts the time it has slept since its
// last wake against a new timer too: built just before that thread's next
// wake, the state gets its first timer call within a few milliseconds, while
// it is still adding its parameters, unless the message thread is held
// (the ThreadSanitizer build reports the overlap; a plain build seldom shows it).
TEST (ThreadingStress, BuildingOnAHostThreadBesideTheMessageThread)
{
    const auto numParameters = VelmorAudioProcessor().getParameters().size();
    std::atomic<int> whole { 0 };
    constexpr int numBuilt = 36;

    runOnAHostThread (
        [&]
        {
            TimerThreadBeat beat;

            for (int i = 0; i < numBuilt; ++i)
            {
                // The timer thread wakes now, then every 100 ms while beat runs.
                beat.startTimer (1000);
                std::this_thread::sleep_for (std::chrono::milliseconds (94 + i % 6));
                auto processor = std::make_unique<VelmorAudioProcessor>();
                beat.stopTimer();

                if (processor->getParameters().size() == numParameters
                    && processor->parameters.state.getNumChildren() == numParameters)
                    ++whole;

                // As the framework's wrapper deletes an instance.
                const juce::MessageManagerLock lock;
                processor.reset();
            }
        });

    EXPECT_EQ (whole.load(), numBuilt);
}
