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
// Asked once as the module loads, so that the audio thread only reads it.
const bool cpuHasWideLanes = cpuHasAvx2();
} // namespace

bool WideLanes::cpuHasThem() noexcept
{
    return cpuHasWideLanes;
}

bool WideLanes::inUse() noexcept
{
    return cpuHasThem() && allowedByCaller.load (std::memory_order_relaxed);
}

void WideLanes::allow (bool allowed) noexcept
{
    allowedByCaller.store (allowed, std::memory_order_relaxed);
}
