// The one way in that unit tests have to the private state of Properties: they read the heap sizes,
// their limits and the raw console-trap text, set the sizes a percentage would have produced and
// hand over the free address block that the launch would have found.
#pragma once

#include "settings/Properties.h"

#include <cstdint>

struct PropertiesTestAccess {
    static std::int32_t memoryMax(const Properties& p) { return p.m_memoryMax; }
    static std::int32_t memoryInit(const Properties& p) { return p.m_memoryInit; }
    static std::int32_t memoryMaxUpperLimit(const Properties& p) { return p.m_memoryMaxUpperLimit; }
    static std::int32_t memoryMaxLowerLimit(const Properties& p) { return p.m_memoryMaxLowerLimit; }
    static std::int32_t memoryInitUpperLimit(const Properties& p) { return p.m_memoryInitUpperLimit; }
    static std::int32_t memoryInitLowerLimit(const Properties& p) { return p.m_memoryInitLowerLimit; }
    static const Text& trapConsoleCtrl(const Properties& p) { return p.m_trapConsoleCtrl; }

    static void setMemoryMax(Properties& p, std::int32_t kb) { p.m_memoryMax = kb; }
    static void setMemoryInit(Properties& p, std::int32_t kb) { p.m_memoryInit = kb; }
    static void applyMemoryLimits(Properties& p, std::uint64_t largestFreeBlockKb) {
        p.applyMemoryLimits(largestFreeBlockKb);
    }
};
