#include "HostFixture.h"

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <algorithm>
#include <atomic>
#include <thread>

// The plug-in window, opened through the bundle's VST3 view as a DAW opens it,
// and read back from the screen.
namespace
{
struct ScreenPixels
{
    int width = 0, height = 0;
    std::vector<juce::Colour> pixels;

    juce::Colour at (int x, int y) const { return pixels[static_cast<size_t> (y * width + x)]; }

    // The title is drawn in gold in the top rows.
    bool showsGoldTitle() const
    {
        for (int y = 0; y < std::min (40, height); ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto c = at (x, y);
                if (c.getRed() > 0xb0 && c.getGreen() > 0x80 && c.getBlue() < 0x80)
                    return true;
            }

        return false;
    }
};

#if JUCE_WINDOWS
// What the screen shows, read back through GDI the way a screenshot tool does.
ScreenPixels readScreen (juce::Rectangle<int> area)
{
    ScreenPixels result;
    auto* screen = GetDC (nullptr);
    if (screen == nullptr)
        return result;

    auto* memory = CreateCompatibleDC (screen);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = area.getWidth();
    info.bmiHeader.biHeight = -area.getHeight(); // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    if (auto* bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0))
    {
        auto* previous = SelectObject (memory, bitmap);
        if (bits != nullptr
            && BitBlt (memory, 0, 0, area.getWidth(), area.getHeight(), screen, area.getX(), area.getY(), SRCCOPY))
        {
            result.width = area.getWidth();
            result.height = area.getHeight();
            const auto* words = static_cast<const juce::uint32*> (bits);
            for (int i = 0; i < result.width * result.height; ++i)
            {
                const auto p = words[i];
                result.pixels.push_back (juce::Colour (static_cast<juce::uint8> ((p >> 16) & 0xff),
                                                       static_cast<juce::uint8> ((p >> 8) & 0xff),
                                                       static_cast<juce::uint8> (p & 0xff)));
            }
        }
        SelectObject (memory, previous);
        DeleteObject (bitmap);
    }

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return result;
}

// A left click at a point of the screen, delivered to the innermost window of
// the given one there. Other tests' windows may cover the same spot of the
// shared display, so the click never goes by what shows on top.
void clickWindow (juce::Component& topLevel, juce::Point<int> at)
{
    auto* window = static_cast<HWND> (topLevel.getWindowHandle());
    if (window == nullptr)
        return;

    for (;;)
    {
        POINT inside { at.x, at.y };
        ScreenToClient (window, &inside);
        auto* child = ChildWindowFromPointEx (window, inside, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (child == nullptr || child == window)
            break;

        window = child;
    }

    POINT point { at.x, at.y };
    ScreenToClient (window, &point);
    const auto position = MAKELPARAM (point.x, point.y);
    PostMessage (window, WM_MOUSEMOVE, 0, position);
    PostMessage (window, WM_LBUTTONDOWN, MK_LBUTTON, position);
    PostMessage (window, WM_LBUTTONUP, 0, position);
}
#else
// Without a window manager some of the property calls made while embedding
// fail; a host must not let Xlib's default handler end the process for that.
int ignoreXErrors (Display*, XErrorEvent*)
{
    return 0;
}

ScreenPixels readScreen (juce::Rectangle<int> area)
{
    ScreenPixels result;
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return result;

    if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 static_cast<unsigned> (area.getWidth()), static_cast<unsigned> (area.getHeight()),
                                 AllPlanes, ZPixmap))
    {
        result.width = area.getWidth();
        result.height = area.getHeight();
        for (int y = 0; y < result.height; ++y)
            for (int x = 0; x < result.width; ++x)
            {
                const auto p = XGetPixel (image, x, y);
                result.pixels.push_back (juce::Colour (static_cast<juce::uint8> ((p >> 16) & 0xff),
                                                       static_cast<juce::uint8> ((p >> 8) & 0xff),
                                                       static_cast<juce::uint8> (p & 0xff)));
            }
        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return result;
}

// A left click at a point of the screen, delivered to the innermost window of
// the given one there, as the X server delivers a click of the pointer. Other
// tests' windows may cover the same spot of the shared display, so the click
// never goes by what shows on top.
void clickWindow (juce::Component& topLevel, juce::Point<int> at)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;

    const auto root = DefaultRootWindow (display);
    auto target = static_cast<Window> (reinterpret_cast<juce::pointer_sized_uint> (topLevel.getWindowHandle()));
    int x = at.x, y = at.y;

    for (;;)
    {
        Window child = None;
        if (! XTranslateCoordinates (display, root, target, at.x, at.y, &x, &y, &child) || child == None)
            break;

        target = child;
    }

    const auto send = [&] (int type, unsigned int state, long mask)
    {
        XEvent event {};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = target;
        event.xbutton.root = root;
        event.xbutton.time = CurrentTime;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = at.x;
        event.xbutton.y_root = at.y;
        event.xbutton.state = state;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        XSendEvent (display, target, True, mask, &event);
    };

    send (ButtonPress, 0, ButtonPressMask);
    send (ButtonRelease, Button1Mask, ButtonReleaseMask);
    XFlush (display);
    XCloseDisplay (display);
}
#endif

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The window read back from the screen once it is drawn, or after a long
// while. Other tests' windows may share the display, so it is raised first;
// its first paint can take seconds in an instrumented build on a busy machine.
ScreenPixels readWhenDrawn (juce::Component& window)
{
    window.toFront (false);
    runMessageLoop (200);

    auto shot = readScreen (window.getScreenBounds());
    for (int i = 0; i < 60 && shot.width == window.getWidth() && ! shot.showsGoldTitle(); ++i)
    {
        runMessageLoop (500);
        shot = readScreen (window.getScreenBounds());
    }

    return shot;
}

// The plug-in's window put on the desktop as a host embeds it, with time to
// come up; nullptr when there is none.
juce::AudioProcessorEditor* openWindow (juce::AudioPluginInstance& plugin)
{
    auto* editor = plugin.createEditorIfNeeded();

    if (editor != nullptr)
    {
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        runMessageLoop (1500);
    }

    return editor;
}

void closeWindow (juce::AudioPluginInstance& plugin, juce::AudioProcessorEditor* editor)
{
    editor->setVisible (false);
    plugin.editorBeingDeleted (editor);
    delete editor;
    runMessageLoop (200);
}

// Runs the host's message loop until the host sees the given program, or
// gives up after a generous while.
int hostProgramAfterWaiting (juce::AudioPluginInstance& plugin, int expected)
{
    for (int i = 0; i < 100 && plugin.getCurrentProgram() != expected; ++i)
        runMessageLoop (50);

    return plugin.getCurrentProgram();
}
} // namespace

TEST_F (HostEndToEnd, EditorOpensPaintsAndClosesWhileAudioRuns)
{
#if ! JUCE_WINDOWS
    XSetErrorHandler (ignoreXErrors);
#endif

    std::atomic<bool> running { true };
    std::thread audio ([this, &running]
                       {
                           juce::MidiBuffer chord;
                           for (int note : { 48, 55, 60, 64 })
                               chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.7f), 0);

                           hosted->render (512, 512, chord);
                           while (running)
                               hosted->render (2048, 256);
                       });

    auto* editor = openWindow (hosted->getInstance());
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (editor->getWidth(), 1170);
    EXPECT_EQ (editor->getHeight(), 710);

    const auto shot = readWhenDrawn (*editor);
    ASSERT_EQ (shot.width, 1170) << "cannot read the window back from the X server";

    // The body is the dark warm background; the title is drawn in gold.
    int dark = 0;
    for (const auto& c : shot.pixels)
        if (c.getRed() < 0x50 && c.getRed() >= c.getBlue())
            ++dark;
    EXPECT_GT (dark, static_cast<int> (shot.pixels.size()) / 3) << "the window looks unpainted";

    const auto corner = shot.at (2, shot.height - 3);
    EXPECT_LT (corner.getRed(), 0x30);
    EXPECT_GE (corner.getRed(), corner.getBlue());

    EXPECT_TRUE (shot.showsGoldTitle()) << "no gold title in the top rows";

    // Closing while the audio thread keeps processing must be clean.
    closeWindow (hosted->getInstance(), editor);

    running = false;
    audio.join();
}

TEST_F (HostEndToEnd, ProgramStepsMadeInTheWindowReachTheHost)
{
#if ! JUCE_WINDOWS
    XSetErrorHandler (ignoreXErrors);
#endif

    auto& plugin = hosted->getInstance();
    auto* editor = openWindow (plugin);
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (plugin.getCurrentProgram(), 0);

    // A click before the plug-in's view is up and drawn would be lost.
    ASSERT_TRUE (readWhenDrawn (*editor).showsGoldTitle());

    // The middles of the window's "<" and ">" buttons.
    const auto origin = editor->getScreenPosition();
    const auto previous = origin + juce::Point<int> (730 + 15, 8 + 14);
    const auto next = origin + juce::Point<int> (1108 + 15, 8 + 14);

    clickWindow (*editor, next);
    EXPECT_EQ (hostProgramAfterWaiting (plugin, 1), 1);

    clickWindow (*editor, previous);
    EXPECT_EQ (hostProgramAfterWaiting (plugin, 0), 0);

    clickWindow (*editor, previous);
    EXPECT_EQ (hostProgramAfterWaiting (plugin, 117), 117);
    EXPECT_EQ (plugin.getProgramName (plugin.getCurrentProgram()), "Strange - Chaos Drone");

    closeWindow (plugin, editor);
}

TEST_F (HostEndToEnd, StateRestoredWithTheWindowOpenAfterAProgramChoiceIsTheSoundThatStays)
{
#if ! JUCE_WINDOWS
    XSetErrorHandler (ignoreXErrors);
#endif

    // A state saved by another instance.
    juce::String error;
    auto source = HostedPlugin::load (bundle, sampleRate, maximumBlockSize, error);
    ASSERT_NE (source, nullptr) << error;
    juce::Random random (77);

    for (int i = 0; i < 45; ++i)
        source->getInstance().getParameters()[i]->setValueNotifyingHost (random.nextFloat());

    source->render (512, 512);
    juce::MemoryBlock saved;
    source->getInstance().getStateInformation (saved);
    const auto savedText = componentStateText (source->getInstance());

    // The host picks a program while the window is closed, opens the window
    // and loads the saved state, all before the next block.
    auto& plugin = hosted->getInstance();
    plugin.setCurrentProgram (50);

    auto* editor = openWindow (plugin);
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (readWhenDrawn (*editor).showsGoldTitle());

    plugin.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    for (int i = 0; i < 4; ++i)
    {
        hosted->render (512, 512);
        runMessageLoop (100);
    }

    EXPECT_EQ (componentStateText (plugin), savedText);

    closeWindow (plugin, editor);
}
