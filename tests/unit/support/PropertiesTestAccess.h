// The narrow way in that unit tests have to the heap members of Properties: they set the sizes a
// percentage would have produced and the free address block that the launch would have found.
#pragma once

#include "settings/Properties.h"

#include <cstdint>

struct PropertiesTestAccess {
    static void setMemoryMax(Properties& p, std::int32_t kb) { p.m_memoryMax = kb; }
    static void setMemoryInit(Properties& p, std::int32_t kb) { p.m_memoryInit = kb; }
    static void applyMemoryLimits(Properties& p, std::uint64_t largestFreeBlockKb) {
        p.applyMemoryLimits(largestFreeBlockKb);
    }
};
