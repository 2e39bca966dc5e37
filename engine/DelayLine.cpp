#include "engine/DelayLine.h"

#include <algorithm>

void DelayLine::setSize (int n)
{
    n = std::max (n, minimumSize);
    buffer.assign (static_cast<std::size_t> (n), 0.0f);
    size = n;
    writePos = 0;
}
