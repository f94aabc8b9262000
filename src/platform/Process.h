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

// Tells the system to show no dialog of its own for this process and the processes it starts: no
// critical-error box (a drive without a medium), no crash box, no box for a file that cannot be
// opened. The failure goes to the caller of the failing call, or the process ends at once.
void suppressSystemErrorDialogs();
