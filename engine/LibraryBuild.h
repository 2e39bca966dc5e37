#pragma once

#include <cstdint>
#include <cstring>

// Debian 12's C library (glibc 2.36) has two builds of its float sin, cos,
// exp, log and pow on x86-64: a plain one, and one with fused multiply-adds
// that it takes where the CPU has FMA and AVX2. They round a few arguments
// apart, so this code carries both forms of each function it rewrites and
// uses the one that gives the library's bits.
class LibraryBuild
{
public:
    // a b + c as a build of the library works it out where its compiler fused
    // the two: rounded once in the fused build (to be inlined only into code
    // built for FMA), twice in the plain one.
    template <bool fused>
    __attribute__ ((always_inline)) static double mulAdd (double a, double b, double c) noexcept
    {
        if constexpr (fused)
            return __builtin_fma (a, b, c);
        else
            return a * b + c;
    }

    // Whether the library takes its fused builds on this CPU (where those
    // builds may run at all).
    static bool fusedOnThisCpu() noexcept;

    // Whether f gives the library's bits for every argument (float bit patterns).
    template <typename Function, typename Library, std::size_t n>
    static bool sameBits (Function f, Library library, const uint32_t (&arguments)[n]) noexcept
    {
        for (const auto bits : arguments)
        {
            float x;
            std::memcpy (&x, &bits, sizeof (x));
            // Read back through volatile, so that no compiler works the
            // library's value out itself (in its own way) from the constant.
            const volatile float argument = x;
            const auto ours = f (x), theirs = library ((float) argument);

            if (std::memcmp (&ours, &theirs, sizeof (float)) != 0)
                return false;
        }

        return true;
    }

    // The same for a function of two floats, on pairs of arguments (x, y).
    template <typename Function, typename Library, std::size_t n>
    static bool sameBitsOfPairs (Function f, Library library, const uint32_t (&arguments)[n][2]) noexcept
    {
        for (const auto& pair : arguments)
        {
            float x, y;
            std::memcpy (&x, &pair[0], sizeof (x));
            std::memcpy (&y, &pair[1], sizeof (y));
            const volatile float first = x, second = y;
            const auto ours = f (x, y), theirs = library ((float) first, (float) second);

            if (std::memcmp (&ours, &theirs, sizeof (float)) != 0)
                return false;
        }

        return true;
    }

    // Of a function's plain and fused forms (the latter null where the CPU
    // family has none), the one giving the library's bits, or null where
    // neither does, as found by the caller's check on telling arguments. In
    // the Windows module, whose C runtime works these functions out its own
    // way, the form the Linux library would take on this CPU, so that the
    // module sounds like the Linux bundle.
    template <typename Function, typename Check>
    static Function choose (Function plain, Function fused, Check sameAsTheLibrary) noexcept
    {
#if defined(_WIN32) && defined(__x86_64__)
        (void) sameAsTheLibrary;
        return fused != nullptr && fusedOnThisCpu() ? fused : plain;
#else
        if (sameAsTheLibrary (plain))
            return plain;

        if (fused != nullptr && fusedOnThisCpu() && sameAsTheLibrary (fused))
            return fused;

        return nullptr;
#endif
    }
};
