// The single error path: one warning box captioned with the executable's path, then exit status 1.
#pragma once

#include "editions/Edition.h"

// Shows the default error text alone and ends the process with status 1. Never returns.
[[noreturn]] void showFatalError();

// Shows the default error text, one blank and the detail (the text alone when details are
// switched off) and ends the process with status 1. Never returns.
[[noreturn]] void showFatalErrorDetail(const Text& detail);
// The same for a guard's own message, a literal: the text is made here, once, not at every guard.
[[noreturn]] void showFatalErrorDetail(const Char* detail);

// The two setters below change process-wide state that every later report uses, whichever copy
// of the settings the configuration was applied to.

// Replaces the default error text ("Error in Java launcher." at start); an empty text is accepted.
// Changes nothing in the legacy edition.
void setDefaultErrorText(const Text& text);

// Switches the detail of showFatalErrorDetail on or off (on at start). Changes nothing in the
// legacy edition, which always shows the detail.
void setShowErrorDetail(bool show);
