#include "plugin/VelmorAudioProcessor.h"
#include "presets/PresetLibrary.h"

namespace
{
// Presets never touch the Hold switch: a latched chord survives a sound change.
constexpr const char* holdParameterId = "hold";
} // namespace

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
    programChangeAnnouncer.announce();
}

void VelmorAudioProcessor::ProgramChangeAnnouncer::handleAsyncUpdate()
{
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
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
    for (auto* parameter : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            if (ranged->getParameterID() != holdParameterId)
                ranged->setValueNotifyingHost (ranged->getDefaultValue());
        }
    }
}

void VelmorAudioProcessor::setPresetLabel (const juce::String& label)
{
    parameters.state.setProperty (presetLabelProperty, label, nullptr);
}

juce::String VelmorAudioProcessor::getPresetLabel() const
{
    const auto label = parameters.state.getProperty (presetLabelProperty).toString();
    return label.isNotEmpty() ? label : getFactoryProgramName (currentProgram);
}
