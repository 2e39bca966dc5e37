#include "engine/TanLanes.h"

#include "engine/LaneRuns.h"

namespace
{
// Inputs in the prewarp's range on which the library rounds the tangent the
// other way from its exact value, with the edges of its branches: another C
// library, even a closer one, gives other bits on most of them.
constexpr uint32_t tanProbeInputs[] = { 0x3d42ecfc, 0x3dc92516, 0x3e610434, 0x3e7dee0a, 0x3eb10f9a, 0x3ebcee40,
                                        0x3ec268b4, 0x3ecc25f4, 0x3ed7dda5, 0x3ee67985, 0x3eeb3130, 0x3eec8fcd,
                                        0x3efc6355, 0x3f0d6e85, 0x3f1336e3, 0x3f1a0ff4, 0x3f1f3c7e, 0x3f2579bb,
                                        0x3f27e90b, 0x3f2e2648, 0x3f31a64b, 0x3f3a52d8, 0x38ffffff, 0x39000000,
                                        0x3f2ca13f, 0x3f2ca140, 0x3f490fd9, 0x3f490fda, 0xbf3a52d8, 0x00000000 };

float libraryTan (float x)
{
    return std::tan (x);
}

// Checked once as the module loads, so that the audio thread only reads it.
const CheckedLaneRuns tanRuns { runInFourLanes<TanOfLanes>, runInEightWideLanes<TanOfLanes>, libraryTan,
                                tanProbeInputs };
} // namespace

void TanLanes::run (const float* in, float* out, int n) noexcept
{
    tanRuns.run (in, out, n);
}

bool TanLanes::inUse() noexcept
{
    return tanRuns.inUse;
}
