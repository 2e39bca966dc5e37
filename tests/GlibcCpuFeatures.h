#pragma once

// glibc's own record of which CPU features it runs with, which tells which of
// its builds of a function it calls.
#if defined(__GLIBC__) && defined(__x86_64__)
// The header spells its results with C's boolean type, which clang's C++ lacks.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif
