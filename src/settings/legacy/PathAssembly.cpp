#include "settings/PathAssembly.h"

#include "platform/FileSystem.h"

// This edition lets the file system's wildcard decide what a jar is and never descends.
void appendJarFiles(Text& value, const Text& directory, bool, UnsearchedFolders& unsearched) {
    if (directory.empty()) return;
    const Text folder = withTrailingBackslash(directory);
    const unsigned long error = findEntries(folder + "*.jar", [&](const FoundEntry& entry) {
        if (!entry.isDirectory) value.append(1, ';').append(folder).append(entry.name);
    });
    if (error != 0) unsearched.push_back({folder, error});
}

void appendLibraryDirectories(Text& value, const Text& directory, bool, UnsearchedFolders&) {
    value.append(1, ';').append(directory);
}
