// Standard error, where a console program reports its failures.
#pragma once

#include "editions/Edition.h"

// Writes `text` to standard error as it is (line ends included). On a console every character
// shows (the console's own UTF-16 call); anywhere else (a pipe, a file) it goes as UTF-8 bytes.
// Nothing happens when the process has no standard error.
void writeStandardError(const Text& text);
