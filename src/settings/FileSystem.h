// File-system questions the settings, the configuration and the JVM selection ask.
#pragma once

#include "editions/Edition.h"

#include <functional>

// True when a find-first search with `path` as its pattern finds an entry (file or directory);
// the search is closed at once. A path with a trailing backslash finds nothing.
bool fileExists(const Text& path);

// Calls `visit(name, isDirectory)` for every entry a search with `pattern` finds, "." and ".."
// included, in the order the file system returns them. A pattern that finds nothing, or cannot be
// searched, calls nothing.
void findEntries(const Text& pattern, const std::function<void(const Text& name, bool isDirectory)>& visit);
