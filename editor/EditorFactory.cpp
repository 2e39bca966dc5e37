/*
 * Creates the plug-in's editor for a given processor and returns it as a raw pointer.
 */
#include "plugin/EditorFactory.h"

#include "editor/VelmorAudioProcessorEditor.h"

juce::AudioProcessorEditor* createVelmorEditor (VelmorAudioProcessor& processor)
{
    return new VelmorAudioProcessorEditor (processor);
}
