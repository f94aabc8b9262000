// The launch against the stand-in jvm.dll and splashscreen.dll, loaded by path into this process.
// Each test copies the stand-ins into a Java home of its own, so every launch gets a fresh copy
// of the library even when an earlier one failed and left its copy loaded.
#include "driver/ConsoleTrap.h"
#include "base/ErrorPath.h"
#include "driver/JVMLauncher.h"
#include "jvm/JVMInfo.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"
#include "support/EditionColumns.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Has to equal the text fatalTextOf gives when nothing was reported; comparing with it asserts
// that a launch ran through to its end.
const Text kNoReport = TXT("<no report>");

std::wstring testsFolder() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer);
    return path.substr(0, path.rfind(L'\\'));
}

// A built stand-in, e.g. L"jvm\\jvm.dll".
std::wstring standIn(const std::wstring& relative) { return testsFolder() + L"\\fakes\\" + relative; }

void setEnvironment(const wchar_t* name, const std::wstring& value) {
    SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
}

// Text after the last line feed is dropped, so a line still being written by the launch thread is
// not taken for a complete one: "a\nb" gives only "a". A carriage return before the line feed is
// kept, which is why the debug-log checks expect a line to end in \r.
std::vector<std::string> linesOf(const std::string& all) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == '\n') {
            lines.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Keeps the recorded order. Where another kind of line begins the same way, the caller ends the
// prefix with a blank: "jvm option " leaves out the "jvm option-extra" lines.
std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

// Index of the first line starting with `prefix`, or -1.
int indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    // -1 is below any real index, so an order check on this result also holds when the line is
    // missing. A test that needs the line has to check for it separately; the splash test uses the
    // effect for the edition that records no splash line.
    return -1;
}

// For failure messages only: a wrong count or order can seldom be understood from a single line,
// so the whole record is printed.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "  " + l + "\n";
    return s;
}

// The stand-in's record of the UTF-16 text `w` (printable ASCII as is, the rest as \uXXXX).
std::string recordedUnits(const std::wstring& w) {
    std::string out;
    // Room for a backslash, the letter u, four hex digits and the terminator, seven bytes in all.
    // A wchar_t has 16 bits on Windows, so four digits are enough.
    char buf[8];
    for (wchar_t c : w) {
        if (c == L'\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

std::string recordedPath(const Text& path) { return recordedUnits(wideOf(path)); }

class Launch : public testing::Test {
protected:
    void SetUp() override {
        wchar_t cwd[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, cwd);
        // The current directory belongs to the whole process and a launch may change it, so it is
        // remembered for TearDown.
        m_savedDirectory = cwd;
        setEnvironment(L"STANDIN_RECORD", wideOf(m_scratch.path(TXT("record.txt"))));
        // An empty mode is the normal run. Tests that need a failure or a waiting main() set their
        // own.
        setEnvironment(L"STANDIN_JVM", L"");
        setEnvironment(L"STANDIN_JVM_WAIT_MS", L"10000");
        m_properties.setFullPathAndNameOfExe(m_scratch.path(TXT("app\\App.exe")));
        m_properties.setMainClass(TXT("com.example.App"));
        useRuntime(L"jvm\\jvm.dll");
    }
    void TearDown() override {
        // Windows does not delete a directory that is some process's current one, so the test
        // steps out of the scratch folder here, before the fixture's members are destroyed.
        SetCurrentDirectoryW(m_savedDirectory.c_str());
        // Environment variables outlive the fixture; a mode left set here would steer the launch
        // of the next test.
        setEnvironment(L"STANDIN_RECORD", L"");
        setEnvironment(L"STANDIN_JVM", L"");
        setEnvironment(L"STANDIN_JVM_WAIT_CALLS", L"");
        setEnvironment(L"STANDIN_JVM_DESTROY_MS", L"");
        setEnvironment(L"STANDIN_JVM_RELEASE", L"");
    }

    // A Java home `home` with the stand-in `jvmDll` as its bin\client\jvm.dll, chosen.
    void useRuntime(const std::wstring& jvmDll, const Text& home = TXT("java")) {
        m_scratch.makeFolder(home + TXT("\\bin\\client"));
        m_jvmPath = m_scratch.path(home + TXT("\\bin\\client\\jvm.dll"));
        // A failed copy leaves this helper before the JVM is chosen. When that happens in SetUp it
        // counts as a fatal failure, and GoogleTest then does not run the test body.
        ASSERT_TRUE(CopyFileW(standIn(jvmDll).c_str(), wideOf(m_jvmPath).c_str(), FALSE)) << "stand-in not built";
        m_jvm.setJvmPath(m_jvmPath);
        m_jvm.setJavaHomePath(m_scratch.path(home));
        // The properties keep a pointer to the fixture's m_jvm, so later changes to that record
        // are seen without choosing it again. The tests with broken libraries rely on this: they
        // only set another path.
        m_properties.setChosenJvm(&m_jvm);
    }
    void copyStandIn(const std::wstring& builtName, const Text& relative) {
        ASSERT_TRUE(CopyFileW(standIn(builtName).c_str(), wideOf(m_scratch.path(relative)).c_str(), FALSE));
    }
    // The launcher works on the fixture's own properties and changes them, for example by adding
    // the library-path option to the list. A second launch in the same test therefore starts from
    // the changed set.
    Text launch() {
        JVMLauncher launcher(m_properties);
        return fatalTextOf([&] { launcher.launch(); });
    }
    // Read anew on each call, so a test can watch the record grow while a launch is running. A
    // launch that stops before the library is loaded leaves no lines at all.
    std::vector<std::string> record() const { return linesOf(m_scratch.read(TXT("record.txt"))); }
    void expectNoTrapOrMisuse(const std::vector<std::string>& r) const {
        EXPECT_TRUE(starting(r, "jvm trap ").empty()) << joined(r);
        EXPECT_TRUE(starting(r, "jvm misuse ").empty()) << joined(r);
        EXPECT_TRUE(starting(r, "jvm wrong-thread ").empty()) << joined(r);
        EXPECT_TRUE(starting(r, "jvm after-destroy ").empty()) << joined(r);
    }

    ScratchFolder m_scratch;
    std::wstring m_savedDirectory;
    Text m_jvmPath;
    Properties m_properties;
    JVMInfo m_jvm;
};

// ---------------------------------------------------------------- the JVM's options

struct OptionsCase {
    const char* name;
    std::vector<Text> configured;
    std::vector<Text> libraryFolders;
    // The whole list after the merge, in order. Both the properties and the options handed to the
    // JVM have to match it.
    std::vector<Text> expected;
};

// The folders are joined as a semicolon and a path each, and the result goes onto every option
// that starts with -Djava.library.path in exact case. With the folder C:\d,
// -Djava.library.path.extra=1 thus becomes -Djava.library.path.extra=1;C:\d as well. Without a
// match a new option is put at the end, and its value starts with the semicolon of the first
// folder. Without folders the list stays as it was.
TEST(InitArgs, LibraryPathExtendsMatchingOptionsOrIsAddedLast) {
    const OptionsCase cases[] = {
        {"nothing to merge", {TXT("-Dprocess.id=7"), TXT("-Xss1m")}, {}, {TXT("-Dprocess.id=7"), TXT("-Xss1m")}},
        {"added last", {TXT("-Da=1"), TXT("-Xmx64k")}, {TXT("C:\\dir")}, {TXT("-Da=1"), TXT("-Xmx64k"), TXT("-Djava.library.path=;C:\\dir")}},
        {"two folders", {}, {TXT("C:\\a"), TXT("C:\\b")}, {TXT("-Djava.library.path=;C:\\a;C:\\b")}},
        {"configured entry extended", {TXT("-Djava.library.path=native"), TXT("-Db=2")}, {TXT("C:\\dir")},
         {TXT("-Djava.library.path=native;C:\\dir"), TXT("-Db=2")}},
        {"prefix without equals", {TXT("-Djava.library.path")}, {TXT("C:\\dir")}, {TXT("-Djava.library.path;C:\\dir")}},
        {"every match extended", {TXT("-Djava.library.path=x"), TXT("-Djava.library.path.extra=1")}, {TXT("C:\\d")},
         {TXT("-Djava.library.path=x;C:\\d"), TXT("-Djava.library.path.extra=1;C:\\d")}},
        {"configured entry, no folders", {TXT("-Djava.library.path=native")}, {}, {TXT("-Djava.library.path=native")}},
        {"shorter text does not match", {TXT("-Djava.library.pat")}, {TXT("C:\\d")},
         {TXT("-Djava.library.pat"), TXT("-Djava.library.path=;C:\\d")}},
        {"exact case only", {TXT("-Djava.Library.path=x")}, {TXT("C:\\d")},
         {TXT("-Djava.Library.path=x"), TXT("-Djava.library.path=;C:\\d")}},
        {"class path entry left alone without jars", {TXT("-Djava.class.path=app.jar")}, {},
         {TXT("-Djava.class.path=app.jar")}},
    };
    for (const OptionsCase& c : cases) {
        Properties p;
        for (const Text& o : c.configured) p.addJavaSystemProperty(o);
        for (const Text& f : c.libraryFolders) p.addLibraryPathDirectory(f, false);
        JVMLauncher launcher(p);
        JavaVMInitArgs args;
        EXPECT_EQ(fatalTextOf([&] { launcher.buildInitArgs(args); }), kNoReport) << c.name;
        EXPECT_EQ(args.version, JNI_VERSION_1_2) << c.name;
        EXPECT_EQ(args.ignoreUnrecognized, JNI_FALSE) << c.name;
        // Has to be an assertion that ends the test, because the loop below uses the option number
        // as an index into the expected list.
        ASSERT_EQ(args.nOptions, static_cast<jint>(c.expected.size())) << c.name;
        // The merged options are written back into the properties and not only into the arguments
        // for the JVM.
        EXPECT_EQ(p.getJavaSystemProperties(), c.expected) << c.name;
        for (jint i = 0; i < args.nOptions; ++i) {
            // The options hold bare pointers to their texts, so they are read while the launcher
            // and the properties are still in scope.
            EXPECT_EQ(widened(args.options[i].optionString), c.expected[i]) << c.name;
            EXPECT_EQ(args.options[i].extraInfo, nullptr) << c.name;
        }
    }
}

// Jars follow the same prefix rule, but each one found in the folder is listed with its full path,
// so the folder and x.jar have to exist. A new class-path option becomes
// -Djava.class.path=;LIB\x.jar, where LIB is the scratch folder's lib. If both options are new,
// the class path goes in before the library path.
TEST(InitArgs, ClassPathExtendsMatchingOptionsOrIsAddedBeforeTheLibraryPath) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("lib\\x.jar"));
    const Text lib = scratch.path(TXT("lib"));
    const Text jars = TXT(";") + lib + TXT("\\x.jar");

    struct Case {
        const char* name;
        std::vector<Text> configured;
        bool libraryFolder;
        std::vector<Text> expected;
    } cases[] = {
        {"added", {TXT("-Da=1")}, false, {TXT("-Da=1"), TXT("-Djava.class.path=") + jars}},
        {"added before the library path", {TXT("-Da=1")}, true,
         {TXT("-Da=1"), TXT("-Djava.class.path=") + jars, TXT("-Djava.library.path=;") + lib}},
        {"configured entry extended", {TXT("-Djava.class.path=app.jar")}, false, {TXT("-Djava.class.path=app.jar") + jars}},
        {"both entries and the longer name extended", {TXT("-Djava.class.path=a"), TXT("-Djava.class.path.extra=1")}, false,
         {TXT("-Djava.class.path=a") + jars, TXT("-Djava.class.path.extra=1") + jars}},
    };
    for (const Case& c : cases) {
        Properties p;
        for (const Text& o : c.configured) p.addJavaSystemProperty(o);
        p.addJarsDirectory(lib, false);
        if (c.libraryFolder) p.addLibraryPathDirectory(lib, false);
        JVMLauncher launcher(p);
        JavaVMInitArgs args;
        EXPECT_EQ(fatalTextOf([&] { launcher.buildInitArgs(args); }), kNoReport) << c.name;
        EXPECT_EQ(p.getJavaSystemProperties(), c.expected) << c.name;
        EXPECT_EQ(args.nOptions, static_cast<jint>(c.expected.size())) << c.name;
    }
}

TEST_F(Launch, OptionsReachTheJvmByteForByteInOrder) {
    m_properties.addJavaSystemProperty(TXT("-Dfirst=1"));
    m_properties.addJavaSystemProperty(TXT("-Dname=\u00e9\u20ac"));
    m_properties.addJavaSystemProperty(TXT("-Xss1m"));
    m_properties.addLibraryPathDirectory(TXT("C:\\native"), false);
    ASSERT_EQ(launch(), kNoReport);
    const auto r = record();
    expectNoTrapOrMisuse(r);
    ASSERT_NE(indexOf(r, "jvm create "), -1) << joined(r);
    const std::string head = r[indexOf(r, "jvm create ")];
    // 0x00010002 is the value of JNI_VERSION_1_2. With ignoreUnrecognized at 0 a JVM refuses to
    // start when it meets an option it does not know.
    EXPECT_NE(head.find("version=0x00010002"), std::string::npos) << head;
    EXPECT_NE(head.find("ignoreUnrecognized=0"), std::string::npos) << head;
    auto options = starting(r, "jvm option ");
    // The print hook comes last, with its function as the extra information (a GUI program of the
    // full edition only).
    const std::string hook = "jvm option " + std::to_string(options.size() - 1) + " vfprintf";
    EXPECT_EQ(options.back() == hook, edition::kCollectsJvmOutput) << joined(r);
    EXPECT_EQ(starting(r, "jvm option-extra "),
              edition::kCollectsJvmOutput
                  ? std::vector<std::string>{"jvm option-extra " + std::to_string(options.size() - 1) + " nonnull"}
                  : std::vector<std::string>{})
        << joined(r);
    // With the hook taken off, the last entry is the library path in each edition, and the checks
    // below can use the same positions.
    if (options.back() == hook) options.pop_back();
    ASSERT_GE(options.size(), 4u) << joined(r);
    EXPECT_EQ(options[0], "jvm option 0 -Dfirst=1");
    // A wide text is converted to the thread's ANSI code page (1252 here: e9, 80); a narrow one is
    // handed over as stored (UTF-8 in this test).
    EXPECT_EQ(options[1], byTextWidth<std::string>("jvm option 1 -Dname=\\xe9\\x80",
                                                 "jvm option 1 -Dname=\\xc3\\xa9\\xe2\\x82\\xac"));
    EXPECT_EQ(options[2], "jvm option 2 -Xss1m");
    EXPECT_EQ(options.back(), "jvm option " + std::to_string(options.size() - 1) + " -Djava.library.path=;C:\\\\native");
    // The count in the create line includes the hook that was taken off above: with four options
    // left, options=5 is expected where the output is collected and options=4 elsewhere.
    EXPECT_EQ(head.find("options=" + std::to_string(options.size() + (edition::kCollectsJvmOutput ? 1 : 0))) !=
                  std::string::npos,
              true)
        << head;
}

// Properties the code page cannot carry go through System.setProperty once the JVM exists and
// before the main class is looked up; the main class reaches FindClass in modified UTF-8.
TEST_F(Launch, LatePropertiesComeBeforeTheMainClassWhichGoesInModifiedUtf8) {
    m_properties.setMainClass(byTextWidth<Text>(TXT("demo.Caf\u00e9"), TXT("demo.Caf\xe9")));
    m_properties.addJavaSystemProperty(TXT("-Dfirst=1"));
    // Code page 1252 has neither of the two characters, so the wide option cannot travel with the
    // others. The narrow row uses a plain value, which stays an ordinary option.
    m_properties.addJavaSystemProperty(byTextWidth<Text>(TXT("-Dname=\u65e5\u672c"), TXT("-Dname=x")));
    m_properties.setDebugFile(m_scratch.path(TXT("debug.log")));
    ASSERT_EQ(launch(), kNoReport);
    const auto r = record();
    expectNoTrapOrMisuse(r);
    // FindClass wants slashes between the parts of a name, and U+00E9 takes the two bytes c3 a9 in
    // modified UTF-8. The narrow name holds the single byte e9, so it has to be converted as well
    // and not just passed on.
    const int findMain = indexOf(r, "jvm FindClass demo/Caf\\xc3\\xa9 ");
    ASSERT_NE(findMain, -1) << joined(r);
    // (The wide rows hand the JVM its print hook last.)
    EXPECT_EQ(starting(r, "jvm option "),
              byTextWidth<std::vector<std::string>>({"jvm option 0 -Dfirst=1", "jvm option 1 vfprintf"},
                                                    {"jvm option 0 -Dfirst=1", "jvm option 1 -Dname=x"}))
        << joined(r);
    const int set = indexOf(r, "jvm setProperty ");
    EXPECT_EQ(starting(r, "jvm setProperty "),
              byTextWidth<std::vector<std::string>>({"jvm setProperty name=\\u65e5\\u672c"}, {}))
        << joined(r);
    if (edition::kWideText) {
        // The order is what makes a late property useful: System.setProperty needs a running JVM,
        // and code of the main class may read the property as soon as that class is initialised.
        EXPECT_GT(set, indexOf(r, "jvm create ")) << joined(r);
        EXPECT_LT(set, findMain) << joined(r);
        const auto log = linesOf(m_scratch.read(TXT("debug.log")));
        // The first two lines are the chosen JVM and the chosen properties; the late property adds
        // the third.
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[2], "The system property name is set once the JVM exists, to \\u65E5\\u672C\r");
    }
}

// The message passes the option step's guard, and the JVM is never created.
TEST_F(Launch, AnOptionTheCodePageCannotCarryStopsTheLaunchWithItsMessage) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "the legacy edition hands its options over as stored";
    // Unlike -Dname in the test above, this property is not put off until the JVM exists. A JVM
    // reads file.encoding while it starts, so setting it afterwards would come too late, and the
    // launch stops instead.
    m_properties.addJavaSystemProperty(TXT("-Dfile.encoding=\u65e5\u672c"));
    const Text box = launch();
    const Text start = TXT("Error in Java launcher. The ANSI code page 1252 cannot carry the characters \u65e5 \u672c of the ");
    // Only the beginning is compared, up to and including the list of characters that do not fit;
    // what follows in the message is left open.
    EXPECT_EQ(box.compare(0, start.size(), start), 0) << narrowed(box);
    EXPECT_EQ(indexOf(record(), "jvm create "), -1) << joined(record());
}

namespace {
// A text as the debug log writes it: a byte per character, \uXXXX above U+00FF.
std::string logged(const std::wstring& text) {
    std::string out;
    char buf[8];
    for (wchar_t c : text) {
        if (c < 0x100) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}
}  // namespace

TEST_F(Launch, ASplashFileNameTheCodePageCannotCarryIsShortenedOrSkipped) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "the legacy edition has no splash screen";
    copyStandIn(L"splash\\splashscreen.dll", TXT("java\\bin\\splashscreen.dll"));
    m_properties.setDebugFile(m_scratch.path(TXT("debug.log")));
    const Text present = m_scratch.path(TXT("\u65e5\u672c.png"));
    m_scratch.makeFile(TXT("\u65e5\u672c.png"));
    wchar_t shortForm[MAX_PATH];
    // The call gives 0 for a file that does not exist, so the file is made first. The case also
    // needs a volume that keeps 8.3 names; on others the long name comes back.
    ASSERT_GT(GetShortPathNameW(wideOf(present).c_str(), shortForm, MAX_PATH), 0u);
    const struct {
        const char* name;
        Text file;
        std::vector<std::string> calls;
        std::string logged;
    } cases[] = {
        {"an existing file in its short form", present,
         {"splash SplashLoadFile " + recordedUnits(shortForm), "splash SplashSetFileJarName " + recordedUnits(shortForm) + " (null)"},
         "The splash file " + logged(wideOf(present)) + " is handed over as " + logged(shortForm)},
        {"a missing file", m_scratch.path(TXT("\u65e5.png")), {},
         "No splash screen: the ANSI code page cannot carry the file name " + logged(wideOf(m_scratch.path(TXT("\u65e5.png"))))},
    };
    for (const auto& c : cases) {
        // Record and log are removed before each launch, so that the expected calls and the three
        // log lines belong to this case alone.
        m_scratch.remove(TXT("record.txt"));
        m_scratch.remove(TXT("debug.log"));
        m_properties.setSplashFile(c.file);
        ASSERT_EQ(launch(), kNoReport) << c.name;
        const auto r = record();
        std::vector<std::string> calls = starting(r, "splash Splash");
        // 17 is the length of "splash SplashInit". That line names the library's own path and not
        // the image, so it is dropped if it is there, leaving the calls that carry the file name.
        if (!calls.empty() && calls[0].compare(0, 17, "splash SplashInit") == 0) calls.erase(calls.begin());
        EXPECT_EQ(calls, c.calls) << c.name << "\n" << joined(r);
        const auto log = linesOf(m_scratch.read(TXT("debug.log")));
        ASSERT_EQ(log.size(), 3u) << c.name;
        EXPECT_EQ(log[2], c.logged + "\r") << c.name;
    }
}

// ---------------------------------------------------------------- a normal run

TEST_F(Launch, MainGetsTheNonEmptyArgumentsAndTheJvmIsDestroyedLast) {
    // The full edition drops the empty arguments, the legacy edition passes every one. Wide texts go
    // to NewString as UTF-16 code units, no code-page conversion; narrow ones are in the ANSI code
    // page (1252 here: e9 is U+00E9, 80 is U+20AC) and go through NewStringUTF.
    m_properties.setCommandLineArgumentCount(4);
    m_properties.setCommandLineArgument(TXT("plain"), 0);
    m_properties.setCommandLineArgument(TXT(""), 1);
    m_properties.setCommandLineArgument(TXT("two words"), 2);
    m_properties.setCommandLineArgument(byTextWidth<Text>(TXT("\u65e5\u672c \u00e9"), TXT("\xe9\x80 x")), 3);
    ASSERT_EQ(launch(), kNoReport);
    const auto r = record();
    expectNoTrapOrMisuse(r);
    EXPECT_NE(indexOf(r, "jvm FindClass com/example/App thread=main"), -1) << joined(r);
    EXPECT_NE(indexOf(r, "jvm GetStaticMethodID com/example/App main ([Ljava/lang/String;)V thread=main"), -1);

    // The arguments main() receives, as the stand-in records their characters, and the JNI calls
    // that made them (after the array's initial element).
    struct Argument {
        std::string received;
        std::string made;
    };
    const Argument plain = {"plain", byTextWidth<std::string>("jvm NewString 5 plain", "jvm NewStringUTF plain")};
    const Argument empty = {"", byTextWidth<std::string>("jvm NewString 0 ", "jvm NewStringUTF ")};
    const Argument twoWords = {"two words",
                               byTextWidth<std::string>("jvm NewString 9 two words", "jvm NewStringUTF two words")};
    // The wide text is four UTF-16 units: two ideographs, a blank and U+00E9, hence NewString 4.
    // The narrow bytes e9 80 20 78 stand for U+00E9, U+20AC, a blank and x, which reach
    // NewStringUTF as c3 a9, e2 82 ac, 20 and 78.
    const Argument typed = byTextWidth<Argument>({"\\u65e5\\u672c \\u00e9", "jvm NewString 4 \\u65e5\\u672c \\u00e9"},
                                                 {"\\u00e9\\u20ac x", "jvm NewStringUTF \\xc3\\xa9\\xe2\\x82\\xac x"});
    const std::vector<Argument> passed = byVocabulary<std::vector<Argument>>({plain, twoWords, typed},
                                                                             {plain, empty, twoWords, typed});
    // The first entry is the empty string that NewObjectArray takes as the initial element. It is
    // made through NewStringUTF in both text widths and comes before the strings of the arguments.
    std::vector<std::string> made = {"jvm NewStringUTF "};
    std::vector<std::string> received = {"jvm main-args " + std::to_string(passed.size())};
    for (std::size_t i = 0; i < passed.size(); ++i) {
        made.push_back(passed[i].made);
        received.push_back("jvm main-arg " + std::to_string(i) + " \"" + passed[i].received + "\"");
    }
    ASSERT_NE(indexOf(r, "jvm NewObjectArray "), -1);
    EXPECT_EQ(r[indexOf(r, "jvm NewObjectArray ")],
              "jvm NewObjectArray " + std::to_string(passed.size()) + " java/lang/String \"\"");
    // Without a blank at its end the prefix matches NewString and NewStringUTF alike, so a string
    // made through the wrong one of the two shows up here.
    EXPECT_EQ(starting(r, "jvm NewString"), made) << joined(r);
    EXPECT_EQ(starting(r, "jvm main-arg"), received) << joined(r);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r.back(), "jvm DestroyJavaVM end");
    EXPECT_EQ(r[r.size() - 2], "jvm DestroyJavaVM begin attached=0 thread=main");
    EXPECT_LT(indexOf(r, "jvm main-return"), indexOf(r, "jvm DestroyJavaVM begin")) << joined(r);
    // Without this check the order test above would pass for a missing line too, as -1 is below
    // the index of any line.
    EXPECT_NE(indexOf(r, "jvm main-return"), -1) << joined(r);
}

TEST_F(Launch, NoArgumentsGiveAnEmptyArray) {
    ASSERT_EQ(launch(), kNoReport);
    const auto r = record();
    EXPECT_NE(indexOf(r, "jvm main-args 0"), -1) << joined(r);
}

// ---------------------------------------------------------------- failures

TEST_F(Launch, EveryJvmFailureHasItsMessageAndLeavesTheJvmAlone) {
    // The full edition adds the exception's own words below the message.
    struct Case {
        const wchar_t* mode;
        Text box;
        const char* describedBefore;  // the exception printed before the message, or null
        Text words;                   // its toString(), which the full edition shows below
    } cases[] = {
        {L"create=fail", TXT("Error in Java launcher. Cannot create Java VM."), nullptr, TXT("")},
        {L"create=pending", TXT("Error in Java launcher. Error occurred while creating Java VM."),
         "java.lang.ExceptionInInitializerError", TXT("java.lang.ExceptionInInitializerError: during start-up")},
        {L"class=missing", TXT("Error in Java launcher. Error occurred while attempting to find Java class com/example/App"),
         "java.lang.NoClassDefFoundError", TXT("java.lang.NoClassDefFoundError: com/example/App")},
        {L"class=null", TXT("Error in Java launcher. Cannot find main Java class com/example/App"), nullptr, TXT("")},
        {L"main=missing",
         TXT("Error in Java launcher. Error occurred while getting main method in Java class com/example/App"),
         "java.lang.NoSuchMethodError", TXT("java.lang.NoSuchMethodError: main")},
        {L"main=null", TXT("Error in Java launcher. Cannot find main method in Java class."), nullptr, TXT("")},
        {L"array=null", TXT("Error in Java launcher. Error creating new object array to hold command line arguments."),
         nullptr, TXT("")},
        {L"args=throws",
         TXT("Error in Java launcher. Error occurred while setting command line arguments for the Java class "
             "com/example/App"),
         "java.lang.OutOfMemoryError", TXT("java.lang.OutOfMemoryError: Java heap space")},
        {L"main=throws", TXT("Error in Java launcher. Error occured while calling main method in Java class com/example/App"),
         "java.lang.RuntimeException", TXT("java.lang.RuntimeException: thrown by main")},
    };
    // One argument is enough, but it is needed: the step that stores arguments must have something
    // to do for args=throws to make it fail.
    m_properties.setCommandLineArgumentCount(1);
    m_properties.setCommandLineArgument(TXT("arg"), 0);
    int n = 0;
    for (const Case& c : cases) {
        useRuntime(L"jvm\\jvm.dll", TXT("java") + widened(std::to_string(++n)));
        m_scratch.remove(TXT("record.txt"));
        setEnvironment(L"STANDIN_JVM", c.mode);
        // With words, the full edition shows the message, a line feed and the words; without them
        // there is no trailing line feed. A launch with create=fail and no printed output thus
        // gives the bare message in both editions.
        const Text full = c.words.empty() ? c.box : c.box + TXT("\n") + c.words;
        EXPECT_EQ(launch(), byVocabulary(full, c.box)) << c.mode;
        const auto r = record();
        expectNoTrapOrMisuse(r);
        // After a failure the JVM must be left running. DestroyJavaVM waits for the remaining
        // non-daemon Java threads, so calling it here could hold the process up.
        EXPECT_EQ(indexOf(r, "jvm DestroyJavaVM"), -1) << c.mode;
        const auto described = starting(r, "jvm ExceptionDescribe ");
        if (c.describedBefore == nullptr) {
            EXPECT_TRUE(described.empty()) << c.mode << "\n" << joined(r);
        } else {
            ASSERT_EQ(described.size(), 1u) << c.mode << "\n" << joined(r);
            // 22 is the length of "jvm ExceptionDescribe " with its blank. Only the class name
            // after it is compared, because the recorded line goes on behind it.
            EXPECT_EQ(described[0].compare(0, 22 + std::strlen(c.describedBefore),
                                           std::string("jvm ExceptionDescribe ") + c.describedBefore),
                      0)
                << described[0];
        }
    }
}

// ---------------------------------------------------------------- failures in their own words

TEST_F(Launch, JavaExceptionsAreNamedBelowTheMessageInTheirOwnWords) {
    // The legacy edition shows the message alone. The stand-in's toString() is "CLASS: MESSAGE",
    // or the class alone for a null message.
    const Text findMessage = TXT("Error in Java launcher. Error occurred while attempting to find Java class com/example/App");
    const Text mainMessage =
        TXT("Error in Java launcher. Error occured while calling main method in Java class com/example/App");
    struct Case {
        const wchar_t* mode;
        const wchar_t* exception;  // STANDIN_JVM_EXCEPTION, "CLASS: MESSAGE"
        const wchar_t* cause;      // STANDIN_JVM_CAUSE
        Text message;
        Text words;
    } cases[] = {
        {L"class=throws",
         L"java.lang.UnsupportedClassVersionError: com/example/App has been compiled by a more recent version of the "
         L"Java Runtime (class file version 61.0), this version of the Java Runtime only recognizes class file "
         L"versions up to 52.0",
         L"", findMessage,
         TXT("java.lang.UnsupportedClassVersionError: com/example/App has been compiled by a more recent version of "
             "the Java Runtime (class file version 61.0), this version of the Java Runtime only recognizes class file "
             "versions up to 52.0")},
        {L"class=throws", L"java.lang.NoClassDefFoundError: org/lib/Helper", L"", findMessage,
         TXT("java.lang.NoClassDefFoundError: org/lib/Helper")},
        {L"main=throws", L"java.lang.IllegalStateException: no settings", L"java.io.FileNotFoundException: app.ini (gone)",
         mainMessage,
         TXT("java.lang.IllegalStateException: no settings\nCaused by: java.io.FileNotFoundException: app.ini (gone)")},
        {L"main=throws", L"java.lang.Error", L"", mainMessage, TXT("java.lang.Error")},
        {L"main=throws", L"java.lang.RuntimeException: caf\u00e9 \u65e5\u672c", L"", mainMessage,
         byTextWidth<Text>(TXT("java.lang.RuntimeException: caf\u00e9 \u65e5\u672c"), TXT(""))},
    };
    int n = 0;
    for (const Case& c : cases) {
        useRuntime(L"jvm\\jvm.dll", TXT("java") + widened(std::to_string(++n)));
        m_scratch.remove(TXT("record.txt"));
        setEnvironment(L"STANDIN_JVM", c.mode);
        setEnvironment(L"STANDIN_JVM_EXCEPTION", c.exception);
        setEnvironment(L"STANDIN_JVM_CAUSE", c.cause);
        // A cause follows in a line of its own behind "Caused by: ", so the third row has two line
        // feeds: one after the message and one after the exception's own text.
        EXPECT_EQ(launch(), byVocabulary(c.message + TXT("\n") + c.words, c.message)) << c.mode;
        const auto r = record();
        expectNoTrapOrMisuse(r);
        // JNI allows few calls while an exception is pending, so the exception has to be cleared
        // before toString() can be called on it.
        EXPECT_TRUE(starting(r, "jvm pending-call ").empty()) << c.mode << "\n" << joined(r);
        // The text is taken first; the exception is printed as before, the cause with it.
        const int described = indexOf(r, "jvm ExceptionDescribe ");
        ASSERT_NE(described, -1) << c.mode << "\n" << joined(r);
        const int taken = indexOf(r, "jvm CallObjectMethod");
        EXPECT_EQ(taken != -1 && taken < described, edition::kExplainsJavaFailures) << joined(r);
        // ExceptionDescribe prints the pending exception. Having cleared it to take the text, the
        // launch must throw it again just before printing, or nothing would be printed. The legacy
        // edition takes no text and so records no Throw.
        EXPECT_EQ(indexOf(r, "jvm Throw ") == described - 1, edition::kExplainsJavaFailures) << joined(r);
        // Nothing may follow the printing, neither another JNI call nor DestroyJavaVM. 21 is the
        // length of the prefix without a blank.
        EXPECT_EQ(r.back().compare(0, 21, "jvm ExceptionDescribe"), 0) << joined(r);
    }
    // TearDown does not clear these two variables; left set, they would change the exceptions of
    // later tests.
    setEnvironment(L"STANDIN_JVM_EXCEPTION", L"");
    setEnvironment(L"STANDIN_JVM_CAUSE", L"");
}

TEST_F(Launch, AnExceptionWhoseTextCannotBeHadLeavesTheMessageAlone) {
    // toString() itself throws: the message alone, the original exception printed all the same.
    const wchar_t* modes[] = {
        L"main=throws,tostring=throws",
        L"class=missing,tostring=throws",
        L"main=throws,cause=java.io.IOException:disk,tostring=throws",
    };
    int n = 0;
    for (const wchar_t* mode : modes) {
        useRuntime(L"jvm\\jvm.dll", TXT("java") + widened(std::to_string(++n)));
        m_scratch.remove(TXT("record.txt"));
        setEnvironment(L"STANDIN_JVM", mode);
        const Text box = launch();
        // Message and words are separated by a line feed, so a box without one has had nothing
        // added to it.
        EXPECT_EQ(box.find(TXT('\n')), Text::npos) << mode;
        EXPECT_EQ(box.compare(0, 23, TXT("Error in Java launcher.")), 0) << mode;
        const auto r = record();
        expectNoTrapOrMisuse(r);
        EXPECT_TRUE(starting(r, "jvm pending-call ").empty()) << mode << "\n" << joined(r);
        // The failed toString() raises an exception of its own. It must be neither printed nor
        // left pending in place of the first, so exactly one printing is expected.
        const auto described = starting(r, "jvm ExceptionDescribe ");
        ASSERT_EQ(described.size(), 1u) << mode << "\n" << joined(r);
        // The original one, not the IllegalStateException that toString() raised.
        EXPECT_EQ(described[0].find("IllegalStateException"), std::string::npos) << described[0];
    }
}

TEST_F(Launch, AJvmThatCannotBeCreatedIsNamedBelowTheMessageInItsOwnWords) {
    // A GUI program of the full edition collects what the JVM prints; a console program and the
    // legacy edition leave it on standard error and show the message alone.
    const Text message = TXT("Error in Java launcher. Cannot create Java VM.");
    setEnvironment(L"STANDIN_JVM", L"create=fail");
    setEnvironment(L"STANDIN_JVM_PRINT", L"Unrecognized option: -Xbogus\nError: Could not create the Java Virtual "
                                         L"Machine.\nError: A fatal exception has occurred. Program will exit.\n");
    const Text box = launch();
    // Cleared right after the launch, as TearDown leaves this variable alone and a later launch
    // would print the same lines.
    setEnvironment(L"STANDIN_JVM_PRINT", L"");
    EXPECT_EQ(box, edition::kCollectsJvmOutput
                       ? message + TXT("\nUnrecognized option: -Xbogus\nError: Could not create the Java Virtual "
                                       "Machine.\nError: A fatal exception has occurred. Program will exit.")
                       : message);
    const auto r = record();
    expectNoTrapOrMisuse(r);
    // The three lines have 29, 50 and 58 bytes with their line feeds, 137 together. The hook takes
    // the place of vfprintf and so has to return the number of characters as that function does.
    EXPECT_NE(indexOf(r, edition::kCollectsJvmOutput ? "jvm print via=hook calls=3 bytes=137 returned=137"
                                                     : "jvm print via=stderr calls=3"),
              -1)
        << joined(r);
}

TEST_F(Launch, AJvmThatPrintsWithoutEndIsCutToItsLastLines) {
    if (!edition::kCollectsJvmOutput) GTEST_SKIP() << "this edition collects nothing";
    setEnvironment(L"STANDIN_JVM", L"create=fail:long");
    const Text box = launch();
    const Text head = TXT("Error in Java launcher. Cannot create Java VM.\n...\n");
    // The test must end here if the start is different: the positions used further down are
    // counted from the length of this head.
    ASSERT_EQ(box.compare(0, head.size(), head), 0) << wideOf(box.substr(0, 200)).c_str();
    const Text last = TXT("LAST LINE OF JVM OUTPUT");
    ASSERT_GE(box.size(), last.size());
    EXPECT_EQ(box.substr(box.size() - last.size()), last);
    // The head itself has two of the line feeds, one after the message and one after the marker,
    // so at most 25 remain between the lines that were kept. The next check limits those lines to
    // 2000 characters.
    EXPECT_LE(std::count(box.begin(), box.end(), TXT('\n')), 27);
    EXPECT_LE(box.size(), head.size() + 2000);
    // Whole lines only after the marker.
    const Text firstLine = box.substr(head.size(), box.find(TXT('\n'), head.size()) - head.size());
    EXPECT_EQ(firstLine.compare(0, 16, TXT("JVM output line ")), 0) << wideOf(firstLine).c_str();
    // A complete line has 63 characters. The start shows that nothing was cut off in front, and
    // the length that nothing is missing at the end.
    EXPECT_EQ(firstLine.size(), 63u) << wideOf(firstLine).c_str();
    EXPECT_NE(indexOf(record(), "jvm print via=hook calls=16385"), -1) << joined(record());
}

TEST_F(Launch, WithoutDetailsTheDefaultTextStandsAlone) {
    if (!edition::kConfigurableErrorText) GTEST_SKIP() << "the legacy edition always shows the detail";
    setShowErrorDetail(false);
    setEnvironment(L"STANDIN_JVM", L"main=throws,cause=java.io.IOException:disk");
    const Text box = launch();
    // The switch is not part of the properties but of the process, so it is put back before the
    // comparison; otherwise later tests would lose their messages.
    setShowErrorDetail(true);
    EXPECT_EQ(box, TXT("Error in Java launcher."));
}

TEST_F(Launch, JvmLibraryThatDoesNotLoadIsNamed) {
    // No such file.
    m_jvm.setJvmPath(m_scratch.path(TXT("none\\bin\\client\\jvm.dll")));
    // 126 is ERROR_MOD_NOT_FOUND. Windows gives it for a missing file and also for a missing
    // import, so the imports test below meets the same number with a library that does exist.
    EXPECT_EQ(launch(), TXT("Error in Java launcher. Cannot load the JVM library (Windows error 126) ") +
                            m_scratch.path(TXT("none\\bin\\client\\jvm.dll")));
    // Broken files, told apart by their header: the stand-in's own bytes, cut or with another
    // machine written into the header.
    std::string own = m_scratch.read(TXT("java\\bin\\client\\jvm.dll"));
    ASSERT_GT(own.size(), 4096u);
    std::string arm64 = own;
    // Offset 0x3C of the file holds the position of the PE signature; its two low bytes suffice
    // for a position below 65536. The machine field comes right after the four signature bytes,
    // low byte first, so 64 AA at pe + 4 reads as 0xAA64, the code for 64-bit ARM.
    const std::size_t pe = static_cast<unsigned char>(own[0x3C]) | (static_cast<unsigned char>(own[0x3D]) << 8);
    arm64[pe + 4] = '\x64';
    arm64[pe + 5] = '\xAA';
    const Text bitness = byMachine<Text>(TXT("32-bit"), TXT("64-bit"));
    // The first two rows lack a valid header and are named as no DLL at all. The truncated file
    // keeps a header with the right machine, so the launcher finds nothing to object to and passes
    // on Windows' own error 193, ERROR_BAD_EXE_FORMAT. In the last row the header alone tells that
    // the machine is another one.
    const struct {
        const Char* home;
        std::string bytes;
        Text message;  // followed by the path, and for another machine by the library's machine
    } broken[] = {
        {TXT("text"), "not a library\n", TXT("The JVM library is not a Windows DLL, cannot load ")},
        {TXT("empty"), "", TXT("The JVM library is not a Windows DLL, cannot load ")},
        {TXT("truncated"), own.substr(0, 1024), TXT("Cannot load the JVM library (Windows error 193) ")},
        {TXT("arm64"), arm64,
         TXT("The Java runtime's bitness does not match this ") + bitness + TXT(" launcher, cannot load ")},
    };
    for (const auto& b : broken) {
        const Text file = Text(b.home) + TXT("\\bin\\client\\jvm.dll");
        m_scratch.makeFile(file, b.bytes);
        m_jvm.setJvmPath(m_scratch.path(file));
        const Text tail = Text(b.home) == TXT("arm64") ? TXT(" (a 64-bit ARM library)") : TXT("");
        EXPECT_EQ(launch(), TXT("Error in Java launcher. ") + b.message + m_scratch.path(file) + tail);
    }
    // A DLL without the invocation interface.
    m_scratch.makeFolder(TXT("other\\bin\\client"));
    // The splash library serves as a valid DLL of the right machine: it loads, and only the search
    // for the entry point fails.
    copyStandIn(L"splash\\splashscreen.dll", TXT("other\\bin\\client\\jvm.dll"));
    m_jvm.setJvmPath(m_scratch.path(TXT("other\\bin\\client\\jvm.dll")));
    EXPECT_EQ(launch(), TXT("Error in Java launcher. The JVM library has no JNI_CreateJavaVM entry point ") +
                            m_scratch.path(TXT("other\\bin\\client\\jvm.dll")));
    // None of the libraries in this test got as far as having JNI_CreateJavaVM called, so there is
    // nothing in the record.
    EXPECT_TRUE(record().empty());
}

TEST_F(Launch, TheLegacyEditionBuildsTheOptionsBeforeItLoadsTheJvm) {
    m_properties.addLibraryPathDirectory(TXT("C:\\native"), false);
    m_jvm.setJvmPath(m_scratch.path(TXT("none\\jvm.dll")));
    // Loading fails in both editions with the same message, so the order has to be read from a
    // side effect. A library-path option in the list means the options were built before the
    // failed load; an empty list, as in the full edition, means the load came first.
    EXPECT_EQ(launch(), TXT("Error in Java launcher. Cannot load the JVM library (Windows error 126) ") +
                            m_scratch.path(TXT("none\\jvm.dll")));
    // The library-path option joins the list only when the options were built.
    EXPECT_EQ(m_properties.getJavaSystemProperties(),
              byVocabulary<TextList>({}, {TXT("-Djava.library.path=;C:\\native")}));
}

TEST_F(Launch, ImportsOfJvmDllAreFoundInTheRuntimesBinFolderOnly) {
    // The C run time only in the current directory: not found there.
    useRuntime(L"jvm\\jvm-crt.dll", TXT("nocrt"));
    m_scratch.makeFolder(TXT("cwd"));
    copyStandIn(L"crt\\standin_crt.dll", TXT("cwd\\standin_crt.dll"));
    // The usual DLL search of Windows includes the current directory, so the copy placed there
    // would be picked up if the launch did not restrict where imports are looked for.
    SetCurrentDirectoryW(wideOf(m_scratch.path(TXT("cwd"))).c_str());
    // The library itself exists here; what is missing is its import. The message still names the
    // library that was to be loaded, as Windows does not say which import it lacked.
    EXPECT_EQ(launch(), TXT("Error in Java launcher. Cannot load the JVM library (Windows error 126) ") +
                            m_jvmPath);

    // In the bin folder: found there.
    useRuntime(L"jvm\\jvm-crt.dll", TXT("withcrt"));
    // The import lies in bin while jvm.dll lies in bin\client, so the folder of the library alone
    // would not be enough; the one above it has to be searched too.
    copyStandIn(L"crt\\standin_crt.dll", TXT("withcrt\\bin\\standin_crt.dll"));
    ASSERT_EQ(launch(), kNoReport);
    const auto r = record();
    // The current directory still holds a copy of the same name, so the recorded path is what
    // tells which of the two was loaded.
    EXPECT_NE(indexOf(r, "jvm crt 42 " + recordedPath(m_scratch.path(TXT("withcrt\\bin\\standin_crt.dll")))), -1)
        << joined(r);
}

// A null choice is a state the properties can be in, so the launch has to check for it before it
// reads the path of the library.
TEST_F(Launch, NoChosenJvmIsReportedInsteadOfFollowed) {
    m_properties.setChosenJvm(nullptr);
    EXPECT_EQ(launch(), TXT("Error in Java launcher. No Java VM was chosen."));
    EXPECT_TRUE(record().empty());
}

// ---------------------------------------------------------------- working directory, splash, log

TEST_F(Launch, WorkingDirectoryIsTakenFromTheCurrentOneAndAMissingOneStopsTheLaunch) {
    // The legacy edition's launch has no working-directory step: the JVM starts where it stands.
    m_scratch.makeFolder(TXT("home\\work"));
    SetCurrentDirectoryW(wideOf(m_scratch.path(TXT("home"))).c_str());
    // A relative folder is resolved against the current directory, set to home one line above, so
    // the JVM is expected to start in home\work.
    m_properties.setWorkingDir(TXT("work"));
    ASSERT_EQ(launch(), kNoReport);
    EXPECT_NE(indexOf(record(), "jvm cwd " + recordedPath(m_scratch.path(byVocabulary<Text>(TXT("home\\work"), TXT("home"))))), -1)
        << joined(record());

    m_scratch.remove(TXT("record.txt"));
    useRuntime(L"jvm\\jvm.dll", TXT("java2"));
    // In the full edition the first launch has moved the process into home\work, so this name is
    // looked up below that folder. It exists neither there nor in home.
    m_properties.setWorkingDir(TXT("missing"));
    EXPECT_EQ(launch(), byVocabulary<Text>(TXT("Error in Java launcher. Could not change directory to missing"), kNoReport));
    // The last line the JVM recorded, none when the launch stopped before loading it.
    const auto r = record();
    EXPECT_EQ(r.empty() ? std::string("<none>") : r.back(), byVocabulary<std::string>("<none>", "jvm DestroyJavaVM end"))
        << joined(r);
}

TEST_F(Launch, SplashCallsGoToTheRuntimesSplashLibraryBeforeTheJvmLoads) {
    copyStandIn(L"splash\\splashscreen.dll", TXT("java\\bin\\splashscreen.dll"));
    // The relative name is handed over as configured, without being made absolute, and U+00E9
    // arrives as the single byte e9 of code page 1252. The (null) in the last expected call is the
    // jar name: the image is a plain file.
    m_properties.setSplashFile(TXT("images\\splash \u00e9.png"));
    ASSERT_EQ(launch(), kNoReport);
    const auto r = record();
    // The legacy edition's launch has no splash step.
    EXPECT_EQ(starting(r, "splash "),
              byVocabulary<std::vector<std::string>>(
                  {"splash SplashInit module=" + recordedPath(m_scratch.path(TXT("java\\bin\\splashscreen.dll"))),
                   "splash SplashLoadFile images\\\\splash \\xe9.png",
                   "splash SplashSetFileJarName images\\\\splash \\xe9.png (null)"},
                  {}))
        << joined(r);
    EXPECT_LT(indexOf(r, "splash SplashSetFileJarName"), indexOf(r, "jvm create ")) << joined(r);
}

// A splash screen that cannot be shown must not stop the program: no report appears and the JVM
// runs to its end. If one entry point is missing the others may not be called either, so the
// launch has to look all of them up before the first call.
TEST_F(Launch, SplashIsSkippedWithoutALibraryAllItsEntriesOrAJavaHome) {
    if (!edition::kShowsSplash) GTEST_SKIP() << "the legacy edition has no splash screen";
    m_properties.setSplashFile(TXT("splash.png"));
    struct Case {
        const char* name;
        const Char* home;
        const wchar_t* library;  // built stand-in placed as bin\splashscreen.dll, or null
        bool emptyHome;
    } cases[] = {
        {"no library", TXT("nolib"), nullptr, false},
        {"an entry point missing", TXT("partial"), L"splash\\splashscreen-partial.dll", false},
        {"no Java home", TXT("nohome"), L"splash\\splashscreen.dll", true},
    };
    for (const Case& c : cases) {
        m_scratch.remove(TXT("record.txt"));
        useRuntime(L"jvm\\jvm.dll", c.home);
        if (c.library) copyStandIn(c.library, Text(c.home) + TXT("\\bin\\splashscreen.dll"));
        // Only the splash library is located through the Java home. The path of jvm.dll is stored
        // separately, so the launch still succeeds with an empty home.
        if (c.emptyHome) m_jvm.setJavaHomePath(TXT(""));
        EXPECT_EQ(launch(), kNoReport) << c.name;
        const auto r = record();
        EXPECT_TRUE(starting(r, "splash ").empty()) << c.name << "\n" << joined(r);
        EXPECT_NE(indexOf(r, "jvm DestroyJavaVM end"), -1) << c.name;
    }
}

TEST_F(Launch, DebugLogHoldsTheChoiceBeforeTheAddedOptions) {
    m_properties.setDebugFile(m_scratch.path(TXT("debug.log")));
    m_properties.addJavaSystemProperty(TXT("-Dmode=test"));
    m_properties.addLibraryPathDirectory(TXT("C:\\native"), false);
    ASSERT_EQ(launch(), kNoReport);
    const auto log = linesOf(m_scratch.read(TXT("debug.log")));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(widened(log[0]), TXT("The chosen JVM: m_jvmPath=") + m_jvmPath +
                                   TXT(",m_javaBundle=,m_binJvmDir=,m_comparableVersion=,m_javaHomePath=") +
                                   m_scratch.path(TXT("java")) + TXT(",m_version=,m_jrePath=,m_acceptable=true\r"));
    EXPECT_EQ(log[1].compare(0, 23, "The properties chosen: "), 0) << log[1];
    // Taken before the main class turns into its slash form and before the library path joins.
    EXPECT_NE(log[1].find(",m_mainClass=com.example.App,"), std::string::npos) << log[1];
    EXPECT_NE(log[1].find(",m_javaSystemProperties[0]=-Dmode=test"), std::string::npos) << log[1];
    EXPECT_EQ(log[1].find("m_javaSystemProperties[1]"), std::string::npos) << log[1];
    // The option did reach the JVM, so its absence from the log comes from when the line was
    // written and not from a folder that got lost.
    EXPECT_NE(indexOf(record(), "jvm option 1 -Djava.library.path=;C:\\\\native"), -1) << joined(record());
}

// ---------------------------------------------------------------- failures of other kinds

// Each allocation of the launch is made to fail in turn: the option step reports its own message,
// everything else the launch's, and nothing is swallowed. (The stand-in allocates on its own.)
TEST_F(Launch, AllocationFailureGivesTheGuardMessages) {
    m_properties.addJavaSystemProperty(TXT("-Dsome.option=with a value long enough to need the heap"));
    m_properties.setCommandLineArgumentCount(1);
    m_properties.setCommandLineArgument(TXT("an argument long enough to need the heap"), 0);
    std::set<Text> outcomes;
    // In each round one more allocation succeeds before the first failure. The loop ends with the
    // first round in which none failed, when the launch needs no more allocations than were let
    // through; 10000 is only an upper limit.
    for (unsigned first = 0; first < 10000; ++first) {
        // A launch changes its properties, so each round gets a copy, made before the failures are
        // armed.
        Properties copy(m_properties);
        JVMLauncher launcher(copy);
        fatalReports().clear();
        failAllocations(first);
        // The launch is called without fatalTextOf, so that no allocation of that helper is
        // counted or made to fail.
        try {
            launcher.launch();
        } catch (const struct FatalExit&) {  // windows.h has a function of that name
        }
        const bool fired = allocationFailuresFired() > 0;
        // Has to come before the lines below, since the texts and the set allocate too. The number
        // of failures is read before this call.
        disarmAllocationFailures();
        if (!fired) break;
        outcomes.insert(fatalReports().empty() ? Text(TXT("<no report>")) : fatalReports().front().text);
    }
    // Comparing the whole set also excludes "<no report>", so a failure that was swallowed
    // somewhere would show as a third outcome.
    EXPECT_EQ(outcomes, (std::set<Text>{TXT("Error in Java launcher. Error while launching program with JVM."),
                                        TXT("Error in Java launcher. Error while setting up JVM init arguments.")}));
}

// ---------------------------------------------------------------- the console trap

// Runs the launch on a thread of its own; the test thread plays the system's console thread.
class TrappedLaunch {
public:
    explicit TrappedLaunch(Properties& properties) : m_launcher(properties) {
        // Started in the body, after all members have been constructed, because the thread uses
        // m_launcher and m_box straight away.
        m_thread = std::thread([this] { m_box = fatalTextOf([this] { m_launcher.launch(); }); });
    }
    ~TrappedLaunch() {
        // A test that ends early through an assertion does not reach finish(). Destroying a
        // std::thread that is still joinable would terminate the whole program, so it is joined
        // here.
        if (m_thread.joinable()) m_thread.join();
    }
    Text finish() {
        // The launch thread writes m_box, so it may be read only after the join. finish() can be
        // called once; a second join would throw.
        m_thread.join();
        return m_box;
    }

private:
    JVMLauncher m_launcher;
    Text m_box;
    std::thread m_thread;
};

// Waits until a line starting with `prefix` was recorded; false after ten seconds.
bool waitForRecord(const ScratchFolder& scratch, const std::string& prefix) {
    // A steady clock is not moved when the system time is set, so the limit stays at ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (indexOf(linesOf(scratch.read(TXT("record.txt"))), prefix) != -1) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(Launch, ConsoleEventsAskJavaToExitOrAreLeftToOthers) {
    struct Event {
        unsigned long type;
        int handled;
        // Handled and asked of Java are separate things: CTRL_LOGOFF_EVENT is answered with TRUE,
        // which keeps further handlers from running, yet Java is not called for it.
        bool callsJava;
    } events[] = {
        {CTRL_C_EVENT, TRUE, true},      {CTRL_BREAK_EVENT, TRUE, true}, {CTRL_CLOSE_EVENT, TRUE, true},
        {3, FALSE, false},               {4, FALSE, false},              {CTRL_LOGOFF_EVENT, TRUE, false},
        {CTRL_SHUTDOWN_EVENT, TRUE, true}, {7, FALSE, false},            {0x10000, FALSE, false},
    };
    m_properties.setTrapConsoleCtrl(TXT("yes"));
    setEnvironment(L"STANDIN_JVM", L"main=wait");
    // Four rows of the table call Java: Ctrl-C, Ctrl-Break, close and shutdown. The waiting main()
    // returns after that many calls, so a change to the table has to change this number as well.
    setEnvironment(L"STANDIN_JVM_WAIT_CALLS", L"4");
    TrappedLaunch run(m_properties);
    // The events may start only when main() is running; before that there would be no JVM to ask,
    // and the counts below would not match.
    ASSERT_TRUE(waitForRecord(m_scratch, "jvm main-waiting"));
    size_t calls = 0;
    for (const Event& e : events) {
        EXPECT_EQ(consoleCtrlHandler(e.type), e.handled) << e.type;
        if (e.callsJava) ++calls;
        // Checked without waiting: the handler returns only after the call into Java is done, so
        // the line is already in the record.
        EXPECT_EQ(starting(record(), "jvm initiateExit ").size(), calls) << e.type;
    }
    EXPECT_EQ(run.finish(), kNoReport);
    const auto r = record();
    expectNoTrapOrMisuse(r);
    EXPECT_EQ(starting(r, "jvm initiateExit "), std::vector<std::string>(4, "jvm initiateExit 0 thread=attached"));
    EXPECT_EQ(starting(r, "jvm AttachCurrentThread"), std::vector<std::string>(4, "jvm AttachCurrentThread args=null"));
    // Each attach needs its detach. An attached thread counts as a user thread of the JVM, and
    // DestroyJavaVM would wait for one that never detached.
    EXPECT_EQ(starting(r, "jvm DetachCurrentThread"), std::vector<std::string>(4, "jvm DetachCurrentThread"));
    // (I)V is the JNI signature of a method that takes an int and returns nothing; the int
    // recorded above is 0.
    EXPECT_EQ(starting(r, "jvm GetStaticMethodID com/example/App initiateExit (I)V thread=attached").size(), 4u);
    EXPECT_EQ(starting(r, "jvm FindClass com/example/App thread=attached").size(), 4u);
}

TEST_F(Launch, ConsoleEventWithoutInitiateExitOrAttachIsStillHandled) {
    // The test above switches the trap on with yes; here true does the same.
    m_properties.setTrapConsoleCtrl(TXT("true"));
    struct Case {
        const wchar_t* mode;
        std::vector<std::string> expected;  // what the event leaves in the record
    } cases[] = {
        {L"main=wait,exit=missing",
         {"jvm AttachCurrentThread args=null", "jvm FindClass com/example/App thread=attached",
          "jvm GetStaticMethodID com/example/App initiateExit (I)V thread=attached", "jvm ExceptionOccurred 1 thread=attached",
          "jvm ExceptionDescribe java.lang.NoSuchMethodError initiateExit thread=attached", "jvm DetachCurrentThread"}},
        {L"main=wait,attach=fail", {"jvm AttachCurrentThread args=null"}},
    };
    // Neither case ever calls initiateExit, so main() cannot be let go by counting calls. A file
    // that the test creates takes over that part.
    setEnvironment(L"STANDIN_JVM_RELEASE", wideOf(m_scratch.path(TXT("release"))));
    int n = 0;
    for (const Case& c : cases) {
        useRuntime(L"jvm\\jvm.dll", TXT("java") + widened(std::to_string(++n)));
        m_scratch.remove(TXT("record.txt"));
        // The file from the first case would let the second main() return at once, before the
        // event is sent.
        m_scratch.remove(TXT("release"));
        setEnvironment(L"STANDIN_JVM", c.mode);
        TrappedLaunch run(m_properties);
        ASSERT_TRUE(waitForRecord(m_scratch, "jvm main-waiting"));
        // While main() waits, nothing else is recorded, so the lines after this position come from
        // the event alone.
        const size_t before = record().size();
        // The event counts as handled although Java could not be asked. In the first case the
        // failed lookup leaves an exception, which is printed before the thread detaches. In the
        // second the attach itself fails, so nothing further is called, and no detach either.
        EXPECT_EQ(consoleCtrlHandler(CTRL_C_EVENT), TRUE) << c.mode;
        const auto after = record();
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before), after.end()), c.expected) << c.mode;
        // Released only after the lines were compared, so that those of a returning main() do not
        // mix with those of the event.
        m_scratch.makeFile(TXT("release"));
        EXPECT_EQ(run.finish(), kNoReport) << c.mode;
        expectNoTrapOrMisuse(record());
    }
}

TEST_F(Launch, ConsoleEventDuringDestructionLeavesTheJvmAlone) {
    m_properties.setTrapConsoleCtrl(TXT("yes"));
    setEnvironment(L"STANDIN_JVM", L"destroy=slow");
    // Half a second of destruction gives the two events below time to arrive while DestroyJavaVM
    // is still running.
    setEnvironment(L"STANDIN_JVM_DESTROY_MS", L"500");
    TrappedLaunch run(m_properties);
    ASSERT_TRUE(waitForRecord(m_scratch, "jvm DestroyJavaVM begin"));
    EXPECT_EQ(consoleCtrlHandler(CTRL_C_EVENT), TRUE);
    EXPECT_EQ(consoleCtrlHandler(CTRL_CLOSE_EVENT), TRUE);
    EXPECT_EQ(run.finish(), kNoReport);
    // And after the JVM is gone and jvm.dll unloaded.
    EXPECT_EQ(consoleCtrlHandler(CTRL_C_EVENT), TRUE);
    const auto r = record();
    expectNoTrapOrMisuse(r);
    // The missing attach is the real evidence: the handler answers TRUE whether it reached Java or
    // not.
    EXPECT_EQ(indexOf(r, "jvm AttachCurrentThread"), -1) << joined(r);
}

}  // namespace
