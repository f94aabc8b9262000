#include "driver/ErrorPath.h"

#include "driver/FatalBox.h"

namespace {
// Process-wide, initialised before any code of the launcher runs and never reset.
Text s_defaultErrorText = TXT("Error in Java launcher.");
bool s_showErrorDetail = true;
}  // namespace

void showFatalError() { endWithWarningBox(s_defaultErrorText); }

void showFatalErrorDetail(const Text& detail) {
    if (!s_showErrorDetail) endWithWarningBox(s_defaultErrorText);
    endWithWarningBox(s_defaultErrorText + TXT(" ") + detail);
}

void setDefaultErrorText(const Text& text) { s_defaultErrorText = text; }

void setShowErrorDetail(bool show) { s_showErrorDetail = show; }
