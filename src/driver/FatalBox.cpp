#include "driver/FatalBox.h"

#include "driver/Process.h"
#include "editions/Api.h"

void endWithWarningBox(const Text& text) {
    const Text caption = moduleFileName();
    api::messageBox(nullptr, text.c_str(), caption.c_str(), MB_ICONWARNING);
    std::exit(1);
}
