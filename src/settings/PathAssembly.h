// Building the class-path and library-path values from configured folders.
#pragma once

#include "editions/Edition.h"

// Appends ";" + directory (ending in "\") + name to `value` for every jar file of `directory`,
// and, when `recursive`, of every folder below it, depth first in search order. A folder that
// cannot be searched adds nothing.
void appendJarFiles(Text& value, const Text& directory, bool recursive);

// Appends ";" + directory to `value`, whether or not it exists, and, when `recursive`, every
// folder below it in pre-order.
void appendLibraryDirectories(Text& value, const Text& directory, bool recursive);
