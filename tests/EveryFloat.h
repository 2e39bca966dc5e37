#pragma once

// Runs every float there is (or every stride-th bit pattern) through a
// reference function and through each way of working it out in lanes, spread
// over the cores, and tells the first inputs on which a way gives other bits.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace everyFloat
{
// out[i] = f (in[i]) for n floats, n a multiple of 8.
using RunFunction = void (*) (const float* in, float* out, int n) noexcept;
using Reference = float (*) (float);

struct Way
{
    const char* name;
    RunFunction function;
};

struct Mismatch
{
    uint32_t input = 0;
    float expected = 0.0f, actual = 0.0f;
    const char* way = nullptr;
};

// The given ways, and the eight-lane one where the CPU has AVX2.
inline std::vector<Way> withWideLanes (std::vector<Way> ways, Way wide)
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports ("avx2"))
        ways.push_back (wide);
#else
    (void) wide;
#endif

    return ways;
}

inline float floatOf (uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

// Every input, except that the instrumented build, many times slower, takes
// every 97th, which still passes through every branch many times over.
constexpr uint64_t stride()
{
#if defined(VELMOR_SAMPLED_EXHAUSTIVE_CHECKS)
    return 97;
#else
    return 1;
#endif
}

// The inputs whose bit patterns lie in [first, last), every stride-th one;
// false at the first mismatch, which is kept.
inline bool checkRange (uint64_t first, uint64_t last, uint64_t step, Reference reference, const std::vector<Way>& ways,
                        Mismatch& mismatch)
{
    constexpr int batch = 1024;
    float in[batch], expected[batch], actual[batch];

    for (auto start = first; start < last;)
    {
        int n = 0;

        for (; n < batch && start < last; ++n, start += step)
            in[n] = floatOf ((uint32_t) start);

        // Whole vectors: pad with the last input.
        const auto padded = (n + 7) / 8 * 8;

        for (int i = n; i < padded; ++i)
            in[i] = in[n - 1];

        for (int i = 0; i < n; ++i)
            expected[i] = reference (in[i]);

        for (const auto& way : ways)
        {
            way.function (in, actual, padded);

            if (std::memcmp (expected, actual, (size_t) n * sizeof (float)) == 0)
                continue;

            for (int i = 0; i < n; ++i)
            {
                if (std::memcmp (&expected[i], &actual[i], sizeof (float)) != 0)
                {
                    std::memcpy (&mismatch.input, &in[i], sizeof (float));
                    mismatch.expected = expected[i];
                    mismatch.actual = actual[i];
                    mismatch.way = way.name;
                    return false;
                }
            }
        }
    }

    return true;
}

// The mismatches found, at most one per core; none when every way gives the
// reference's bits (NaNs with their payloads) on every input (every step-th
// bit pattern).
inline std::vector<Mismatch> mismatches (Reference reference, const std::vector<Way>& ways, uint64_t step = stride())
{
    const auto numThreads = (int) std::max (1u, std::thread::hardware_concurrency());
    constexpr uint64_t total = uint64_t { 1 } << 32;
    constexpr uint64_t slice = uint64_t { 1 } << 22;

    std::atomic<uint64_t> nextSlice { 0 };
    std::atomic<bool> failed { false };
    std::vector<Mismatch> found ((size_t) numThreads);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back (
            [&, t]
            {
                for (auto first = nextSlice.fetch_add (slice); first < total && ! failed.load();
                     first = nextSlice.fetch_add (slice))
                {
                    if (! checkRange (first, first + slice, step, reference, ways, found[(size_t) t]))
                        failed = true;
                }
            });
    }

    for (auto& thread : threads)
        thread.join();

    found.erase (std::remove_if (found.begin(), found.end(), [] (const Mismatch& m) { return m.way == nullptr; }),
                 found.end());
    return found;
}

inline std::string describe (const char* function, const Mismatch& m)
{
    float input;
    std::memcpy (&input, &m.input, sizeof (input));
    char text[200];
    std::snprintf (text, sizeof (text), "%s: %s of %.9g (bits 0x%08x) is %.9g, the library gives %.9g", m.way, function,
                   (double) input, m.input, (double) m.actual, (double) m.expected);
    return text;
}
} // namespace everyFloat
