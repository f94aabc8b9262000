// The process's own address space.
#pragma once

#include <cstdint>

// The size in KB of the largest free region of the process's address space. 64 bits wide: the
// free regions of a 64-bit process reach terabytes.
std::uint64_t getLargestFreeAddressBlockKb();
