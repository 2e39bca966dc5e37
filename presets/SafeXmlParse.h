#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Outside XML (host states, preset files, packs) is read with expat, a parser
// built and fuzzed for hostile input; only a document it read to the end
// without an error becomes an XmlElement. The tree is the one the framework's
// reader gave for the same document: text runs that hold more than white space
// become text elements, comments are dropped, entities and character
// references are expanded.
//
// Refused besides malformed XML: entities to be fetched from elsewhere,
// parameter entities, references to undeclared entities, entity expansion
// beyond expat's amplification limit and nesting deeper than any document the
// instrument writes could need.

// Parses UTF-8 text (any encoding declaration is ignored, as the text is
// already decoded); a NUL ends the text.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const char* utf8, size_t numBytes);

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text);

// Reads a file as the framework decodes text files (UTF-16 with a byte order
// mark, UTF-8, else Windows-1252) and parses it.
std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file);

// Parses the XML inside a host state block written by the framework's
// copyXmlToBinary: a magic number, the text's length, the text.
std::unique_ptr<juce::XmlElement> parseXmlStateBlock (const void* data, int sizeInBytes);
