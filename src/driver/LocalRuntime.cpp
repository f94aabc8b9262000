#include "driver/LocalRuntime.h"

#include "settings/Properties.h"

void refreshLocalRuntime(const Properties&) {}

std::int64_t fileModificationTime(const Text&) { return 0; }
