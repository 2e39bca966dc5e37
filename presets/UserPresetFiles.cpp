#include "presets/UserPresetFiles.h"

#include "presets/PresetLibrary.h"
#include "presets/PresetState.h"
#include "presets/SafeXmlParse.h"
#include "engine/TextNumber.h"
#include "presets/UserBankStore.h"

#include <cmath>
#include <limits>

namespace UserPresetFiles
{
namespace
{
constexpr const char* presetTag = "VELMORPRESET";
constexpr int presetVersion = 1;

// Presets never touch the Hold switch: a latched chord survives a sound change.
constexpr const char* holdParameterId = "hold";

// "nan" and "inf" read as 0 like any other text that is not a number, so a
// file can never hand a parameter a NaN.
double readParameterValue (const juce::String& text)
{
    auto start = text.trimStart();

    if (start.startsWithChar ('-') || start.startsWithChar ('+'))
        start = start.substring (1);

    if (start.startsWithIgnoreCase ("nan") || start.startsWithIgnoreCase ("inf"))
        return 0.0;

    const auto value = readLeadingNumber (text.toStdString());
    return std::isnan (value) ? 0.0 : value;
}

// Huge values land on the range's top like any other out-of-range value;
// narrowing them unchecked to float would be undefined.
float toFloat (double value)
{
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, value);
}
} // namespace

std::unique_ptr<juce::XmlElement> copyStateAsXml (juce::AudioProcessorValueTreeState& parameters)
{
    // copyState() flushes the parameter values and copies the tree under the
    // state lock; the conversion to XML happens outside it.
    const auto state = parameters.copyState();
    return state.createXml();
}

std::unique_ptr<juce::XmlElement> makePresetXml (const juce::String& name, const juce::XmlElement& state)
{
    auto document = std::make_unique<juce::XmlElement> (presetTag);
    document->setAttribute ("name", name);
    document->setAttribute ("version", presetVersion);
    document->addChildElement (new juce::XmlElement (state));
    return document;
}

namespace
{
// Writes the bytes into a temporary file beside the target and renames it over
// the target only when whole.
bool writeWholeFile (const void* data, size_t numBytes, const juce::File& file)
{
    const auto folder = file.getParentDirectory();
    folder.createDirectory();

    // A short name of its own: the framework's would be 13 characters longer
    // than the preset's, too long beside a name near the file system's limit.
    juce::TemporaryFile temporary (file, folder.getNonexistentChildFile (".saving", ".tmp", false));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        out.write (data, numBytes);
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A full disk can cut a buffered write short without the stream noticing;
    // a short file must never replace a good preset.
    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

bool writeXmlFile (const juce::XmlElement& element, const juce::File& file)
{
    juce::MemoryOutputStream text;
    element.writeTo (text, {});
    return writeWholeFile (text.getData(), text.getDataSize(), file);
}

bool copyFileWhole (const juce::File& source, const juce::File& target)
{
    // Far beyond any preset; a stray huge file is not read into memory.
    constexpr juce::int64 maxBytes = 16 << 20;

    juce::MemoryBlock data;

    if (! source.existsAsFile() || source.getSize() > maxBytes || ! source.loadFileAsData (data))
        return false;

    return writeWholeFile (data.getData(), data.getSize(), target);
}

std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file)
{
    return parseXmlFileSafely (file);
}

bool saveUserPresetFile (const juce::String& bank, const juce::String& presetName, const juce::XmlElement& state)
{
    const auto file = UserBankStore::userPresetFile (bank, presetName);
    const auto document = makePresetXml (presetName.trim(), state);
    return writeXmlFile (*document, file);
}

bool saveUserPreset (juce::AudioProcessorValueTreeState& parameters, const juce::String& bank,
                     const juce::String& presetName)
{
    // The state is copied before the label changes, so the file keeps the
    // label of whatever was chosen before this save.
    const auto state = copyStateAsXml (parameters);

    if (state == nullptr)
        return false;

    const auto saved = saveUserPresetFile (bank, presetName, *state);

    if (saved)
        PresetState::setPresetLabel (parameters, makeUserPresetLabel (bank, presetName));

    return saved;
}

std::unique_ptr<juce::XmlElement> stateFromPresetXml (const juce::XmlElement* root)
{
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (presetTag))
        return nullptr;

    // Stray text inside the root is kept by the reader as a text node; it is
    // not the state, so look past it to the first element.
    for (auto* child = root->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! child->isTextElement())
            return std::make_unique<juce::XmlElement> (*child);

    return nullptr;
}

bool loadUserPreset (juce::AudioProcessorValueTreeState& parameters, const juce::String& bank,
                     const juce::String& presetName)
{
    const auto state = stateFromPresetXml (readXmlFile (UserBankStore::userPresetFile (bank, presetName)).get());

    if (state == nullptr)
        return false;

    applyPresetState (parameters, *state, makeUserPresetLabel (bank, presetName));
    return true;
}

void applyPresetState (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& state,
                       const juce::String& label)
{
    PresetState::resetToDefaultsExceptHold (parameters);

    for (auto* child = state.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        const auto id = child->getStringAttribute ("id");
        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || id == holdParameterId)
            continue;

        const auto& range = parameter->getNormalisableRange();
        const auto defaultValue =
            range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));

        const auto value = child->hasAttribute ("value")
                               ? toFloat (readParameterValue (child->getStringAttribute ("value")))
                               : defaultValue;

        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
    }

    PresetState::setPresetLabel (parameters, label);
}
} // namespace UserPresetFiles
