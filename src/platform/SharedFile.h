// The configuration file's platform seam: opening it for reading while others may use it.
#pragma once

#include "editions/Edition.h"

#include <cstdio>
#include <memory>

struct StreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// Opens `path` for reading bytes, letting other processes read and write it meanwhile. Empty when
// the file cannot be opened (missing, a folder, locked, no access).
Stream openSharedForReading(const Text& path);
