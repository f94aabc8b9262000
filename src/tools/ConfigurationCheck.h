// `check`: applies a configuration file the way the launcher would, without choosing a JVM or
// starting anything, and collects what it finds. It drives the launcher's own line reader, key
// table and variables, and never stops on the file's content as the launcher's load does.
#pragma once

#include <vector>

#include "tools/Finding.h"

struct CheckResult {
    Text appliedFile;  // the configuration file that applies
    Text encoding;     // how its bytes were read
    std::vector<Finding> findings;  // in the order of their lines
    unsigned errors = 0;
    unsigned warnings = 0;
};

class ConfigurationCheck {
public:
    // `path` is the full path of a launcher copy or of a configuration file (".lap" in any case);
    // `callerDir` stands for the folder the launcher is started from (CALLER_DIR). Environment
    // variables are this process's own.
    static CheckResult run(const Text& path, const Text& callerDir, edition::Vocabulary vocabulary);
};
