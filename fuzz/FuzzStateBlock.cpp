// Feeds arbitrary bytes to setStateInformation, as a host hands back a stored
// (or damaged, or foreign) project state.

#include "fuzz/FuzzHarness.h"

#include <climits>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHarness::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) INT_MAX)
        return 0;

    auto& processor = FuzzHarness::processor();
    FuzzHarness::reset (processor);

    processor.setStateInformation (data, (int) size);
    FuzzHarness::checkParameters (processor);

    // Whatever was accepted must come back unchanged through a save and a
    // load. The first save is not compared: a document with duplicate
    // attributes reads back differently once, because the framework keeps
    // both and looks up the first.
    const auto first = FuzzHarness::stateOf (processor);
    processor.setStateInformation (first.getData(), (int) first.getSize());
    const auto saved = FuzzHarness::stateOf (processor);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    if (FuzzHarness::stateOf (processor) != saved)
        FuzzHarness::fail ("a saved state does not load back as itself");

    // Most inputs are turned away; only a changed sound is worth playing.
    if (! FuzzHarness::isFresh (processor))
        FuzzHarness::checkAudio (processor);
    return 0;
}
