#include "presets/SafeXmlParse.h"

// Debian's expat and the one built for Windows have DTD support, and with it
// the limit on entity expansion, which the header declares only on request.
#ifndef XML_DTD
 #define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace
{
// The deepest document the instrument writes nests four levels (pack, preset,
// state, parameter); the limit keeps the recursive copy and destruction of a
// hostile tree off the end of the stack.
constexpr size_t maxDepth = 1000;

// Past this size, entities may grow a document at most by this factor
// (expat's own would let a few megabytes become gigabytes).
constexpr unsigned long long maxExpansionBytes = 1u << 20;
constexpr float maxAmplification = 4.0f;

// The instrument's documents use a handful of attribute names. Each new name
// goes into the framework's shared pool of names, and each attribute of an
// element is checked against those before it: both cost more with every name.
constexpr size_t maxAttributeNames = 256;

// The framework's magic number at the start of a state block.
constexpr juce::uint32 stateBlockMagic = 0x21324356;

// The framework's writer puts control characters (say in a preset name or a
// label) as character references, which XML does not allow. So that what the
// instrument wrote reads back, such references are read as stand-ins from the
// last private-use plane and turned back into what they name. A text that
// holds a stand-in itself is left as it is (its control references refused).
constexpr juce::uint32 standInBase = 0x10ff00;
constexpr juce::uint32 standInCount = 0x22;

bool isRefusedByXml (juce::uint32 c)
{
    return (c >= 1 && c <= 8) || c == 11 || c == 12 || (c >= 14 && c <= 31) || c == 0xfffe || c == 0xffff;
}

juce::uint32 standInFor (juce::uint32 c)
{
    return standInBase + (c < 32 ? c : c - 0xfffe + 32);
}

juce::uint32 fromStandIn (juce::uint32 c)
{
    const auto k = c - standInBase;
    return k < 32 ? k : k - 32 + 0xfffe;
}

bool startsWith (const char* text, const char* end, const char* prefix)
{
    const auto length = std::strlen (prefix);
    return (size_t) (end - text) >= length && std::memcmp (text, prefix, length) == 0;
}

// The value of the character reference at text ("&#...;"), or 0 when there is
// none; end receives where it ends.
juce::uint32 readReference (const char* text, const char* end, const char*& referenceEnd)
{
    if (! startsWith (text, end, "&#"))
        return 0;

    auto* p = text + 2;
    const bool hex = p < end && *p == 'x';
    p += hex ? 1 : 0;
    juce::uint32 value = 0;
    const auto* digits = p;

    for (; p < end; ++p)
    {
        const auto c = *p;
        int digit = -1;

        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;

        if (digit < 0)
            break;

        value = juce::jmin ((juce::uint32) 0x7fffffff, value * (hex ? 16u : 10u) + (juce::uint32) digit);
    }

    if (p == digits || p >= end || *p != ';')
        return 0;

    referenceEnd = p + 1;
    return value;
}

bool isStandIn (juce::uint32 c)
{
    return c >= standInBase && c < standInBase + standInCount;
}

// A text typed on Windows can hold the two UTF-16 halves of a character (an
// emoji, say) as two characters of their own, and the framework's writer puts
// each as a reference, which XML does not allow. A high half referenced right
// before a low one is read as the character the two make (referenceEnd moves
// past the second); any other half, or a number past the last character, as
// the replacement character.
juce::uint32 mendedCharacter (juce::uint32 value, const char*& referenceEnd, const char* end)
{
    const char* secondEnd = nullptr;

    if (value >= 0xd800 && value <= 0xdbff)
    {
        const auto low = readReference (referenceEnd, end, secondEnd);

        if (low >= 0xdc00 && low <= 0xdfff)
        {
            referenceEnd = secondEnd;
            return 0x10000 + ((value - 0xd800) << 10) + (low - 0xdc00);
        }
    }

    return 0xfffd;
}

// The text with references to UTF-16 halves mended and, with useStandIns,
// control character references turned into stand-ins; an empty string when
// there is nothing to change. With useStandIns, a text that holds a stand-in
// of its own (as a character, a reference or two halves) sets standInsInTheWay
// instead, and nothing is turned.
std::string preparedText (const char* text, size_t numBytes, bool useStandIns, bool& standInsInTheWay)
{
    const std::string_view view (text, numBytes);

    if (view.find ("&#") == std::string_view::npos && view.find ('\xf4') == std::string_view::npos)
        return {};

    const auto* end = text + numBytes;
    std::string result;
    const auto* copied = text;

    const auto inTheWay = [&]
    {
        standInsInTheWay = true;
        return std::string();
    };

    for (auto* p = text; p < end;)
    {
        if (*p != '<' && *p != '&' && (unsigned char) *p != 0xf4)
        {
            ++p;
            continue;
        }

        if ((unsigned char) *p == 0xf4 && end - p >= 4 && (unsigned char) p[1] == 0x8f && (unsigned char) p[2] == 0xbc
            && useStandIns)
            return inTheWay();

        // References in comments and character data are not read, but a
        // stand-in in character data is still kept as itself.
        if (startsWith (p, end, "<!--") || startsWith (p, end, "<![CDATA["))
        {
            const auto isData = startsWith (p, end, "<![CDATA[");
            const auto* close = isData ? "]]>" : "-->";
            const auto* found = std::search (p + 4, end, close, close + 3);

            if (isData && useStandIns
                && std::string_view (p, (size_t) (found - p)).find ("\xf4\x8f\xbc") != std::string_view::npos)
                return inTheWay();

            p = found == end ? end : found + 3;
            continue;
        }

        const char* referenceEnd = nullptr;
        const auto value = readReference (p, end, referenceEnd);

        if (isStandIn (value) && useStandIns)
            return inTheWay();

        const auto outOfRange = (value >= 0xd800 && value <= 0xdfff) || value > 0x10ffff;

        if (! outOfRange && ! (isRefusedByXml (value) && useStandIns))
        {
            ++p;
            continue;
        }

        const auto replacement = outOfRange ? mendedCharacter (value, referenceEnd, end) : standInFor (value);

        if (outOfRange && isStandIn (replacement) && useStandIns)
            return inTheWay();

        result.append (copied, p);
        result += "&#" + std::to_string (replacement) + ";";
        p = copied = referenceEnd;
    }

    if (result.empty())
        return {};

    result.append (copied, end);
    return result;
}

// The stand-ins turned back, in one pass over the UTF-8 bytes, where each is
// F4 8F BC followed by 81 to A1 (80 would stand for NUL, which is never
// turned, so U+10FF00 is only ever itself).
std::string withoutStandIns (const char* utf8, size_t numBytes)
{
    std::string result;
    result.reserve (numBytes);

    for (size_t i = 0; i < numBytes;)
    {
        const auto* p = reinterpret_cast<const unsigned char*> (utf8 + i);

        if (numBytes - i < 4 || p[0] != 0xf4 || p[1] != 0x8f || p[2] != 0xbc || p[3] <= 0x80
            || p[3] >= 0x80 + standInCount)
        {
            result += utf8[i++];
            continue;
        }

        // A control character, or U+FFFE / U+FFFF.
        const auto c = (juce::juce_wchar) fromStandIn (standInBase + (juce::uint32) (p[3] - 0x80));
        char bytes[4] {};
        juce::CharPointer_UTF8 (bytes).write (c);
        result.append (bytes, juce::CharPointer_UTF8::getBytesRequiredFor (c));

        i += 4;
    }

    return result;
}

juce::CharPointer_UTF8 utf8Begin (const char* text)
{
    return juce::CharPointer_UTF8 (text);
}

juce::CharPointer_UTF8 utf8End (const char* text)
{
    return juce::CharPointer_UTF8 (text + std::strlen (text));
}

class TreeBuilder
{
public:
    TreeBuilder (XML_Parser p, bool standIns) : parser (p), restoreStandIns (standIns)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characters);
        XML_SetCdataSectionHandler (parser, startCdata, endCdata);
        XML_SetProcessingInstructionHandler (parser, instruction);
        XML_SetEntityDeclHandler (parser, entityDeclaration);
        XML_SetSkippedEntityHandler (parser, skippedEntity);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetBillionLaughsAttackProtectionActivationThreshold (parser, maxExpansionBytes);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification (parser, maxAmplification);
    }

    std::unique_ptr<juce::XmlElement> parse (const char* text, int numBytes)
    {
        if (XML_Parse (parser, text, numBytes, XML_TRUE) != XML_STATUS_OK || refused || root == nullptr)
            return nullptr;

        return std::move (root);
    }

private:
    static TreeBuilder& of (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    juce::String decode (const char* utf8, size_t numBytes) const
    {
        if (! restoreStandIns)
            return juce::String::fromUTF8 (utf8, (int) numBytes);

        const auto text = withoutStandIns (utf8, numBytes);
        return juce::String::fromUTF8 (text.data(), (int) text.size());
    }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    // A run of text becomes one text element when it holds more than white
    // space; comments inside it do not split it, anything else ends it.
    void flushText()
    {
        // Most runs are the indentation between elements.
        if (std::all_of (pendingText.begin(), pendingText.end(),
                         [] (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        {
            pendingText.clear();
            return;
        }

        const auto content = decode (pendingText.data(), pendingText.size());
        pendingText.clear();

        if (content.containsNonWhitespaceChars())
            addChild (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (content)));
    }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& self = of (userData);
        self.flushText();

        if (self.open.size() >= maxDepth)
        {
            self.refuse();
            return;
        }

        auto element = std::make_unique<juce::XmlElement> (utf8Begin (name), utf8End (name));

        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
        {
            if (self.attributeNames.count (attribute[0]) == 0)
            {
                if (self.attributeNames.size() >= maxAttributeNames)
                {
                    self.refuse();
                    return;
                }

                self.attributeNames.insert (attribute[0]);
            }

            element->setAttribute (juce::Identifier (utf8Begin (attribute[0]), utf8End (attribute[0])),
                                   self.decode (attribute[1], std::strlen (attribute[1])));
        }

        auto* raw = element.get();

        if (self.open.empty())
            self.root = std::move (element);
        else
            self.addChild (std::move (element));

        self.open.push_back ({ raw, {} });
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& self = of (userData);
        self.flushText();

        if (self.open.empty())
            return;

        // The framework appends a child by walking the children before it;
        // prepending from the last is one step each.
        auto& closing = self.open.back();

        for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
            closing.element->prependChildElement (child->release());

        self.open.pop_back();
    }

    void addChild (std::unique_ptr<juce::XmlElement> child)
    {
        if (! open.empty())
            open.back().children.push_back (std::move (child));
    }

    static void XMLCALL characters (void* userData, const XML_Char* s, int length)
    {
        auto& self = of (userData);

        if (self.inCdata)
            self.cdata.append (s, (size_t) length);
        else
            self.pendingText.append (s, (size_t) length);
    }

    // A CDATA section is a text element of its own, kept even when empty.
    static void XMLCALL startCdata (void* userData)
    {
        auto& self = of (userData);
        self.flushText();
        self.inCdata = true;
        self.cdata.clear();
    }

    static void XMLCALL endCdata (void* userData)
    {
        auto& self = of (userData);
        self.inCdata = false;

        self.addChild (std::unique_ptr<juce::XmlElement> (
            juce::XmlElement::createTextElement (self.decode (self.cdata.data(), self.cdata.size()))));

        self.cdata.clear();
    }

    static void XMLCALL instruction (void* userData, const XML_Char*, const XML_Char*)
    {
        of (userData).flushText();
    }

    // Entities declared in the document's own DTD are expanded, within
    // expat's limit on how far a document may grow by them; one that would
    // be fetched from elsewhere, or a parameter entity, is refused.
    static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int isParameterEntity, const XML_Char*,
                                           int, const XML_Char*, const XML_Char* systemId, const XML_Char*,
                                           const XML_Char* notation)
    {
        if (isParameterEntity != 0 || systemId != nullptr || notation != nullptr)
            of (userData).refuse();
    }

    static void XMLCALL skippedEntity (void* userData, const XML_Char*, int)
    {
        of (userData).refuse();
    }

    // An element being read, and the children read so far, attached when it
    // closes.
    struct OpenElement
    {
        juce::XmlElement* element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    XML_Parser parser;
    std::unique_ptr<juce::XmlElement> root;
    std::vector<OpenElement> open;
    std::unordered_set<std::string> attributeNames;
    std::string pendingText, cdata;
    bool restoreStandIns;
    bool inCdata = false;
    bool refused = false;
};

struct ParserDeleter
{
    void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
};
} // namespace

std::unique_ptr<juce::XmlElement> parseXmlSafely (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr)
        return nullptr;

    numBytes = ::strnlen (utf8, numBytes);

    if (numBytes == 0 || numBytes > (size_t) INT_MAX)
        return nullptr;

    // The text is decoded already, so the encoding is fixed whatever the
    // document declares.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
        return nullptr;

    // Where the text holds stand-ins of its own, its control character
    // references stay as they are (and are refused); halves are mended anyway.
    auto standInsInTheWay = false;
    auto prepared = preparedText (utf8, numBytes, true, standInsInTheWay);

    if (standInsInTheWay)
        prepared = preparedText (utf8, numBytes, false, standInsInTheWay);

    if (prepared.size() > (size_t) INT_MAX)
        return nullptr;

    if (! prepared.empty())
        return TreeBuilder (parser.get(), ! standInsInTheWay).parse (prepared.data(), (int) prepared.size());

    return TreeBuilder (parser.get(), false).parse (utf8, (int) numBytes);
}

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    return parseXmlSafely (utf8, std::strlen (utf8));
}

std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    return parseXmlSafely (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parseXmlStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateBlockMagic)
        return nullptr;

    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return nullptr;

    return parseXmlSafely (bytes + 8, (size_t) juce::jmin (sizeInBytes - 8, length));
}
