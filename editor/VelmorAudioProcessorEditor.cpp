#include "editor/VelmorAudioProcessorEditor.h"

#include "editor/BankManager.h"
#include "editor/ChildImageCache.h"
#include "editor/ControlText.h"
#include "editor/PackTransfer.h"
#include "editor/ParamCombo.h"
#include "editor/ParamKnob.h"
#include "editor/ParamToggle.h"
#include "editor/PresetBrowser.h"
#include "editor/PresetBrowserViewport.h"
#include "editor/PresetDialogs.h"
#include "editor/SpectrumImageCache.h"
#include "editor/TitlePath.h"
#include "presets/UserPresetFiles.h"

namespace
{
constexpr int editorWidth = 1170;
constexpr int editorHeight = 710;
constexpr int controlWidth = 90;
constexpr int controlHeight = 104;
constexpr int whiteKeyCount = 36;
constexpr int labelPollMs = 250;
constexpr int bendCentre = 8192;

// The frame the framework's call-out box draws around its content on each side.
constexpr int callOutBorder = 20;

SectionPanel makePanel (const juce::String& title, int row, int stretch = 0)
{
    SectionPanel panel;
    panel.title = title;
    panel.row = row;
    panel.stretch = stretch;
    return panel;
}

// File dialogs return to the bank manager, unless the window has closed meanwhile.
PackTransfer::ReopenBankManager makeBankManagerReopener (VelmorAudioProcessorEditor& editor)
{
    juce::Component::SafePointer<VelmorAudioProcessorEditor> safe (&editor);

    return [safe] (const juce::String& bank, const juce::String& preset)
    {
        if (safe != nullptr)
            safe->openBankManager (bank, preset);
    };
}
} // namespace

VelmorAudioProcessorEditor::VelmorAudioProcessorEditor (VelmorAudioProcessor& processorToEdit) :
    juce::AudioProcessorEditor (processorToEdit), synthProcessor (processorToEdit)
{
    setLookAndFeel (&lookAndFeel);

    titlePath = makeTitlePath();

    {
        auto panel = makePanel ("OSCILLATORS", 0);
        addCombo (panel, "osc1Wave", "Wave 1");
        addKnob (panel, "osc1Pw", "Shape 1");
        addCombo (panel, "osc2Wave", "Wave 2");
        addKnob (panel, "osc2Pw", "Shape 2");
        addKnob (panel, "osc2Semi", "Semi");
        addKnob (panel, "osc2Fine", "Fine");
        addKnob (panel, "oscMix", "Mix");
        addKnob (panel, "sub", "Sub");
        addKnob (panel, "noise", "Noise");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("DISTORTION", 0);
        addKnob (panel, "distAmt", "Amount");
        addKnob (panel, "distMix", "Mix");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("FILTER", 1);
        addKnob (panel, "cutoff", "Cutoff");
        addKnob (panel, "res", "Reso");
        addKnob (panel, "fenv", "Env Amt");
        addKnob (panel, "keytrack", "Key Trk");
        addKnob (panel, "drive", "Drive");
        addToggle (panel, "fourPole", "4-Pole", {}, {});
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("FILTER ENV", 1);
        addKnob (panel, "fa", "A");
        addKnob (panel, "fd", "D");
        addKnob (panel, "fs", "S");
        addKnob (panel, "fr", "R");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("OUTPUT", 1);
        addKnob (panel, "drift", "Drift");
        addKnob (panel, "level", "Volume");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("AMP ENV", 2);
        addKnob (panel, "aa", "A");
        addKnob (panel, "ad", "D");
        addKnob (panel, "as", "S");
        addKnob (panel, "ar", "R");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("LFO", 2);
        addCombo (panel, "lfoShape", "Shape");
        addKnob (panel, "lfoRate", "Rate");
        addKnob (panel, "lfoPitch", "> Pitch");
        addKnob (panel, "lfoCutoff", "> Cutoff");
        addKnob (panel, "lfoPw", "> PW");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("CHORUS", 2);
        addKnob (panel, "chRate", "Rate");
        addKnob (panel, "chDepth", "Depth");
        addKnob (panel, "chMix", "Mix");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("DELAY", 3);
        addToggle (panel, "dlySync", "Tempo Sync", "dlyPing", "Ping-Pong");
        addCombo (panel, "dlyDiv", "Division");
        addKnob (panel, "dlyTime", "Time (free)");
        addKnob (panel, "dlyFb", "Feedback");
        addKnob (panel, "dlyMix", "Mix");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("REVERB", 3);
        addKnob (panel, "rvbSize", "Size");
        addKnob (panel, "rvbDamp", "Damping");
        addKnob (panel, "rvbMix", "Mix");
        panels.push_back (std::move (panel));
    }
    {
        auto panel = makePanel ("SPECTRUM", 3, -1);
        spectrum = std::make_unique<SpectrumView> (synthProcessor);
        addAndMakeVisible (*spectrum);
        panel.controls.push_back (spectrum.get());
        panels.push_back (std::move (panel));
    }

    // The preset browser opens from presetButton, the save dialog from
    // saveButton and the bank manager from banksButton.
    presetButton.onClick = [this] { openPresetBrowser(); };
    prevButton.onClick = [this] { stepProgram (-1); };
    nextButton.onClick = [this] { stepProgram (1); };
    addAndMakeVisible (presetButton);
    addAndMakeVisible (prevButton);
    addAndMakeVisible (nextButton);

    saveButton.setButtonText ("Save...");
    banksButton.setButtonText ("Banks...");
    saveButton.onClick = [this] { showSavePresetDialog ({}); };
    banksButton.onClick = [this] { openBankManager ({}, {}); };
    addAndMakeVisible (saveButton);
    addAndMakeVisible (banksButton);

    refreshPresetLabel();
    startTimer (labelPollMs);

    holdButton.setButtonText ("HOLD");
    holdButton.setClickingTogglesState (true);
    holdButton.setTooltip (juce::String (juce::CharPointer_UTF8 ("Hold : tient les notes/accords quand on rel\xc3\xa2"
                                                                 "che les touches")));
    addAndMakeVisible (holdButton);
    holdAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (synthProcessor.parameters,
                                                                                             "hold", holdButton);

    bendWheel.setRange (0.0, 16383.0, 1.0);
    bendWheel.setValue (bendCentre, juce::dontSendNotification);
    bendWheel.onValueChange = [this] { synthProcessor.pendingPitchBend.exchange ((int) bendWheel.getValue()); };
    // A pitch wheel springs back to the centre when let go.
    bendWheel.onDragEnd = [this] { bendWheel.setValue (bendCentre, juce::sendNotificationSync); };
    addAndMakeVisible (bendWheel);

    modWheel.setRange (0.0, 127.0, 1.0);
    modWheel.setValue (0.0, juce::dontSendNotification);
    modWheel.onValueChange = [this] { synthProcessor.pendingModWheel.exchange ((int) modWheel.getValue()); };
    addAndMakeVisible (modWheel);

    setupControlLabel (bendLabel, "Bend");
    addAndMakeVisible (bendLabel);
    setupControlLabel (modLabel, "Mod");
    addAndMakeVisible (modLabel);

    {
        const juce::ScopedLock lock (synthProcessor.getCallbackLock());
        keyboard = std::make_unique<GoldKeyboard> (synthProcessor.keyboardState,
                                                   juce::MidiKeyboardComponent::horizontalKeyboard);
    }

    keyboard->setOctaveForMiddleC (4);
    keyboard->setAvailableRange (36, 96);
    keyboard->setScrollButtonsVisible (false);
    keyboard->setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (0xff8f7b52));
    addAndMakeVisible (*keyboard);

    // Last child, so it lies over everything; it never takes clicks.
    sparkles = std::make_unique<SparkleLayer>();
    addAndMakeVisible (*sparkles);

    // The framework tells only the children that exist when the look-and-feel
    // is set; the value boxes and choice boxes built since then still carry
    // colours copied from the default one until they are told too.
    sendLookAndFeelChange();

    // A click on what takes no keys (a wheel, the spectrum, a caption, the
    // background) leaves the keyboard focus where it was; the framework would
    // hand it to the first button, "Save...", which Return (and numeric-pad
    // Enter, which hosts use for their transport) would then press.
    setMouseClickGrabsKeyboardFocus (false);

    for (auto* child :
         std::initializer_list<juce::Component*> { &bendWheel, &modWheel, &bendLabel, &modLabel, spectrum.get() })
        child->setMouseClickGrabsKeyboardFocus (false);

    // The sparkles repaint small squares all over the panels and the top bar
    // many times a second; the controls there are copied from images instead
    // of being drawn again, and of the spectrum only the moving curves are
    // redrawn. The bottom strip lies below the sparkles and changes under the
    // player's hands, so it draws itself as it always did.
    for (auto& control : ownedControls)
        control->setCachedComponentImage (new ChildImageCache (*control, *this, backgroundCache));

    for (auto* button : { &presetButton, &prevButton, &nextButton, &saveButton, &banksButton })
        button->setCachedComponentImage (new ChildImageCache (*button, *this, backgroundCache));

    spectrum->setCachedComponentImage (new SpectrumImageCache (*spectrum, *this, backgroundCache));

    setSize (editorWidth, editorHeight);
}

VelmorAudioProcessorEditor::~VelmorAudioProcessorEditor()
{
    stopTimer();

    {
        const juce::ScopedLock lock (synthProcessor.getCallbackLock());

        // A host can close the window while a key is held with the mouse; the
        // framework's keyboard releases its keys only on mouse-up or focus loss,
        // neither of which comes, so the note would sound on.
        keyboard->focusLost (juce::Component::focusChangedDirectly);
        keyboard.reset();
    }

    setLookAndFeel (nullptr);
}

void VelmorAudioProcessorEditor::addKnob (SectionPanel& panel, const juce::String& parameterID,
                                          const juce::String& caption)
{
    addControl (panel, std::make_unique<ParamKnob> (synthProcessor.parameters, parameterID, caption));
}

void VelmorAudioProcessorEditor::addCombo (SectionPanel& panel, const juce::String& parameterID,
                                           const juce::String& caption)
{
    addControl (panel, std::make_unique<ParamCombo> (synthProcessor.parameters, parameterID, caption));
}

void VelmorAudioProcessorEditor::addToggle (SectionPanel& panel, const juce::String& firstID,
                                            const juce::String& firstLabel, const juce::String& secondID,
                                            const juce::String& secondLabel)
{
    addControl (panel,
                std::make_unique<ParamToggle> (synthProcessor.parameters, firstID, firstLabel, secondID, secondLabel));
}

void VelmorAudioProcessorEditor::addControl (SectionPanel& panel, std::unique_ptr<juce::Component> control)
{
    addAndMakeVisible (*control);
    panel.controls.push_back (control.get());
    ownedControls.push_back (std::move (control));
}

void VelmorAudioProcessorEditor::refreshPresetLabel()
{
    presetButton.setButtonText (synthProcessor.getPresetLabel());
}

void VelmorAudioProcessorEditor::stepProgram (int delta)
{
    const auto numPrograms = synthProcessor.getNumPrograms();

    if (numPrograms <= 0)
        return;

    const auto current = synthProcessor.getCurrentProgram();
    synthProcessor.selectProgram ((current + numPrograms + delta) % numPrograms);
    refreshPresetLabel();
}

void VelmorAudioProcessorEditor::openPresetBrowser()
{
    juce::Component::SafePointer<VelmorAudioProcessorEditor> editor (this);

    auto browser = std::make_unique<PresetBrowser> (
        synthProcessor.getPresetLabel(),
        [editor] (int programIndex)
        {
            if (editor == nullptr)
                return;

            editor->synthProcessor.selectProgram (programIndex);
            editor->refreshPresetLabel();
        },
        [editor] (const juce::String& bank, const juce::String& presetName)
        {
            if (editor == nullptr)
                return;

            // A preset that can no longer be read leaves the sound as it is.
            UserPresetFiles::loadUserPreset (editor->synthProcessor.parameters, bank, presetName);
            editor->refreshPresetLabel();
        });

    // The box opens below the preset button and must stay inside the window,
    // or its lower rows could be neither seen nor picked.
    const auto room = getHeight() - presetButton.getBottom() - 2 * callOutBorder;

    juce::CallOutBox::launchAsynchronously (std::make_unique<PresetBrowserViewport> (std::move (browser), room),
                                            presetButton.getBounds(), this);
}

void VelmorAudioProcessorEditor::showSavePresetDialog (const juce::String& bank)
{
    auto dialog = createSavePresetDialog (defaultPresetName (synthProcessor.getPresetLabel()),
                                          defaultSaveBank (bank, currentBank), this);

    juce::Component::SafePointer<VelmorAudioProcessorEditor> editor (this);

    showDialog (std::move (dialog), this,
                [editor] (int result, const juce::AlertWindow& window)
                {
                    if (editor != nullptr)
                        editor->savePresetResult (result, window.getTextEditorContents (presetNameField),
                                                  window.getTextEditorContents (bankNameField));
                });
}

void VelmorAudioProcessorEditor::openBankManager (const juce::String& bank, const juce::String& preset)
{
    juce::Component::SafePointer<VelmorAudioProcessorEditor> editor (this);

    BankManager::Callbacks callbacks;
    callbacks.refreshLabel = [editor]
    {
        if (editor != nullptr)
            editor->refreshPresetLabel();
    };
    callbacks.saveInto = [editor] (const juce::String& b)
    {
        if (editor != nullptr)
            editor->showSavePresetDialog (b);
    };
    callbacks.newBank = [editor]
    {
        if (editor != nullptr)
            editor->showNewBankDialog();
    };
    callbacks.exportBank = [editor] (const juce::String& b)
    {
        if (editor != nullptr)
            editor->exportBankPack (b);
    };
    callbacks.exportPreset = [editor] (const juce::String& b, const juce::String& p)
    {
        if (editor != nullptr)
            editor->exportPreset (b, p);
    };
    callbacks.importFile = [editor]
    {
        if (editor != nullptr)
            editor->importPresetOrBank();
    };

    juce::CallOutBox::launchAsynchronously (
        std::make_unique<BankManager> (synthProcessor, std::move (callbacks), bank, preset), banksButton.getBounds(),
        this);
}

void VelmorAudioProcessorEditor::exportBankPack (const juce::String& bank)
{
    PackTransfer::exportBankPack (*this, fileChooser, bank, makeBankManagerReopener (*this));
}

void VelmorAudioProcessorEditor::exportPreset (const juce::String& bank, const juce::String& preset)
{
    PackTransfer::exportPreset (*this, fileChooser, bank, preset, makeBankManagerReopener (*this));
}

void VelmorAudioProcessorEditor::importPresetOrBank()
{
    PackTransfer::importPresetOrBank (*this, fileChooser, makeBankManagerReopener (*this));
}

void VelmorAudioProcessorEditor::savePresetResult (int result, const juce::String& typedName,
                                                   const juce::String& typedBank)
{
    const auto savedBank = savePresetFromDialog (synthProcessor, result, typedName, typedBank);

    if (savedBank.isEmpty())
        return;

    currentBank = savedBank;
    refreshPresetLabel();
}

void VelmorAudioProcessorEditor::showNewBankDialog()
{
    auto dialog = createNewBankDialog (this);

    juce::Component::SafePointer<VelmorAudioProcessorEditor> editor (this);

    showDialog (std::move (dialog), this,
                [editor] (int result, const juce::AlertWindow& window)
                {
                    if (editor != nullptr)
                        editor->newBankResult (result, window.getTextEditorContents (bankNameField));
                });
}

void VelmorAudioProcessorEditor::newBankResult (int result, const juce::String& typedBank)
{
    const auto bank = createBankFromDialog (result, typedBank);

    if (result == 1)
        currentBank = bank;

    // Back to the bank manager either way, with the new bank selected after "Create".
    juce::Component::SafePointer<VelmorAudioProcessorEditor> editor (this);

    juce::MessageManager::callAsync (
        [editor, bank]
        {
            if (editor != nullptr)
                editor->openBankManager (bank, {});
        });
}

void VelmorAudioProcessorEditor::timerCallback()
{
    // Catches label changes the editor did not make itself: host program
    // changes and restored host states.
    if (synthProcessor.getPresetLabel() != presetButton.getButtonText())
        refreshPresetLabel();
}

void VelmorAudioProcessorEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    int rowCursor[4] = { 10, 10, 10, 10 };

    for (auto& panel : panels)
    {
        auto& x = rowCursor[panel.row];
        const auto advance = panel.stretch == 0 ? (int) panel.controls.size() * controlWidth + 24 : w - x - 2;

        panel.bounds = { x, 44 + 140 * panel.row, advance - 8, 132 };
        x += advance;

        if (panel.stretch == 0)
        {
            for (size_t i = 0; i < panel.controls.size(); ++i)
                panel.controls[i]->setBounds (panel.bounds.getX() + 8 + controlWidth * (int) i,
                                              panel.bounds.getY() + 24, controlWidth, controlHeight);
        }
        else if (! panel.controls.empty())
        {
            panel.controls.front()->setBounds (panel.bounds.getX() + 8, panel.bounds.getY() + 24, advance - 24,
                                               controlHeight);
        }
    }

    // Bottom strip: HOLD, the two wheels, then the keyboard to the right edge.
    const auto s = juce::jmin (h, 100);
    const auto t = h - s;

    const auto c = juce::jmin (w, 78);
    holdButton.setBounds (6, t + 26, juce::jmax (c - 12, 0), juce::jmax (s - 52, 0));

    const auto d = juce::jmin (w - c, 100);
    const auto innerW = juce::jmax (d - 12, 0);
    const auto innerH = juce::jmax (s - 12, 0);
    const auto b = juce::jmin (innerW, 44);
    const auto l = juce::jmin (innerH, 16);
    bendWheel.setBounds (c + 6, t + 6, b, innerH - l);
    bendLabel.setBounds (c + 6, t + 6 + innerH - l, b, l);
    modWheel.setBounds (c + 6 + b, t + 6, innerW - b, innerH - l);
    modLabel.setBounds (c + 6 + b, t + 6 + innerH - l, innerW - b, l);

    const auto k = juce::jmax (w - c - d, 0);
    keyboard->setKeyWidth ((float) k / (float) whiteKeyCount);
    keyboard->setBounds (c + d, t + 4, k, juce::jmax (s - 8, 0));

    // Top bar: "Save..." and "Banks..." follow the title; the preset controls sit at the right.
    const auto r = (int) titlePath.getBounds().getRight();
    saveButton.setBounds (r + 20, 8, 70, 28);
    banksButton.setBounds (r + 96, 8, 80, 28);
    prevButton.setBounds (w - 440, 8, 30, 28);
    presetButton.setBounds (w - 406, 8, 340, 28);
    nextButton.setBounds (w - 62, 8, 30, 28);

    if (sparkles != nullptr)
        sparkles->setBounds (0, 0, w, h);

    // Everything paintBackground draws follows from the size and the layout above.
    backgroundCache = {};

    if (w > 0 && h > 0)
    {
        // Drawn with alpha, as in the window, and kept without: it is opaque
        // everywhere, and an opaque copy is the cheapest to lay down again.
        juce::Image drawn (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        {
            juce::Graphics cacheGraphics (drawn);
            paintBackground (cacheGraphics);
        }
        backgroundCache = drawn.convertedToFormat (juce::Image::RGB);
    }
}

void VelmorAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The cache holds one pixel per editor pixel; under a scaling transform
    // (a high-density display or a host's zoom) everything is drawn afresh.
    if (backgroundCache.isNull() || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
        paintBackground (g);
    else
        copyBackgroundCache (g);
}

void VelmorAudioProcessorEditor::copyBackgroundCache (juce::Graphics& g) const
{
    // Children that copy their own composed image cover the background here.
    for (auto* child : getChildren())
        if (auto* cache = dynamic_cast<ChildImageCache*> (child->getCachedComponentImage()))
            if (cache->coversChild (g))
                g.excludeClipRegion (child->getBounds());

    // What is left is small pieces between the panels: an image fill of a
    // whole-pixel rectangle is laid down piece by piece, where drawImageAt
    // would first cut a window-sized outline against every one.
    g.setTiledImageFill (backgroundCache, 0, 0, 1.0f);
    g.fillRect (backgroundCache.getBounds());
}

void VelmorAudioProcessorEditor::paintBackground (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff1f1711), 0.0f, 0.0f, juce::Colour (0xff090604), 0.0f, h, false));
    g.fillAll();

    // A warm glow from the top-left corner and a cool one from the right.
    g.setGradientFill (juce::ColourGradient (palette::gold.withAlpha (0.16f), 0.0f, 0.0f,
                                             palette::gold.withAlpha (0.0f), 640.0f, 440.0f, true));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setGradientFill (juce::ColourGradient (palette::silver.withAlpha (0.08f), w, 0.65f * h,
                                             palette::silver.withAlpha (0.0f), w - 560.0f, 0.65f * h - 300.0f, true));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.fillPath (titlePath, juce::AffineTransform::translation (1.8f, 2.2f));

    g.setGradientFill (makeGoldGradient (titlePath.getBounds()));
    g.fillPath (titlePath);

    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.strokePath (titlePath, juce::PathStrokeType (0.6f));

    // The header rule fades in from both ends to light gold in the middle.
    juce::ColourGradient rule (palette::goldDark.withAlpha (0.0f), 10.0f, 41.0f, palette::goldDark.withAlpha (0.0f),
                               w - 10.0f, 41.0f, false);
    rule.addColour (0.5, palette::goldLight);
    g.setGradientFill (rule);
    g.fillRect (10.0f, 40.0f, juce::jmax (w - 20.0f, 0.0f), 1.5f);

    for (const auto& panel : panels)
    {
        const auto area = panel.bounds.toFloat();
        const auto x = area.getX();
        const auto y = area.getY();
        const auto pw = area.getWidth();
        const auto ph = area.getHeight();

        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRoundedRectangle (x, y + 2.5f, pw, ph, 9.0f);

        g.setGradientFill (
            juce::ColourGradient (juce::Colour (0xff302419), 0.0f, y, juce::Colour (0xff17110c), 0.0f, y + ph, false));
        g.fillRoundedRectangle (x, y, pw, ph, 9.0f);

        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), x, y,
                                                 juce::Colours::white.withAlpha (0.0f), x + 0.6f * pw, y + ph, false));
        g.fillRoundedRectangle (x + 1.0f, y + 1.0f, juce::jmax (pw - 2.0f, 0.0f), juce::jmax (ph - 2.0f, 0.0f), 8.0f);

        g.setGradientFill (makeGoldGradient (area));
        g.drawRoundedRectangle (x + 0.75f, y + 0.75f, juce::jmax (pw - 1.5f, 0.0f), juce::jmax (ph - 1.5f, 0.0f), 9.0f,
                                1.5f);

        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.drawRoundedRectangle (x + 2.2f, y + 2.2f, juce::jmax (pw - 4.4f, 0.0f), juce::jmax (ph - 4.4f, 0.0f), 7.5f,
                                0.8f);

        juce::Path diamond;
        diamond.startNewSubPath (x + 14.0f, y + 9.0f);
        diamond.lineTo (x + 18.0f, y + 13.0f);
        diamond.lineTo (x + 14.0f, y + 17.0f);
        diamond.lineTo (x + 10.0f, y + 13.0f);
        diamond.closeSubPath();
        g.setGradientFill (makeGoldGradient (diamond.getBounds()));
        g.fillPath (diamond);

        g.setColour (palette::gold);
        g.setFont (juce::Font (12.0f, juce::Font::bold));
        g.drawText (panel.title,
                    juce::Rectangle<int> (panel.bounds.getX() + 22, panel.bounds.getY() + 4,
                                          juce::jmax (panel.bounds.getWidth() - 30, 0), 18)
                        .toFloat(),
                    juce::Justification::centredLeft, true);
    }

    g.setGradientFill (makeGoldGradient ({ 0.0f, 0.0f, w, h }));
    g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f)), 1.5f);
}
