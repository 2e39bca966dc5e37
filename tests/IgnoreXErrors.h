#pragma once

// JUCE installs its forgiving X error handler only in standalone applications;
// without it, Xlib ends the process on the first protocol error, and a bare
// virtual X server without a window manager lacks atoms that JUCE's windows ask
// for. Tests that put windows on the desktop call this first.
void ignoreXErrors();
