#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// A ring of samples read with linear interpolation at a fractional delay.
// Storage is only ever allocated by setSize, never while processing.
// push and read are inline: the effect chain calls them several times per sample.
struct DelayLine
{
    std::vector<float> buffer;
    int writePos = 0;
    int size = 0;

    // How many of the latest pushes were +0 (all bits clear), at most size:
    // at size the line holds nothing else, and reads give +0 wherever they fall.
    int zeroRun = 0;

    static constexpr int minimumSize = 8;

    void setSize (int n);

    void push (float x) noexcept
    {
        if (size <= 0)
            return;

        buffer[static_cast<std::size_t> (writePos)] = x;
        zeroRun = isPositiveZero (x) ? std::min (zeroRun + 1, size) : 0;

        if (++writePos >= size)
            writePos = 0;
    }

    bool holdsOnlyZeros() const noexcept { return size > 0 && zeroRun >= size; }

    // Counts the latest numPushed pushes, written straight into the buffer
    // (the write position already past them), into zeroRun.
    void countZeroPushes (int numPushed) noexcept;

    static bool isPositiveZero (float x) noexcept
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits == 0;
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
