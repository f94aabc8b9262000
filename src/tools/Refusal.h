// Thrown when a command refuses or fails: the file concerned and why. Exit status 1.
#pragma once

#include "editions/Edition.h"

struct Refusal {
    Text file;
    Text reason;
};
