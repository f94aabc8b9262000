// Building the class-path and library-path values from configured folders. The legacy edition
// searches "*.jar" (the file system's wildcard decides) and never descends into folders.
#pragma once

#include "editions/Edition.h"

// Appends ";" + directory (ending in "\") + name to `value` for every jar file of `directory`,
// and, when `recursive`, of every folder below it, depth first in search order. A folder that
// cannot be searched, or whose search pattern is too long for the platform, adds nothing; so does
// an empty directory text. Folder links are followed, except one that leads back to a folder of
// the walk itself.
void appendJarFiles(Text& value, const Text& directory, bool recursive);

// Appends ";" + directory to `value`, whether or not it exists, and, when `recursive`, every
// folder below it in pre-order, with the same rules for links and long paths. An empty directory
// text appends ";" alone.
void appendLibraryDirectories(Text& value, const Text& directory, bool recursive);
