#include "settings/MemorySizing.h"

std::int32_t physicalMemoryShareKb(const Text&, PhysicalMemory) { return 0; }
