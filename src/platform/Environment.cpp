#include "platform/Environment.h"

#include "platform/Api.h"

Text environmentVariable(const Text& name) {
    // The run time's lookup ignores case, as the system's does.
    const Char* value = api::getenv(name.c_str());
    return value != nullptr ? Text(value) : Text();
}
