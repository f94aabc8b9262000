// A folder tree of a test's own below the temporary folder, removed with everything in it when the
// test ends. Paths are Text of the edition under test; the folder is made through the wide calls,
// so it may hold paths longer than the narrow calls accept.
#pragma once

#include "editions/Edition.h"

#include <cstdint>
#include <string>

class FolderTree {
public:
    FolderTree();
    ~FolderTree();
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    // The folder's full path, without a trailing backslash.
    const Text& path() const { return m_path; }
    // path() + "\" + rel
    Text operator/(const Text& rel) const { return m_path + TXT("\\") + rel; }

    // Makes the folder `rel` (with its parents) or the file `rel` (with its folders).
    void makeDirectory(const Text& rel) const;
    void makeFile(const Text& rel, const std::string& bytes = std::string()) const;
    // Sets the last-modification time of `rel` to `unixSeconds` (UTC).
    void setModificationTime(const Text& rel, std::int64_t unixSeconds) const;

private:
    Text m_path;
};

// The wide form of a text of either edition (ASCII and Latin-1 texts only in the legacy edition).
std::wstring wideOf(const Text& text);
