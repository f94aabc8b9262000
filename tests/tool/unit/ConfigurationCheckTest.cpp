// `check` on configuration files made in a scratch folder: each kind of finding, its line and
// severity, and which file applies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScratchFolder.h"
#include "tools/ConfigurationCheck.h"

using edition::Vocabulary;

namespace {

// "line severity kind" per finding, and " -> suggestion" when there is one.
std::vector<std::wstring> summary(const CheckResult& result) {
    std::vector<std::wstring> out;
    for (const Finding& f : result.findings) {
        std::wstring s = std::to_wstring(f.line) + L" " + Finding::severityName(f.severity) + L" " + f.kind;
        if (!f.suggestion.empty()) s += L" -> " + f.suggestion;
        out.push_back(s);
    }
    return out;
}

std::string lines(const std::vector<std::wstring>& texts) {
    std::string out;
    for (const std::wstring& t : texts) out += std::string(t.begin(), t.end()) + "\n";
    return out;
}

struct Case {
    const char* name;
    const char* file;  // App.lap beside App.exe
    std::vector<std::wstring> expected;
    Vocabulary vocabulary = Vocabulary::Full;
};

}  // namespace

TEST(ConfigurationCheck, FindsEachKindOnItsLine) {
    _wputenv(L"LAUNCHER_TOOL_TEST_KEY=velto.main.clas");
    const Case cases[] = {
        {"clean", "# comment\n\nvelto.main.class=a.B\nvelto.java.bundle=Prefer_JRE\nvelto.bin.jvm.dir=SERVER\n"
                  "velto.trap.console.ctrl=Yes\nvelto.error.show.detail=false\nvelto.classpath.jars.dir=lib\n"
                  "velto.library.path.dir=${SELF_HOME}\\lib\nvelto.jvm.path=rt\\bin\\client\\jvm.dll\n"
                  "velto.java.home.path=rt\nvelto.working.dir=lib\nvelto.splash=${SELF_HOME}\\splash.png\n-Dx=${CALLER_DIR}\n"
                  "myapp.own.setting=1\n", {}},
        {"misspelt key", "\nvelto.main.clas=a.B\n", {L"2 error unknown-key -> velto.main.class"}},
        {"key in the wrong case", "Velto.Main.Class=a.B", {L"1 error unknown-key -> velto.main.class"}},
        {"unknown key far from all", "velto.colour=red", {L"1 error unknown-key"}},
        {"key named through a variable", "${env.LAUNCHER_TOOL_TEST_KEY}=a.B", {L"1 error unknown-key -> velto.main.class"}},
        {"keywords", "velto.java.bundle=jdk\nvelto.bin.jvm.dir=hotspot\nvelto.bin.jvm.dir=prefer-client\n",
         {L"1 error keyword -> sdk", L"2 error keyword", L"3 error keyword -> prefer_client"}},
        {"booleans that read false", "velto.trap.console.ctrl=1\nvelto.memory.check.limits=on\n"
                                     "velto.sysprop.process.id=\nvelto.error.show.detail=No\n",
         {L"1 warning boolean", L"2 warning boolean", L"3 warning boolean"}},
        {"missing files and folders", "velto.jvm.path=C:\\nowhere\\jvm.dll\nvelto.java.home.path=gone\n"
                                      "velto.classpath.jars.dir=nolib\nvelto.classpath.jars.dir.recursive=nolib\n"
                                      "velto.library.path.dir=native\nvelto.library.path.dir.recursive=native\n"
                                      "velto.working.dir=nowhere\nvelto.splash=nosplash.png\n",
         {L"1 error missing-path", L"2 error missing-path", L"3 error missing-path", L"4 error missing-path",
          L"5 error missing-path", L"6 error missing-path", L"7 error missing-path", L"8 error missing-path"}},
        {"java home with a trailing backslash", "velto.java.home.path=rt\\", {L"1 error missing-path"}},
        {"splash found from the working directory", "velto.splash=splash.png\nvelto.working.dir=${SELF_HOME}\\lib\n",
         {L"1 error missing-path"}},
        {"late entries", "velto.java.home.path=${FOUND_JAVA_HOME}\n-Dx=${FOUND_JAVA_HOME}\\lib\n"
                         "velto.classpath.jars.dir=${FOUND_JAVA_HOME}\\nolib\n",
         {L"1 warning late-choice", L"2 note late", L"3 note late"}},
        {"variables", "velto.main.argument=${SELF_HOM}\nvelto.main.argument=${ENV.PATH}\n"
                      "velto.main.argument=${nothing}\nvelto.main.argument=${env.LAUNCHER_TOOL_UNSET}\n"
                      "velto.main.argument=${ FOUND_EXE_FOLDER }\n",
         {L"1 warning unknown-variable -> SELF_HOME", L"2 warning unknown-variable -> env.PATH",
          L"3 warning unknown-variable", L"4 note unset-variable"}},
        {"reference without its end", "velto.main.argument=a\nvelto.main.argument=${SELF_HOME\n",
         {L"2 error unclosed-reference"}},
        {"continued entries start on their first line", "-Da=1^\n\n# between\n-Db\nvelto.main.clas^\ns=a.B\nvelto.x.y=1\n",
         {L"7 error unknown-key"}},
        {"a byte-order mark hides nothing", "\xEF\xBB\xBFvelto.main.class=a.B\n", {}},
        {"keys the legacy edition lacks", "velto.main.class=a.B\nvelto.splash=splash.png\nvelto.main.clas=a\n",
         {L"2 error legacy-key", L"3 error unknown-key -> velto.main.class"}, Vocabulary::Legacy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        scratch.makeFile(L"App.exe");
        scratch.makeFile(L"App.lap", c.file);
        scratch.makeFile(L"lib\\a.jar");
        scratch.makeFile(L"splash.png");
        scratch.makeFile(L"rt\\bin\\client\\jvm.dll");
        const CheckResult result = ConfigurationCheck::run(scratch.path(L"App.exe"), scratch.path(), c.vocabulary);
        EXPECT_EQ(lines(summary(result)), lines(c.expected));
        EXPECT_EQ(result.appliedFile, scratch.path(L"App.lap"));
        unsigned errors = 0;
        for (const std::wstring& e : c.expected) errors += e.find(L" error ") != std::wstring::npos ? 1 : 0;
        EXPECT_EQ(result.errors, errors);
    }
}

TEST(ConfigurationCheck, MessagesNameTheValueTheConsequenceAndTheLaunchersOwnTexts) {
    ScratchFolder scratch;
    scratch.makeFile(L"App.exe");
    scratch.makeFile(L"App.lap",
                     "velto.main.clas=a\nvelto.java.bundle=jdk\nvelto.trap.console.ctrl=1\nvelto.classpath.jars.dir=lib\n"
                     "velto.working.dir=nowhere\nvelto.main.argument=${SELF_HOME\nvelto.main.argument=${SELF_HOM}\n"
                     "velto.jvm.path=${FOUND_JAVA_HOME}\\jvm.dll\n");
    const CheckResult result = ConfigurationCheck::run(scratch.path(L"App.exe"), scratch.path(), Vocabulary::Full);
    std::vector<std::wstring> messages;
    for (const Finding& f : result.findings) messages.push_back(f.message);
    const std::vector<std::wstring> expected = {
        L"unknown key velto.main.clas (did you mean velto.main.class?): the launcher ignores the line",
        L"velto.java.bundle: jdk is not one of sdk, jre, prefer_jre, prefer_sdk, require_jre, require_sdk (did you mean "
        L"sdk?): a choice among registered Java installs stops with \"Desired Java bundle settings are not correct.\"",
        L"velto.trap.console.ctrl: \"1\" reads as false; only a value beginning with T or Y is true",
        L"velto.classpath.jars.dir: lib does not exist (" + scratch.path(L"lib") + L"); the folder does not exist",
        L"velto.working.dir: nowhere does not exist (" + scratch.path(L"nowhere") +
            L"); the launch stops with \"Could not change directory to nowhere\"",
        L"\"${\" without a closing \"}\": the launcher stops with \"Error resolving property variables.\"",
        L"unknown variable ${SELF_HOM} (did you mean ${SELF_HOME}?): it resolves to the empty text",
        L"velto.jvm.path uses ${FOUND_JAVA_HOME}: it is applied after the JVM is chosen, so it cannot change the choice",
    };
    EXPECT_EQ(lines(messages), lines(expected));
}

TEST(ConfigurationCheck, TheFileThatAppliesAndHowItIsRead) {
    ScratchFolder scratch;
    scratch.makeFile(L"bin\\App.EXE");
    scratch.makeFile(L"bin\\App.lap", "velto.classpath.jars.dir=lib\n");
    scratch.makeFile(L"lib\\a.jar");

    // The home of an executable in "bin" is the folder above: lib is found there.
    CheckResult plain = ConfigurationCheck::run(scratch.path(L"bin\\App.EXE"), scratch.path(), Vocabulary::Full);
    EXPECT_EQ(plain.appliedFile, scratch.path(L"bin\\App.lap"));
    EXPECT_EQ(plain.encoding, L"ASCII");
    EXPECT_EQ(lines(summary(plain)), "");
    EXPECT_EQ(ConfigurationCheck::run(scratch.path(L"bin\\App.EXE"), scratch.path(), Vocabulary::Legacy).encoding, L"ANSI code page");

    // A .lap given itself is checked, with a word when a custom file beside it applies instead.
    scratch.makeFile(L"bin\\App-Custom.lap", "velto.main.clas=a\n");
    CheckResult custom = ConfigurationCheck::run(scratch.path(L"bin\\App.EXE"), scratch.path(), Vocabulary::Full);
    EXPECT_EQ(custom.appliedFile, scratch.path(L"bin\\App-Custom.lap"));
    EXPECT_EQ(lines(summary(custom)), "1 error unknown-key -> velto.main.class\n");
    CheckResult shadowed = ConfigurationCheck::run(scratch.path(L"bin\\App.lap"), scratch.path(), Vocabulary::Full);
    EXPECT_EQ(shadowed.appliedFile, scratch.path(L"bin\\App.lap"));
    EXPECT_EQ(lines(summary(shadowed)), "0 warning custom-file\n");
    EXPECT_EQ(shadowed.findings[0].message, scratch.path(L"bin\\App-Custom.lap") + L" exists: the launcher reads it instead");
    CheckResult direct = ConfigurationCheck::run(scratch.path(L"bin\\App-Custom.lap"), scratch.path(), Vocabulary::Full);
    EXPECT_EQ(lines(summary(direct)), "1 error unknown-key -> velto.main.class\n");

    // No file: the launcher's own message, and no encoding.
    CheckResult none = ConfigurationCheck::run(scratch.path(L"Other.exe"), scratch.path(), Vocabulary::Full);
    EXPECT_EQ(lines(summary(none)), "0 error file\n");
    EXPECT_EQ(none.findings[0].message, L"Could not open file " + scratch.path(L"Other.lap"));
    EXPECT_EQ(none.encoding, L"");
    EXPECT_EQ(none.errors, 1u);
}
