// The configuration file: finding it, reading it into entries, the key table and the passes.
#include "config/PropertiesFile.h"
#include "config/PropertyFileEntry.h"
#include "platform/Process.h"
#include "editions/TextFormat.h"
#include "jvm/JVMInfo.h"
#include "settings/MemorySizing.h"
#include "settings/PathAssembly.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr bool kFull = !edition::kLegacy;

Text widen(const std::string& ascii) { return Text(ascii.begin(), ascii.end()); }

// The bytes of a file as the launcher's text type, byte for byte (ISO 8859-1 in the full edition).
Text bytesAsText(const std::string& bytes) {
    Text t;
    for (unsigned char b : bytes) t += static_cast<Char>(b);
    return t;
}

void removeTree(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = path + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(child);
            else DeleteFileA(child.c_str());
        } while (FindNextFileA(h, &data));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

// A fresh folder of the test's own, removed with everything in it when the test ends.
class Scratch {
public:
    Scratch() {
        static unsigned counter = 0;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "cfgtest-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
        removeTree(m_path);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~Scratch() { removeTree(m_path); }

    std::string path(const std::string& rel = "") const { return rel.empty() ? m_path : m_path + "\\" + rel; }
    Text text(const std::string& rel = "") const { return widen(path(rel)); }

    void write(const std::string& rel, const std::string& bytes) const {
        std::FILE* f = std::fopen(path(rel).c_str(), "wb");
        ASSERT_NE(f, nullptr) << path(rel);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void mkdir(const std::string& rel) const { CreateDirectoryA(path(rel).c_str(), nullptr); }

private:
    std::string m_path;
};

EntryList entriesOf(const std::string& bytes) {
    Scratch scratch;
    scratch.write("in.lap", bytes);
    std::FILE* f = std::fopen(scratch.path("in.lap").c_str(), "rb");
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
        {"a UTF-8 byte-order mark is text", bom + "velto.main.class=x\n",
         {{1, bytesAsText(bom) + TXT("velto.main.class=x")}}, {{1, bytesAsText(bom) + TXT("velto.main.class=x")}}},
        {"byte 0xE9", "p=caf\xE9\n", {{1, bytesAsText("p=caf\xE9")}}, {{1, bytesAsText("p=caf\xE9")}}},
        {"NUL bytes are characters", std::string("a=\0b\n", 5), {{1, bytesAsText(std::string("a=\0b", 4))}},
         {{1, bytesAsText(std::string("a=\0b", 4))}}},
    };
    for (const ReadCase& c : cases) expectEntries(entriesOf(c.bytes), kFull ? c.full : c.legacy, c.name);
}

TEST(PropertiesFileRead, DecodesEveryByteAsTheCharacterOfTheSameValue) {
    std::string bytes;
    for (int b = 0x20; b < 0x100; ++b) bytes += static_cast<char>(b);
    const EntryList entries = entriesOf("x=" + bytes + "\n");
    ASSERT_EQ(entries.size(), 1u);
    // Nothing is trimmed at the end: 0xFF is not white space here.
    EXPECT_EQ(entries[0].m_text, bytesAsText("x=" + bytes));
    if constexpr (kFull) {
        EXPECT_EQ(entries[0].m_text.back(), static_cast<Char>(0x00FF));
    }
}

TEST(PropertiesFileRead, LongLinesAreCutAt4999CharactersAndTheRestIsReadOn) {
    const std::string line4999(4999, 'a');
    {
        // Exactly 4999 characters: read whole, its line end is its own.
        const EntryList e = entriesOf(line4999 + "\nb=1\n");
        expectEntries(e, {{1, widen(line4999)}, {2, TXT("b=1")}}, "4999");
        const EntryList crlf = entriesOf(line4999 + "\r\nb=1\r\n");
        expectEntries(crlf, {{1, widen(line4999)}, {2, TXT("b=1")}}, "4999 CR LF");
    }
    {
        // Longer: the first 4999 characters are a line, the rest forms the next one(s).
        const EntryList e = entriesOf(line4999 + "  yz\nb=1\n");
        expectEntries(e, {{1, widen(line4999)}, {2, TXT("yz")}, {3, TXT("b=1")}}, "5003");
        const std::string twice(2 * 4999 + 1, 'c');
        const EntryList t = entriesOf(twice + "\nlast=1");
        expectEntries(t, {{1, widen(std::string(4999, 'c'))}, {2, widen(std::string(4999, 'c'))}, {3, TXT("c")},
                          {4, TXT("last=1")}},
                      "9999");
    }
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
    if constexpr (kFull) {
        // A million continued lines make one entry.
        std::string bytes;
        for (int i = 0; i < 1000000; ++i) bytes += "ab^\n";
        const EntryList e = entriesOf(bytes);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].m_lineNumber, 1u);
        EXPECT_EQ(e[0].m_text.size(), 2000000u);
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
        {TXT("velto.trap.console.ctrl= Yes "), [](const Properties& p) { return p.getTrapConsoleCtrl(); }, TXT("Yes"),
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
    for (const auto& c : cases) EXPECT_EQ(c.read(applied(c.text)), kFull ? c.full : c.legacy) << c.text;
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
    for (const auto& c : checkLimits) EXPECT_EQ(applied(c.text).isMemoryCheckLimits(), kFull ? c.full : c.legacy) << c.text;
    const Char* trapTrue[] = {TXT("yes"), TXT("True"), TXT("y"), TXT("t")};
    const Char* trapFalse[] = {TXT("no"), TXT("1"), TXT("on"), TXT("")};
    for (const Char* v : trapTrue) EXPECT_TRUE(applied(Text(TXT("velto.trap.console.ctrl=")) + v).isTrapConsoleCtrl()) << v;
    for (const Char* v : trapFalse) EXPECT_FALSE(applied(Text(TXT("velto.trap.console.ctrl=")) + v).isTrapConsoleCtrl()) << v;
}

TEST(PropertiesFileKeys, HeapKeysReachTheirSizingOperations) {
    // The sizes themselves are the sizing operations' business: the keys must hand them the
    // trimmed value and the right kind of memory.
    using Read = std::int32_t (*)(const Properties&);
    const Read max = [](const Properties& p) { return p.getMemoryMax(); };
    const Read init = [](const Properties& p) { return p.getMemoryInit(); };
    const struct {
        const Char* key;
        const Char* value;
        Read read;
        std::int32_t full;
        std::int32_t untouched;
    } cases[] = {
        {TXT("velto.memory.max.available.percent"), TXT("37.5"), max, physicalMemoryShareKb(TXT("37.5"), PhysicalMemory::Available), 0},
        {TXT("velto.memory.max.total.percent"), TXT("150"), max, physicalMemoryShareKb(TXT("150"), PhysicalMemory::Total), 0},
        {TXT("velto.memory.init.available.percent"), TXT("abc"), init, physicalMemoryShareKb(TXT("abc"), PhysicalMemory::Available), 0},
        {TXT("velto.memory.init.total.percent"), TXT("12"), init, physicalMemoryShareKb(TXT("12"), PhysicalMemory::Total), 0},
        {TXT("velto.memory.max.upper.limit"), TXT("123456"), [](const Properties& p) { return p.getMemoryMaxUpperLimit(); },
         parseKbLimit(TXT("123456")), 2147483647},
        {TXT("velto.memory.max.lower.limit"), TXT("1024"), [](const Properties& p) { return p.getMemoryMaxLowerLimit(); },
         parseKbLimit(TXT("1024")), 0},
        {TXT("velto.memory.init.upper.limit"), TXT("99999999999"), [](const Properties& p) { return p.getMemoryInitUpperLimit(); },
         parseKbLimit(TXT("99999999999")), 2147483647},
        {TXT("velto.memory.init.lower.limit"), TXT("2048"), [](const Properties& p) { return p.getMemoryInitLowerLimit(); },
         parseKbLimit(TXT("2048")), 0},
    };
    for (const auto& c : cases) {
        const Text key(c.key);
        const Properties p = applied(key + TXT(" = ") + c.value + TXT(" "));
        if constexpr (kFull) {
            EXPECT_EQ(c.read(p), c.full) << c.key;
            EXPECT_TRUE(p.getJavaSystemProperties().empty()) << c.key;
        } else if (key.find(TXT("percent")) != Text::npos) {
            // Acts at once: the option stands among the file's options.
            const Text option = (key.find(TXT(".max.")) != Text::npos ? TXT("-Xmx") : TXT("-Xms")) +
                                decimalText(c.full) + TXT("k");
            EXPECT_EQ(p.getJavaSystemProperties(), (TextList{option})) << c.key;
        } else {
            EXPECT_EQ(c.read(p), c.untouched) << c.key;
        }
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
    const Text option = TXT("-Dprocess.id=") + decimalText(static_cast<std::uint64_t>(currentProcessId()));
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
    if constexpr (kFull) {
        EXPECT_EQ(p.getCommandLineArguments().size(), 10u);
        EXPECT_EQ(p.getNonEmptyArguments(), (TextList{TXT("a"), TXT("b"), TXT("c"), TXT("d e")}));
    } else {
        EXPECT_EQ(p.getCommandLineArguments(), (TextList{TXT("a"), TXT("b"), TXT("d e"), TXT("c"), TXT("")}));
    }
}

TEST(PropertiesFileKeys, PathKeysTestTheFileSystem) {
    Scratch s;
    s.mkdir("Java");
    s.mkdir("Java\\BIN");
    s.write("Java\\BIN\\JVM.DLL", "");
    s.mkdir("jars");
    s.mkdir("jars\\sub");
    s.write("jars\\a.jar", "");
    s.write("jars\\notes.txt", "");
    s.write("jars\\sub\\b.jar", "");
    {
        const Properties p = applied(TXT("velto.jvm.path=") + s.text("Java\\BIN\\JVM.DLL"));
        Text lower = s.text("java\\bin\\jvm.dll");
        for (Char& c : lower) c = (c >= TXT('A') && c <= TXT('Z')) ? static_cast<Char>(c + 32) : c;
        EXPECT_EQ(p.getCustomJvmPath(), lower);
    }
    EXPECT_EQ(applied(TXT("velto.java.home.path=") + s.text("Java")).getCustomJavaHomePath(), s.text("Java"));
    // A trailing backslash finds nothing in the full edition's existence test.
    EXPECT_EQ(applied(TXT("velto.java.home.path=") + s.text("Java") + TXT("\\")).getCustomJavaHomePath(),
              kFull ? Text() : s.text("Java") + TXT("\\"));

    // The searches themselves are the path assembly's business: the keys hand over the folder
    // and say whether to descend.
    const struct {
        const Char* key;
        bool jars;
        bool recursive;
        bool legacyKnows;
    } folders[] = {
        {TXT("velto.classpath.jars.dir"), true, false, true},
        {TXT("velto.classpath.jars.dir.recursive"), true, true, false},
        {TXT("velto.library.path.dir"), false, false, true},
        {TXT("velto.library.path.dir.recursive"), false, true, false},
    };
    for (const auto& f : folders) {
        Text expected;
        if (kFull || f.legacyKnows) {
            if (f.jars) appendJarFiles(expected, s.text("jars"), f.recursive);
            else appendLibraryDirectories(expected, s.text("jars"), f.recursive);
        }
        const Properties p = applied(Text(f.key) + TXT("=") + s.text("jars"));
        EXPECT_EQ(f.jars ? p.getJarsInClasspath() : p.getLibraryPath(), expected) << f.key;
        EXPECT_EQ(f.jars ? p.getLibraryPath() : p.getJarsInClasspath(), Text()) << f.key;
    }
}

TEST(PropertiesFileKeys, ErrorKeysChangeLaterReports) {
    applied(TXT("velto.error.default.text = Tool failed."));
    EXPECT_EQ(fatalTextOf([] { applied(TXT("x=${broken")); }),
              kFull ? TXT("Tool failed. Error resolving property variables.")
                    : TXT("Error in Java launcher. Error resolving property variables."));
    applied(TXT("velto.error.show.detail=no"));
    EXPECT_EQ(fatalTextOf([] { applied(TXT("x=${broken")); }),
              kFull ? TXT("Tool failed.") : TXT("Error in Java launcher. Error resolving property variables."));
    applied(TXT("velto.error.default.text="));
    applied(TXT("velto.error.show.detail=yes"));
    EXPECT_EQ(fatalTextOf([] { applied(TXT("x=${broken")); }),
              kFull ? TXT(" Error resolving property variables.")
                    : TXT("Error in Java launcher. Error resolving property variables."));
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
    Properties& settingsFor(const std::string& exeName, std::uint32_t argumentCount = 0) {
        m_properties = Properties();
        m_properties.setFullPathAndNameOfExe(m_scratch.text(exeName));
        m_properties.setCommandLineArgumentCount(argumentCount);
        return m_properties;
    }
    // A file whose JVM is a file of the scratch folder, so the selection needs no registry.
    std::string withJvm(const std::string& lines) {
        m_scratch.write("jvm.dll", "");
        return "velto.jvm.path=" + m_scratch.path("jvm.dll") + "\n" + lines;
    }
    // A Java home with a client VM, so the chosen record carries a home in the full edition.
    std::string withJavaHome(const std::string& lines) {
        m_scratch.mkdir("java");
        m_scratch.mkdir("java\\bin");
        m_scratch.mkdir("java\\bin\\client");
        m_scratch.write("java\\bin\\client\\jvm.dll", "");
        return "velto.java.home.path=" + m_scratch.path("java") + "\n" + lines;
    }

    Scratch m_scratch;
    Properties m_properties;
};

}  // namespace

TEST_F(LoadTest, FileNameFollowsTheExecutableName) {
    const struct {
        const char* exe;
        const char* lap;
    } cases[] = {
        {"Tool.exe", "Tool.lap"},   {"Tool.EXE", "Tool.lap"},       {"Tool.Exe", "Tool.lap"},
        {"Tool", "Tool.lap"},       {"Tool.bin", "Tool.bin.lap"},   {"Tool.exe.bak", "Tool.exe.bak.lap"},
        {"my.app.exe", "my.app.lap"},
    };
    for (const auto& c : cases) {
        PropertiesFile file(settingsFor(c.exe));
        EXPECT_EQ(file.getFileName(), m_scratch.text(c.lap)) << c.exe;
    }
    m_scratch.write("Tool-Custom.lap", "");
    m_scratch.write("Tool.bin-Custom.lap", "");
    PropertiesFile custom(settingsFor("Tool.EXE"));
    EXPECT_EQ(custom.getFileName(), m_scratch.text("Tool-Custom.lap"));
    PropertiesFile bin(settingsFor("Tool.bin"));
    EXPECT_EQ(bin.getFileName(), m_scratch.text("Tool.bin-Custom.lap"));
    // A path whose only dot starts it: the whole path stays.
    Properties dotted;
    dotted.setFullPathAndNameOfExe(TXT(".exe"));
    PropertiesFile dot(dotted);
    EXPECT_EQ(dot.getFileName(), TXT(".exe.lap"));
}

TEST_F(LoadTest, OnlyTheCustomFileIsReadWhenItOpens) {
    m_scratch.write("Tool.lap", withJvm("velto.main.class=plain\nvelto.debug.file=only-plain\n"));
    m_scratch.write("Tool-Custom.lap", withJvm("velto.main.class=custom\n"));
    Properties& p = settingsFor("Tool.exe");
    p.load();
    EXPECT_EQ(p.getMainClass(), TXT("custom"));
    EXPECT_EQ(p.getDebugFile(), TXT(""));
}

TEST_F(LoadTest, MissingFileNamesThePlainFile) {
    Properties& p = settingsFor("Tool.exe");
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              TXT("Error in Java launcher. Could not open file ") + m_scratch.text("Tool.lap"));
    // A folder in its place cannot be read as a file either.
    m_scratch.mkdir("Tool.lap");
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              TXT("Error in Java launcher. Could not open file ") + m_scratch.text("Tool.lap"));
}

TEST_F(LoadTest, AFileLockedByAnotherOpenerCannotBeRead) {
    m_scratch.write("Tool.lap", withJvm(""));
    HANDLE locked = CreateFileA(m_scratch.path("Tool.lap").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    Properties& p = settingsFor("Tool.exe");
    const Text box = fatalTextOf([&] { p.load(); });
    CloseHandle(locked);
    EXPECT_EQ(box, TXT("Error in Java launcher. Could not open file ") + m_scratch.text("Tool.lap"));
}

TEST_F(LoadTest, AFileOpenForWritingElsewhereIsStillRead) {
    m_scratch.write("Tool.lap", withJvm("velto.main.class=shared\n"));
    HANDLE writer = CreateFileA(m_scratch.path("Tool.lap").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    Properties& p = settingsFor("Tool.exe");
    p.load();
    CloseHandle(writer);
    EXPECT_EQ(p.getMainClass(), TXT("shared"));
}

TEST_F(LoadTest, OptionsComeInPassOrder) {
    _putenv("MODE=test");
    m_scratch.write("App.lap", withJvm("velto.main.class=demo.Main\n-Dmode=${env.MODE}\n-Xss512k\n"
                                       "velto.sysprop.process.id=true\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    _putenv("MODE=");
    const Text pid = TXT("-Dprocess.id=") + decimalText(static_cast<std::uint64_t>(currentProcessId()));
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{pid, TXT("-Xss512k"), TXT("-Dmode=test")}));
    EXPECT_EQ(p.getMainClass(), TXT("demo.Main"));
}

TEST_F(LoadTest, HeapPercentagesAreSizesOrAtOnceOptionsByEdition) {
    m_scratch.write("App.lap", withJvm("velto.memory.max.total.percent=25\n-Da=1\n"
                                       "velto.memory.max.available.percent=10\n"
                                       "velto.memory.init.available.percent=abc\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    const TextList& options = p.getJavaSystemProperties();
    if constexpr (kFull) {
        // The later of the two maximum keys wins; the options come at launch.
        EXPECT_EQ(options, (TextList{TXT("-Da=1")}));
        EXPECT_EQ(p.getMemoryInit(), 0);
    } else {
        // Both maximum options, in processing order (pass 1 before the option line's pass 3), and
        // a non-number as 0 percent; the available memory may move between two readings.
        ASSERT_EQ(options.size(), 4u);
        EXPECT_EQ(options[0], TXT("-Xmx") + decimalText(physicalMemoryShareKb(TXT("25"), PhysicalMemory::Total)) + TXT("k"));
        EXPECT_EQ(options[1].compare(0, 4, TXT("-Xmx")), 0) << options[1].c_str();
        EXPECT_EQ(options[1].back(), TXT('k'));
        EXPECT_NE(options[1], TXT("-Xmx0k"));
        EXPECT_EQ(options[2], TXT("-Xms0k"));
        EXPECT_EQ(options[3], TXT("-Da=1"));
    }
}

TEST_F(LoadTest, LastProcessedWinsInPassOrderNotFileOrder) {
    _putenv("CFGTEST_LOG=from-env");
    m_scratch.write("App.lap", withJvm("velto.debug.file=${env.CFGTEST_LOG}\nvelto.debug.file=plain\n"
                                       "veltoX=1\nVelto.main.class=capital\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    _putenv("CFGTEST_LOG=");
    EXPECT_EQ(p.getDebugFile(), TXT("from-env"));
    EXPECT_EQ(p.getMainClass(), TXT(""));
}

TEST_F(LoadTest, MainArgumentsFollowTheCommandLineInLineOrderWhateverTheirPass) {
    _putenv("CFGTEST_ARG=c");
    // Line 3 refers to a variable (pass 2), line 7 does not (pass 1).
    m_scratch.write("App.lap", withJvm("# args\nvelto.main.argument=${env.CFGTEST_ARG}\n\n\n\nvelto.main.argument=d\n"));
    Properties& p = settingsFor("App.exe", 2);
    p.setCommandLineArgument(TXT("a"), 0);
    p.setCommandLineArgument(TXT("b"), 1);
    p.load();
    _putenv("CFGTEST_ARG=");
    if constexpr (kFull) EXPECT_EQ(p.getNonEmptyArguments(), (TextList{TXT("a"), TXT("b"), TXT("c"), TXT("d")}));
    else EXPECT_EQ(p.getCommandLineArguments(), (TextList{TXT("a"), TXT("b"), TXT("d"), TXT("c")}));
}

TEST_F(LoadTest, ContinuedArgumentKeepsItsFirstLine) {
    m_scratch.write("App.lap", withJvm("velto.main.argument=one ^\n# c\n\ntwo\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    // The JVM line is line 1, the argument starts on line 2.
    if constexpr (kFull) {
        ASSERT_EQ(p.getCommandLineArguments().size(), 3u);
        EXPECT_EQ(p.getCommandLineArguments()[2], TXT("onetwo"));
    } else {
        EXPECT_EQ(p.getCommandLineArguments(), (TextList{TXT("one ^")}));
    }
}

TEST_F(LoadTest, LateEntriesAreAppliedAfterTheJvmIsChosen) {
    m_scratch.write("App.lap", withJavaHome("-Dlate=${FOUND_JAVA_HOME}\\lib\n-Dearly=1\n"
                                            "velto.splash=${FOUND_JAVA_HOME}\\s.png\nvelto.main.class=${ FOUND_JAVA_HOME }\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    ASSERT_NE(p.getChosenJvm(), nullptr);
    const Text home = kFull ? m_scratch.text("java") : Text();
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Dearly=1"), TXT("-Dlate=") + home + TXT("\\lib")}));
    EXPECT_EQ(p.getMainClass(), home);
    EXPECT_EQ(p.getSplashFile(), kFull ? home + TXT("\\s.png") : Text());
}

TEST_F(LoadTest, AnEntryWhoseResolvedTextTurnsLateIsProcessedAgain) {
    _putenv("CFGTEST_LATE=${FOUND_JAVA_HOME}");
    m_scratch.write("App.lap", withJavaHome("-Dh=${env.CFGTEST_LATE}\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    _putenv("CFGTEST_LATE=");
    const Text home = kFull ? m_scratch.text("java") : Text();
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Dh=${FOUND_JAVA_HOME}"), TXT("-Dh=") + home}));
}

TEST_F(LoadTest, SettingsThatSteerTheSelectionActOnlyBeforeIt) {
    // A late JVM path is stored after the selection, which took the Java home.
    m_scratch.write("other.dll", "");
    m_scratch.write("App.lap", withJavaHome("velto.jvm.path=${FOUND_JAVA_HOME}\\..\\other.dll\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    ASSERT_NE(p.getChosenJvm(), nullptr);
    EXPECT_EQ(p.getChosenJvm()->getJvmPath(), m_scratch.text("java\\bin\\client\\jvm.dll"));
    if constexpr (kFull) {
        EXPECT_FALSE(p.getCustomJvmPath().empty());
    }
}

TEST_F(LoadTest, ReferenceFailuresAreReportedWithTheConfiguredText) {
    m_scratch.write("App.lap", withJvm("velto.error.default.text=App could not start.\nx=${unterminated\n"));
    Properties& p = settingsFor("App.exe");
    EXPECT_EQ(fatalTextOf([&] { p.load(); }),
              kFull ? TXT("App could not start. Error resolving property variables.")
                    : TXT("Error in Java launcher. Error resolving property variables."));
}

TEST_F(LoadTest, EmptyFileKeepsEveryDefaultAndStillChoosesAJvm) {
    m_scratch.write("App.lap", withJvm("# nothing else\n\n"));
    Properties& p = settingsFor("App.exe");
    p.load();
    ASSERT_NE(p.getChosenJvm(), nullptr);
    EXPECT_EQ(p.getChosenJvm()->getJvmPath().empty(), false);
    EXPECT_TRUE(p.getJavaSystemProperties().empty());
    EXPECT_TRUE(p.getCommandLineArguments().empty());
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
    Properties& p = settingsFor("A-rather-long-executable-name.exe");

    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry&) { PropertiesFile::parseName(entryText); }),
              (std::set<Text>{nameMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry&) { PropertiesFile::parseValue(entryText); }),
              (std::set<Text>{valueMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry&) { PropertiesFile(p).getFileName(); }),
              (std::set<Text>{fileNameMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(entry, [&](PropertyFileEntry& e) { PropertiesFile(p).processEntry(e); }),
              (std::set<Text>{nameMessage, valueMessage, processMessage, kEscaped}));

    m_scratch.write("A-rather-long-executable-name.lap", withJvm("velto.main.class=demo.Main.Application\n"));
    const std::set<Text> loads =
        reportsUnderAllocationFailure([] { return 0; }, [&](int) { PropertiesFile(p).load(); });
    for (const Text& expected : {fileNameMessage, loadMessage, processMessage, nameMessage, valueMessage}) {
        EXPECT_EQ(loads.count(expected), 1u) << expected;
    }
    // A failure is never swallowed; one that hits the report itself goes on to the settings' guard.
    EXPECT_EQ(loads.count(TXT("<no report>")), 0u);
}
