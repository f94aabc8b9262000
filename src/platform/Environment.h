// The launcher's process environment, read through the C run time.
#pragma once

#include "editions/Edition.h"

// The value of the environment variable `name`, matched without regard to case as Windows does;
// empty when it is not set.
Text environmentVariable(const Text& name);
