#include "base/Reporter.h"

#include "platform/Process.h"
#include "platform/Api.h"

void endWithReport(const Text& text) {
    const Text caption = moduleFileName();
    api::messageBox(nullptr, text.c_str(), caption.c_str(), MB_ICONWARNING);
    std::exit(1);
}
