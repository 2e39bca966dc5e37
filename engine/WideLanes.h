#pragma once

// Whether the voices step eight lanes in one 256-bit vector (AVX2) rather than
// in two 128-bit ones. Both give the same bits; the wide ones are used where
// the CPU has them. Tests turn them off to run the plain x86-64 code anywhere.
class WideLanes
{
public:
    // True when the CPU has the wide lanes and they are allowed.
    static bool inUse() noexcept;

    static bool cpuHasThem() noexcept;

    // Allowed unless a test says otherwise.
    static void allow (bool allowed) noexcept;
};
