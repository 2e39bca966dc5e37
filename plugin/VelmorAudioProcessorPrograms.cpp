#include "plugin/VelmorAudioProcessor.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetState.h"

int VelmorAudioProcessor::getNumPrograms()
{
    return (int) getFactoryPresets().size();
}

int VelmorAudioProcessor::getCurrentProgram()
{
    return currentProgram;
}

void VelmorAudioProcessor::setCurrentProgram (int index)
{
    const auto& presets = getFactoryPresets();

    if (index < 0 || index >= (int) presets.size())
        return;

    // Selecting the current program again deliberately starts over, so it
    // discards any edits.
    currentProgram = index;
    resetToDefaultsExceptHold();

    for (const auto& pair : presets[(size_t) index].params)
    {
        if (auto* parameter = parameters.getParameter (pair.id))
        {
            const auto& range = parameter->getNormalisableRange();
            parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (pair.value)));
        }
    }

    setPresetLabel (getProgramName (index));

    // Off its message thread the framework's VST3 wrapper holds these values
    // for the end of the next block, then sends them over whatever the host
    // set or restored in between; the block announces the current ones instead.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        heldChangeAnnouncer.markAll();
}

void VelmorAudioProcessor::selectProgram (int index)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (index < 0 || index >= getNumPrograms())
        return;

    setCurrentProgram (index);
    updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}

const juce::String VelmorAudioProcessor::getProgramName (int index)
{
    return getFactoryProgramName (index);
}

void VelmorAudioProcessor::changeProgramName (int, const juce::String&)
{
    // Factory programs keep their names.
}

void VelmorAudioProcessor::resetToDefaultsExceptHold()
{
    PresetState::resetToDefaultsExceptHold (parameters);
}

void VelmorAudioProcessor::setPresetLabel (const juce::String& label)
{
    PresetState::setPresetLabel (parameters, label);
}

juce::String VelmorAudioProcessor::getPresetLabel()
{
    const auto label = PresetState::getStoredPresetLabel (parameters);
    return label.isNotEmpty() ? label : getFactoryProgramName (currentProgram);
}
