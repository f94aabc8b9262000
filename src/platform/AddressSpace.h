// The process's own address space.
#pragma once

#include <cstdint>

// The size in KB of the largest free region of the process's address space.
std::uint32_t getLargestFreeAddressBlockKb();
