/*
 * Replaces the global new and delete operators so that allocations made through them add to one
 * shared counter, which benchmarks read before and after a loop. Frees are not subtracted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<uint64_t> GAllocations{0};

void* Allocate(std::size_t Size)
{
    GAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, which would be mistaken for running out of memory.
    if (void* Block = std::malloc(Size ? Size : 1))
        return Block;
    throw std::bad_alloc();
}
} // namespace

uint64_t AllocationCounter::Count()
{
    return GAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}
void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}
void operator delete(void* Block) noexcept
{
    std::free(Block);
}
void operator delete[](void* Block) noexcept
{
    std::free(Block);
}
void operator delete(void* Block, std::size_t) noexcept
{
    std::free(Block);
}
void operator delete[](void* Block, std::size_t) noexcept
{
    std::free(Block);
}
