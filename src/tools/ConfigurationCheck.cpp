/*
 * Replays how the launcher would apply a configuration file and gathers what would go wrong as
 * findings with line numbers. ConfigurationCheck::run settles which file applies and which
 * executable it belongs to, reads the entries and hands them to a Checker in the order of roundOf.
 * Checker::entry tests the references, then the key, then the value. A working directory met on
 * the way is remembered, and splash images wait for finish, which must therefore come after the
 * last round. At the end run sorts the findings by line and counts errors and warnings.
 */
#include "tools/ConfigurationCheck.h"

#include <utility>

#include "config/ConfigurationKeys.h"
#include "config/PropertiesFile.h"
#include "config/PropertyValueVariables.h"
#include "config/Trim.h"
#include "editions/TextFormat.h"
#include "jvm/JVMInfo.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/SharedFile.h"
#include "settings/Properties.h"
#include "settings/PropertiesCustom.h"
#include "tools/Joined.h"
#include "tools/NearestName.h"

using edition::Vocabulary;
using Severity = Finding::Severity;

namespace {

// What the value of a key must be for the launcher to use it as meant.
enum class ValueCheck { File, JavaHome, Folder, WorkingDir, Splash, Bundle, VmType, Boolean, None };

// One key whose value or time of use matters to the check. A row with ValueCheck::None is there
// for choosesJvm alone.
struct KeyCheck {
    const Char* name;
    ValueCheck check;
    bool choosesJvm;  // read by the JVM selection, so applied too late when it uses FOUND_JAVA_HOME
};

// Keys missing here take any text.
const KeyCheck kKeyChecks[] = {
    {TXT("velto.jvm.path"), ValueCheck::File, true},
    {TXT("velto.java.home.path"), ValueCheck::JavaHome, true},
    {TXT("velto.java.bundle"), ValueCheck::Bundle, true},
    {TXT("velto.bin.jvm.dir"), ValueCheck::VmType, true},
    {TXT("velto.min.java.version"), ValueCheck::None, true},
    {TXT("velto.max.java.version"), ValueCheck::None, true},
    {TXT("velto.working.dir"), ValueCheck::WorkingDir, false},
    {TXT("velto.splash"), ValueCheck::Splash, false},
    {TXT("velto.trap.console.ctrl"), ValueCheck::Boolean, false},
    {TXT("velto.sysprop.process.id"), ValueCheck::Boolean, false},
    {TXT("velto.classpath.jars.dir"), ValueCheck::Folder, false},
    {TXT("velto.classpath.jars.dir.recursive"), ValueCheck::Folder, false},
    {TXT("velto.library.path.dir"), ValueCheck::Folder, false},
    {TXT("velto.library.path.dir.recursive"), ValueCheck::Folder, false},
    {TXT("velto.memory.check.limits"), ValueCheck::Boolean, false},
    {TXT("velto.error.show.detail"), ValueCheck::Boolean, false},
};

const KeyCheck* keyCheck(const Text& name) {
    for (const KeyCheck& k : kKeyChecks)
        if (name == k.name) return &k;
    return nullptr;
}


// The words a keyword key takes, after the launcher has lowered their case.
const Char* const kBundleWords[] = {keyword::kSdk,       keyword::kJre,        keyword::kPreferJre,
                            keyword::kPreferSdk, keyword::kRequireJre, keyword::kRequireSdk};
const Char* const kVmTypeWords[] = {keyword::kClient,       keyword::kServer,        keyword::kPreferClient,
                            keyword::kPreferServer, keyword::kRequireClient, keyword::kRequireServer};
// Boolean values that read as they look.
const Char* const kBooleanWords[] = {TXT("true"), TXT("false"), TXT("yes"), TXT("no"), TXT("t"), TXT("f"), TXT("y"), TXT("n")};
const Char* const kVariableNames[] = {TXT("SELF_HOME"), TXT("FOUND_EXE_FOLDER"), TXT("CALLER_DIR"), TXT("FOUND_JAVA_HOME")};

bool contains(Names words, const Text& word) {
    for (const Char* w : words)
        if (word == w) return true;
    return false;
}

Text listed(Names words) {
    Text out;
    for (const Char* w : words) {
        if (!out.empty()) out += TXT(", ");
        out += w;
    }
    return out;
}

// " (did you mean X?)", or nothing.
Text didYouMean(const Text& suggestion, const Char* pattern = TXT(" (did you mean %1?)")) {
    return suggestion.empty() ? Text() : formatted(pattern, {&suggestion});
}

bool startsWith(const Text& text, const Char* prefix) { return text.compare(0, Text::traits_type::length(prefix), prefix) == 0; }

bool endsWith(const Text& text, const Char* tail) {
    const std::size_t n = Text::traits_type::length(tail);
    // The length is tested first: for a shorter text, size minus n would wrap round to a huge
    // position and compare would throw.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::vector<const Char*> keyNames(Vocabulary vocabulary) {
    std::vector<const Char*> names;
    for (unsigned i = 1; i <= configurationKeyCount(vocabulary); ++i) names.push_back(configurationKeyAt(vocabulary, i)->name);
    return names;
}

// The round in which the launcher applies an entry: launcher entries before the others, each
// without references, then with references, and those naming FOUND_JAVA_HOME after the JVM is chosen.
constexpr int kRounds = 6;
// Lateness is tested first, so an entry naming FOUND_JAVA_HOME cannot land in an early round. Of
// the rest, a launcher entry gets 0 without references and 1 with them, another entry 2 or 3. The
// results must stay below kRounds, or the loop in run would pass over the entries of the highest
// round.
int roundOf(const Text& text) {
    const bool launcher = PropertiesCustom::isLauncherProperty(text);
    if (PropertyValueVariables::hasLateVariables(text)) return launcher ? 4 : 5;
    return (launcher ? 0 : 2) + (PropertyValueVariables::hasVariables(text) ? 1 : 0);
}

// `path` as the launcher finds it with `base` as the current directory.
Text againstFolder(const Text& path, const Text& base) {
    const auto isSlash = [](Char c) { return c == TXT('\\') || c == TXT('/'); };
    if (path.size() >= 2 && path[1] == TXT(':')) return path;
    // \\server\share stays as it is, while \data takes the drive of base: with C:\app it becomes
    // C:\data. The callers pass values they have found not to be empty.
    if (isSlash(path[0])) return path.size() >= 2 && isSlash(path[1]) ? path : base.substr(0, 2).append(path);
    return withTrailingBackslash(base).append(path);
}

// A folder the launcher can list ("X\*" finds at least "." in any folder but a drive's root).
bool folderExists(const Text& path) { return fileExists(withTrailingBackslash(path).append(1, TXT('*'))); }

// Checks entries one at a time and adds its findings to the result it was given. It keeps
// references to the result and the properties, so both must outlive it, and it remembers the
// working directory and splash images for finish.
class Checker {
public:
    Checker(CheckResult& result, const Properties& properties, Vocabulary vocabulary)
        : m_result(result), m_properties(properties), m_variables(properties), m_vocabulary(vocabulary),
          m_keyNames(keyNames(vocabulary)) {}

    void add(std::uint32_t line, Severity severity, const wchar_t* kind, const Char* pattern,
             std::initializer_list<const Text*> arguments, const Text& suggestion = Text()) {
        m_result.findings.push_back({line, severity, kind, formatted(pattern, arguments), suggestion});
    }

    void entry(const PropertyFileEntry& entry);
    // The checks that need every entry applied first.
    void finish();

private:
    bool references(std::uint32_t line, const Text& text);
    void unknownKey(std::uint32_t line, const Text& name);
    void value(std::uint32_t line, const KeyCheck& key, const Text& value);
    // A file or folder the entry names: found against the home folder as the launcher finds it.
    void path(std::uint32_t line, const KeyCheck& key, const Text& value);
    // `consequence` may name the key (%1) and the value (%2).
    void missing(std::uint32_t line, const Char* key, const Text& value, const Text& found, const Char* consequence);

    struct Splash {
        std::uint32_t line;
        Text value;
    };

    CheckResult& m_result;
    const Properties& m_properties;
    const PropertyValueVariables m_variables;
    const Vocabulary m_vocabulary;
    const std::vector<const Char*> m_keyNames;
    Text m_workingDir;  // full; empty when none is set
    std::vector<Splash> m_splashes;
};

// References and lateness are tested on the text as written, before resolving changes it. The name
// is then read from the resolved copy, so a key spelt through a variable is recognised too. An
// unclosed reference ends the checks of this entry.
void Checker::entry(const PropertyFileEntry& entry) {
    const std::uint32_t line = entry.m_lineNumber;
    if (!references(line, entry.m_text)) return;
    const bool late = PropertyValueVariables::hasLateVariables(entry.m_text);
    Text text = entry.m_text;
    m_variables.resolve(text);
    const Text name = trim(PropertiesFile::parseName(text));
    // A Java system property is not looked up as a launcher key. It has no value check and returns
    // below before it could be reported as unknown.
    const ConfigurationKey* key = Properties::isJavaSystemProperty(text) ? nullptr : findConfigurationKey(name, m_vocabulary);
    const KeyCheck* check = key ? keyCheck(name) : nullptr;
    // Such an entry cannot have its effect, so this warning takes the place of the general note
    // and the value is not checked.
    if (late && check && check->choosesJvm) {
        add(line, Severity::Warning, L"late-choice",
            TXT("%1 uses ${FOUND_JAVA_HOME}: it is applied after the JVM is chosen, so it cannot change the choice"), {&name});
        return;
    }
    if (late) add(line, Severity::Note, L"late", TXT("uses ${FOUND_JAVA_HOME}: resolved after the JVM is chosen, not checked"), {});
    if (Properties::isJavaSystemProperty(text)) return;
    if (!key) {
        unknownKey(line, name);
        return;
    }
    // A late value depends on a Java home that is not known here, so testing it could report a
    // path that is fine at launch.
    if (check && !late) value(line, *check, trim(PropertiesFile::parseValue(text)));
}

// Walks through the ${...} references and returns false at the first unclosed one, which makes
// entry stop. In a${X}b${Y the first opens at 1 and closes at 4, the search goes on from 5, and
// the second, at 6, has no closing brace. An unknown name is reported without ending the walk.
bool Checker::references(std::uint32_t line, const Text& text) {
    std::size_t position = 0;
    for (;;) {
        const auto open = text.find(TXT("${"), position);
        if (open == Text::npos) return true;
        const auto close = text.find(TXT('}'), open + 2);
        if (close == Text::npos) {
            add(line, Severity::Error, L"unclosed-reference",
                TXT("\"${\" without a closing \"}\": the launcher stops with \"Error resolving property variables.\""), {});
            return false;
        }
        const Text name = trim(text.substr(open + 2, close - open - 2));
        position = close + 1;
        if (contains(kVariableNames, name)) continue;
        if (startsWith(name, TXT("env."))) {
            if (environmentVariable(name.substr(4)).empty())
                add(line, Severity::Note, L"unset-variable",
                    TXT("${%1} is empty here: the environment variable is not set in this environment"), {&name});
            continue;
        }
        // A prefix in the wrong case keeps the variable's own name, so ENV.TEMP leads to env.TEMP.
        // Other names are compared with the known ones.
        const Text suggestion = startsWith(lowercasedAscii(name), TXT("env.")) ? TXT("env.") + name.substr(4)
                                                                              : NearestName::among(name, kVariableNames);
        const Text mean = didYouMean(suggestion, TXT(" (did you mean ${%1}?)"));
        add(line, Severity::Warning, L"unknown-variable", TXT("unknown variable ${%1}%2: it resolves to the empty text"),
            {&name, &mean}, suggestion);
    }
}

void Checker::unknownKey(std::uint32_t line, const Text& name) {
    // Other names are the application's own entries, which the launcher leaves alone.
    if (!startsWith(lowercasedAscii(name), TXT("velto"))) return;
    // Tested before the spelling search: the name is spelt correctly but belongs to the other
    // edition, so suggesting a similar key would mislead.
    if (m_vocabulary == Vocabulary::Legacy && findConfigurationKey(name, Vocabulary::Full)) {
        add(line, Severity::Error, L"legacy-key", TXT("%1 is not a key of the legacy edition: it ignores the line"), {&name});
        return;
    }
    const Text suggestion = NearestName::among(name, m_keyNames);
    const Text mean = didYouMean(suggestion);
    add(line, Severity::Error, L"unknown-key", TXT("unknown key %1%2: the launcher ignores the line"), {&name, &mean},
        suggestion);
}

void Checker::value(std::uint32_t line, const KeyCheck& key, const Text& value) {
    const Text keyName = key.name;
    const Text lowered = lowercasedAscii(value);
    switch (key.check) {
    case ValueCheck::Bundle:
    case ValueCheck::VmType: {
        const bool bundle = key.check == ValueCheck::Bundle;
        const Names words = bundle ? Names(kBundleWords) : Names(kVmTypeWords);
        // The lowered value is compared, so the case does not matter, and an empty value is
        // accepted. The message below still shows the value as written.
        if (lowered.empty() || contains(words, lowered)) return;
        const Text suggestion = NearestName::among(lowered, words);
        const Text list = listed(words), mean = didYouMean(suggestion);
        const Text stop = bundle ? TXT("Desired Java bundle settings are not correct.") : TXT("Desired JVM settings are not correct.");
        add(line, Severity::Error, L"keyword",
            TXT("%1: %2 is not one of %3%4: a choice among registered Java installs stops with \"%5\""),
            {&keyName, &value, &list, &mean, &stop}, suggestion);
        return;
    }
    case ValueCheck::Boolean: {
        // The list adds the plain ways of saying no to what isTrue accepts. So "no" passes without
        // a finding, while "on" gets the warning because it reads as false.
        if (isTrue(value) || contains(kBooleanWords, lowered)) return;
        const Text shown = value.empty() ? Text(TXT("an empty value")) : formatted(TXT("\"%1\""), {&value});
        add(line, Severity::Warning, L"boolean", TXT("%1: %2 reads as false; only a value beginning with T or Y is true"),
            {&keyName, &shown});
        return;
    }
    case ValueCheck::File:
    case ValueCheck::JavaHome:
    case ValueCheck::Folder:
    case ValueCheck::WorkingDir:
        if (!value.empty()) path(line, key, value);
        return;
    case ValueCheck::Splash:
        // Shown after the change to the working directory, so found from there.
        if (!value.empty()) m_splashes.push_back({line, value});
        return;
    case ValueCheck::None:
        return;
    }
}

// Resolves the value against the launcher's home folder and looks for it as a folder or as a file,
// depending on the key. The value must not be empty, since its first and last characters are read;
// the caller tests that.
void Checker::path(std::uint32_t line, const KeyCheck& key, const Text& value) {
    const Text found = againstFolder(value, m_properties.getSelfHomePath());
    const bool folder = key.check == ValueCheck::Folder || key.check == ValueCheck::WorkingDir;
    // Remembered even when the folder is missing, so finish looks for splash images where the
    // entry points. A working directory checked later replaces an earlier one.
    if (key.check == ValueCheck::WorkingDir) m_workingDir = found;
    // The launcher asks for a Java home as written: with a trailing backslash it is never found.
    if (folder ? folderExists(found) : fileExists(found)) return;
    const Char* consequence = TXT("the launcher goes on as if the line were not there");
    if (key.check == ValueCheck::Folder) consequence = TXT("the folder does not exist");
    if (key.check == ValueCheck::WorkingDir) consequence = TXT("the launch stops with \"Could not change directory to %2\"");
    // The lookup as written failed but the folder is there, so the trailing backslash is the real
    // cause and gets its own message instead of "does not exist".
    if (key.check == ValueCheck::JavaHome && value.back() == TXT('\\') && folderExists(found)) {
        const Text name = key.name;
        add(line, Severity::Error, L"missing-path", TXT("%1: %2 ends in a backslash, which is never found; write it without"),
            {&name, &value});
        return;
    }
    missing(line, key.name, value, found, consequence);
}

void Checker::missing(std::uint32_t line, const Char* key, const Text& value, const Text& found, const Char* consequence) {
    // The full path is added when it differs from the value: lib with the home folder C:\app gives
    // " (C:\app\lib)", while an absolute path is not shown twice.
    const Text name = key, where = found != value ? formatted(TXT(" (%1)"), {&found}) : Text();
    const Text then = formatted(consequence, {&name, &value});
    add(line, Severity::Error, L"missing-path", TXT("%1: %2 does not exist%3; %4"), {&name, &value, &where, &then});
}

void Checker::finish() {
    const Text& base = m_workingDir.empty() ? m_properties.getSelfHomePath() : m_workingDir;
    for (const Splash& s : m_splashes) {
        const Text found = againstFolder(s.value, base);
        if (!fileExists(found))
            missing(s.line, TXT("velto.splash"), s.value, found, TXT("no splash screen is shown"));
    }
}

// How the launcher reads the file's bytes: the full editions decode what they detect; the legacy
// edition keeps the bytes of the ANSI code page (dropping a UTF-8 mark) and converts only UTF-16.
void readEncoding(TextEncoding encoding, Vocabulary vocabulary, CheckResult& result) {
    const bool utf16 = encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
    result.encoding = vocabulary == Vocabulary::Legacy && !utf16 ? TXT("ANSI code page") : encodingName(encoding);
}

// The path must end in .lap: those 4 characters are cut off, then the 7 of -custom if they are
// there, so C:\app\Run-Custom.lap and C:\app\Run.lap both give C:\app\Run.exe. The test uses a
// lowered copy, which leaves the case of the result alone.
Text executableOf(const Text& configurationFile) {
    Text base = configurationFile.substr(0, configurationFile.size() - 4);
    if (endsWith(lowercasedAscii(base), TXT("-custom"))) base.resize(base.size() - 7);
    return base.append(TXT(".exe"));
}

}  // namespace

CheckResult ConfigurationCheck::run(const Text& path, const Text& callerDir, Vocabulary vocabulary) {
    CheckResult result;
    Properties properties;
    properties.setCallerDir(callerDir);
    const bool configurationFile = endsWith(lowercasedAscii(path), TXT(".lap"));
    // Set before the file name is asked for and before the Checker is built, as both work from
    // these properties.
    properties.setFullPathAndNameOfExe(configurationFile ? executableOf(path) : path);
    result.appliedFile = configurationFile ? path : PropertiesFile(properties).getFileName();

    Checker checker(result, properties, vocabulary);
    const Text base = path.substr(0, path.size() - 4);
    // A -Custom file given as the path is itself the one that applies, so the warning is kept for
    // a plain .lap file with such a file beside it.
    if (configurationFile && !endsWith(lowercasedAscii(base), TXT("-custom"))) {
        const Text custom = Text(base).append(TXT("-Custom.lap"));
        if (openSharedForReading(custom))
            checker.add(0, Severity::Warning, L"custom-file", TXT("%1 exists: the launcher reads it instead"), {&custom});
    }
    EntryList entries;
    {
        // When the file does not open, entries stays empty: the rounds below have nothing to do,
        // and the result carries the error alone or after the custom-file warning.
        const Stream file = openSharedForReading(result.appliedFile);
        if (!file) {
            checker.add(0, Severity::Error, L"file", TXT("Could not open file %1"), {&result.appliedFile});
        } else {
            TextEncoding encoding = TextEncoding::Ascii;
            if (!PropertiesFile::readEntries(file.get(), entries, &encoding)) {
                checker.add(0, Severity::Error, L"file", TXT("The configuration file is larger than 16 MB: %1"),
                            {&result.appliedFile});
            } else {
                readEncoding(encoding, vocabulary, result);
            }
        }
    }

    // Each round goes through the entries in file order and picks its own. A working directory
    // from a later round therefore wins over one from an earlier round, whatever their lines.
    for (int round = 0; round < kRounds; ++round)
        for (const PropertyFileEntry& e : entries)
            if (roundOf(e.m_text) == round) checker.entry(e);
    checker.finish();

    // In the order of the lines, those of one line in the order found.
    std::vector<Finding>& findings = result.findings;
    for (std::size_t i = 1; i < findings.size(); ++i)
        for (std::size_t j = i; j > 0 && findings[j - 1].line > findings[j].line; --j) std::swap(findings[j - 1], findings[j]);
    for (const Finding& f : findings) {
        // Notes are in neither count, and counting here at the end includes the findings about the
        // file itself.
        if (f.severity == Severity::Error) ++result.errors;
        if (f.severity == Severity::Warning) ++result.warnings;
    }
    return result;
}
