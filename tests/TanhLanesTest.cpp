#include "engine/TanhLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The widths and instruction sets the voices run tanh with: one float, four
// lanes on any x86-64, eight where the CPU has AVX2.
// No lanes cross its boundary, so a caller built for AVX2 may inline it:
// clang refuses to pass eight lanes between functions built for different
// instruction sets, as the voices never do.
template <typename Lanes>
__attribute__ ((always_inline)) inline void tanhThroughMemory (const float* in, float* out) noexcept
{
    Lanes x;
    std::memcpy (&x, in, sizeof (x));
    x = tanhLanes (x);
    std::memcpy (out, &x, sizeof (x));
}

void tanhFour (const float* in, float* out) noexcept
{
    tanhThroughMemory<Float4> (in, out);
}

#if defined(__x86_64__)
__attribute__ ((target ("avx2"))) void tanhEightAvx2 (const float* in, float* out) noexcept
{
    tanhThroughMemory<Float8> (in, out);
}
#endif

void tanhOneByOne (const float* in, float* out) noexcept
{
    for (int i = 0; i < 4; ++i)
        out[i] = tanhOne (in[i]);
}

using LaneFunction = void (*) (const float*, float*) noexcept;

struct Width
{
    const char* name;
    LaneFunction function;
    int lanes;
};

std::vector<Width> widthsOnThisCpu()
{
    std::vector<Width> widths { { "4 lanes", tanhFour, 4 }, { "one float", tanhOneByOne, 4 } };

#if defined(__x86_64__)
    if (__builtin_cpu_supports ("avx2"))
        widths.push_back ({ "8 lanes, AVX2", tanhEightAvx2, 8 });
#endif

    return widths;
}

// The inputs whose bit patterns lie in [first, last), every stride-th one,
// through the library and every width; returns the first mismatch found.
struct Mismatch
{
    uint32_t input = 0;
    float expected = 0.0f, actual = 0.0f;
    const char* width = nullptr;
};

bool checkRange (uint64_t first, uint64_t last, uint64_t stride, const std::vector<Width>& widths, Mismatch& mismatch)
{
    constexpr int batch = 1024;
    float in[batch], expected[batch], actual[batch];

    for (auto start = first; start < last;)
    {
        int n = 0;

        for (; n < batch && start < last; ++n, start += stride)
        {
            const auto pattern = (uint32_t) start;
            std::memcpy (&in[n], &pattern, sizeof (float));
        }

        // Whole vectors: pad with the last input.
        const auto padded = (n + 7) / 8 * 8;

        for (int i = n; i < padded; ++i)
            in[i] = in[n - 1];

        for (int i = 0; i < n; ++i)
            expected[i] = ::tanhf (in[i]);

        for (const auto& width : widths)
        {
            for (int i = 0; i < padded; i += width.lanes)
                width.function (in + i, actual + i);

            if (std::memcmp (expected, actual, (size_t) n * sizeof (float)) != 0)
            {
                for (int i = 0; i < n; ++i)
                {
                    if (std::memcmp (&expected[i], &actual[i], sizeof (float)) != 0)
                    {
                        std::memcpy (&mismatch.input, &in[i], sizeof (float));
                        mismatch.expected = expected[i];
                        mismatch.actual = actual[i];
                        mismatch.width = width.name;
                        return false;
                    }
                }
            }
        }
    }

    return true;
}

std::string describe (const Mismatch& m)
{
    float input;
    std::memcpy (&input, &m.input, sizeof (input));
    char text[200];
    std::snprintf (text, sizeof (text), "%s: tanh of %.9g (bits 0x%08x) is %.9g, the library gives %.9g", m.width,
                   (double) input, m.input, (double) m.actual, (double) m.expected);
    return text;
}
} // namespace

// Every float there is, spread over the cores: the lanes give the library's
// bits for all of them (NaNs with their payloads, infinities, zeros, subnormals).
// The instrumented build checks every 97th input, which still passes through
// every branch of the library's code many times over.
TEST (TanhLanesTest, EqualsTheLibraryOnEveryFloat)
{
#if defined(VELMOR_SAMPLED_EXHAUSTIVE_CHECKS)
    constexpr uint64_t stride = 97;
#else
    constexpr uint64_t stride = 1;
#endif

    const auto widths = widthsOnThisCpu();
    const auto numThreads = (int) std::max (1u, std::thread::hardware_concurrency());
    constexpr uint64_t total = uint64_t { 1 } << 32;
    constexpr uint64_t slice = uint64_t { 1 } << 22;

    std::atomic<uint64_t> nextSlice { 0 };
    std::atomic<bool> failed { false };
    std::vector<Mismatch> mismatches ((size_t) numThreads);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back (
            [&, t]
            {
                for (auto first = nextSlice.fetch_add (slice); first < total && ! failed.load();
                     first = nextSlice.fetch_add (slice))
                {
                    if (! checkRange (first, first + slice, stride, widths, mismatches[(size_t) t]))
                        failed = true;
                }
            });
    }

    for (auto& thread : threads)
        thread.join();

    for (const auto& m : mismatches)
        EXPECT_EQ (m.width, nullptr) << describe (m);
}

// The values the synth lives on, and the edges of the library's branches, one
// by one (a failure here names its input where the sweep above may not run).
TEST (TanhLanesTest, EqualsTheLibraryAtTheBranchEdges)
{
    const uint32_t edges[] = { 0x00000000, 0x80000000, 0x00000001, 0x007fffff, 0x00800000, 0x23ffffff, 0x24000000,
                               0x3e8fffff, 0x3eb17218, 0x3eb17219, 0x3f000000, 0x3f7fffff, 0x3f800000, 0x3f851592,
                               0x3fb17218, 0x40000000, 0x41000000, 0x41afffff, 0x41b00000, 0x7f7fffff, 0x7f800000,
                               0x7f800001, 0x7fc00000, 0x7fffffff, 0xff800000, 0xffc00123 };

    std::vector<uint32_t> patterns;

    for (auto edge : edges)
        for (int64_t offset = -2; offset <= 2; ++offset)
        {
            patterns.push_back ((uint32_t) ((int64_t) edge + offset));
            patterns.push_back ((uint32_t) ((int64_t) edge + offset) ^ 0x80000000u);
        }

    for (const auto& width : widthsOnThisCpu())
    {
        for (size_t i = 0; i + 8 <= patterns.size(); i += 8)
        {
            float in[8], out[8];
            std::memcpy (in, &patterns[i], sizeof (in));

            for (int j = 0; j < 8; j += width.lanes)
                width.function (in + j, out + j);

            for (int j = 0; j < 8; ++j)
            {
                const auto expected = ::tanhf (in[j]);
                EXPECT_EQ (0, std::memcmp (&expected, &out[j], sizeof (float)))
                    << width.name << ": input bits " << std::hex << patterns[i + (size_t) j];
            }
        }
    }
}
