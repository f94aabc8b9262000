// The debug log: a text file to which the launch appends what it chose.
#pragma once

#include "editions/Edition.h"

#include <vector>

// Not std::string: the full edition would link the whole narrow string library for this alone.
using Bytes = std::vector<char>;

// Appends `text` and a line end to the file at `path` (created when missing, never truncated,
// shared with other processes). Each character is stored as one byte; in the full edition a
// character above U+00FF is written as \uXXXX. Reports nothing: a file that cannot be opened or
// written is skipped silently.
void appendDebugLine(const Text& path, const Text& text);

// The bytes that stand for `text` in the debug log and on standard output: one byte per
// character, and in the full edition \uXXXX for a character above U+00FF.
Bytes logBytes(const Text& text);
