// The reporter of unit tests: records each report and unwinds the test through FatalExit.
#include "base/ErrorPath.h"
#include "base/Reporter.h"
#include "platform/Process.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

std::vector<FatalReport>& fatalReports() {
    static std::vector<FatalReport> reports;
    return reports;
}

void endWithReport(const Text& text) {
    fatalReports().push_back({text, moduleFileName()});
    throw FatalExit{text};
}

namespace {
// Each test starts with the error path as it is at process start.
class ResetErrorPath : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        setDefaultErrorText(TXT("Error in Java launcher."));
        setShowErrorDetail(true);
        fatalReports().clear();
    }
};
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ResetErrorPath);
    return true;
}();
}  // namespace
