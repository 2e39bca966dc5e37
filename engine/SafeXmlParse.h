#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parses a host state or preset text with the framework's XML reader, or gives
// nullptr for text that reader cannot get through. The reader in this JUCE
// version loops forever on a processing instruction ("<?...?>") followed by
// text inside an element; the instrument never writes that, so such text is
// refused as unreadable.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text);

// True when the reader can be trusted to finish on the text.
bool isSafeXmlText (const juce::String& text);
