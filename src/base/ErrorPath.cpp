#include "base/ErrorPath.h"

#include "base/Reporter.h"
#include "editions/TextFormat.h"

namespace {
// Process-wide, initialised before any code of the launcher runs and never reset.
Text s_defaultErrorText = TXT("Error in Java launcher.");
bool s_showErrorDetail = true;
}  // namespace

void showFatalError() { endWithReport(s_defaultErrorText); }

void showFatalErrorDetail(const Text& detail) {
    if constexpr (edition::kConfigurableErrorText) {
        if (!s_showErrorDetail) endWithReport(s_defaultErrorText);
    }
    endWithReport(joined({s_defaultErrorText, TXT(" "), detail}));
}

void showFatalErrorDetail(const Char* detail) { showFatalErrorDetail(Text(detail)); }

// The legacy edition's box always reads "Error in Java launcher." and the detail.
void setDefaultErrorText(const Text& text) {
    if constexpr (edition::kConfigurableErrorText) s_defaultErrorText = text;
}

void setShowErrorDetail(bool show) {
    if constexpr (edition::kConfigurableErrorText) s_showErrorDetail = show;
}
