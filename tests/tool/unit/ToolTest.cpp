#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "tools/Arguments.h"
#include "tools/Report.h"
#include "tools/StandardStream.h"
#include "tools/Tool.h"

namespace {

struct Outcome {
    int status;
    Tool::Output output;
};

Outcome run(std::vector<Text> args) {
    Outcome r;
    r.status = Tool::run(args, r.output);
    return r;
}

bool startsWith(const Text& text, const Text& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

const std::vector<OptionRule> kOptions = {{L"icon", true}, {L"name", true}, {L"json", false}};

}  // namespace

TEST(Tool, UsageOnRequestGoesToStandardOutput) {
    for (auto args : {std::vector<Text>{}, {L"--help"}, {L"-h"}}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(startsWith(r.output.out, L"Usage: launcher-tool COMMAND")) << r.output.out.size();
        EXPECT_NE(r.output.out.find(L"  brand EXE --icon FILE.ico"), Text::npos);
        EXPECT_EQ(r.output.err, L"");
    }
    Outcome brand = run({L"brand", L"--help"});
    EXPECT_EQ(brand.status, 0);
    EXPECT_TRUE(startsWith(brand.output.out, L"Usage: launcher-tool brand EXE --icon FILE.ico"));
    EXPECT_NE(brand.output.out.find(L"--copyright"), Text::npos);
}

TEST(Tool, UsageErrorsExitWithTwoAndShowTheUsage) {
    struct Case {
        std::vector<Text> args;
        const wchar_t* message;
    } cases[] = {
        {{L"paint"}, L"launcher-tool: unknown command paint\n\nUsage: launcher-tool COMMAND"},
        {{L"brand"}, L"launcher-tool brand: brand needs the executable to brand\n\nUsage: launcher-tool brand "},
        {{L"brand", L"App.exe"}, L"launcher-tool brand: brand needs --icon FILE.ico\n\nUsage: launcher-tool brand "},
        {{L"brand", L"App.exe", L"Other.exe", L"--icon", L"a.ico"},
         L"launcher-tool brand: brand takes one executable, not also Other.exe\n\n"},
        {{L"brand", L"App.exe", L"--icon"}, L"launcher-tool brand: --icon needs a value\n\n"},
        {{L"brand", L"App.exe", L"--icon", L"a.ico", L"--colour", L"red"}, L"launcher-tool brand: unknown option --colour\n\n"},
        {{L"brand", L"App.exe", L"--icon", L"a.ico", L"--version", L"1.2.x"},
         L"launcher-tool brand: --version: \"1.2.x\" is not a version A.B.C.D (one to four numbers 0 to 65535 joined "
         L"by dots)\n\nUsage: launcher-tool brand "},
        {{L"brand", L"App.exe", L"--icon", L"a.ico", L"--json=yes"}, L"launcher-tool brand: --json takes no value\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args[0].begin(), c.args[0].end()) + " with " + std::to_string(c.args.size()));
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(startsWith(r.output.err, c.message)) << std::string(r.output.err.begin(), r.output.err.end());
        EXPECT_EQ(r.output.out, L"");
    }
}

TEST(Tool, ARefusalNamesTheFileOnStandardErrorAndInTheJson) {
    const Text missing = L"Z:\\nonexistent-folder\\App.exe";
    Outcome text = run({L"brand", missing, L"--icon", L"a.ico"});
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(startsWith(text.output.err, L"launcher-tool brand: " + missing + L": cannot be opened: "));
    EXPECT_EQ(text.output.out, L"");

    Outcome json = run({L"brand", missing, L"--icon=a.ico", L"--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.output.err, text.output.err);
    EXPECT_TRUE(startsWith(json.output.out, L"{\"command\": \"brand\", \"file\": \"Z:\\\\nonexistent-folder\\\\App.exe\", "
                                            L"\"ok\": false, \"error\": {\"file\": \"Z:\\\\nonexistent-folder\\\\App.exe\", "
                                            L"\"reason\": \"cannot be opened: "));
}

TEST(Arguments, SplitsOptionsFromPositionalArguments) {
    Arguments a = Arguments::parse({L"App.exe", L"--icon", L"a.ico", L"--name=My = App", L"--json", L"--", L"--odd"}, kOptions);
    EXPECT_EQ(a.positional(), (std::vector<Text>{L"App.exe", L"--odd"}));
    EXPECT_EQ(a.value(L"icon"), Text(L"a.ico"));
    EXPECT_EQ(a.value(L"name"), Text(L"My = App"));
    EXPECT_TRUE(a.flag(L"json"));
    EXPECT_FALSE(a.value(L"missing").has_value());
    // A value may look like an option, and may be empty.
    Arguments b = Arguments::parse({L"--name", L"--json", L"--icon="}, kOptions);
    EXPECT_EQ(b.value(L"name"), Text(L"--json"));
    EXPECT_EQ(b.value(L"icon"), Text(L""));
    EXPECT_FALSE(b.flag(L"json"));
    EXPECT_EQ(Arguments::parse({L"-", L"-x"}, kOptions).positional(), (std::vector<Text>{L"-", L"-x"}));
}

TEST(Arguments, RefusesRepeatsUnknownsAndMissingValues) {
    struct Case {
        std::vector<Text> args;
        const wchar_t* message;
    } cases[] = {
        {{L"--icon", L"a", L"--icon=b"}, L"--icon is given twice"},
        {{L"--json", L"--json"}, L"--json is given twice"},
        {{L"--Icon", L"a"}, L"unknown option --Icon"},
        {{L"--ico=a"}, L"unknown option --ico"},
        {{L"--name"}, L"--name needs a value"},
        {{L"--json=1"}, L"--json takes no value"},
    };
    for (const Case& c : cases) {
        try {
            Arguments::parse(c.args, kOptions);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(Report, TextAndJsonShowTheSameFindings) {
    Report r(L"brand", L"C:\\Apps\\\"Q\".exe");
    r.setOutcome(L"branded");
    r.add(L"fileVersion", L"file version", L"1.2.0.0");
    r.addList(L"icon", L"icon images", {L"16x16 32-bit", L"32x32 32-bit"});
    r.addPairs(L"strings", L"version strings", {{L"ProductName", L"Caf\u00e9\ttab\x01"}, {L"Empty", L""}});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.text(),
              L"C:\\Apps\\\"Q\".exe: branded\n"
              L"  file version: 1.2.0.0\n"
              L"  icon images: 16x16 32-bit, 32x32 32-bit\n"
              L"  version strings:\n"
              L"    ProductName: Caf\u00e9\ttab\x01\n"
              L"    Empty: \n");
    EXPECT_EQ(r.json(),
              L"{\"command\": \"brand\", \"file\": \"C:\\\\Apps\\\\\\\"Q\\\".exe\", \"ok\": true, "
              L"\"fileVersion\": \"1.2.0.0\", \"icon\": [\"16x16 32-bit\", \"32x32 32-bit\"], "
              L"\"strings\": {\"ProductName\": \"Caf\u00e9\\ttab\\u0001\", \"Empty\": \"\"}}\n");
}

TEST(Report, FindingsFollowTheFieldsAndAnErrorFailsTheCommand) {
    Report r(L"check", L"App.exe");
    r.setOutcome(L"1 error, 1 warning");
    r.add(L"applies", L"applies", L"C:\\App\\App.lap");
    r.addFindings({{0, Finding::Severity::Note, L"late", L"whole file", L""},
                   {3, Finding::Severity::Error, L"unknown-key", L"unknown key \"x\"", L"velto.main.class"},
                   {12, Finding::Severity::Warning, L"boolean", L"reads as false", L""}});
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.refused());
    EXPECT_EQ(r.text(),
              L"App.exe: 1 error, 1 warning\n"
              L"  applies: C:\\App\\App.lap\n"
              L"  note: whole file\n"
              L"  line 3: error: unknown key \"x\"\n"
              L"  line 12: warning: reads as false\n");
    EXPECT_EQ(r.json(),
              L"{\"command\": \"check\", \"file\": \"App.exe\", \"ok\": false, \"applies\": \"C:\\\\App\\\\App.lap\", "
              L"\"findings\": [{\"line\": 0, \"severity\": \"note\", \"kind\": \"late\", \"message\": \"whole file\"}, "
              L"{\"line\": 3, \"severity\": \"error\", \"kind\": \"unknown-key\", \"message\": \"unknown key \\\"x\\\"\", "
              L"\"suggestion\": \"velto.main.class\"}, "
              L"{\"line\": 12, \"severity\": \"warning\", \"kind\": \"boolean\", \"message\": \"reads as false\"}]}\n");

    Report clean(L"check", L"App.exe");
    clean.addFindings({{4, Finding::Severity::Warning, L"boolean", L"reads as false", L""}});
    EXPECT_TRUE(clean.ok());
    Report none(L"check", L"App.exe");
    none.addFindings({});
    EXPECT_NE(none.json().find(L", \"findings\": []}"), Text::npos);
}

TEST(Tool, CheckExitsWithOneForAnErrorAndZeroForWarnings) {
    ScratchFolder scratch;
    scratch.makeFile(L"Bad.lap", "velto.main.clas=a\n");
    scratch.makeFile(L"Fair.lap", "velto.trap.console.ctrl=1\n");
    Outcome bad = run({L"check", scratch.path(L"Bad.lap")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.output.err, L"");
    EXPECT_EQ(bad.output.out, scratch.path(L"Bad.lap") + L": 1 error, 0 warnings\n  applies: " + scratch.path(L"Bad.lap") +
                                  L"\n  read as: ASCII\n  line 1: error: unknown key velto.main.clas (did you "
                                  L"mean velto.main.class?): the launcher ignores the line\n");
    Outcome json = run({L"check", scratch.path(L"Bad.lap"), L"--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.output.out.find(L"\"ok\": false"), Text::npos);
    EXPECT_NE(json.output.out.find(L"\"suggestion\": \"velto.main.class\""), Text::npos);

    Outcome fair = run({L"check", scratch.path(L"Fair.lap")});
    EXPECT_EQ(fair.status, 0);
    EXPECT_TRUE(startsWith(fair.output.out, scratch.path(L"Fair.lap") + L": 0 errors, 1 warning\n"));
    Outcome legacy = run({L"check", scratch.path(L"Fair.lap"), L"--legacy"});
    EXPECT_NE(legacy.output.out.find(L"read as: ANSI"), Text::npos);

    EXPECT_EQ(run({L"check"}).status, 2);
    EXPECT_EQ(run({L"check", L"a.lap", L"b.lap"}).status, 2);
    EXPECT_EQ(run({L"check", L"a.lap", L"--strict"}).status, 2);
}

TEST(StandardStream, PipesAndFilesGetUtf8) {
    const char expected[] = "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
    EXPECT_EQ(StandardStream::utf8(L"A\u00e9\u20ac\U0001F600"), Bytes(expected, expected + sizeof expected - 1));
    EXPECT_EQ(StandardStream::utf8(L""), Bytes());
}
