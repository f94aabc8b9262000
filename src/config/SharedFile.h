// The configuration file's platform seam: opening it for reading while others may use it, and the
// console note of the file name.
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

// Writes `text` to standard output as it is, without a line end.
void writeStandardOutput(const Text& text);
