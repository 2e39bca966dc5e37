/*
 * True only on x86-64 CPUs with both the wide lanes and FMA.
 */
#include "engine/LibraryBuild.h"

#include "engine/WideLanes.h"

bool LibraryBuild::fusedOnThisCpu() noexcept
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return WideLanes::cpuHasThem() && __builtin_cpu_supports ("fma") != 0;
#else
    return false;
#endif
}
