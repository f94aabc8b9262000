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

// Tells the system to show no dialog of its own for this process and the processes it starts: no
// critical-error box (a drive without a medium), no crash box, no box for a file that cannot be
// opened. The failure goes to the caller of the failing call, or the process ends at once.
void suppressSystemErrorDialogs();
