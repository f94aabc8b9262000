// The process's own facts, read through the platform.
#pragma once

#include "editions/Edition.h"

// The executable's full path, read into a 260-unit buffer (a longer path is cut by the platform).
Text moduleFileName();

// The current directory, read through the C run time into a 260-unit buffer. When it does not fit,
// it is read again at its full length; when it cannot be read at all, the result is empty.
Text currentDirectory();

// Makes `path` the current directory (C run time); false when that failed.
bool changeDirectory(const Text& path);

// The id of this process.
unsigned long currentProcessId();
