// The physical memory figures as the launcher's own query gives them, read here through the same
// platform call, and the share of them a percentage makes.
#pragma once

#include "settings/MemorySizing.h"

#include <cstdint>

std::uint64_t queriedKb(PhysicalMemory which);

// `percent` of `kb`, truncated; neither capped nor floored.
std::int32_t share(std::uint64_t kb, double percent);
