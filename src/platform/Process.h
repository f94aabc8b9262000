// The process's own facts, read through the platform.
#pragma once

#include "editions/Edition.h"

// The executable's full path, whole however deep the folder is.
Text moduleFileName();

// The current directory, whole; empty when it cannot be read.
Text currentDirectory();

// Makes `path` the current directory (C run time); false when that failed.
bool changeDirectory(const Text& path);

// The id of this process.
unsigned long currentProcessId();
