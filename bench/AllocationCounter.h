#pragma once

#include <cstdint>

// Counts the program's heap allocations, so a benchmark can report how many a frame makes.
namespace AllocationCounter
{
uint64_t Count();
} // namespace AllocationCounter
