// The terminal act of the error path. The executables link driver/FatalBox.cpp; unit tests link a
// recording stand-in instead.
#pragma once

#include "editions/Edition.h"

// Shows `text` in a warning box (no owner, MB_ICONWARNING) captioned with the executable's full
// path, waits until it is closed, then exits through the C run time with status 1. Never returns.
[[noreturn]] void endWithWarningBox(const Text& text);
