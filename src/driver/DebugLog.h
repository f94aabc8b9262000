// The debug log: a text file to which the launch appends what it chose.
#pragma once

#include "editions/TextFormat.h"

// Appends `text` and a line end to the file at `path` (created when missing, never truncated,
// shared with other processes). Each character is stored as one byte; in the full edition a
// character above U+00FF is written as \uXXXX. Reports nothing: a file that cannot be opened or
// written is skipped silently.
void appendDebugLine(const Text& path, const Text& text);

// The bytes that stand for `text` in the debug log and on standard output: one byte per
// character, and in the full edition \uXXXX for a character above U+00FF.
Bytes logBytes(const Text& text);

// Writes `text` to standard output in those bytes, without adding a line end, and flushes it (a
// child process may write to the same output). A GUI process started without a console normally
// has no standard output; the write then simply fails.
void writeStandardOutput(const Text& text);
