#pragma once

#include <atomic>
#include <cmath>

// A parameter's value as the audio block reads it. A host can hand a parameter
// a value that is not a number (the framework's wrapper clamps a host's value,
// which lets NaN through), which would stay in the filters and delay lines for
// good or index a delay line with garbage; the block keeps the last finite value.
class FiniteParameterValue
{
public:
    FiniteParameterValue() = default;

    FiniteParameterValue (std::atomic<float>* source, float fallback) noexcept : value (source), lastFinite (fallback)
    {
    }

    float load() noexcept
    {
        if (const auto v = value->load(); std::isfinite (v))
            lastFinite = v;

        return lastFinite;
    }

private:
    std::atomic<float>* value = nullptr;
    float lastFinite = 0.0f;
};
