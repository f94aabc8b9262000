// The tool's entry: picks the command from the table, runs it and writes its report.
#pragma once

#include <vector>

#include "editions/Edition.h"

class Tool {
public:
    struct Output {
        Text out;  // for standard output
        Text err;  // for standard error
    };

    // Returns the exit status: 0 done (or usage asked for), 1 refused, failed or an error found,
    // 2 usage error.
    static int run(const std::vector<Text>& args, Output& output);
};
