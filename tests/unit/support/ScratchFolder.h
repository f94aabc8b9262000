// A fresh folder of a test's own below the temporary folder, removed with everything in it when the
// test ends. Paths are Text of the edition under test; the tree is made through the wide calls, so
// it may hold paths longer than the narrow calls accept.
#pragma once

#include "editions/Edition.h"

#include <cstdint>
#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The full path of `relative` ("" for the folder itself), without a trailing backslash.
    Text path(const Text& relative = Text()) const;

    // Makes the folder `relative` with its parents.
    void makeFolder(const Text& relative) const;
    // Makes the file `relative` (with its folders) holding `bytes`.
    void makeFile(const Text& relative, const std::string& bytes = std::string()) const;
    // Sets the length of the existing file `relative`; it grows with zeros that take no room where
    // the file system keeps sparse files.
    void setFileSize(const Text& relative, std::uint64_t size) const;
    // The bytes of the file `relative`; empty when it cannot be read.
    std::string read(const Text& relative) const;
    // Removes the file or folder `relative`, a folder with everything in it.
    void remove(const Text& relative) const;
    // Sets the last-modification time of `relative` to `unixSeconds` (UTC).
    void setModificationTime(const Text& relative, std::int64_t unixSeconds) const;

private:
    Text m_root;
};
