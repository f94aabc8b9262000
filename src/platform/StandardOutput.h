// Standard output and standard error, and the one-byte-per-character form that standard output
// and the debug log share.
#pragma once

#include "editions/TextFormat.h"

// The bytes that stand for `text` in the debug log and on standard output: one byte per
// character, and in the full edition \uXXXX for a character above U+00FF.
Bytes logBytes(const Text& text);

// Writes `text` to standard output in those bytes, without adding a line end, and flushes it (a
// child process may write to the same output). A GUI process started without a console normally
// has no standard output; the write then simply fails.
void writeStandardOutput(const Text& text);

// Writes `text` to standard error as it is (line ends included). On a console every character
// shows (the console's own UTF-16 call); anywhere else (a pipe, a file) it goes as UTF-8 bytes.
// Nothing happens when the process has no standard error.
void writeStandardError(const Text& text);
