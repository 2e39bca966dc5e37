#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// Points HOME at a fresh empty folder for the lifetime of the object, so the
// user application data folder (and with it the banks root) resolves inside
// it and the real user's data is never touched. Restores HOME afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* previous = std::getenv ("HOME"))
        {
            hadHome = true;
            previousHome = previous;
        }

        // Unique across processes: CTest runs test processes side by side.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("velmor-home-" + juce::Uuid().toString());
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (hadHome)
            ::setenv ("HOME", previousHome.c_str(), 1);
        else
            ::unsetenv ("HOME");

        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    // Where the store must resolve with this HOME on Linux.
    juce::File expectedBanksRoot() const
    {
        return folder.getChildFile (".config").getChildFile ("VELMOR VOL 21").getChildFile ("Banks");
    }

private:
    juce::File folder;
    bool hadHome = false;
    std::string previousHome;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
