#include "settings/MemorySizing.h"

#include <windows.h>

std::uint64_t physicalMemoryKb(PhysicalMemory which) {
    MEMORYSTATUSEX status = {};
    status.dwLength = 64;
    static_assert(sizeof status == 64, "the length field names the structure's size");
    // A failed query leaves the figures at 0, so a percentage of it is 0 KB: no heap option.
    if (!GlobalMemoryStatusEx(&status)) return 0;
    const DWORDLONG bytes = which == PhysicalMemory::Available ? status.ullAvailPhys : status.ullTotalPhys;
    return bytes >> 10;
}
