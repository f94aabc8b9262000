// Unit tests link a recording stand-in for the error path's terminal act: instead of a message
// box and exit status 1 it records the box and throws FatalExit, which unwinds the test's call.
// An outer guard may catch FatalExit and report again; the first report is the one that counts.
#pragma once

#include "editions/Edition.h"

#include <vector>

struct FatalExit {
    Text text;
};

struct FatalReport {
    Text text;
    Text caption;
};

std::vector<FatalReport>& fatalReports();

// Runs `step`, which must end in the error path, and returns the first box's text. Returns
// "<no report>" when the step came back without reporting.
template <class Step>
Text fatalTextOf(Step&& step) {
    fatalReports().clear();
    try {
        step();
    } catch (const FatalExit&) {
    }
    if (fatalReports().empty()) return TXT("<no report>");
    return fatalReports().front().text;
}
