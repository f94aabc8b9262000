// `brand EXE --icon FILE.ico [...]`: writes an application's icon and version information
// into a copy of a launcher, in place.
#pragma once

#include "tools/BrandRequest.h"
#include "tools/CommandTable.h"

class BrandCommand {
public:
    static Command command();
    static void run(const Arguments& args, Report& report);
    // The request the arguments make; throws UsageError.
    static BrandRequest request(const Arguments& args);
};
