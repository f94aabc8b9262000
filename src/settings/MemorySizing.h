// Heap sizing from the machine's physical memory and the process's free address space.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

enum class PhysicalMemory { Available, Total };

// The number at the start of `text` as a classic "C" text stream reads a double: blanks, sign,
// digits, ".", exponent; -1.0 when no number can be read there (a cut exponent such as "1e" or a
// number beyond the range of a double included).
double parseDouble(const Text& text);

// `text` read as the C library's wcstol reads base 10: no digits give 0, out-of-range values give
// the nearest end of the signed 32-bit range.
std::int32_t parseKbLimit(const Text& text);

// `percent`, held to 0..100, of `kb`: kb x percent / 100.0, truncated toward zero and never above
// 2147483647.
std::int32_t percentOfKb(std::uint64_t kb, double percent);

// The available or total physical memory in KB (bytes shifted right by 10); 0 when the query fails.
std::uint64_t physicalMemoryKb(PhysicalMemory which);

// `percentText` read with parseDouble as a share of the available or total physical memory.
std::int32_t physicalMemoryShareKb(const Text& percentText, PhysicalMemory which);

// The size in KB of the largest free region of the process's address space.
std::uint32_t getLargestFreeAddressBlockKb();
