// The tool's commands: one row each. A command reads its arguments and fills the report, or
// throws UsageError (exit status 2) or Refusal (exit status 1).
#pragma once

#include <vector>

#include "tools/Arguments.h"
#include "tools/Report.h"

struct Command {
    const wchar_t* name;
    const wchar_t* synopsis;  // the arguments after the command's name
    const wchar_t* summary;   // one line
    const wchar_t* details;   // the options, one per line; may be empty
    std::vector<OptionRule> options;  // besides --json and --help, which every command takes
    void (*run)(const Arguments& args, Report& report);
};

class CommandTable {
public:
    static const std::vector<Command>& commands();
    // nullptr for an unknown name.
    static const Command* find(const Text& name);

    // The tool's usage: every command's synopsis and summary.
    static Text usage();
    // One command's usage with its options.
    static Text usage(const Command& command);
};
