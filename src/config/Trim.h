#pragma once

#include "editions/Edition.h"

// Removes space, horizontal tab and line feed (not carriage return or other white space) from
// both ends.
Text trim(const Text& text);
