// The configuration file: finding it, reading it into entries, the key table and the passes.
#include "config/PropertiesFile.h"
#include "config/PropertyFileEntry.h"
#include "jvm/JVMInfo.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/EditionColumns.h"
#include "support/FatalCapture.h"
#include "support/PhysicalMemoryFigures.h"
#include "support/PropertiesTestAccess.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

EntryList entriesOf(const std::string& bytes) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("in.lap"), bytes);
    std::FILE* f = _wfopen(wideOf(scratch.path(TXT("in.lap"))).c_str(), L"rb");
    EntryList entries;
    if (f == nullptr) return entries;
    PropertiesFile::readEntries(f, entries);
    std::fclose(f);
    return entries;
}

struct Expected {
    std::uint32_t line;
    Text text;
};

void expectEntries(const EntryList& got, const std::vector<Expected>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].m_lineNumber, want[i].line) << what << " entry " << i;
        EXPECT_EQ(got[i].m_text, want[i].text) << what << " entry " << i;
        EXPECT_TRUE(got[i].m_value.empty()) << what;
    }
}

}  // namespace

// ---------------------------------------------------------------- reading entries

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Expected> full;
    std::vector<Expected> legacy;
};

TEST(PropertiesFileRead, LinesBecomeEntriesWithTheirLineNumbers) {
    const std::string bom = "\xEF\xBB\xBF";
    const ReadCase cases[] = {
        {"LF line ends", "a=1\nb=2\n", {{1, TXT("a=1")}, {2, TXT("b=2")}}, {{1, TXT("a=1")}, {2, TXT("b=2")}}},
        {"CR LF line ends", "a=1\r\nb=2\r\n", {{1, TXT("a=1")}, {2, TXT("b=2")}}, {{1, TXT("a=1")}, {2, TXT("b=2")}}},
        {"no final line end", "a=1\nb=2", {{1, TXT("a=1")}, {2, TXT("b=2")}}, {{1, TXT("a=1")}, {2, TXT("b=2")}}},
        {"a lone CR stays, also at the end", "a=x\ry\nb=2\r",
         {{1, TXT("a=x\ry")}, {2, TXT("b=2\r")}}, {{1, TXT("a=x\ry")}, {2, TXT("b=2\r")}}},
        {"only the CR right before LF goes", "a=1\r\r\n", {{1, TXT("a=1\r")}}, {{1, TXT("a=1\r")}}},
        {"byte 0x1A ends the text", std::string("a=1\nb=2\x1A\nc=3\n"), {{1, TXT("a=1")}, {2, TXT("b=2")}},
         {{1, TXT("a=1")}, {2, TXT("b=2")}}},
        {"empty file", "", {}, {}},
        {"comments and blank lines only", "# one\n\n   \n\t# two\n", {}, {}},
        {"comments, indented comments and blank lines are counted", "# c\n  \t# d\n\n  a = b \t\n",
         {{4, TXT("a = b")}}, {{4, TXT("a = b")}}},
        {"# later in a line is text", "velto.main.argument=a#b\n", {{1, TXT("velto.main.argument=a#b")}},
         {{1, TXT("velto.main.argument=a#b")}}},
        {"only blank, tab and LF are trimmed", "\f a=1\v\n", {{1, TXT("\f a=1\v")}}, {{1, TXT("\f a=1\v")}}},
        {"continuation over a comment and an empty line", "velto.main.argument=one ^\n# note\n\ntwo\nx=1\n",
         {{1, TXT("velto.main.argument=onetwo")}, {5, TXT("x=1")}},
         {{1, TXT("velto.main.argument=one ^")}, {4, TXT("two")}, {5, TXT("x=1")}}},
        {"continuation pieces are trimmed and joined without anything between", "a=b ^\n   c ^\n\td\n",
         {{1, TXT("a=bcd")}}, {{1, TXT("a=b ^")}, {2, TXT("c ^")}, {3, TXT("d")}}},
        {"final continuation still counts", "x=1\nvelto.splash=s.png^\n", {{1, TXT("x=1")}, {2, TXT("velto.splash=s.png")}},
         {{1, TXT("x=1")}, {2, TXT("velto.splash=s.png^")}}},
        {"a line of only ^", "^\nx=1\n^\n", {{1, TXT("x=1")}, {3, TXT("")}}, {{1, TXT("^")}, {2, TXT("x=1")}, {3, TXT("^")}}},
        {"^ elsewhere is ordinary", "a=b^c\n", {{1, TXT("a=b^c")}}, {{1, TXT("a=b^c")}}},
        {"a UTF-8 byte-order mark is dropped", bom + "velto.main.class=x\n", {{1, TXT("velto.main.class=x")}},
         {{1, TXT("velto.main.class=x")}}},
        {"byte 0xE9 in the ANSI code page", "p=caf\xE9\n", {{1, widened("p=caf\xE9")}}, {{1, widened("p=caf\xE9")}}},
        {"UTF-8 without a mark", "p=caf\xC3\xA9\n", {{1, TXT("p=caf\u00e9")}}, {{1, widened("p=caf\xC3\xA9")}}},
        {"UTF-16 LE", std::string("\xFF\xFEp\0=\0\xE9\0\r\0\n\0q\0", 14), {{1, TXT("p=\u00e9")}, {2, TXT("q")}},
         {{1, widened("p=\xE9")}, {2, TXT("q")}}},
        {"NUL bytes are characters", std::string("a=\0b\n", 5), {{1, widened(std::string("a=\0b", 4))}},
         {{1, widened(std::string("a=\0b", 4))}}},
    };
    for (const ReadCase& c : cases) expectEntries(entriesOf(c.bytes), byVocabulary(c.full, c.legacy), c.name);
}

TEST(PropertiesFileRead, AnAnsiFileIsReadInTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "the unit tests run in code page 1252";
    std::string bytes;
    for (int b = 0x20; b < 0x100; ++b) bytes += static_cast<char>(b);
    const EntryList entries = entriesOf("x=" + bytes + "\n");
    ASSERT_EQ(entries.size(), 1u);
    const Text& text = entries[0].m_text;
    // The legacy edition keeps the bytes; nothing is trimmed at the end: 0xFF is no white space.
    ASSERT_EQ(text.size(), 2u + bytes.size());
    if constexpr (edition::kLegacy) {
        EXPECT_EQ(text, widened("x=" + bytes));
    } else {
        // ASCII and 0xA0 to 0xFF are the characters of the same value; 0x80 to 0x9F are what code
        // page 1252 makes of them (0x81, 0x8D, 0x8F, 0x90 and 0x9D have none and stay).
        const std::wstring high = L"\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f"
                                  L"\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned b = static_cast<unsigned char>(bytes[i]);
            const wchar_t want = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : static_cast<wchar_t>(b);
            EXPECT_EQ(static_cast<unsigned>(text[2 + i]), static_cast<unsigned>(want)) << "byte " << b;
        }
    }
}

TEST(PropertiesFileRead, LongLinesAreReadWhole) {
    // A key after character 4999 stays inside its line: one entry, not two.
    const std::string head = "velto.main.argument=" + std::string(4999, 'a');
    const EntryList e = entriesOf(head + "velto.main.argument=injected" + std::string(1000, 'z') + "\r\nb=1\r\n");
    expectEntries(e, {{1, widened(head + "velto.main.argument=injected" + std::string(1000, 'z'))}, {2, TXT("b=1")}},
                  "6000");
}

TEST(PropertiesFileRead, LargeInputsAreReadToTheEnd) {
    {
        // A million short lines, the last one distinct.
        std::string bytes;
        bytes.reserve(6 * 1000000);
        for (int i = 0; i < 999999; ++i) bytes += "-Da=b\n";
        bytes += "end=1\n";
        const EntryList e = entriesOf(bytes);
        ASSERT_EQ(e.size(), 1000000u);
        EXPECT_EQ(e.back().m_lineNumber, 1000000u);
        EXPECT_EQ(e.back().m_text, TXT("end=1"));
    }
    {
        // A million continued lines make one entry; the legacy reader has no continuation lines.
        std::string bytes;
        for (int i = 0; i < 1000000; ++i) bytes += "ab^\n";
        const EntryList e = entriesOf(bytes);
        ASSERT_EQ(e.size(), byVocabulary<std::size_t>(1, 1000000));
        EXPECT_EQ(e[0].m_lineNumber, 1u);
        EXPECT_EQ(e[0].m_text.size(), byVocabulary<std::size_t>(2000000, 3));
    }
}

TEST(PropertiesFileParse, CommentNameAndValue) {
    EXPECT_TRUE(PropertiesFile::isComment(TXT("#x")));
    EXPECT_TRUE(PropertiesFile::isComment(TXT("#")));
    EXPECT_FALSE(PropertiesFile::isComment(TXT("")));
    EXPECT_FALSE(PropertiesFile::isComment(TXT("x#")));
    EXPECT_FALSE(PropertiesFile::isComment(TXT(" #")));

    const struct {
        const Char* text;
        const Char* name;
        const Char* value;
    } cases[] = {
        {TXT("a=b"), TXT("a"), TXT("b")},
        {TXT("a = b = c"), TXT("a "), TXT(" b = c")},
        {TXT("=v"), TXT(""), TXT("v")},
        {TXT("a="), TXT("a"), TXT("")},
        {TXT("velto.main.class"), TXT("velto.main.class"), TXT("")},
        {TXT(""), TXT(""), TXT("")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropertiesFile::parseName(c.text), c.name) << c.text;
        EXPECT_EQ(PropertiesFile::parseValue(c.text), c.value) << c.text;
    }
}

// ---------------------------------------------------------------- the key table

namespace {

// Applies one entry (line 3) to fresh settings started with the given command-line arguments.
Properties applied(const Text& text, std::uint32_t line = 3) {
    Properties p;
    p.setFullPathAndNameOfExe(TXT("C:\\Tools\\bin\\app.exe"));
    PropertiesFile file(p);
    PropertyFileEntry entry(line, text);
    file.processEntry(entry);
    return p;
}

}  // namespace

TEST(PropertiesFileKeys, EveryKeySetsItsSetting) {
    using Read = Text (*)(const Properties&);
    const struct {
        const Char* text;
        Read read;
        const Char* full;    // what the setting reads in the full edition
        const Char* legacy;  // and in the legacy edition (11 keys are unknown there)
    } cases[] = {
        {TXT("velto.main.class = demo.Main"), [](const Properties& p) { return p.getMainClass(); }, TXT("demo.Main"),
         TXT("demo.Main")},
        {TXT("velto.main.class\t=\t demo Main"), [](const Properties& p) { return p.getMainClass(); }, TXT("demo Main"),
         TXT("demo Main")},
        {TXT("velto.main.class=a=b"), [](const Properties& p) { return p.getMainClass(); }, TXT("a=b"), TXT("a=b")},
        {TXT("velto.main.class"), [](const Properties& p) { return p.getMainClass(); }, TXT(""), TXT("")},
        {TXT("VELTO.MAIN.CLASS=x"), [](const Properties& p) { return p.getMainClass(); }, TXT(""), TXT("")},
        {TXT("velto.main.classes=x"), [](const Properties& p) { return p.getMainClass(); }, TXT(""), TXT("")},
        {TXT("velto.java.bundle=SDK"), [](const Properties& p) { return p.getJavaBundle(); }, TXT("require_sdk"),
         TXT("require_sdk")},
        {TXT("velto.bin.jvm.dir=Prefer_Server"), [](const Properties& p) { return p.getCustomBinJvmDir(); },
         TXT("prefer_server"), TXT("prefer_server")},
        {TXT("velto.min.java.version=1.6"), [](const Properties& p) { return p.getMinJavaVersion(); }, TXT("1.6"),
         TXT("1.6")},
        {TXT("velto.max.java.version=1.8.0_99"), [](const Properties& p) { return p.getMaxJavaVersion(); },
         TXT("1.8.0_99"), TXT("1.8.0_99")},
        {TXT("velto.trap.console.ctrl= Yes "), [](const Properties& p) { return PropertiesTestAccess::trapConsoleCtrl(p); }, TXT("Yes"),
         TXT("Yes")},
        {TXT("velto.debug.file=D:\\log.txt"), [](const Properties& p) { return p.getDebugFile(); }, TXT("D:\\log.txt"),
         TXT("D:\\log.txt")},
        {TXT("velto.working.dir=D:\\work"), [](const Properties& p) { return p.getWorkingDir(); }, TXT("D:\\work"),
         TXT("")},
        {TXT("velto.splash=splash.png"), [](const Properties& p) { return p.getSplashFile(); }, TXT("splash.png"),
         TXT("")},
        {TXT("velto.library.path.dir=lib"), [](const Properties& p) { return p.getLibraryPath(); }, TXT(";lib"),
         TXT(";lib")},
        {TXT("velto.jvm.path=Z:\\no\\such\\JVM.DLL"), [](const Properties& p) { return p.getCustomJvmPath(); }, TXT(""),
         TXT("z:\\no\\such\\jvm.dll")},
        {TXT("velto.java.home.path=Z:\\no\\such\\Java"), [](const Properties& p) { return p.getCustomJavaHomePath(); },
         TXT(""), TXT("Z:\\no\\such\\Java")},
        {TXT("-Dapp.home=C:\\Program Files\\x y"),
         [](const Properties& p) { return p.getJavaSystemProperties().empty() ? Text() : p.getJavaSystemProperties()[0]; },
         TXT("-Dapp.home=C:\\Program Files\\x y"), TXT("-Dapp.home=C:\\Program Files\\x y")},
        {TXT("app.home=x"), [](const Properties& p) { return p.toString(); },
         TXT("m_fullPathAndNameOfExe=C:\\Tools\\bin\\app.exe,m_selfHomePath=C:\\Tools,m_customJavaHomePath=,"
             "m_customBinJvmDir=,m_mainClass=,m_customJvmPath=,m_minJavaVersion=,m_maxJavaVersion=,"
             "m_trapConsoleCtrl=,m_jarsInClasspath=,m_libraryPath=,m_debugFile=,m_callerDir="),
         TXT("m_fullPathAndNameOfExe=C:\\Tools\\bin\\app.exe,m_selfHomePath=C:\\Tools,m_customJavaHomePath=,"
             "m_customBinJvmDir=,m_mainClass=,m_customJvmPath=,m_minJavaVersion=,m_maxJavaVersion=,"
             "m_trapConsoleCtrl=,m_jarsInClasspath=,m_libraryPath=,m_debugFile=,m_callerDir=")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(applied(c.text)), byVocabulary(c.full, c.legacy)) << c.text;
}

TEST(PropertiesFileKeys, BooleanKeys) {
    const struct {
        const Char* text;
        bool full;
        bool legacy;
    } checkLimits[] = {
        {TXT("velto.memory.check.limits=true"), true, false},
        {TXT("velto.memory.check.limits= Yes"), true, false},
        {TXT("velto.memory.check.limits=1"), false, false},
    };
    for (const auto& c : checkLimits) EXPECT_EQ(applied(c.text).isMemoryCheckLimits(), byVocabulary(c.full, c.legacy)) << c.text;
    const Char* trapTrue[] = {TXT("yes"), TXT("True"), TXT("y"), TXT("t")};
    const Char* trapFalse[] = {TXT("no"), TXT("1"), TXT("on"), TXT("")};
    for (const Char* v : trapTrue) EXPECT_TRUE(applied(Text(TXT("velto.trap.console.ctrl=")) + v).isTrapConsoleCtrl()) << v;
    for (const Char* v : trapFalse) EXPECT_FALSE(applied(Text(TXT("velto.trap.console.ctrl=")) + v).isTrapConsoleCtrl()) << v;
}

TEST(PropertiesFileKeys, HeapKeysReachTheirSizingOperations) {
    // The sizes themselves are the sizing operations' business: the keys must hand them the
    // trimmed value and the right kind of memory. The legacy edition appends a percentage's option
    // at once and has no limits.
    using Read = std::int32_t (*)(const Properties&);
    using Access = PropertiesTestAccess;
    const Read max = [](const Properties& p) { return Access::memoryMax(p); };
    const Read init = [](const Properties& p) { return Access::memoryInit(p); };
    const std::uint64_t available = queriedKb(PhysicalMemory::Available);
    const std::uint64_t total = queriedKb(PhysicalMemory::Total);
    const struct {
        const Char* key;
        const Char* value;
        Read read;
        std::int32_t full;
        std::int32_t legacy;
        const Char* legacyOption;  // the option the legacy edition appends, with `full` as its size
    } cases[] = {
        {TXT("velto.memory.max.available.percent"), TXT("37.5"), max, share(available, 37.5), 0, TXT("-Xmx")},
        {TXT("velto.memory.max.total.percent"), TXT("150"), max, share(total, 100), 0, TXT("-Xmx")},
        {TXT("velto.memory.init.available.percent"), TXT("abc"), init, 0, 0, TXT("-Xms")},
        {TXT("velto.memory.init.total.percent"), TXT("12"), init, share(total, 12), 0, TXT("-Xms")},
        {TXT("velto.memory.max.upper.limit"), TXT("123456"), [](const Properties& p) { return Access::memoryMaxUpperLimit(p); },
         123456, 2147483647, nullptr},
        {TXT("velto.memory.max.lower.limit"), TXT("1024"), [](const Properties& p) { return Access::memoryMaxLowerLimit(p); },
         1024, 0, nullptr},
        {TXT("velto.memory.init.upper.limit"), TXT("99999999999"),
         [](const Properties& p) { return Access::memoryInitUpperLimit(p); }, 2147483647, 2147483647, nullptr},
        {TXT("velto.memory.init.lower.limit"), TXT("2048"), [](const Properties& p) { return Access::memoryInitLowerLimit(p); },
         2048, 0, nullptr},
    };
    for (const auto& c : cases) {
        const Properties p = applied(Text(c.key) + TXT(" = ") + c.value + TXT(" "));
        EXPECT_EQ(c.read(p), byVocabulary(c.full, c.legacy)) << c.key;
        TextList legacyOptions;
        if (c.legacyOption) legacyOptions.push_back(c.legacyOption + widened(std::to_string(c.full)) + TXT("k"));
        EXPECT_EQ(p.getJavaSystemProperties(), byVocabulary(TextList(), legacyOptions)) << c.key;
    }
}

TEST(PropertiesFileKeys, ProcessIdOptionForEachTrueEntry) {
    Properties p;
    PropertiesFile file(p);
    const Char* texts[] = {TXT("velto.sysprop.process.id=true"), TXT("velto.sysprop.process.id=no"),
                           TXT("velto.sysprop.process.id=Y")};
    for (const Char* t : texts) {
        PropertyFileEntry e(1, t);
        file.processEntry(e);
    }
    const Text option = TXT("-Dprocess.id=") + widened(std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{option, option}));
}

TEST(PropertiesFileKeys, MainArgumentTakesItsPlaceByLineNumber) {
    Properties p;
    p.setCommandLineArgumentCount(2);
    p.setCommandLineArgument(TXT("a"), 0);
    p.setCommandLineArgument(TXT("b"), 1);
    PropertiesFile file(p);
    PropertyFileEntry seven(7, TXT("velto.main.argument = d e "));
    PropertyFileEntry three(3, TXT("velto.main.argument=c"));
    PropertyFileEntry empty(5, TXT("velto.main.argument="));
    file.processEntry(seven);
    file.processEntry(three);
    file.processEntry(empty);
    EXPECT_EQ(seven.m_value, TXT("d e"));
    EXPECT_EQ(three.m_value, TXT("c"));
    // The legacy edition appends in processing order.
    EXPECT_EQ(p.getCommandLineArguments(),
              byVocabulary<TextList>({TXT("a"), TXT("b"), TXT(""), TXT(""), TXT(""), TXT("c"), TXT(""), TXT(""), TXT(""), TXT("d e")},
                                  {TXT("a"), TXT("b"), TXT("d e"), TXT("c"), TXT("")}));
    EXPECT_EQ(p.getNonEmptyArguments(),
              byVocabulary<TextList>({TXT("a"), TXT("b"), TXT("c"), TXT("d e")}, {TXT("a"), TXT("b"), TXT("d e"), TXT("c")}));
}

TEST(PropertiesFileKeys, PathKeysTestTheFileSystem) {
    ScratchFolder s;
    s.makeFile(TXT("Java\\BIN\\JVM.DLL"));
    s.makeFile(TXT("jars\\a.jar"));
    s.makeFile(TXT("jars\\notes.txt"));
    s.makeFile(TXT("jars\\sub\\b.jar"));
    EXPECT_EQ(applied(TXT("velto.jvm.path=") + s.path(TXT("Java\\BIN\\JVM.DLL"))).getCustomJvmPath(),
              lowerAscii(s.path(TXT("java\\bin\\jvm.dll"))));
    EXPECT_EQ(applied(TXT("velto.java.home.path=") + s.path(TXT("Java"))).getCustomJavaHomePath(), s.path(TXT("Java")));
    // The full edition drops one trailing backslash before its existence test; the legacy edition
    // stores the value as written.
    EXPECT_EQ(applied(TXT("velto.java.home.path=") + s.path(TXT("Java")) + TXT("\\")).getCustomJavaHomePath(),
              byVocabulary(s.path(TXT("Java")), s.path(TXT("Java")) + TXT("\\")));

    // The searches themselves are the path assembly's business: the keys hand over the folder
    // and say whether to descend. The legacy edition knows no recursive key.
    const Text jars = s.path(TXT("jars"));
    const struct {
        const Char* key;
        bool jars;
        Text full;
        Text legacy;
    } folders[] = {
        {TXT("velto.classpath.jars.dir"), true, TXT(";") + jars + TXT("\\a.jar"), TXT(";") + jars + TXT("\\a.jar")},
        {TXT("velto.classpath.jars.dir.recursive"), true, TXT(";") + jars + TXT("\\a.jar;") + jars + TXT("\\sub\\b.jar"),
         Text()},
        {TXT("velto.library.path.dir"), false, TXT(";") + jars, TXT(";") + jars},
        {TXT("velto.library.path.dir.recursive"), false, TXT(";") + jars + TXT(";") + jars + TXT("\\sub"), Text()},
    };
    for (const auto& f : folders) {
        const Properties p = applied(Text(f.key) + TXT("=") + jars);
        EXPECT_EQ(f.jars ? p.getJarsInClasspath() : p.getLibraryPath(), byVocabulary(f.full, f.legacy)) << f.key;
        EXPECT_EQ(f.jars ? p.getLibraryPath() : p.getJarsInClasspath(), Text()) << f.key;
    }
}

TEST(PropertiesFileKeys, ErrorKeysChangeLaterReports) {
    applied(TXT("velto.error.default.text = Tool failed."));
    EXPECT_EQ(fatalTextOf([] { applied(TXT("x=${broken")); }),
              byVocabulary<Text>(TXT("Tool failed. Error resolving property variables."),
                              TXT("Error in Java launcher. Error resolving property variables.")));
    applied(TXT("velto.error.show.detail=no"));
    EXPECT_EQ(fatalTextOf([] { applied(TXT("x=${broken")); }),
              byVocabulary<Text>(TXT("Tool failed."), TXT("Error in Java launcher. Error resolving property variables.")));
    applied(TXT("velto.error.default.text="));
    applied(TXT("velto.error.show.detail=yes"));
    EXPECT_EQ(fatalTextOf([] { applied(TXT("x=${broken")); }),
              byVocabulary<Text>(TXT(" Error resolving property variables."),
                              TXT("Error in Java launcher. Error resolving property variables.")));
}

TEST(PropertiesFileKeys, ReferencesAreResolvedBeforeTheSplit) {
    _putenv("CFGTEST_KEY=velto.main.class");
    _putenv("CFGTEST_OPT=-Dfrom.env");
    EXPECT_EQ(applied(TXT("${env.CFGTEST_KEY}=demo.Main")).getMainClass(), TXT("demo.Main"));
    EXPECT_EQ(applied(TXT("velto.main.class=${SELF_HOME}\\x")).getMainClass(), TXT("C:\\Tools\\x"));
    const Properties p = applied(TXT("${env.CFGTEST_OPT}=1"));
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Dfrom.env=1")}));
    _putenv("CFGTEST_KEY=");
    _putenv("CFGTEST_OPT=");
}

// ---------------------------------------------------------------- finding the file and the passes

namespace {

// Settings for an executable in the scratch folder, loaded from the file(s) written there.
class LoadTest : public testing::Test {
protected:
    Properties& settingsFor(const Text& exeName, std::uint32_t argumentCount = 0) {
        m_properties = Properties();
        m_properties.setFullPathAndNameOfExe(m_scratch.path(exeName));
        m_properties.setCommandLineArgumentCount(argumentCount);
        return m_properties;
    }
    // A file whose JVM is a file of the scratch folder, so the selection needs no registry, with
    // the main class the full edition requires.
    std::string withJvm(const std::string& lines) {
        m_scratch.makeFile(TXT("jvm.dll"));
        return "velto.jvm.path=" + narrowed(m_scratch.path(TXT("jvm.dll"))) + "\n" + withMainClass(lines);
    }
    // A Java home with a client VM, so the chosen record carries a home in the full edition.
    std::string withJavaHome(const std::string& lines) {
        m_scratch.makeFile(TXT("java\\bin\\client\\jvm.dll"));
        return "velto.java.home.path=" + narrowed(m_scratch.path(TXT("java"))) + "\n" + withMainClass(lines);
    }

    // `lines` and, unless they have an entry of their own, a main class on a last line (after
    // every line number that `lines` counts on).
    static std::string withMainClass(const std::string& lines) {
        if (lines.find("velto.main.class=") != std::string::npos) return lines;
        return lines + "\nvelto.main.class=demo.Fixture\n";
    }

    ScratchFolder m_scratch;
    Properties m_properties;
};

}  // namespace

TEST_F(LoadTest, FileNameFollowsTheExecutableName) {
    const struct {
        const Char* exe;
        const Char* lap;
    } cases[] = {
        {TXT("Tool.exe"), TXT("Tool.lap")},         {TXT("Tool.EXE"), TXT("Tool.lap")},
        {TXT("Tool.Exe"), TXT("Tool.lap")},         {TXT("Tool"), TXT("Tool.lap")},
        {TXT("Tool.bin"), TXT("Tool.bin.lap")},     {TXT("Tool.exe.bak"), TXT("Tool.exe.bak.lap")},
        {TXT("my.app.exe"), TXT("my.app.lap")},
    };
    for (const auto& c : cases) {
        PropertiesFile file(settingsFor(c.exe));
        EXPECT_EQ(file.getFileName(), m_scratch.path(c.lap)) << c.exe;
    }
    m_scratch.makeFile(TXT("Tool-Custom.lap"));
    m_scratch.makeFile(TXT("Tool.bin-Custom.lap"));
    PropertiesFile custom(settingsFor(TXT("Tool.EXE")));
    EXPECT_EQ(custom.getFileName(), m_scratch.path(TXT("Tool-Custom.lap")));
    PropertiesFile bin(settingsFor(TXT("Tool.bin")));
    EXPECT_EQ(bin.getFileName(), m_scratch.path(TXT("Tool.bin-Custom.lap")));
    // A path whose only dot starts it: the whole path stays.
    Properties dotted;
    dotted.setFullPathAndNameOfExe(TXT(".exe"));
    PropertiesFile dot(dotted);
    EXPECT_EQ(dot.getFileName(), TXT(".exe.lap"));
}

TEST_F(LoadTest, OnlyTheCustomFileIsReadWhenItOpens) {
    m_scratch.makeFile(TXT("Tool.lap"), withJvm("velto.main.class=plain\nvelto.debug.file=only-plain\n"));
    m_scratch.makeFile(TXT("Tool-Custom.lap"), withJvm("velto.main.class=custom\n"));
    Properties& p = settingsFor(TXT("Tool.exe"));
    p.load();
    EXPECT_EQ(p.getMainClass(), TXT("custom"));
    EXPECT_EQ(p.getDebugFile(), TXT(""));
}

TEST_F(LoadTest, MissingFileNamesThePlainFile) {
    Properties& p = settingsFor(TXT("Tool.exe"));
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              TXT("Error in Java launcher. Could not open file ") + m_scratch.path(TXT("Tool.lap")));
    // A folder in its place cannot be read as a file either.
    m_scratch.makeFolder(TXT("Tool.lap"));
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              TXT("Error in Java launcher. Could not open file ") + m_scratch.path(TXT("Tool.lap")));
}

TEST_F(LoadTest, AFileOverTheLimitNamesTheFileAndTheLimit) {
    m_scratch.makeFile(TXT("Tool.lap"), withJvm(""));
    m_scratch.setFileSize(TXT("Tool.lap"), 4ull << 30);
    Properties& p = settingsFor(TXT("Tool.exe"));
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              TXT("Error in Java launcher. The configuration file is larger than 16 MB: ") + m_scratch.path(TXT("Tool.lap")));
}

TEST_F(LoadTest, AFileLockedByAnotherOpenerCannotBeRead) {
    m_scratch.makeFile(TXT("Tool.lap"), withJvm(""));
    HANDLE locked = CreateFileW(wideOf(m_scratch.path(TXT("Tool.lap"))).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    Properties& p = settingsFor(TXT("Tool.exe"));
    const Text box = fatalTextOf([&] { p.load(); });
    CloseHandle(locked);
    EXPECT_EQ(box, TXT("Error in Java launcher. Could not open file ") + m_scratch.path(TXT("Tool.lap")));
}

TEST_F(LoadTest, AFileOpenForWritingElsewhereIsStillRead) {
    m_scratch.makeFile(TXT("Tool.lap"), withJvm("velto.main.class=shared\n"));
    HANDLE writer = CreateFileW(wideOf(m_scratch.path(TXT("Tool.lap"))).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    Properties& p = settingsFor(TXT("Tool.exe"));
    p.load();
    CloseHandle(writer);
    EXPECT_EQ(p.getMainClass(), TXT("shared"));
}

TEST_F(LoadTest, OptionsComeInPassOrder) {
    _putenv("MODE=test");
    m_scratch.makeFile(TXT("App.lap"), withJvm("velto.main.class=demo.Main\n-Dmode=${env.MODE}\n-Xss512k\n"
                                       "velto.sysprop.process.id=true\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    _putenv("MODE=");
    const Text pid = TXT("-Dprocess.id=") + widened(std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{pid, TXT("-Xss512k"), TXT("-Dmode=test")}));
    EXPECT_EQ(p.getMainClass(), TXT("demo.Main"));
}

// The full edition keeps the sizes for the launch; the legacy edition appends each percentage's
// option at once.
TEST_F(LoadTest, HeapPercentagesAreSizesForTheLaunch) {
    if constexpr (!edition::kHeapLimits) GTEST_SKIP() << "this edition appends the options at once";
    m_scratch.makeFile(TXT("App.lap"), withJvm("velto.memory.max.total.percent=25\n-Da=1\n"
                                               "velto.memory.max.available.percent=10\n"
                                               "velto.memory.init.available.percent=abc\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    // The later of the two maximum keys wins; the options come at launch.
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Da=1")}));
    EXPECT_EQ(PropertiesTestAccess::memoryInit(p), 0);
}

TEST_F(LoadTest, HeapPercentagesAreOptionsAtOnce) {
    if constexpr (edition::kHeapLimits) GTEST_SKIP() << "this edition keeps the sizes for the launch";
    m_scratch.makeFile(TXT("App.lap"), withJvm("velto.memory.max.total.percent=25\n-Da=1\n"
                                               "velto.memory.max.available.percent=10\n"
                                               "velto.memory.init.available.percent=abc\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    // Both maximum options, in processing order (pass 1 before the option line's pass 3), and a
    // non-number as 0 percent; the available memory may move between two readings.
    const TextList& options = p.getJavaSystemProperties();
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0], TXT("-Xmx") + widened(std::to_string(share(queriedKb(PhysicalMemory::Total), 25))) + TXT("k"));
    EXPECT_EQ(options[1].compare(0, 4, TXT("-Xmx")), 0) << options[1].c_str();
    EXPECT_EQ(options[1].back(), TXT('k'));
    EXPECT_NE(options[1], TXT("-Xmx0k"));
    EXPECT_EQ(options[2], TXT("-Xms0k"));
    EXPECT_EQ(options[3], TXT("-Da=1"));
}

TEST_F(LoadTest, LastProcessedWinsInPassOrderNotFileOrder) {
    _putenv("CFGTEST_LOG=from-env");
    m_scratch.makeFile(TXT("App.lap"), withJvm("velto.debug.file=${env.CFGTEST_LOG}\nvelto.debug.file=plain\n"
                                       "veltoX=1\nVelto.main.class=capital\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    _putenv("CFGTEST_LOG=");
    EXPECT_EQ(p.getDebugFile(), TXT("from-env"));
    EXPECT_EQ(p.getMainClass(), TXT("demo.Fixture"));
}

TEST_F(LoadTest, MainArgumentsFollowTheCommandLineInLineOrderWhateverTheirPass) {
    _putenv("CFGTEST_ARG=c");
    // Line 3 refers to a variable (pass 2), line 7 does not (pass 1).
    m_scratch.makeFile(TXT("App.lap"), withJvm("# args\nvelto.main.argument=${env.CFGTEST_ARG}\n\n\n\nvelto.main.argument=d\n"));
    Properties& p = settingsFor(TXT("App.exe"), 2);
    p.setCommandLineArgument(TXT("a"), 0);
    p.setCommandLineArgument(TXT("b"), 1);
    p.load();
    _putenv("CFGTEST_ARG=");
    // The legacy edition appends in processing order.
    EXPECT_EQ(p.getCommandLineArguments(),
              byVocabulary<TextList>({TXT("a"), TXT("b"), TXT(""), TXT(""), TXT(""), TXT("c"), TXT(""), TXT(""), TXT(""), TXT("d")},
                                  {TXT("a"), TXT("b"), TXT("d"), TXT("c")}));
}

TEST_F(LoadTest, ContinuedArgumentKeepsItsFirstLine) {
    m_scratch.makeFile(TXT("App.lap"), withJvm("velto.main.argument=one ^\n# c\n\ntwo\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    // The JVM line is line 1, the argument starts on line 2.
    EXPECT_EQ(p.getCommandLineArguments(), byVocabulary<TextList>({TXT(""), TXT(""), TXT("onetwo")}, {TXT("one ^")}));
}

TEST_F(LoadTest, LateEntriesAreAppliedAfterTheJvmIsChosen) {
    m_scratch.makeFile(TXT("App.lap"), withJavaHome("-Dlate=${FOUND_JAVA_HOME}\\lib\n-Dearly=1\n"
                                            "velto.splash=${FOUND_JAVA_HOME}\\s.png\nvelto.main.class=${ FOUND_JAVA_HOME }\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    ASSERT_NE(p.getChosenJvm(), nullptr);
    // The legacy edition's record carries no Java home, and it has no splash key.
    const Text home = byVocabulary(m_scratch.path(TXT("java")), Text());
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Dearly=1"), TXT("-Dlate=") + home + TXT("\\lib")}));
    EXPECT_EQ(p.getMainClass(), home);
    EXPECT_EQ(p.getSplashFile(), byVocabulary(home + TXT("\\s.png"), Text()));
}

TEST_F(LoadTest, AnEntryWhoseResolvedTextTurnsLateIsProcessedAgain) {
    _putenv("CFGTEST_LATE=${FOUND_JAVA_HOME}");
    m_scratch.makeFile(TXT("App.lap"), withJavaHome("-Dh=${env.CFGTEST_LATE}\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    _putenv("CFGTEST_LATE=");
    const Text home = byVocabulary(m_scratch.path(TXT("java")), Text());
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Dh=${FOUND_JAVA_HOME}"), TXT("-Dh=") + home}));
}

TEST_F(LoadTest, SettingsThatSteerTheSelectionActOnlyBeforeIt) {
    // A late JVM path is stored after the selection, which took the Java home.
    m_scratch.makeFile(TXT("other.dll"));
    m_scratch.makeFile(TXT("App.lap"), withJavaHome("velto.jvm.path=${FOUND_JAVA_HOME}\\..\\other.dll\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    ASSERT_NE(p.getChosenJvm(), nullptr);
    EXPECT_EQ(p.getChosenJvm()->getJvmPath(), m_scratch.path(TXT("java\\bin\\client\\jvm.dll")));
    // Stored all the same; the legacy edition's record carries no Java home.
    EXPECT_EQ(p.getCustomJvmPath(), lowerAscii(byVocabulary(m_scratch.path(TXT("java")), Text()) + TXT("\\..\\other.dll")));
}

TEST_F(LoadTest, ReferenceFailuresAreReportedWithTheConfiguredText) {
    m_scratch.makeFile(TXT("App.lap"), withJvm("velto.error.default.text=App could not start.\nx=${unterminated\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              byVocabulary<Text>(TXT("App could not start. Error resolving property variables."),
                              TXT("Error in Java launcher. Error resolving property variables.")));
}

TEST_F(LoadTest, EmptyFileKeepsEveryDefaultAndStillChoosesAJvm) {
    m_scratch.makeFile(TXT("App.lap"), withJvm("# nothing else\n\n"));
    Properties& p = settingsFor(TXT("App.exe"));
    p.load();
    ASSERT_NE(p.getChosenJvm(), nullptr);
    EXPECT_EQ(p.getChosenJvm()->getJvmPath().empty(), false);
    EXPECT_TRUE(p.getJavaSystemProperties().empty());
    EXPECT_TRUE(p.getCommandLineArguments().empty());
}

TEST_F(LoadTest, NoMainClassStopsTheLoadNamingTheKeyAndTheFile) {
    // The legacy edition loads on and hands the empty name to FindClass.
    m_scratch.makeFile(TXT("jvm.dll"));
    const std::string jvm = "velto.jvm.path=" + narrowed(m_scratch.path(TXT("jvm.dll"))) + "\n";
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"no entry", jvm},
        {"a misspelt key", jvm + "velto.mainclass=demo.Main\n"},
        {"an empty value", jvm + "velto.main.class=\n"},
    };
    for (const auto& c : cases) {
        m_scratch.makeFile(TXT("App.lap"), c.file);
        Properties& p = settingsFor(TXT("App.exe"));
        EXPECT_EQ(fatalTextOf([&] { p.load(); }),
                  byVocabulary<Text>(TXT("Error in Java launcher. No main class: the configuration file has no "
                                         "velto.main.class entry, or an empty one: ") +
                                         m_scratch.path(TXT("App.lap")),
                                     TXT("<no report>")))
            << c.name;
    }
}

// ---------------------------------------------------------------- guards

TEST_F(LoadTest, AllocationFailuresGiveTheGuardMessages) {
    const Text fileNameMessage = TXT("Error in Java launcher. Error getting configuration file name.");
    const Text nameMessage = TXT("Error in Java launcher. Error parsing property name in file.");
    const Text valueMessage = TXT("Error in Java launcher. Error parsing property value in file.");
    const Text processMessage = TXT("Error in Java launcher. Error processing property.");
    const Text loadMessage = TXT("Error in Java launcher. Error loading properties from configuration file.");
    // Each run fails one allocation, or two (the second one in the report): every guard reports
    // its own message. Long enough that the texts do not fit in a string's own buffer.
    const Text entryText = TXT("velto.main.class                =                demo.Main.Application");
    auto entry = [&] { return PropertyFileEntry(1, entryText); };
    Properties& p = settingsFor(TXT("A-rather-long-executable-name.exe"));

    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry&) { PropertiesFile::parseName(entryText); }),
              (std::set<Text>{nameMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry&) { PropertiesFile::parseValue(entryText); }),
              (std::set<Text>{valueMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry&) { PropertiesFile(p).getFileName(); }),
              (std::set<Text>{fileNameMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry& e) { PropertiesFile(p).processEntry(e); }),
              (std::set<Text>{nameMessage, valueMessage, processMessage, kEscaped}));

    m_scratch.makeFile(TXT("A-rather-long-executable-name.lap"), withJvm("velto.main.class=demo.Main.Application\n"));
    const std::set<Text> loads =
        reportsUnderAllocationFailure([] { return 0; }, [&](int) { PropertiesFile(p).load(); });
    for (const Text& expected : {fileNameMessage, loadMessage, processMessage, nameMessage, valueMessage}) {
        EXPECT_EQ(loads.count(expected), 1u) << expected;
    }
    // A failure is never swallowed; one that hits the report itself goes on to the settings' guard.
    EXPECT_EQ(loads.count(TXT("<no report>")), 0u);
}
