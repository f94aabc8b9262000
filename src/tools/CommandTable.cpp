/*
 * Holds the rows of the tool's commands and builds the usage texts from them, so a row added to
 * the table is both found by name and listed.
 */
#include "tools/CommandTable.h"

#include "tools/BrandCommand.h"
#include "tools/CheckCommand.h"
#include "tools/Joined.h"

const std::vector<Command>& CommandTable::commands() {
    // Built on the first call and kept until the program ends, so the pointers that find returns
    // stay valid. The order of the rows is their order in the usage text.
    static const std::vector<Command> table = {
        BrandCommand::command(),
        CheckCommand::command(),
    };
    return table;
}

const Command* CommandTable::find(const Text& name) {
    for (const Command& c : commands())
        if (name == c.name) return &c;
    return nullptr;
}

Text CommandTable::usage() {
    Text out = TXT("Usage: launcher-tool COMMAND ARGUMENTS [--json]\n\nCommands:\n");
    for (const Command& c : commands()) append(out, TXT("  "), c.name, TXT(" "), c.synopsis, TXT("\n      "), c.summary, TXT("\n"));
    out += TXT("\n  --json  the findings as JSON on standard output\n"
               "  --help  this text; after a command, that command's options\n"
               "\nExit status: 0 done, 1 refused, failed or an error found, 2 usage error.\n");
    return out;
}

Text CommandTable::usage(const Command& command) {
    Text out = joined(TXT("Usage: launcher-tool "), command.name, TXT(" "), command.synopsis, TXT(" [--json]\n"),
                      command.summary, TXT("\n"));
    // Without this test an empty details text would leave a blank line.
    if (*command.details) append(out, TXT("\n"), command.details);
    out += TXT("  --json  the findings as JSON on standard output\n");
    return out;
}
