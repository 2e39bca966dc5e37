/*
 * Loads the VST3 bundle named on the command line, resolved against the working directory, at 48
 * kHz with blocks of up to 512 samples, then prints its description, its MIDI support, its program
 * count and, for each parameter, its index, name and the texts at normalised 0 and 1. It exits
 * with 2 when no path is given and with 1 when loading fails.
 */
#include "HostedPlugin.h"

#include <iostream>

// Prints what a host sees of a VST3 bundle: velmor_host <path to .vst3>
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: velmor_host <bundle.vst3>\n";
        return 2;
    }

    // Declared before hosted, so the plug-in is destroyed before JUCE shuts down.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::String error;
    auto hosted = HostedPlugin::load (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]), 48000.0,
                                      512, error);

    if (hosted == nullptr)
    {
        std::cerr << "cannot load: " << error << "\n";
        return 1;
    }

    const auto& d = hosted->getDescription();
    std::cout << "name: " << d.name << "\nvendor: " << d.manufacturerName << "\nversion: " << d.version
              << "\ncategory: " << d.category << "\ninstrument: " << (d.isInstrument ? "yes" : "no")
              << "\ninputs: " << d.numInputChannels << "\noutputs: " << d.numOutputChannels << "\n";

    auto& instance = hosted->getInstance();
    std::cout << "MIDI in: " << (instance.acceptsMidi() ? "yes" : "no")
              << "\nMIDI out: " << (instance.producesMidi() ? "yes" : "no")
              << "\nprograms: " << instance.getNumPrograms() << "\nparameters:\n";

    // The texts at 0 and 1 show each range's ends in the plug-in's own wording.
    for (auto* parameter : instance.getParameters())
        std::cout << "  " << parameter->getParameterIndex() << " " << parameter->getName (1024) << " ["
                  << parameter->getText (0.0f, 1024) << " .. " << parameter->getText (1.0f, 1024) << "]\n";

    return 0;
}
