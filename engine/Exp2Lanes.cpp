#include "engine/Exp2Lanes.h"

#include "engine/LaneRuns.h"

namespace
{
// Inputs on which the library rounds 2^x the other way from its exact value,
// in the voices' range, with ordinary ones and the edges of its ranges: another
// C library, even a closer one, gives other bits on most of them.
constexpr uint32_t exp2ProbeInputs[] = { 0x00000000, 0x3f800000, 0xbf8a067f, 0x3f8dad2f, 0x3f8e54a6, 0x3f92e8e7,
                                         0x3f9d77b5, 0x3fa37627, 0xbfb6cfff, 0xbfbf455b, 0xbfc9671d, 0xbff10479,
                                         0x4010b0e3, 0x40174f02, 0x40189626, 0xc02372d8, 0xc04c6eb6, 0x405a94a0,
                                         0xc06275fe, 0xc069086e, 0x406cb6e8, 0x4084c429, 0x3d4ccccd, 0xc2fc0000,
                                         0xc2ff0000, 0x42fe0000 };

float libraryExp2 (float x)
{
    return std::exp2 (x);
}

// Checked once as the module loads, so that the audio thread only reads it.
const CheckedLaneRuns exp2Runs { runInFourLanes<Exp2OfLanes>, runInEightWideLanes<Exp2OfLanes>, libraryExp2,
                                 exp2ProbeInputs };
} // namespace

void Exp2Lanes::run (const float* in, float* out, int n) noexcept
{
    exp2Runs.run (in, out, n);
}

bool Exp2Lanes::inUse() noexcept
{
    return exp2Runs.inUse;
}
