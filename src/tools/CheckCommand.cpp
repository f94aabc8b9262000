/*
 * Provides the check command: its row for the command table and the function that runs it. run
 * insists on a single path, picks the vocabulary, leaves the checking to ConfigurationCheck and
 * turns the result into report fields.
 */
#include "tools/CheckCommand.h"

#include "editions/TextFormat.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "tools/ConfigurationCheck.h"
#include "tools/Joined.h"

Command CheckCommand::command() {
    return {L"check",
            L"PATH [--legacy]",
            L"Applies a configuration file as the launcher would, starting nothing, and reports what it finds.",
            L"  PATH      a launcher copy (its -Custom.lap, else its .lap is checked) or a .lap file\n"
            L"  --legacy  as the legacy edition reads it: keys that edition does not know are errors\n"
            L"Exit status 1 when an error was found; warnings and notes leave it 0.\n",
            {{L"legacy", false}},
            &CheckCommand::run};
}

void CheckCommand::run(const Arguments& args, Report& report) {
    if (args.positional().empty()) throw UsageError{TXT("check needs the launcher copy or .lap file to check")};
    if (args.positional().size() > 1) throw UsageError{formatted(TXT("check takes one file, not also %1"), {&args.positional()[1]})};
    const edition::Vocabulary vocabulary = args.flag(TXT("legacy")) ? edition::Vocabulary::Legacy : edition::Vocabulary::Full;
    // The path is made full first, because the check derives the executable, and from it the
    // folder for relative entries, from this text.
    const CheckResult result = ConfigurationCheck::run(fullPath(args.positional()[0]), currentDirectory(), vocabulary);

    const Text errors = decimalText(result.errors), warnings = decimalText(result.warnings);
    // Each count picks its own plural, and 0 takes the plural form: one error and no warnings give
    // "1 error, 0 warnings".
    report.setOutcome(formatted(result.errors == 1 ? (result.warnings == 1 ? TXT("%1 error, %2 warning") : TXT("%1 error, %2 warnings"))
                                                   : (result.warnings == 1 ? TXT("%1 errors, %2 warning") : TXT("%1 errors, %2 warnings")),
                                {&errors, &warnings}));
    report.add(TXT("applies"), TXT("applies"), result.appliedFile);
    // The encoding stays empty when the file could not be opened or was too large, and then no
    // such field is reported.
    if (!result.encoding.empty()) report.add(TXT("encoding"), TXT("read as"), result.encoding);
    report.addFindings(result.findings);
}
