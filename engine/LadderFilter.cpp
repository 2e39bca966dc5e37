/*
 * Zeroes the four stage states and the fed-back output; coefficient, feedback gain and pole count
 * stay.
 */
#include "engine/LadderFilter.h"

void LadderFilter::reset() noexcept
{
    s1 = s2 = s3 = s4 = 0.0f;
    lastOut = 0.0f;
}
