/*
 * Asks Windows for total or available physical memory in KB and takes a percentage of such a
 * figure.
 */
#include "support/PhysicalMemoryFigures.h"

#include <windows.h>

std::uint64_t queriedKb(PhysicalMemory which) {
    // The legacy edition reads the older query, which counts in 32 bits.
    if constexpr (edition::kLegacy) {
        MEMORYSTATUS status = {};
        status.dwLength = sizeof status;
        GlobalMemoryStatus(&status);
        // The cast keeps the low 32 bits where the fields are 64 bits wide; the shift turns bytes
        // into KB.
        return static_cast<std::uint32_t>(which == PhysicalMemory::Available ? status.dwAvailPhys : status.dwTotalPhys) >>
               10;
    } else {
        MEMORYSTATUSEX status = {};
        status.dwLength = sizeof status;
        GlobalMemoryStatusEx(&status);
        return (which == PhysicalMemory::Available ? status.ullAvailPhys : status.ullTotalPhys) >> 10;
    }
}

std::int32_t share(std::uint64_t kb, double percent) {
    // 1001 KB at 50 percent is 500.5 and gives 500.
    return static_cast<std::int32_t>(static_cast<double>(kb) * percent / 100.0);
}
