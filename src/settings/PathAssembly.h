// Building the class-path and library-path values from configured folders. The legacy edition
// searches "*.jar" (the file system's wildcard decides) and never descends into folders.
#pragma once

#include "editions/Edition.h"

#include <vector>

// A folder of a walk that could not be searched (missing, not readable, a path too long even for
// the long form), as the walk spelt it, and the Windows error.
struct UnsearchedFolder {
    Text folder;
    unsigned long error;
};
using UnsearchedFolders = std::vector<UnsearchedFolder>;

// Appends ";" + directory (ending in "\") + name to `value` for every jar file of `directory`,
// and, when `recursive`, of every folder below it, depth first in search order. A folder that
// cannot be searched adds nothing and is appended to `unsearched`; an empty directory text adds
// nothing. Folders of any length are searched; the value holds them as they are spelt. Folder
// links are followed, except one that leads back to a folder of the walk itself.
void appendJarFiles(Text& value, const Text& directory, bool recursive, UnsearchedFolders& unsearched);

// Appends ";" + directory to `value`, whether or not it exists, and, when `recursive`, every
// folder below it in pre-order, with the same rules for links, long paths and folders that cannot
// be searched. An empty directory text appends ";" alone.
void appendLibraryDirectories(Text& value, const Text& directory, bool recursive, UnsearchedFolders& unsearched);
