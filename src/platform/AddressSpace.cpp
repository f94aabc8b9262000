#include "platform/AddressSpace.h"

#include <windows.h>

std::uint32_t getLargestFreeAddressBlockKb() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::uint64_t highest = reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress);
    std::uint32_t largest = 0;
    // 64-bit arithmetic: a region reaching the top of a 4 GB space must not wrap the address to 0.
    std::uint64_t address = 0;
    while (address < highest) {
        MEMORY_BASIC_INFORMATION region;
        const void* at = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
        if (VirtualQuery(at, &region, sizeof region) != 0 && region.RegionSize != 0) {
            const std::uint32_t kb = static_cast<std::uint32_t>(region.RegionSize >> 10);
            if (region.State == MEM_FREE && kb > largest) largest = kb;
            address = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + static_cast<std::uint64_t>(region.RegionSize);
        } else {
            address += info.dwPageSize;
        }
    }
    return largest;
}
