// The system's own text for a Win32 error code.
#pragma once

#include <initializer_list>

#include "editions/Edition.h"

class SystemError {
public:
    // "<what>: <system message> (error <code>)"; `what` is a pattern for formatted().
    static Text describe(unsigned long code, const Char* what, std::initializer_list<const Text*> arguments = {});
    // The same for GetLastError(), read before anything else is done.
    static Text last(const Char* what, std::initializer_list<const Text*> arguments = {});
};
