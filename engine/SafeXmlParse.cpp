#include "engine/SafeXmlParse.h"

namespace
{
// Index just past what the reader skips as blank from here: white space,
// comments and processing instructions, or -1 when one of them is left open
// (the reader then stops, out of data).
int skipBlank (const juce::String& text, int index, bool& sawInstruction)
{
    const auto length = text.length();

    while (index < length)
    {
        if (juce::CharacterFunctions::isWhitespace (text[index]))
        {
            ++index;
        }
        else if (text.substring (index, index + 4) == "<!--")
        {
            const auto end = text.indexOf (index + 4, "-->");

            if (end < 0)
                return -1;

            index = end + 3;
        }
        else if (text.substring (index, index + 2) == "<?")
        {
            const auto end = text.indexOf (index + 2, "?>");

            if (end < 0)
                return -1;

            sawInstruction = true;
            index = end + 2;
        }
        else
        {
            break;
        }
    }

    return index;
}
} // namespace

bool isSafeXmlText (const juce::String& text)
{
    // Inside an element the reader skips white space, comments and processing
    // instructions to look for the next tag; when a processing instruction was
    // among them and text follows, it steps back and stops at the instruction
    // again, for ever. Nothing the instrument writes looks like that.
    for (auto start = text.indexOf ("<?"); start >= 0; start = text.indexOf (start + 2, "<?"))
    {
        bool sawInstruction = false;
        const auto next = skipBlank (text, start, sawInstruction);

        if (next < 0)
            return true;

        if (sawInstruction && next < text.length() && text[next] != '<')
        {
            // Before the root element the reader skips the header its own way.
            const auto beforeRoot = text.substring (0, start).trim();

            if (beforeRoot.isNotEmpty() && beforeRoot != juce::String::charToString (0xfeff))
                return false;
        }
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text)
{
    if (! isSafeXmlText (text))
        return nullptr;

    return juce::parseXML (text);
}
