#include "settings/PathAssembly.h"

#include "editions/TextFormat.h"
#include "platform/FileSystem.h"

#include <vector>

namespace {

// The directories from the top of a walk down to the one being searched. A folder link that
// leads back to one of them is not entered, so a walk through a linked loop ends; links to
// other folders are followed like the folders themselves.
using Lineage = std::vector<FileIdentity>;

bool isDotEntry(const Char* name) {
    return name[0] == TXT('.') && (name[1] == 0 || (name[1] == TXT('.') && name[2] == 0));
}

// Longer than ".jar" itself and ending in ".jar", A to Z taken as a to z.
bool isJarName(const Char* name) {
    const Text::size_type n = std::char_traits<Char>::length(name);
    if (n <= 4) return false;
    const Char* tail = name + n - 4;
    return tail[0] == TXT('.') && lowerAscii(tail[1]) == TXT('j') && lowerAscii(tail[2]) == TXT('a') &&
           lowerAscii(tail[3]) == TXT('r');
}

// Runs `walk` for `directory` unless it is already part of the walk. A directory whose identity
// cannot be read is entered only when it is no link.
template <class Walk>
void enter(Lineage& lineage, const Text& directory, bool isLink, Walk&& walk) {
    FileIdentity identity;
    const bool known = readFileIdentity(directory, identity);
    if (known) {
        for (const FileIdentity& ancestor : lineage) {
            if (ancestor == identity) return;
        }
        lineage.push_back(identity);
    } else if (isLink) {
        return;
    }
    walk();
    if (known) lineage.pop_back();
}

// What a walk keeps from the top down: the lineage and the folders it could not search.
struct Walk {
    Lineage lineage;
    UnsearchedFolders& unsearched;
};

// Every entry of `directory` (ending in "\"), or a note that it could not be searched.
template <class Visit>
void searchFolder(Walk& walk, const Text& directory, Visit&& visit) {
    const unsigned long error = findEntries(directory + TXT('*'), visit);
    if (error != 0) walk.unsearched.push_back({directory, error});
}

void walkJars(Text& value, const Text& directory, bool recursive, Walk& walk) {
    searchFolder(walk, directory, [&](const FoundEntry& entry) {
        if (entry.isDirectory) {
            if (!recursive || isDotEntry(entry.name)) return;
            const Text sub = directory + entry.name;
            enter(walk.lineage, sub, entry.isLink, [&] { walkJars(value, sub + TXT('\\'), true, walk); });
        } else if (isJarName(entry.name)) {
            value.append(1, TXT(';')).append(directory).append(entry.name);
        }
    });
}

// `directory`'s own entry is already in the value.
void walkLibraryDirectories(Text& value, const Text& directory, Walk& walk) {
    searchFolder(walk, directory, [&](const FoundEntry& entry) {
        if (!entry.isDirectory || isDotEntry(entry.name)) return;
        const Text sub = directory + entry.name;
        enter(walk.lineage, sub, entry.isLink, [&] {
            value.append(1, TXT(';')).append(sub);
            walkLibraryDirectories(value, sub + TXT('\\'), walk);
        });
    });
}

}  // namespace

void appendJarFiles(Text& value, const Text& directory, bool recursive, UnsearchedFolders& unsearched) {
    // An empty value names no folder; searching "\" would list the root of the current drive.
    if (directory.empty()) return;
    const Text top = withTrailingBackslash(directory);
    Walk walk{Lineage(), unsearched};
    FileIdentity identity;
    if (recursive && readFileIdentity(top, identity)) walk.lineage.push_back(identity);
    walkJars(value, top, recursive, walk);
}

void appendLibraryDirectories(Text& value, const Text& directory, bool recursive, UnsearchedFolders& unsearched) {
    value.append(1, TXT(';')).append(directory);
    if (!recursive || directory.empty()) return;
    const Text top = withTrailingBackslash(directory);
    Walk walk{Lineage(), unsearched};
    FileIdentity identity;
    if (readFileIdentity(top, identity)) walk.lineage.push_back(identity);
    walkLibraryDirectories(value, top, walk);
}
