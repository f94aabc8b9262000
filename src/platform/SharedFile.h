// The configuration file's platform seam: opening it for reading while others may use it.
#pragma once

#include "editions/Edition.h"

#include <cstdint>
#include <cstdio>
#include <memory>

struct StreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// Opens `path` for reading bytes, letting other processes read and write it meanwhile. Empty when
// the file cannot be opened (missing, a folder, locked, no access) and when the name is no
// regular file (a pipe, a device such as NUL or CON): those have no end to read to.
Stream openSharedForReading(const Text& path);

// The size in bytes of the file of an open stream; 0 when it cannot be told.
std::uint64_t fileSize(std::FILE* file);
