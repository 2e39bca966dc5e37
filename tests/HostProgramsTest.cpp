#include "AudioAnalysis.h"
#include "HostFixture.h"

// The factory programs and the saved state, as a host sees and drives them.
namespace
{
struct Bank
{
    const char* name;
    int size;
};

// Bank order and sizes of the factory programs.
const Bank banks[] = {
    { "Init", 1 },  { "Velvet", 10 }, { "Honey", 10 }, { "Aether", 10 }, { "Mystic", 10 },
    { "Lead", 8 },  { "Bass", 8 },    { "Seq", 6 },    { "Pluck", 6 },   { "Pad", 8 },
    { "Drone", 4 }, { "FX", 6 },      { "Keys", 6 },   { "Weird", 13 },  { "Strange", 12 },
};

constexpr int numOwnParameters = 45;

// Sets every one of the instrument's own parameters to a random value, as a
// host would: switches and choices to in-between values too.
void moveOwnParameters (juce::AudioPluginInstance& plugin, juce::Random& random)
{
    const auto& parameters = plugin.getParameters();

    for (int i = 0; i < numOwnParameters; ++i)
        parameters[i]->setValueNotifyingHost (random.nextFloat());
}

float renderedLevel (HostedPlugin& hosted, int note)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 47999);
    const auto output = hosted.render (48000, 512, midi);
    return AudioAnalysis::rms (output, 0, 12000, 24000);
}
} // namespace

TEST_F (HostEndToEnd, ListsTheFactoryProgramsAsBankDashName)
{
    auto& plugin = hosted->getInstance();
    ASSERT_EQ (plugin.getNumPrograms(), 118);

    int index = 0;
    for (const auto& bank : banks)
        for (int i = 0; i < bank.size; ++i, ++index)
            EXPECT_TRUE (plugin.getProgramName (index).startsWith (juce::String (bank.name) + " - "))
                << index << ": " << plugin.getProgramName (index);

    EXPECT_EQ (plugin.getProgramName (0), "Init - Basic Saw");
    EXPECT_EQ (plugin.getProgramName (1), "Velvet - Velvet Pad");
    EXPECT_EQ (plugin.getProgramName (41), "Lead - Classic Saw");
    EXPECT_EQ (plugin.getProgramName (92), "Keys - Mellow Keys");
    EXPECT_EQ (plugin.getProgramName (93), "Weird - Stair Climber");
    EXPECT_EQ (plugin.getProgramName (106), "Strange - Twin Peaks");
    EXPECT_EQ (plugin.getProgramName (117), "Strange - Chaos Drone");

    EXPECT_NE (hosted->findParameter ("Program"), nullptr);
}

TEST_F (HostEndToEnd, SelectingAProgramChangesTheSoundAndTheLabel)
{
    auto& plugin = hosted->getInstance();
    const auto defaultLevel = renderedLevel (*hosted, 48);

    plugin.setCurrentProgram (49); // "Bass - Sub Sine"
    hosted->render (512, 512);

    EXPECT_TRUE (componentStateText (plugin).contains ("presetLabel=\"Bass - Sub Sine\""));
    EXPECT_NE (renderedLevel (*hosted, 48), defaultLevel);

    // "Hold" survives program changes.
    hosted->setParameter ("Hold", 1.0f);
    plugin.setCurrentProgram (1);
    hosted->render (512, 512);
    EXPECT_EQ (hosted->findParameter ("Hold")->getValue(), 1.0f);
    EXPECT_TRUE (componentStateText (plugin).contains ("presetLabel=\"Velvet - Velvet Pad\""));
}

TEST_F (HostEndToEnd, StateSavedByTheHostRestoresIntoANewInstance)
{
    auto& plugin = hosted->getInstance();
    juce::Random random (21);
    moveOwnParameters (plugin, random);
    hosted->setParameter ("Hold", 1.0f);
    hosted->render (512, 512);

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);

    juce::String error;
    auto restored = HostedPlugin::load (bundle, sampleRate, maximumBlockSize, error);
    ASSERT_NE (restored, nullptr) << error;
    restored->getInstance().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    restored->render (512, 512);

    // The host's own view holds the unsnapped values it sent; what the
    // instrument keeps is its state, which must come back whole.
    const auto before = componentStateText (plugin);
    ASSERT_TRUE (before.contains ("<PARAM id=\"hold\" value=\"1.0\"/>")) << before;
    EXPECT_EQ (componentStateText (restored->getInstance()), before);
    EXPECT_EQ (restored->findParameter ("Hold")->getValue(), 1.0f);
}

TEST_F (HostEndToEnd, RestoredStateReadsBackTheSameWhateverTheHostSetBefore)
{
    auto& plugin = hosted->getInstance();
    const auto& parameters = plugin.getParameters();
    juce::Random random (5);

    moveOwnParameters (plugin, random);
    hosted->render (512, 512);

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);

    juce::String error;
    auto reference = HostedPlugin::load (bundle, sampleRate, maximumBlockSize, error);
    ASSERT_NE (reference, nullptr) << error;
    reference->getInstance().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    reference->render (512, 512);

    // As a validator does: move everything, switches to in-between values
    // too, then restore and read back.
    moveOwnParameters (plugin, random);
    hosted->render (512, 512);
    plugin.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    hosted->render (512, 512);

    const auto& expected = reference->getInstance().getParameters();

    for (int i = 0; i < numOwnParameters; ++i)
        EXPECT_EQ (parameters[i]->getValue(), expected[i]->getValue()) << parameters[i]->getName (100);

    for (const auto* name : { "4-Pole (24dB)", "Delay Sync", "Delay Ping-Pong", "Hold" })
    {
        const auto* parameter = hosted->findParameter (name);
        ASSERT_NE (parameter, nullptr) << name;
        EXPECT_TRUE (parameter->getValue() == 0.0f || parameter->getValue() == 1.0f)
            << name << " reads " << parameter->getValue();
    }
}

TEST_F (HostEndToEnd, StateRestoredRightAfterTheHostChoosesAProgramIsTheSoundThatStays)
{
    auto& plugin = hosted->getInstance();
    juce::Random random (9);

    moveOwnParameters (plugin, random);
    hosted->render (512, 512);

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    const auto savedText = componentStateText (plugin);

    // The host picks a program, then loads the saved state before the next block.
    hosted->setParameter ("Program", 59.5f / 118.0f);
    ASSERT_EQ (plugin.getCurrentProgram(), 59);
    ASSERT_NE (componentStateText (plugin), savedText);

    plugin.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_EQ (componentStateText (plugin), savedText);

    // On Linux, while the window is closed, the framework's wrapper holds the
    // program's values, which it learnt of off its own message thread, for the
    // next block; the block must send the host the restored values instead, or
    // the host sets the program back over the restored sound.
    hosted->render (1024, 512);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    hosted->render (1024, 512);
    EXPECT_EQ (componentStateText (plugin), savedText);
}

TEST_F (HostEndToEnd, AnEditRightAfterAProgramChoiceIsTheValueThatStays)
{
    auto& plugin = hosted->getInstance();
    auto* cutoff = hosted->findParameter ("Cutoff");
    ASSERT_NE (cutoff, nullptr);

    // The host picks a program and sets Cutoff before the next block, as
    // program and parameter automation in one block or a stopped engine do.
    plugin.setCurrentProgram (7);
    cutoff->setValueNotifyingHost (0.3f);
    const auto setByHost = cutoff->getCurrentValueAsText();

    for (int i = 0; i < 4; ++i)
    {
        hosted->render (512, 512);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    // The host and the instrument agree on the value set last.
    EXPECT_FLOAT_EQ (cutoff->getValue(), 0.3f);
    const auto stored = componentStateText (plugin).fromFirstOccurrenceOf ("id=\"cutoff\" value=\"", false, false);
    EXPECT_NEAR (stored.getFloatValue(), setByHost.getFloatValue(), 0.01f) << "the host set " << setByHost;
}
