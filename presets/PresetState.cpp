#include "presets/PresetState.h"

#include "presets/PresetLibrary.h"

namespace PresetState
{
namespace
{
constexpr const char* holdParameterId = "hold";
} // namespace

void resetToDefaultsExceptHold (juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* parameter : parameters.processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            if (ranged->getParameterID() != holdParameterId)
                ranged->setValueNotifyingHost (ranged->getDefaultValue());
        }
    }
}

void setPresetLabel (juce::AudioProcessorValueTreeState& parameters, const juce::String& label)
{
    parameters.state.setProperty (presetLabelProperty, label, nullptr);
}

juce::String getStoredPresetLabel (const juce::AudioProcessorValueTreeState& parameters)
{
    return parameters.state.getProperty (presetLabelProperty).toString();
}
} // namespace PresetState
