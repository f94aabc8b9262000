// File-system questions the settings, the configuration and the JVM selection ask.
#pragma once

#include "editions/Edition.h"

#include <cstdint>
#include <functional>

// `directory` ending in exactly one more "\" unless it already ends in one; not empty.
inline Text withTrailingBackslash(const Text& directory) {
    return directory.back() == TXT('\\') ? directory : directory + TXT('\\');
}

// True for a path that names its drive or share ("C:\\...", "\\\\server\\..."): one that no current
// directory or current drive completes.
inline bool isFullPath(const Text& path) {
    if (path.size() >= 2 && path[0] == TXT('\\') && path[1] == TXT('\\')) return true;
    const Char d = path.empty() ? Char() : path[0];
    const bool letter = (d >= TXT('A') && d <= TXT('Z')) || (d >= TXT('a') && d <= TXT('z'));
    return letter && path.size() >= 3 && path[1] == TXT(':') && (path[2] == TXT('\\') || path[2] == TXT('/'));
}

// `path` made full against the current directory; `path` itself when that fails.
Text fullPath(const Text& path);

// True when a find-first search with `path` as its pattern finds an entry (file or directory);
// the search is closed at once. A path with a trailing backslash finds nothing.
bool fileExists(const Text& path);

// The short (8.3) form of the existing file or folder `path`, each part that has a short name in
// that name (a relative path stays relative); false when the path does not exist. A volume
// without short names gives the path unchanged.
bool shortPathName(const Text& path, Text& shortPath);

// One entry of a directory search. `isLink` marks a reparse point (symbolic link or junction);
// a link to a directory is also flagged as a directory. `name` points into the search's own buffer:
// it is valid only during the visit, so a visitor that keeps it copies it.
struct FoundEntry {
    const Char* name;
    bool isDirectory;
    bool isLink;
};

// The longest search pattern, in characters, that the platform's find-first call accepts
// without the "\\?\" form; longer patterns are not searched.
inline constexpr std::size_t kLongestSearchPattern = 259;

// Calls `visit` for every entry a search with `pattern` finds, "." and ".." included, in the order
// the file system returns them. A pattern that finds nothing, cannot be searched or is longer
// than kLongestSearchPattern calls nothing.
void findEntries(const Text& pattern, const std::function<void(const FoundEntry& entry)>& visit);

// What tells two paths to the same directory apart from paths to different ones, however they
// are spelled and through whichever links they lead.
struct FileIdentity {
    std::uint32_t volume = 0;
    std::uint32_t indexHigh = 0;
    std::uint32_t indexLow = 0;
};
inline bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

// Reads the identity of the file or directory at `path` (links followed); false when it cannot
// be opened or asked.
bool readFileIdentity(const Text& path, FileIdentity& identity);
