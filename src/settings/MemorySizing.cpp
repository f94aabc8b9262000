#include "settings/MemorySizing.h"

double parseDouble(const Text&) { return -1.0; }
std::int32_t parseKbLimit(const Text&) { return 0; }
std::uint32_t getLargestFreeAddressBlockKb() { return 0; }
