// The system's own text for a Win32 error code.
#pragma once

#include "editions/Edition.h"

class SystemError {
public:
    // "<what>: <system message> (error <code>)".
    static Text describe(const Text& what, unsigned long code);
    // The same for GetLastError(), which must be read before any other call.
    static Text last(const Text& what);
};
