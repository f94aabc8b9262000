// Standard output, and the one-byte-per-character form that it and the debug log share.
#pragma once

#include "editions/TextFormat.h"

// The bytes that stand for `text` in the debug log and on standard output: one byte per
// character, and in the full edition \uXXXX for a character above U+00FF.
Bytes logBytes(const Text& text);

// Writes `text` to standard output in those bytes, without adding a line end, and flushes it (a
// child process may write to the same output). A GUI process started without a console normally
// has no standard output; the write then simply fails.
void writeStandardOutput(const Text& text);
