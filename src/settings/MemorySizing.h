// Heap sizing: the numbers of the configuration, shares of the physical memory and the limits.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

enum class PhysicalMemory { Available, Total };

// The number at the start of `text` as a classic "C" text stream reads a double: blanks, sign,
// digits, ".", exponent; -1.0 when no number can be read there (a cut exponent such as "1e" or a
// number beyond the range of a double included).
double parseDouble(const Text& text);

// `text` read as the C library's wcstol reads base 10 (no digits give 0), times the unit that ends
// it: k, m or g (KB, MB, GB), each optionally followed by b, in either case, after optional blanks.
// Without such a unit the number counts in KB, whatever text follows it. Out-of-range values give
// the nearest end of the signed 32-bit range.
std::int32_t parseKbLimit(const Text& text);

// `percent`, held to 0..100, of `kb`: kb x percent / 100.0, truncated toward zero and never above
// 2147483647.
std::int32_t percentOfKb(std::uint64_t kb, double percent);

// The available or total physical memory in KB (bytes shifted right by 10); 0 when the query fails.
std::uint64_t physicalMemoryKb(PhysicalMemory which);

// `percentText` read with parseDouble as a share of the available or total physical memory.
std::int32_t physicalMemoryShareKb(const Text& percentText, PhysicalMemory which);

// What the launch keeps free of the address space beside the heap, in KB.
inline constexpr std::uint32_t kHeapReserveKb = 204800;
// The cap when the limits are not checked against the address space.
inline constexpr std::uint32_t kNoHeapCapKb = 2147483647u;

// `kb` raised to `lower`, then held below `upper` (a size not below `upper` becomes `upper`).
std::int32_t clampedHeapKb(std::int32_t kb, std::int32_t lower, std::int32_t upper);

// The cap that the largest free address block leaves for the heap: the block less the reserve,
// computed on 32 bits unsigned (a block below the reserve wraps around and caps nothing). A block
// that leaves more than 32 bits of KB, as in a 64-bit process, caps nothing either.
std::uint32_t heapCapKb(std::uint64_t largestFreeBlockKb);

// `kb`, or the cap when `kb` compared unsigned is not below it (a negative size counts as above
// every cap).
std::int32_t cappedHeapKb(std::int32_t kb, std::uint32_t capKb);
