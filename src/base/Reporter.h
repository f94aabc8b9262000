// The terminal act of the error path. Each executable links the reporter of its subsystem (a
// GUI build base/MessageBoxReporter.cpp, a console build base/StandardErrorReporter.cpp); unit
// tests link base/RecordingReporter.cpp instead.
#pragma once

#include "editions/Edition.h"

// Shows `text` to the user and exits through the C run time with status 1. Never returns. The
// GUI reporter shows a warning box (no owner, MB_ICONWARNING) captioned with the executable's full
// path and waits until it is closed. The console reporter writes the text to standard error, one
// line per line of the text and each ended with CR LF, and shows no window at all.
[[noreturn]] void endWithReport(const Text& text);
