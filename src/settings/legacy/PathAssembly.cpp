#include "settings/PathAssembly.h"

#include "platform/FileSystem.h"

// This edition lets the file system's wildcard decide what a jar is and never descends.
void appendJarFiles(Text& value, const Text& directory, bool) {
    if (directory.empty()) return;
    const Text folder = withTrailingBackslash(directory);
    findEntries(folder + "*.jar", [&](const FoundEntry& entry) {
        if (!entry.isDirectory) value.append(1, ';').append(folder).append(entry.name);
    });
}

void appendLibraryDirectories(Text& value, const Text& directory, bool) { value.append(1, ';').append(directory); }
