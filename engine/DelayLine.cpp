/*
 * Sizes the ring and recounts zeroRun after bulk writes, so holdsOnlyZeros stays correct without
 * scanning the buffer on each sample.
 */
#include "engine/DelayLine.h"

#include <algorithm>

void DelayLine::setSize (int n)
{
    n = std::max (n, minimumSize);
    buffer.assign (static_cast<std::size_t> (n), 0.0f);
    size = n;
    writePos = 0;
    zeroRun = n;
}

void DelayLine::countZeroPushes (int numPushed) noexcept
{
    if (size <= 0 || numPushed <= 0)
        return;

    // The trailing +0 pushes, newest first, among those this call counts.
    const auto counted = std::min (numPushed, size);
    auto trailing = 0;
    auto slot = writePos;

    while (trailing < counted)
    {
        slot = slot == 0 ? size - 1 : slot - 1;

        if (! isPositiveZero (buffer[static_cast<std::size_t> (slot)]))
            break;

        ++trailing;
    }

    // Example: with size 8 and zeroRun 3, two pushes that are both +0 give min(5, 8) = 5. If the
    // older of the two is not +0, zeroRun becomes 1.
    zeroRun = trailing == counted ? std::min (zeroRun + numPushed, size) : trailing;
}
