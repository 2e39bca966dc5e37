#include "engine/WideLanes.h"

#include <atomic>

namespace
{
std::atomic<bool> allowedByCaller { true };

// libgcc's answer counts AVX2 only where the system also saves the 256-bit
// registers on a task switch (xgetbv), which matters on Windows as anywhere.
bool cpuHasAvx2() noexcept
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
#else
    return false;
#endif
}
} // namespace

bool WideLanes::cpuHasThem() noexcept
{
    // Right from the module's start-up, for other code that checks itself as
    // the module loads.
    static const bool hasThem = cpuHasAvx2();
    return hasThem;
}

namespace
{
// Asked once as the module loads, so that the audio thread only reads it.
[[maybe_unused]] const bool askedAtLoad = WideLanes::cpuHasThem();
} // namespace

bool WideLanes::inUse() noexcept
{
    return cpuHasThem() && allowedByCaller.load (std::memory_order_relaxed);
}

void WideLanes::allow (bool allowed) noexcept
{
    allowedByCaller.store (allowed, std::memory_order_relaxed);
}
