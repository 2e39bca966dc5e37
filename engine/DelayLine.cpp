#include "engine/DelayLine.h"

#include <algorithm>

void DelayLine::setSize (int n)
{
    n = std::max (n, minimumSize);
    buffer.assign (static_cast<size_t> (n), 0.0f);
    size = n;
    writePos = 0;
}

void DelayLine::push (float x) noexcept
{
    if (size <= 0)
        return;

    buffer[static_cast<size_t> (writePos)] = x;

    if (++writePos >= size)
        writePos = 0;
}

float DelayLine::read (float delay) const noexcept
{
    if (size <= 0)
        return 0.0f;

    auto pos = static_cast<float> (writePos) - delay;

    while (pos < 0.0f)
        pos += static_cast<float> (size);

    const auto k = static_cast<int> (pos);
    const auto f = pos - static_cast<float> (k);
    const auto i = k >= size ? k - size : k;
    const auto a = buffer[static_cast<size_t> (i)];
    const auto b = buffer[static_cast<size_t> (i + 1 >= size ? 0 : i + 1)];
    return (b - a) * f + a;
}
