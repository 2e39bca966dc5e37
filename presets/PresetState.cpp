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

// Hosts change programs on threads of their own, while the state's timer
// writes parameter values into the same tree on the message thread; a tree
// changed from two threads at once corrupts its listener list. So the label
// is set on a copy, swapped in under the state's lock, and read from a copy
// taken under it. Listeners hear the swap as the tree redirected, and only
// when the label changes.
void setPresetLabel (juce::AudioProcessorValueTreeState& parameters, const juce::String& label)
{
    auto state = parameters.copyState();

    if (state.hasProperty (presetLabelProperty) && state.getProperty (presetLabelProperty).toString() == label)
        return;

    state.setProperty (presetLabelProperty, label, nullptr);
    parameters.replaceState (state);
}

juce::String getStoredPresetLabel (juce::AudioProcessorValueTreeState& parameters)
{
    return parameters.copyState().getProperty (presetLabelProperty).toString();
}
} // namespace PresetState
