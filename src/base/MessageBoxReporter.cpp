#include "base/Reporter.h"

#include "platform/Process.h"
#include "platform/Api.h"

void endWithReport(const Text& text) {
    // The caption keeps the first 259 characters of a deeper path, as a 260-unit buffer would.
    const Text caption = moduleFileName().substr(0, MAX_PATH - 1);
    api::messageBox(nullptr, text.c_str(), caption.c_str(), MB_ICONWARNING);
    std::exit(1);
}
