// File-system questions the settings, the configuration and the JVM selection ask.
#pragma once

#include "editions/Edition.h"
#include "platform/Visitor.h"

#include <cstdint>
#include <string>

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
// the search is closed at once. A path with a trailing backslash finds nothing. A path longer
// than kLongestPlainPath is searched in the "\\?\" form. A plain path (no wildcard, nothing odd at
// either end) is asked of its attributes instead, which answer the same at a fraction of the cost.
bool fileExists(const Text& path);

// True when `path` names an existing file (not a folder), asked of its attributes alone: cheaper
// than a search, and no pattern (a "*" or "?" in `path` matches nothing). A path longer than
// kLongestPlainPath is asked in the "\\?\" form.
bool isFile(const Text& path);

// Reads the first `most` bytes of the file at `path` into `bytes` (all of it when it is shorter);
// false when it cannot be opened or read.
bool readFileStart(const Text& path, std::size_t most, std::string& bytes);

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

// The longest path, in characters, that the platform's file calls accept as it is. Longer paths
// are handed over in the "\\?\" form (made absolute first, through the wide calls in either
// edition); the paths this interface gives back stay in the form they were asked in.
inline constexpr std::size_t kLongestPlainPath = 259;

// Calls `visit` for every entry a search with `pattern` finds, "." and ".." included, in the order
// the file system returns them. Returns 0 when the search ran or found nothing to match, else the
// Windows error that stopped it (3 for a folder that does not exist, 5 for one that may not be
// listed, 206 for a path too long even in the long form), having called nothing.
unsigned long findEntries(const Text& pattern, Visitor<void(const FoundEntry& entry)> visit);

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

// Reads the identity of the file or directory at `path` (links followed, a long path in the
// "\\?\" form); false when it cannot be opened or asked.
bool readFileIdentity(const Text& path, FileIdentity& identity);
