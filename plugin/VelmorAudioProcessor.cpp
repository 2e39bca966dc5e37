#include "plugin/VelmorAudioProcessor.h"

#include "engine/EffectChain.h"
#include "engine/HoldRewrite.h"
#include "engine/ParameterLayout.h"
#include "engine/TextNumber.h"
#include "engine/VelmorSound.h"
#include "engine/VelmorVoice.h"
#include "plugin/EditorFactory.h"
#include "plugin/PluginConfig.h"
#include "presets/SafeXmlParse.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
// The state tree's type, and the tag of a host state's root element. A
// constant, so that nothing reads the live tree on a host's thread.
constexpr const char* stateTag = "STATE";

// The parameter state starts its timer, which runs on the message thread,
// before it adds its parameters, and the timer's first call can come at once
// and read them while they are being added. Where the host builds the
// instrument on a thread of its own beside the framework's message thread (as
// on Linux), the message thread is held until the state is whole, as the
// framework's wrapper holds it to delete an instance.
struct MessageThreadHeld
{
    MessageThreadHeld()
    {
#if JUCE_LINUX || JUCE_BSD
        if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
            messageManager != nullptr && ! messageManager->isThisTheMessageThread())
            lock = std::make_unique<juce::MessageManagerLock>();
#endif
    }

    std::unique_ptr<juce::MessageManagerLock> lock;
};

// The layout, taken with the message thread held: the hold, a temporary of the
// initialiser that builds the state, lasts until the state is built.
juce::AudioProcessorValueTreeState::ParameterLayout layoutWithMessageThreadHeld (const MessageThreadHeld&)
{
    return createParameterLayout();
}

constexpr double fallbackSampleRate = 44100.0;

// Twice the highest rate hosts offer: the delay lines then take about a
// hundred megabytes, and their positions stay exact in a float.
constexpr double maxSampleRate = 2.0 * 768000.0;

// The framework passes on whatever rate the host announces. At 0, below it or
// not a number the effects would read their delay lines at garbage positions,
// and a rate past any host's would size them beyond memory.
double usableSampleRate (double rate) noexcept
{
    if (! (rate > 0.0 && std::isfinite (rate)))
        return fallbackSampleRate;

    return juce::jmin (rate, maxSampleRate);
}
} // namespace

VelmorAudioProcessor::VelmorAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, stateTag, layoutWithMessageThreadHeld (MessageThreadHeld())),
      heldChangeAnnouncer (getParameters())
{
    cacheRawParameters();
    holdMidi.ensureSize (holdMidiBytes);
    spareHoldMidi.ensureSize (holdMidiBytes);

    for (auto& sample : spectrumFifo)
        sample.store (0.0f, std::memory_order_relaxed);

    effects.rate = (float) fallbackSampleRate;
    reverb.setSampleRate (fallbackSampleRate);

    synth.addSound (new VelmorSound());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new VelmorVoice (i, &voiceParams));
}

VelmorAudioProcessor::~VelmorAudioProcessor() = default;

const juce::String VelmorAudioProcessor::getName() const
{
    return PluginConfig::productName;
}

void VelmorAudioProcessor::prepareToPlay (double hostSampleRate, int)
{
    const auto newSampleRate = usableSampleRate (hostSampleRate);
    sampleRate.store (newSampleRate);
    synth.setCurrentPlaybackSampleRate (newSampleRate);
    effects.prepare (newSampleRate);
    reverb.setSampleRate (newSampleRate);
    reverb.reset();
    holdMidi.ensureSize (holdMidiBytes);
    spareHoldMidi.ensureSize (holdMidiBytes);
}

void VelmorAudioProcessor::releaseResources()
{
}

void VelmorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    buffer.clear();
    takeBlockInputs (midi, numSamples);

    // A host that skips prepareToPlay would leave the voices at rate 0; run them
    // at the processor's own rate instead of producing garbage.
    if (synth.getSampleRate() <= 0.0)
        synth.setCurrentPlaybackSampleRate (sampleRate.load());

    synth.renderNextBlock (buffer, midi, 0, numSamples);

    processEffects (buffer);
    captureSpectrum (buffer);
    heldChangeAnnouncer.announceMarked();
}

void VelmorAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::AudioProcessor::processBlockBypassed (buffer, midi);

    // Silent, but the notes still start and end (and Hold still latches): a key
    // released while bypassed would otherwise sound on, or stay latched, after it.
    takeBlockInputs (midi, buffer.getNumSamples());
    synth.handleMidiWithoutRendering (midi);

    heldChangeAnnouncer.announceMarked();
}

void VelmorAudioProcessor::takeBlockInputs (juce::MidiBuffer& midi, int numSamples) noexcept
{
    updateVoiceParams();

    // An empty block still takes the on-screen keyboard's events; they are
    // placed at sample 0 rather than before the block.
    keyboardState.processNextMidiBuffer (midi, 0, juce::jmax (1, numSamples), true);
    injectWheelMessages (midi);
    applyHold (midi);
}

void VelmorAudioProcessor::cacheRawParameters()
{
    const auto lookUp = [this] (const char* id)
    {
        const auto* parameter = parameters.getParameter (id);
        return FiniteParameterValue (parameters.getRawParameterValue (id),
                                     parameter->convertFrom0to1 (parameter->getDefaultValue()));
    };

    raw.osc1Wave = lookUp ("osc1Wave");
    raw.osc1Pw = lookUp ("osc1Pw");
    raw.osc2Wave = lookUp ("osc2Wave");
    raw.osc2Pw = lookUp ("osc2Pw");
    raw.osc2Semi = lookUp ("osc2Semi");
    raw.osc2Fine = lookUp ("osc2Fine");
    raw.oscMix = lookUp ("oscMix");
    raw.sub = lookUp ("sub");
    raw.noise = lookUp ("noise");
    raw.cutoff = lookUp ("cutoff");
    raw.res = lookUp ("res");
    raw.fenv = lookUp ("fenv");
    raw.keytrack = lookUp ("keytrack");
    raw.drive = lookUp ("drive");
    raw.fourPole = lookUp ("fourPole");
    raw.fa = lookUp ("fa");
    raw.fd = lookUp ("fd");
    raw.fs = lookUp ("fs");
    raw.fr = lookUp ("fr");
    raw.aa = lookUp ("aa");
    raw.ad = lookUp ("ad");
    raw.as = lookUp ("as");
    raw.ar = lookUp ("ar");
    raw.lfoShape = lookUp ("lfoShape");
    raw.lfoRate = lookUp ("lfoRate");
    raw.lfoPitch = lookUp ("lfoPitch");
    raw.lfoCutoff = lookUp ("lfoCutoff");
    raw.lfoPw = lookUp ("lfoPw");
    raw.drift = lookUp ("drift");
    raw.level = lookUp ("level");
    raw.distAmt = lookUp ("distAmt");
    raw.distMix = lookUp ("distMix");
    raw.chRate = lookUp ("chRate");
    raw.chDepth = lookUp ("chDepth");
    raw.chMix = lookUp ("chMix");
    raw.dlySync = lookUp ("dlySync");
    raw.dlyDiv = lookUp ("dlyDiv");
    raw.dlyTime = lookUp ("dlyTime");
    raw.dlyFb = lookUp ("dlyFb");
    raw.dlyMix = lookUp ("dlyMix");
    raw.dlyPing = lookUp ("dlyPing");
    raw.rvbSize = lookUp ("rvbSize");
    raw.rvbDamp = lookUp ("rvbDamp");
    raw.rvbMix = lookUp ("rvbMix");
    raw.hold = lookUp ("hold");
}

void VelmorAudioProcessor::updateVoiceParams() noexcept
{
    auto& v = voiceParams;
    v.osc1Wave = static_cast<int> (raw.osc1Wave.load());
    v.osc2Wave = static_cast<int> (raw.osc2Wave.load());
    v.osc1Pw = raw.osc1Pw.load();
    v.osc2Pw = raw.osc2Pw.load();
    v.osc2Semi = raw.osc2Semi.load();
    v.osc2Fine = raw.osc2Fine.load();
    v.oscMix = raw.oscMix.load();
    v.sub = raw.sub.load();
    v.noise = raw.noise.load();
    v.cutoff = raw.cutoff.load();
    v.res = raw.res.load();
    v.fenv = raw.fenv.load();
    v.keytrack = raw.keytrack.load();
    v.drive = raw.drive.load();
    v.fourPole = raw.fourPole.load() > 0.5f;
    v.fa = raw.fa.load();
    v.fd = raw.fd.load();
    v.fs = raw.fs.load();
    v.fr = raw.fr.load();
    v.aa = raw.aa.load();
    v.ad = raw.ad.load();
    v.as = raw.as.load();
    v.ar = raw.ar.load();
    v.lfoShape = static_cast<int> (raw.lfoShape.load());
    v.lfoRate = raw.lfoRate.load();
    v.lfoPitch = raw.lfoPitch.load();
    v.lfoCutoff = raw.lfoCutoff.load();
    v.lfoPw = raw.lfoPw.load();
    v.drift = raw.drift.load();
    v.level = raw.level.load();
}

void VelmorAudioProcessor::injectWheelMessages (juce::MidiBuffer& midi) noexcept
{
    if (const auto bend = pendingPitchBend.exchange (-1); bend >= 0)
    {
        const juce::uint8 bytes[] { 0xE0, static_cast<juce::uint8> (bend & 0x7F),
                                    static_cast<juce::uint8> ((bend >> 7) & 0x7F) };
        midi.addEvent (bytes, 3, 0);
    }

    if (const auto mod = pendingModWheel.exchange (-1); mod >= 0)
    {
        const juce::uint8 bytes[] { 0xB0, 0x01, static_cast<juce::uint8> (mod & 0x7F) };
        midi.addEvent (bytes, 3, 0);
    }
}

void VelmorAudioProcessor::applyHold (juce::MidiBuffer& midi) noexcept
{
    // The storage that comes back below holds at least this much.
    const auto incomingBytes = midi.data.size();

    rewriteMidiForHold (holdState, raw.hold.load() > 0.5f, midi, holdMidi);

    const auto* handedToHost = holdMidi.data.begin();
    midi.swapWith (holdMidi);

    // The VST3 wrapper keeps one buffer from block to block, so what comes back
    // is the storage handed over a block ago, sized here, or that storage grown
    // for a block of more events than it held. Anything else (the wrapper's own
    // storage at its first block, perhaps smaller) is parked in the spare.
    const auto* handedBack = holdMidi.data.begin();
    const auto keep = handedBack != nullptr && (handedBack == lastHandedToHost || incomingBytes >= holdMidiBytes);

    if (! keep)
        holdMidi.swapWith (spareHoldMidi);

    lastHandedToHost = handedToHost;
}

void VelmorAudioProcessor::processEffects (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    if (buffer.getNumChannels() < 2 || numSamples < 1)
        return;

    EffectSettings settings;
    settings.distAmount = raw.distAmt.load();
    settings.distMix = raw.distMix.load();
    settings.chorusRate = raw.chRate.load();
    settings.chorusDepth = raw.chDepth.load();
    settings.chorusMix = raw.chMix.load();
    settings.delayFeedback = raw.dlyFb.load();
    settings.delayMix = raw.dlyMix.load();
    settings.pingPong = raw.dlyPing.load() > 0.5f;

    auto tempo = defaultTempo;

    if (auto* host = getPlayHead())
        if (const auto position = host->getPosition())
            if (const auto bpm = position->getBpm())
                tempo = clampHostTempo (*bpm);

    settings.delaySamples = delayTargetSamples (raw.dlySync.load() > 0.5f, delayDivisionIndex (raw.dlyDiv.load()),
                                                tempo, sampleRate.load(), raw.dlyTime.load());

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    processEffectsBlock (effects, left, right, numSamples, settings);

    if (const auto mix = raw.rvbMix.load(); mix > 0.001f)
    {
        StereoReverb::Parameters reverbParameters;
        reverbParameters.roomSize = raw.rvbSize.load();
        reverbParameters.damping = raw.rvbDamp.load();
        reverbParameters.wetLevel = mix * 0.33f;
        reverbParameters.dryLevel = 0.5f;
        reverbParameters.width = 1.0f;
        reverbParameters.freezeMode = 0.0f;
        reverb.setParameters (reverbParameters);
        reverb.processStereo (left, right, numSamples);
    }
}

void VelmorAudioProcessor::captureSpectrum (const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numChannels = buffer.getNumChannels();

    if (numChannels == 0)
        return;

    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getReadPointer (numChannels >= 2 ? 1 : 0);
    auto pos = spectrumWritePos.load (std::memory_order_relaxed);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        spectrumFifo[(size_t) pos].store ((right[i] + left[i]) * 0.5f, std::memory_order_relaxed);

        if (++pos == spectrumFifoSize)
            pos = 0;
    }

    spectrumWritePos.store (pos, std::memory_order_release);
}

double VelmorAudioProcessor::getTailLengthSeconds() const
{
    return PluginConfig::tailLengthSeconds;
}

bool VelmorAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VelmorAudioProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* VelmorAudioProcessor::createEditor()
{
    return createVelmorEditor (*this);
}

bool VelmorAudioProcessor::hasEditor() const
{
    return true;
}

void VelmorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

namespace
{
// The parameter's value as a state's PARAM element gives it: the element's
// value read as a number and made legal, the default when it has none or
// it is not a number.
float restoredValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement* element)
{
    const auto& range = parameter.getNormalisableRange();
    const auto defaultValue = parameter.convertFrom0to1 (parameter.getDefaultValue());

    if (element == nullptr || ! element->hasAttribute ("value"))
        return defaultValue;

    const auto value = readLeadingNumberAsFloat (element->getStringAttribute ("value").toStdString());
    return std::isnan (value) ? defaultValue : range.snapToLegalValue (value);
}
} // namespace

void VelmorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto changes = restoreState (data, sizeInBytes);

    // Marked only once the restore's work is done and freed, so that the
    // framework's wrapper has left its restore by the time a block announces
    // them. On the message thread the wrapper holds nothing back.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        heldChangeAnnouncer.markChanged (changes);
}

std::vector<juce::AudioProcessorParameter*> VelmorAudioProcessor::restoreState (const void* data, int sizeInBytes)
{
    const auto xml = parseXmlStateBlock (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateTag))
        return {};

    // The restored tree holds one PARAM per parameter with a number for its
    // value and nothing else: repeated, unknown or unreadable entries of the
    // document would otherwise live on in the tree, be saved again and read
    // differently the next time.
    juce::ValueTree state (stateTag);

    for (int i = 0; i < xml->getNumAttributes(); ++i)
        state.setProperty (xml->getAttributeName (i), xml->getAttributeValue (i), nullptr);

    std::map<juce::String, const juce::XmlElement*> entries;

    for (auto* child = xml->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! child->isTextElement() && child->hasAttribute ("id"))
            entries[child->getStringAttribute ("id")] = child;

    // Of repeated entries the last counts, as it always has. Parameters keep
    // the document's order, so a state read back writes the same text; any it
    // leaves out follow at their defaults.
    std::vector<std::pair<const juce::XmlElement*, juce::RangedAudioParameter*>> order;

    for (auto* child = xml->getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
            continue;

        const auto found = entries.find (child->getStringAttribute ("id"));

        if (found == entries.end() || found->second != child)
            continue;

        if (auto* parameter = parameters.getParameter (found->first))
            order.emplace_back (child, parameter);
    }

    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (entries.count (ranged->getParameterID()) == 0)
                order.emplace_back (nullptr, ranged);

    std::vector<std::pair<juce::RangedAudioParameter*, float>> values;
    std::vector<float> before;

    for (const auto& entry : order)
        before.push_back (entry.second->getValue());

    for (const auto& [element, parameter] : order)
    {
        const auto value = restoredValue (*parameter, element);
        juce::ValueTree entry ("PARAM");
        entry.setProperty ("id", parameter->getParameterID(), nullptr);
        entry.setProperty ("value", value, nullptr);
        state.appendChild (entry, nullptr);
        values.emplace_back (parameter, value);
    }

    parameters.replaceState (state);

    // A host reads the normalised values back: a switch it left in between
    // (say 0.52) still reads that when the state's value equals what the
    // switch already meant, as the tree then changes nothing.
    for (const auto& [parameter, value] : values)
    {
        const auto normalised = parameter->convertTo0to1 (value);

        if (parameter->getValue() != normalised)
            parameter->setValueNotifyingHost (normalised);
    }

    std::vector<juce::AudioProcessorParameter*> changes;

    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].second->getValue() != before[i])
            changes.push_back (order[i].second);

    return changes;
}

bool VelmorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
