#include "settings/MemorySizing.h"

#include <windows.h>

// The 32-bit query of older systems; it cannot fail, and caps its counts at 2 GB - 1 for a
// process that is not large-address-aware.
std::uint64_t physicalMemoryKb(PhysicalMemory which) {
    MEMORYSTATUS status = {};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    const std::uint32_t bytes = static_cast<std::uint32_t>(which == PhysicalMemory::Available ? status.dwAvailPhys
                                                                                              : status.dwTotalPhys);
    return bytes >> 10;
}
