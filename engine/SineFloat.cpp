#include "engine/SineFloat.h"

#include "engine/LibraryBuild.h"
#include "engine/SinLanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Named, so that batched with the other one-float functions nothing clashes.
namespace sineFloatDetail
{
using namespace sinLanesDetail;

// Sign of the reduced argument by quadrant, and the cosine polynomial as is
// and negated (for quadrants 2 and 3), as the library's tables hold them.
constexpr double quadrantSign[4] = { 1.0, -1.0, -1.0, 1.0 };
constexpr double cosine[2][5] = { { c0, c1, c2, c3, c4 }, { -c0, -c1, -c2, -c3, -c4 } };

// The sine polynomial of x for even n, else the cosine polynomial (from the
// given row), with x2 = x x.
template <bool fused>
__attribute__ ((always_inline)) inline float polynomial (double x, double x2, const double* cosRow, int n) noexcept
{
    if ((n & 1) == 0)
    {
        const auto x3 = x * x2;
        const auto high = LibraryBuild::mulAdd<fused> (x2, s3, s2);
        const auto x7 = x3 * x2;
        const auto low = LibraryBuild::mulAdd<fused> (x3, s1, x);
        return (float) LibraryBuild::mulAdd<fused> (x7, high, low);
    }

    const auto x4 = x2 * x2;
    const auto high = LibraryBuild::mulAdd<fused> (x2, cosRow[4], cosRow[3]);
    const auto low = LibraryBuild::mulAdd<fused> (x2, cosRow[1], cosRow[0]);
    const auto x6 = x4 * x2;
    const auto mid = LibraryBuild::mulAdd<fused> (x4, cosRow[2], low);
    return (float) LibraryBuild::mulAdd<fused> (x6, high, mid);
}

template <bool fused, bool isCosine>
__attribute__ ((always_inline)) inline float sinOrCos (float y) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &y, sizeof (bits));
    const auto top = (int32_t) ((bits >> 20) & 0x7ff);
    const auto x = (double) y;

    if (top < quarterPiTop)
    {
        if (top < tinyTop)
            return isCosine ? 1.0f : y;

        return polynomial<fused> (x, x * x, cosine[0], isCosine ? 1 : 0);
    }

    // |y| >= 120, infinities and NaNs take the library's own branches (and
    // set errno as it does); the voices never give it such values.
    if (top >= largeTop)
        return isCosine ? std::cos (y) : std::sin (y);

    // One step of reduction by pi/2, the quadrant in bits 24 and up of the
    // scaled product, rounded to nearest by the added half.
    const auto n = ((int32_t) (x * halfPiInverse) + 0x800000) >> 24;
    const auto nd = (double) n;
    const auto r = LibraryBuild::mulAdd<fused> (-nd, halfPi, x);

    return polynomial<fused> (r * quadrantSign[n & 3], r * r, cosine[(n >> 1) & 1], isCosine ? n ^ 1 : n);
}

float sinPlain (float x) noexcept
{
    return sinOrCos<false, false> (x);
}

float cosPlain (float x) noexcept
{
    return sinOrCos<false, true> (x);
}

// Both functions of one build of the library: it picks its sinf and cosf
// builds with the same test of the CPU.
struct Form
{
    float (*sin) (float) noexcept;
    float (*cos) (float) noexcept;
    bool fused;
};

constexpr Form plainForm { sinPlain, cosPlain, false };

#if defined(__x86_64__)
// Only where the CPU has FMA, as the library's fused build.
__attribute__ ((target ("fma"))) float sinFused (float x) noexcept
{
    return sinOrCos<true, false> (x);
}

__attribute__ ((target ("fma"))) float cosFused (float x) noexcept
{
    return sinOrCos<true, true> (x);
}

constexpr Form fusedForm { sinFused, cosFused, true };
constexpr const Form* fusedIfAny = &fusedForm;
#else
constexpr const Form* fusedIfAny = nullptr;
#endif

// Arguments the library's two builds round apart (some of the 12 for sin,
// all between 53 and 117 in size, and of the 22 for cos, between 17 and
// 109), arguments below 8 in size on which the library misses the nearest
// float by most (another C library would not), and the edges of its ranges:
// telling whether, and which, build of this library is in use.
constexpr uint32_t sinProbeInputs[] = { 0x4255b0a9, 0x42a35c07, 0xc2cf5854, 0x3f0602e6, 0x406a906b,
                                        0xc0278e96, 0x3e8157c8, 0x00000000, 0x80000000, 0x397fffff,
                                        0x39800000, 0x3f3fffff, 0x3f400000, 0x42efffff };
constexpr uint32_t cosProbeInputs[] = { 0x418a3adb, 0xc1bc76d9, 0x42870e40, 0x42d8d23e, 0x409ee172,
                                        0x40ea9498, 0xbfe965e4, 0x3f8634f2, 0x00000000, 0x397fffff,
                                        0x39800000, 0x3f3fffff, 0x3f400000, 0x42efffff };

bool matchesTheLibrary (const Form* form) noexcept
{
    return LibraryBuild::sameBits (
               form->sin, [] (float x) { return std::sin (x); }, sinProbeInputs)
           && LibraryBuild::sameBits (
               form->cos, [] (float x) { return std::cos (x); }, cosProbeInputs);
}

// Chosen once as the module loads, so that the audio thread only reads it.
const Form* const chosen = LibraryBuild::choose (&plainForm, fusedIfAny, matchesTheLibrary);
} // namespace sineFloatDetail

float SineFloat::sin (float x) noexcept
{
    using namespace sineFloatDetail;
    return chosen != nullptr ? chosen->sin (x) : std::sin (x);
}

float SineFloat::cos (float x) noexcept
{
    using namespace sineFloatDetail;
    return chosen != nullptr ? chosen->cos (x) : std::cos (x);
}

bool SineFloat::inUse() noexcept
{
    return sineFloatDetail::chosen != nullptr;
}

bool SineFloat::fused() noexcept
{
    return sineFloatDetail::chosen != nullptr && sineFloatDetail::chosen->fused;
}
