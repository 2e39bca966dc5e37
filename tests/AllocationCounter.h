#pragma once

// Counts heap allocations made by the calling thread while an instance lives.
// The executable that links AllocationCounter.cpp replaces the process's
// allocation functions (or, under AddressSanitizer, installs its allocator
// hooks), so it must be an executable of its own.
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    long count() const noexcept;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;
};
