// One thing `check` found in a configuration file.
#pragma once

#include <cstdint>

#include "editions/Edition.h"

struct Finding {
    // An error is something the launcher stops on or silently does without (exit status 1); a
    // warning a value that works, though perhaps not as meant; a note what cannot be checked
    // before the launch.
    enum class Severity { Error, Warning, Note };

    std::uint32_t line;  // the line on which the entry starts; 0 for the file as a whole
    Severity severity;
    const wchar_t* kind;  // the finding's name for scripts: "unknown-key", "missing-path", ...
    Text message;
    Text suggestion;  // the nearest known name, when there is one

    static const wchar_t* severityName(Severity severity) {
        return severity == Severity::Error ? L"error" : severity == Severity::Warning ? L"warning" : L"note";
    }
};
