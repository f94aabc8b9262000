// `check PATH [--legacy]`: what the launcher would make of a launcher copy's configuration file.
#pragma once

#include "tools/CommandTable.h"

class CheckCommand {
public:
    static Command command();
    static void run(const Arguments& args, Report& report);
};
