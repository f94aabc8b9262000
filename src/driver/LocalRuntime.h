// Runs jre.exe beside the launcher when it is newer than jvm_run\tstamp.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

class Properties;

void refreshLocalRuntime(const Properties& properties);

// Seconds since 1970-01-01 UTC of the file's last change; 0 when it does not exist or cannot be read.
std::int64_t fileModificationTime(const Text& path);
