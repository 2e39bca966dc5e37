#pragma once

#include <array>

// Bookkeeping of the Hold rewrite; touched only by the audio thread.
struct HoldState
{
    bool holdActive = false;
    std::array<bool, 128> keyDown {};
    std::array<bool, 128> latched {};
    std::array<int, 128> channelOf {}; // status low nibble of the note's last note-on
    int keysDownCount = 0;
};
