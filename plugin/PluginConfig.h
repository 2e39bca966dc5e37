#pragma once

// Fixed facts about the module. The build (plugin/Plugin.cmake) passes the same
// values to JUCE, which derives the VST3 factory and class information from them.
namespace PluginConfig
{
inline constexpr const char* productName = "VELMOR VOL 21";
inline constexpr double tailLengthSeconds = 5.0;
} // namespace PluginConfig
