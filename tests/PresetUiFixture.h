#pragma once

#include "EditorTestAccess.h"
#include "MessagePump.h"
#include "TemporaryHome.h"
#include "presets/UserBankStore.h"
#include "presets/UserPresetFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// The dialogs are real top-level windows. On a bare X server (no window
// manager, as under xvfb-run) the window-manager atoms that JUCE writes do not
// exist, and Xlib's default error handler would end the process over that;
// JUCE installs a forgiving handler only in stand-alone apps, so the tests do.
inline void toleratePlainXServer()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    static const bool installed = []
    {
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
            if (auto setHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
                setHandler ([] (void*, void*) { return 0; });

        return true;
    }();

    juce::ignoreUnused (installed);
}

// A processor with its editor open, with the user banks in a fresh HOME that
// exists before anything looks the banks root up.
class PresetUiFixture : public testing::Test
{
protected:
    PresetUiFixture() { toleratePlainXServer(); }

    void TearDown() override
    {
        closeAllModals();
        editor.reset();
        pumpMessages();
    }

    // The topmost modal component, when it is an alert window.
    static juce::AlertWindow* topDialog()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();

        if (modal.getNumModalComponents() == 0)
            return nullptr;

        return dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (0));
    }

    static std::vector<juce::TextButton*> buttonsOf (juce::Component& parent)
    {
        std::vector<juce::TextButton*> buttons;

        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (button);

        return buttons;
    }

    // Buttons of an alert window sorted left to right.
    static std::vector<juce::TextButton*> dialogButtons (juce::AlertWindow& dialog)
    {
        auto buttons = buttonsOf (dialog);
        std::sort (buttons.begin(), buttons.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
        return buttons;
    }

    // A key as the dialog receives it from the window it sits in.
    static void press (juce::AlertWindow& dialog, int keyCode)
    {
        static_cast<juce::Component&> (dialog).keyPressed (juce::KeyPress (keyCode));
        pumpMessages();
    }

    static void closeAllModals()
    {
        pumpMessages();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpMessages();
    }

    float valueOf (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    void setPlain (const char* id, float plain)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    // The call-out box open in the editor, if any.
    juce::CallOutBox* openBox()
    {
        for (auto* child : editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;

        return nullptr;
    }

    // What the open call-out box shows, when it is a Content, directly or
    // inside the view that scrolls it.
    template <typename Content>
    Content* openBoxContent()
    {
        if (auto* box = openBox())
            return findInside<Content> (*box);

        return nullptr;
    }

    template <typename Content>
    static Content* findInside (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* content = dynamic_cast<Content*> (child))
                return content;

            if (auto* content = findInside<Content> (*child))
                return content;
        }

        return nullptr;
    }

    juce::String buttonLabel() { return VelmorEditorTestAccess::presetButton (*editor).getButtonText(); }

    // Every ".velmor" file under the banks root.
    juce::Array<juce::File> presetFiles()
    {
        return home.expectedBanksRoot().findChildFiles (juce::File::findFiles, true, "*.velmor");
    }

    TemporaryHome home;
    VelmorAudioProcessor processor;
    std::unique_ptr<VelmorAudioProcessorEditor> editor = std::make_unique<VelmorAudioProcessorEditor> (processor);
};
