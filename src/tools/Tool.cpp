#include "tools/Tool.h"

#include <new>

#include "tools/CommandTable.h"
#include "tools/Joined.h"

namespace {

// A refusal and a check that found an error both fail.
const int kDone = 0, kFailed = 1, kUsage = 2;

bool asksForHelp(const Text& arg) { return arg == TXT("--help") || arg == TXT("-h") || arg == TXT("/?"); }

}  // namespace

int Tool::run(const std::vector<Text>& args, Output& output) {
    if (args.empty() || asksForHelp(args[0])) {
        output.out = CommandTable::usage();
        return kDone;
    }
    const Command* command = CommandTable::find(args[0]);
    if (!command) {
        output.err = joined(TXT("launcher-tool: unknown command "), args[0], TXT("\n\n"), CommandTable::usage());
        return kUsage;
    }
    std::vector<OptionRule> options = command->options;
    options.push_back({L"json", false});
    options.push_back({L"help", false});
    const std::vector<Text> rest(args.begin() + 1, args.end());
    try {
        Arguments parsed = Arguments::parse(rest, options);
        if (parsed.flag(TXT("help"))) {
            output.out = CommandTable::usage(*command);
            return kDone;
        }
        const Text file = parsed.positional().empty() ? Text() : parsed.positional()[0];
        Report report(command->name, file);
        try {
            command->run(parsed, report);
        } catch (const Refusal& refusal) {
            report.refuse(refusal);
        } catch (const std::bad_alloc&) {
            report.refuse({file, TXT("out of memory")});
        }
        if (parsed.flag(TXT("json")))
            output.out = report.json();
        else if (!report.refused())
            output.out = report.text();
        if (report.refused()) output.err = report.errorText();
        return report.ok() ? kDone : kFailed;
    } catch (const UsageError& e) {
        output.err = joined(TXT("launcher-tool "), command->name, TXT(": "), e.message, TXT("\n\n"),
                            CommandTable::usage(*command));
        return kUsage;
    }
}
