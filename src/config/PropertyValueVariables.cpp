#include "config/PropertyValueVariables.h"

#include "platform/Environment.h"
#include "config/Trim.h"
#include "base/Guards.h"
#include "jvm/JVMInfo.h"
#include "settings/Properties.h"

namespace {

const Char* const kOpener = TXT("${");
constexpr std::size_t kOpenerLength = 2;
constexpr Char kCloser = TXT('}');

// The trimmed name between an opener at `open` and its closer at `close`.
Text nameBetween(const Text& text, std::size_t open, std::size_t close) {
    return trim(text.substr(open + kOpenerLength, close - open - kOpenerLength));
}

}  // namespace

Text& PropertyValueVariables::resolve(Text& text) const {
    return guardReplacing(TXT("Error resolving property variables."), [&]() -> Text& {
        // Built into a new text so that a line full of references stays linear.
        Text resolved;
        std::size_t position = 0;
        for (;;) {
            const auto open = text.find(kOpener, position);
            if (open == Text::npos) break;
            // No nesting: the first closer after an opener ends the reference.
            const auto close = text.find(kCloser, open + kOpenerLength);
            if (close == Text::npos) throw Text(TXT("Error resolving property variables."));
            resolved.append(text, position, open - position);
            // What a value brings in is not scanned again.
            resolved += getValue(nameBetween(text, open, close));
            position = close + 1;
        }
        if (position == 0) return text;
        resolved.append(text, position, Text::npos);
        text.swap(resolved);
        return text;
    });
}

Text PropertyValueVariables::getValue(const Text& name) const {
    return guardReplacing(TXT("Error getting value from property variable."), [&] {
        if (name == TXT("FOUND_JAVA_HOME")) {
            // Nothing is chosen yet only when a late reference is resolved too early: no home.
            const JVMInfo* chosen = m_properties.getChosenJvm();
            return chosen != nullptr ? chosen->getJavaHomePath() : Text();
        }
        const Text envPrefix = TXT("env.");
        if (name.compare(0, envPrefix.size(), envPrefix) == 0) {
            return environmentVariable(name.substr(envPrefix.size()));
        }
        if (name == TXT("SELF_HOME")) return m_properties.getSelfHomePath();
        if (name == TXT("FOUND_EXE_FOLDER")) {
            const Text& exe = m_properties.getFullPathAndNameOfExe();
            const auto slash = exe.rfind(TXT('\\'));
            return slash != Text::npos ? exe.substr(0, slash) : Text();
        }
        if (name == TXT("CALLER_DIR")) return m_properties.getCallerDir();
        return Text();
    });
}

bool PropertyValueVariables::hasVariables(const Text& text) {
    const auto open = text.find(kOpener);
    return open != Text::npos && text.find(kCloser, open + kOpenerLength) != Text::npos;
}

bool PropertyValueVariables::hasLateVariables(const Text& text) {
    return guardReplacing(TXT("Error while determining if property contains late variables."), [&] {
        std::size_t position = 0;
        for (;;) {
            const auto open = text.find(kOpener, position);
            if (open == Text::npos) return false;
            const auto close = text.find(kCloser, open + kOpenerLength);
            if (close == Text::npos) return false;
            if (nameBetween(text, open, close) == TXT("FOUND_JAVA_HOME")) return true;
            position = close + 1;
        }
    });
}
