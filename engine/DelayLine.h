#pragma once

#include <cstddef>
#include <vector>

// A ring of samples read with linear interpolation at a fractional delay.
// Storage is only ever allocated by setSize, never while processing.
// push and read are inline: the effect chain calls them several times per sample.
struct DelayLine
{
    std::vector<float> buffer;
    int writePos = 0;
    int size = 0;

    static constexpr int minimumSize = 8;

    void setSize (int n);

    void push (float x) noexcept
    {
        if (size <= 0)
            return;

        buffer[static_cast<std::size_t> (writePos)] = x;

        if (++writePos >= size)
            writePos = 0;
    }

    float read (float delay) const noexcept
    {
        if (size <= 0)
            return 0.0f;

        const auto at = readPosition (writePos, size, delay);
        const auto a = buffer[static_cast<std::size_t> (at.slot)];
        const auto b = buffer[static_cast<std::size_t> (at.next)];
        return (b - a) * at.fraction + a;
    }

    // Where a read at a fractional delay falls in a ring of `size` slots: the
    // two neighbouring slots and the weight of the second. A position that
    // rounds up to `size` reads slot 0.
    struct ReadPosition
    {
        int slot, next;
        float fraction;
    };

    static ReadPosition readPosition (int writePos, int size, float delay) noexcept
    {
        auto pos = static_cast<float> (writePos) - delay;

        while (pos < 0.0f)
            pos += static_cast<float> (size);

        const auto k = static_cast<int> (pos);
        const auto i = k >= size ? k - size : k;
        return { i, i + 1 >= size ? 0 : i + 1, pos - static_cast<float> (k) };
    }
};
