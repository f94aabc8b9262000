// Heap sizing from the machine's physical memory and the process's free address space.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

enum class PhysicalMemory { Available, Total };

// The number at the start of `text` (classic "C" conventions: blanks, sign, digits, ".", exponent);
// -1.0 when no number can be read there.
double parseDouble(const Text& text);

// `text` read as the C library's wcstol reads base 10: no digits give 0, out-of-range values give
// the nearest end of the signed 32-bit range.
std::int32_t parseKbLimit(const Text& text);

// `percentText` read with parseDouble, held to 0..100, as a share in KB of the available or total
// physical memory, truncated toward zero and never above 2147483647.
std::int32_t physicalMemoryShareKb(const Text& percentText, PhysicalMemory which);

// The size in KB of the largest free region of the process's address space.
std::uint32_t getLargestFreeAddressBlockKb();
