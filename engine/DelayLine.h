#pragma once

#include <vector>

// A ring of samples read with linear interpolation at a fractional delay.
// Storage is only ever allocated by setSize, never while processing.
struct DelayLine
{
    std::vector<float> buffer;
    int writePos = 0;
    int size = 0;

    static constexpr int minimumSize = 8;

    void setSize (int n);
    void push (float x) noexcept;
    float read (float delay) const noexcept;
};
