#include "IgnoreXErrors.h"

#include <X11/Xlib.h>

// Sources batched after this one include JUCE, whose KeyPress class this
// Xlib macro would rename.
#undef KeyPress

namespace
{
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void ignoreXErrors()
{
    XSetErrorHandler (ignoreError);
}
