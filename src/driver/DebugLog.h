// The debug log: a text file to which the launch appends what it chose.
#pragma once

#include "editions/Edition.h"

// Appends `text` and a line end to the file at `path` (created when missing, never truncated,
// shared with other processes). Each character is stored as one byte (logBytes); in the full
// edition a character above U+00FF is written as \uXXXX. Reports nothing: a file that cannot be
// opened or written is skipped silently.
void appendDebugLine(const Text& path, const Text& text);
