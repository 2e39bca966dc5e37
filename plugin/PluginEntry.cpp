/*
 * Gives the framework's VST3 wrapper a new processor, which the wrapper then owns.
 */
#include "plugin/VelmorAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmorAudioProcessor();
}
