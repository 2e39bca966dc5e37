/*
 * Counts heap allocations made on threads that hold a live AllocationCounter, by routing
 * allocations through noteAllocation. Under AddressSanitizer it installs the sanitizer's malloc
 * hook. Otherwise it replaces the C allocation functions, forwarding each to glibc's __libc_ entry
 * points, and defines operator new and delete so that C++ allocations also go through the replaced
 * malloc or posix_memalign. A counter's constructor zeroes the one shared total and turns counting
 * on for its thread; its destructor turns it off.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELMOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMOR_ASAN 1
#endif
#endif

namespace
{
// Kept per thread, so allocations that other threads make while a counter lives are not counted.
thread_local bool countingThisThread = false;
// Shared by all threads. Only the total matters, not its ordering against other memory, so the
// increments are relaxed.
std::atomic<long> allocations { 0 };

void noteAllocation() noexcept
{
    if (countingThisThread)
        allocations.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

AllocationCounter::AllocationCounter() noexcept
{
    // The total is global, so constructing a second counter while another lives also restarts the
    // first counter's total.
    allocations = 0;
    countingThisThread = true;
}

AllocationCounter::~AllocationCounter()
{
    // This turns counting off for the thread even if another counter on the same thread is still
    // alive.
    countingThisThread = false;
}

long AllocationCounter::count() const noexcept
{
    return allocations.load();
}

#if VELMOR_ASAN

// Declared here: GCC ships the runtime but not this header.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));

// The sanitizer owns malloc and operator new; its hooks see every allocation,
// the C and C++ ones alike.
namespace
{
void mallocHook (const volatile void*, std::size_t)
{
    noteAllocation();
}

// Frees are never counted; the install call takes a free hook alongside the malloc hook.
void freeHook (const volatile void*) {}

// Runs during static initialisation, so the hooks are in place before main and before any test
// constructs a counter.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook);
} // namespace

#else

// These definitions take the place of the C library's allocation functions for the whole
// executable.
extern "C"
{
    // glibc's own allocator, under the names that interposing leaves alone.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);

    // JUCE's containers grow through malloc and realloc rather than operator new,
    // so the C allocator is replaced; operator new ends up there too.
    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t n, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** out, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        *out = __libc_memalign (alignment, size);
        return *out != nullptr ? 0 : 12; // ENOMEM
    }

    // Not counted: only acquisitions add to the total.
    void free (void* p)
    {
        __libc_free (p);
    }
}

namespace
{
// Asks malloc for one byte on a zero-size request, so even new of zero bytes returns a distinct
// non-null block; failure throws as operator new requires.
void* allocate (std::size_t size)
{
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    // posix_memalign rejects alignments below sizeof(void*), so smaller ones are raised to it. For
    // example, an alignment of 4 on a 64-bit build becomes 8.
    const auto a =
        static_cast<std::size_t> (alignment) < sizeof (void*) ? sizeof (void*) : static_cast<std::size_t> (alignment);
    void* p = nullptr;

    // Calling the replaced posix_memalign counts this allocation exactly once.
    if (posix_memalign (&p, a, size == 0 ? 1 : size) == 0)
        return p;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}

void* operator new[] (std::size_t size)
{
    return allocate (size);
}

// The nothrow forms return nullptr on failure instead of throwing, and they share the zero-size
// rule.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}

// Every delete form releases through std::free, because every new form here allocates through
// malloc or __libc_memalign.
void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete[] (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

void operator delete (void* p, const std::nothrow_t&) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, const std::nothrow_t&) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::align_val_t) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, std::align_val_t) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}

#endif
