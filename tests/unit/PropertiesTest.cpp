// The launch settings: home folder, keyword and boolean settings, arguments and options, the
// settings text, the version bounds and JVM criteria, the class path and library path folders, and
// the heap sizes.
#include "settings/Properties.h"

#include "config/PropertyFileEntry.h"
#include "jvm/JVMInfo.h"
#include "platform/AddressSpace.h"
#include "settings/MemorySizing.h"
#include "support/AllocationFailure.h"
#include "support/EditionColumns.h"
#include "support/FatalCapture.h"
#include "support/PhysicalMemoryFigures.h"
#include "support/PropertiesTestAccess.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

struct HomeCase {
    const Char* exe;
    const Char* home;
};

TEST(Properties, HomeFolderIsTheExecutablesFolderOrTheParentOfBin) {
    const HomeCase cases[] = {
        {TXT("C:\\Tools\\bin\\app.exe"), TXT("C:\\Tools")},
        {TXT("C:\\Tools\\app.exe"), TXT("C:\\Tools")},
        {TXT("C:\\Tools\\Bin\\app.exe"), TXT("C:\\Tools\\Bin")},
        {TXT("C:\\Tools\\bin2\\app.exe"), TXT("C:\\Tools\\bin2")},
        {TXT("C:\\bin\\app.exe"), TXT("C:")},
        {TXT("C:\\app.exe"), TXT("C:")},
        {TXT("app.exe"), TXT("")},
    };
    for (const HomeCase& c : cases) {
        Properties p;
        p.setFullPathAndNameOfExe(c.exe);
        EXPECT_EQ(p.getSelfHomePath(), c.home) << c.exe;
        EXPECT_EQ(p.getFullPathAndNameOfExe(), c.exe);
    }
}

TEST(Properties, PathWithoutBackslashKeepsTheEarlierHome) {
    Properties p;
    p.setFullPathAndNameOfExe(TXT("C:\\Tools\\app.exe"));
    p.setFullPathAndNameOfExe(TXT("app.exe"));
    EXPECT_EQ(p.getSelfHomePath(), TXT("C:\\Tools"));
}

TEST(Properties, IsTrueReadsTheFirstCharacterAfterTrimming) {
    const Char* truths[] = {TXT("yes"), TXT("Yes"), TXT("y"), TXT("true"), TXT("TRUE"), TXT("t"),
                            TXT("Tuesday"), TXT("  \t yes"), TXT("\ntrue")};
    const Char* falsehoods[] = {TXT("no"), TXT("false"), TXT("1"), TXT("on"), TXT(""), TXT("   "),
                                TXT("\ryes"), TXT("0")};
    for (const Char* t : truths) EXPECT_TRUE(isTrue(t)) << t;
    for (const Char* f : falsehoods) EXPECT_FALSE(isTrue(f)) << f;
}

TEST(Properties, KeywordSettingsAreLowercasedAndBareWordsRequired) {
    struct Case {
        const Char* given;
        const Char* bundle;
        const Char* binJvmDir;
    } cases[] = {
        {TXT("SDK"), TXT("require_sdk"), TXT("sdk")},
        {TXT("jre"), TXT("require_jre"), TXT("jre")},
        {TXT("Prefer_JRE"), TXT("prefer_jre"), TXT("prefer_jre")},
        {TXT("JDK"), TXT("jdk"), TXT("jdk")},
        {TXT("Server"), TXT("server"), TXT("require_server")},
        {TXT("client"), TXT("client"), TXT("require_client")},
        {TXT("prefer_client"), TXT("prefer_client"), TXT("prefer_client")},
        {TXT("\u00c4X"), TXT("\u00c4x"), TXT("\u00c4x")},  // only A to Z change
    };
    for (const Case& c : cases) {
        Properties p;
        p.setJavaBundle(c.given);
        p.setCustomBinJvmDir(c.given);
        EXPECT_EQ(p.getJavaBundle(), c.bundle) << c.given;
        EXPECT_EQ(p.getCustomBinJvmDir(), c.binJvmDir) << c.given;
    }
}

TEST(Properties, TrapConsoleCtrlKeepsTheRawTextAndReadsItWithIsTrue) {
    Properties p;
    EXPECT_FALSE(p.isTrapConsoleCtrl());
    p.setTrapConsoleCtrl(TXT("Yes"));
    EXPECT_TRUE(p.isTrapConsoleCtrl());
    EXPECT_NE(p.toString().find(TXT(",m_trapConsoleCtrl=Yes,")), Text::npos);
    p.setTrapConsoleCtrl(TXT("1"));
    EXPECT_FALSE(p.isTrapConsoleCtrl());
}

TEST(Properties, MainClassJniNameUsesSlashesInTheMemberItself) {
    Properties p;
    p.setMainClass(TXT("demo.app.Main"));
    EXPECT_EQ(p.getMainClassJniName(), TXT("demo/app/Main"));
    EXPECT_EQ(p.getMainClass(), TXT("demo/app/Main"));
    EXPECT_EQ(p.getMainClassJniName(), TXT("demo/app/Main"));
}

TEST(Properties, JavaSystemPropertyIsAnyTextBeginningWithADash) {
    EXPECT_TRUE(Properties::isJavaSystemProperty(TXT("-Dx=1")));
    EXPECT_TRUE(Properties::isJavaSystemProperty(TXT("-")));
    EXPECT_FALSE(Properties::isJavaSystemProperty(TXT("")));
    EXPECT_FALSE(Properties::isJavaSystemProperty(TXT(" -Dx")));
}

namespace {
Properties withArguments(std::initializer_list<const Char*> args) {
    Properties p;
    p.setCommandLineArgumentCount(static_cast<std::uint32_t>(args.size()));
    std::uint32_t i = 0;
    for (const Char* a : args) p.setCommandLineArgument(a, i++);
    return p;
}
void addMainArgument(Properties& p, std::uint32_t line, const Char* value) {
    PropertyFileEntry e(line, TXT("velto.main.argument=") + Text(value));
    e.m_value = value;
    p.setMainArgument(e.m_value, e.m_lineNumber);
}
}  // namespace

TEST(Properties, MainArgumentsFollowTheCommandLineInLineOrder) {
    Properties p = withArguments({TXT("a"), TXT(""), TXT("b")});
    addMainArgument(p, 5, TXT("y"));  // processed before the line-2 entry
    addMainArgument(p, 2, TXT("x"));
    // The legacy edition appends in processing order.
    EXPECT_EQ(p.getCommandLineArguments(),
              byVocabulary<TextList>({TXT("a"), TXT(""), TXT("b"), TXT(""), TXT(""), TXT("x"), TXT(""), TXT(""), TXT("y")},
                                  {TXT("a"), TXT(""), TXT("b"), TXT("y"), TXT("x")}));
    EXPECT_EQ(p.getNonEmptyArguments(),
              byVocabulary<TextList>({TXT("a"), TXT("b"), TXT("x"), TXT("y")}, {TXT("a"), TXT("b"), TXT("y"), TXT("x")}));
}

TEST(Properties, MainArgumentOnLineOneWithoutCommandLineArguments) {
    Properties p = withArguments({});
    addMainArgument(p, 1, TXT("only"));
    const TextList nonEmpty = {TXT("only")};
    EXPECT_EQ(p.getNonEmptyArguments(), nonEmpty);
    EXPECT_EQ(p.getCommandLineArguments(), byVocabulary<TextList>({TXT(""), TXT("only")}, {TXT("only")}));
}

TEST(Properties, SettingsTextOfANewObjectHasTheThirteenLabels) {
    EXPECT_EQ(Properties().toString(),
              TXT("m_fullPathAndNameOfExe=,m_selfHomePath=,m_customJavaHomePath=,m_customBinJvmDir=,")
              TXT("m_mainClass=,m_customJvmPath=,m_minJavaVersion=,m_maxJavaVersion=,m_trapConsoleCtrl=,")
              TXT("m_jarsInClasspath=,m_libraryPath=,m_debugFile=,m_callerDir="));
}

TEST(Properties, SettingsTextOfATypicalLaunch) {
    Properties p = withArguments({TXT("x")});
    p.setFullPathAndNameOfExe(TXT("C:\\Tools\\bin\\app.exe"));
    p.setCallerDir(TXT("D:\\work"));
    p.setMainClass(TXT("demo.Main"));
    p.setDebugFile(TXT("D:\\log.txt"));
    p.addJavaSystemProperty(TXT("-Dmode=test"));
    addMainArgument(p, 3, TXT("first"));
    const Text expected =
        TXT("m_fullPathAndNameOfExe=C:\\Tools\\bin\\app.exe,m_selfHomePath=C:\\Tools,m_customJavaHomePath=,")
        TXT("m_customBinJvmDir=,m_mainClass=demo.Main,m_customJvmPath=,m_minJavaVersion=,m_maxJavaVersion=,")
        TXT("m_trapConsoleCtrl=,m_jarsInClasspath=,m_libraryPath=,m_debugFile=D:\\log.txt,m_callerDir=D:\\work,")
        TXT("m_javaSystemProperties[0]=-Dmode=test,m_commandLineArguments[0]=x,");
    EXPECT_EQ(p.toString(), expected + byVocabulary<Text>(TXT("m_commandLineArguments[1]=,m_commandLineArguments[2]=,")
                                                        TXT("m_commandLineArguments[3]=,m_commandLineArguments[4]=first"),
                                                    TXT("m_commandLineArguments[1]=first")));
}

TEST(Properties, SettingsTextHoldsListItemsBeyond2000BytesWhole) {
    // The legacy edition's item buffer was 2000 bytes; both editions write every item whole.
    const Text option = TXT("-Dlong=") + Text(2990, TXT('o'));
    const Text argument(3000, TXT('a'));
    Properties p = withArguments({argument.c_str()});
    p.addJavaSystemProperty(option);
    const Text text = p.toString();
    const Text tail = TXT(",m_javaSystemProperties[0]=") + option + TXT(",m_commandLineArguments[0]=") + argument;
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(Properties, CopyDuplicatesTextsAndListsAndSharesTheChosenJvm) {
    Properties p = withArguments({TXT("a")});
    p.addJavaSystemProperty(TXT("-Dx=1"));
    JVMInfo* jvm = reinterpret_cast<JVMInfo*>(&p);  // any address: the settings never dereference it here
    p.setChosenJvm(jvm);
    Properties copy(p);
    copy.addJavaSystemProperty(TXT("-Dy=2"));
    copy.setCommandLineArgument(TXT("b"), 0);
    EXPECT_EQ(p.getJavaSystemProperties().size(), 1u);
    EXPECT_EQ(p.getCommandLineArguments()[0], TXT("a"));
    EXPECT_EQ(copy.getChosenJvm(), jvm);
}

TEST(Properties, CustomPathsAreStoredOnlyWhenTheyExist) {
    // The legacy edition stores both on trust.
    ScratchFolder scratch;
    scratch.makeFolder(TXT("Java Home"));
    const Text existing = scratch.path(TXT("Java Home"));
    Properties p;
    p.setCustomJvmPath(TXT("C:\\No\\Such\\JVM.DLL"));
    EXPECT_EQ(p.getCustomJvmPath(), byVocabulary<Text>(TXT(""), TXT("c:\\no\\such\\jvm.dll")));
    p.setCustomJavaHomePath(TXT("C:\\No\\Such\\Home"));
    EXPECT_EQ(p.getCustomJavaHomePath(), byVocabulary<Text>(TXT(""), TXT("C:\\No\\Such\\Home")));
    EXPECT_EQ(p.getUnfoundCustomPaths(),
              byVocabulary<TextList>({TXT("velto.jvm.path: no such file: C:\\No\\Such\\JVM.DLL"),
                                      TXT("velto.java.home.path: no such folder: C:\\No\\Such\\Home")},
                                     {}));
    p.setCustomJvmPath(existing);
    p.setCustomJavaHomePath(existing);
    EXPECT_EQ(p.getCustomJvmPath(), lowerAscii(existing));
    EXPECT_EQ(p.getCustomJavaHomePath(), existing);
    // Stored: nothing is left to name.
    EXPECT_EQ(p.getUnfoundCustomPaths(), TextList{});
}

TEST(Properties, OneTrailingSeparatorIsDroppedBeforeTheExistenceTest) {
    // The legacy edition stores the value as written.
    ScratchFolder scratch;
    scratch.makeFile(TXT("Java\\bin\\client\\jvm.dll"));
    const Text home = scratch.path(TXT("Java"));
    const Text jvm = scratch.path(TXT("Java\\bin\\client\\jvm.dll"));
    const struct {
        Text written;
        Text storedFull;  // what the full edition stores, empty for nothing
    } homes[] = {
        {home + TXT("\\"), home},
        {home + TXT("/"), home},
        {home + TXT("\\\\"), TXT("")},  // two are one too many
        {TXT("C:\\"), TXT("")},  // a drive's root keeps it ("C:" is that drive's current folder)
    };
    for (const auto& c : homes) {
        Properties p;
        p.setCustomJavaHomePath(c.written);
        EXPECT_EQ(p.getCustomJavaHomePath(), byVocabulary(c.storedFull, c.written)) << c.written.c_str();
    }
    Properties p;
    p.setCustomJvmPath(jvm + TXT("\\"));
    EXPECT_EQ(p.getCustomJvmPath(), lowerAscii(byVocabulary(jvm, jvm + TXT("\\"))));
}

// ---------------------------------------------------------------- version bounds and JVM criteria

TEST(VersionBounds, MinimumAndMaximumAreInclusive) {
    const struct {
        const Char* minimum;
        const Char* maximum;
        const Char* version;
        bool atLeastMin;
        bool atMostMax;
    } cases[] = {
        {TXT(""), TXT(""), TXT("1.6.0_31"), true, true},
        {TXT(""), TXT(""), TXT(""), true, true},
        {TXT("1.6"), TXT(""), TXT("1.6.0_31"), true, true},
        {TXT("1.6.0_20"), TXT(""), TXT("1.6.0_3"), false, true},
        {TXT("1.6.0_20"), TXT(""), TXT("1.6.0_20"), true, true},
        {TXT(""), TXT("1.7"), TXT("1.7.0_51"), true, false},
        {TXT(""), TXT("1.7"), TXT("1.7"), true, true},
        {TXT(""), TXT("1.7"), TXT("1.7.0"), true, true},
        {TXT(""), TXT("1.7.0_99"), TXT("1.7.0_51"), true, true},
        {TXT("1.6"), TXT("1.6"), TXT("1.6.0"), true, true},
        {TXT("1.6"), TXT("1.6"), TXT("1.5.0_22"), false, true},
        {TXT("1.6"), TXT("1.6"), TXT("1.6.0_1"), true, false},
        {TXT("1.7"), TXT("1.8"), TXT("1.10"), true, false},
        // A part of four characters orders as text: 1000 lies below 999.
        {TXT(""), TXT("1.8.0_999"), TXT("1.8.0_1000"), true, true},
        {TXT("1.8.0_999"), TXT(""), TXT("1.8.0_1000"), false, true},
        // A bound with no version part stands for 0.0.0.0.
        {TXT("."), TXT(""), TXT("1.0"), true, true},
        {TXT(""), TXT("._"), TXT("1.0"), true, false},
        {TXT(""), TXT("."), TXT("0"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.minimum) + TXT(" .. ") + c.maximum + TXT(" : ") + c.version);
        Properties settings;
        settings.setMinJavaVersion(c.minimum);
        settings.setMaxJavaVersion(c.maximum);
        EXPECT_EQ(settings.isAtLeastMinVersion(c.version), c.atLeastMin);
        EXPECT_EQ(settings.isAtMostMaxVersion(c.version), c.atMostMax);
    }
}

TEST(VersionBounds, NoBoundComputesNoForm) {
    // Without bounds nothing is allocated, so nothing can fail.
    Properties settings;
    const Text version = TXT("1.6.0_31");
    EXPECT_TRUE(reportsUnderAllocationFailure([&] { return settings; },
                                              [&](Properties& p) {
                                                  p.isAtLeastMinVersion(version);
                                                  p.isAtMostMaxVersion(version);
                                              })
                    .empty());
}

TEST(VersionBounds, AllocationFailureGivesTheBoundMessages) {
    const Text comparableMessage =
        TXT("Error in Java launcher. Error while getting comparable JVM version using regular version.");
    auto bounded = [] {
        Properties settings;
        settings.setMinJavaVersion(TXT("1.6.0_20"));
        settings.setMaxJavaVersion(TXT("1.7.0_99"));
        return settings;
    };
    const Text version = TXT("1.6.0_31");
    // The bound's own message shows when the report of the comparable form fails in turn.
    EXPECT_EQ(reportsUnderAllocationFailure(bounded, [&](Properties& p) { p.isAtLeastMinVersion(version); }),
              (std::set<Text>{comparableMessage,
                              TXT("Error in Java launcher. Error checking if version is greater than the min version.")}));
    EXPECT_EQ(reportsUnderAllocationFailure(bounded, [&](Properties& p) { p.isAtMostMaxVersion(version); }),
              (std::set<Text>{comparableMessage,
                              TXT("Error in Java launcher. Error checking if version is less than the max version.")}));
}

TEST(JvmCriteria, BundleAndVmTypeSettings) {
    const struct {
        const Char* javaBundle;
        bool preferred;
        bool required;
    } bundles[] = {
        {TXT(""), false, false},
        {TXT("jre"), false, true},
        {TXT("SDK"), false, true},
        {TXT("require_jre"), false, true},
        {TXT("Require_SDK"), false, true},
        {TXT("prefer_JRE"), true, false},
        {TXT("prefer_sdk"), true, false},
        {TXT("jdk"), false, false},
        {TXT(" jre"), false, false},
        {TXT("prefer_client"), false, false},
    };
    for (const auto& c : bundles) {
        SCOPED_TRACE(c.javaBundle);
        Properties settings;
        settings.setJavaBundle(c.javaBundle);
        EXPECT_EQ(settings.isJavaBundlePreferred(), c.preferred);
        EXPECT_EQ(settings.isJavaBundleRequired(), c.required);
    }

    const struct {
        const Char* binJvmDir;
        bool required;
    } binJvmDirs[] = {
        {TXT(""), false},
        {TXT("client"), true},
        {TXT("SERVER"), true},
        {TXT("require_client"), true},
        {TXT("require_server"), true},
        {TXT("prefer_server"), false},
        {TXT("prefer_client"), false},
        {TXT("hotspot"), false},
        {TXT("require_jre"), false},
    };
    for (const auto& c : binJvmDirs) {
        SCOPED_TRACE(c.binJvmDir);
        Properties settings;
        settings.setCustomBinJvmDir(c.binJvmDir);
        EXPECT_EQ(settings.isBinJvmDirRequired(), c.required);
    }
}

// ---------------------------------------------------------------- class path and library path folders

TEST(Properties, JarFoldersAreAppendedInProcessingOrder) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("lib\\sub\\d.jar"));
    scratch.makeFile(TXT("lib\\y.jar\\e.jar"));
    const Text lib = scratch.path(TXT("lib"));
    Properties p;
    p.addJarsDirectory(lib + TXT("\\sub"), false);
    p.addJarsDirectory(lib + TXT("\\y.jar"), false);
    p.addJarsDirectory(scratch.path(TXT("missing")), false);
    p.addJarsDirectory(lib + TXT("\\sub"), false);
    EXPECT_EQ(p.getJarsInClasspath(), TXT(";") + lib + TXT("\\sub\\d.jar;") + lib + TXT("\\y.jar\\e.jar;") + lib +
                                          TXT("\\sub\\d.jar"));
    EXPECT_EQ(fatalReports().size(), 0u);
}

TEST(Properties, LibraryFoldersAreAppendedInProcessingOrder) {
    Properties p;
    p.addLibraryPathDirectory(TXT("C:\\one"), false);
    p.addLibraryPathDirectory(TXT("C:\\two"), true);
    p.addLibraryPathDirectory(TXT("C:\\one"), false);
    EXPECT_EQ(p.getLibraryPath(), TXT(";C:\\one;C:\\two;C:\\one"));
}

TEST(Properties, RunningOutOfMemoryInAFolderWalkGivesItsOwnMessage) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("lib\\a.jar"));
    scratch.makeFile(TXT("lib\\sub\\d.jar"));
    const Text lib = scratch.path(TXT("lib"));
    auto fresh = [] { return Properties(); };
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](Properties& p) { p.addJarsDirectory(lib, true); }),
              (std::set<Text>{TXT("Error in Java launcher. Error adding jars to classpath."), kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](Properties& p) { p.addLibraryPathDirectory(lib, true); }),
              (std::set<Text>{TXT("Error in Java launcher. Error adding directories to java.library.path."), kEscaped}));
}

TEST(Properties, ClassPathAndLibraryPathOptionsAreKnownByTheirExactPrefix) {
    struct Case {
        const Char* option;
        bool classPath;
        bool libraryPath;
    } cases[] = {
        {TXT("-Djava.class.path=C:\\App\\main.jar"), true, false},
        {TXT("-Djava.class.path"), true, false},
        {TXT("-Djava.class.path.extra=1"), true, false},
        {TXT("-djava.class.path=x"), false, false},
        {TXT("-Djava.class.pat"), false, false},
        {TXT(" -Djava.class.path=x"), false, false},
        {TXT("-Djava.library.path=C:\\native"), false, true},
        {TXT("-Djava.library.path"), false, true},
        {TXT("-Djava.library.paths=x"), false, true},
        {TXT("-DJAVA.LIBRARY.PATH=x"), false, false},
        {TXT("-Djava.library.pat"), false, false},
        {TXT(""), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Properties::isClassPathProperty(c.option), c.classPath) << c.option;
        EXPECT_EQ(Properties::isLibraryPathProperty(c.option), c.libraryPath) << c.option;
    }
}

// ---------------------------------------------------------------- heap sizes and the process id

namespace {

// Runs `step` and checks that what it produced lies between the shares of the figure before and
// after it (equal unless the machine's free memory moved meanwhile).
template <class Step>
void expectShareOfAvailable(double percent, Step&& step) {
    const std::uint64_t before = queriedKb(PhysicalMemory::Available);
    const std::int32_t got = step();
    const std::uint64_t after = queriedKb(PhysicalMemory::Available);
    const std::int32_t low = share(before < after ? before : after, percent);
    const std::int32_t high = share(before < after ? after : before, percent);
    EXPECT_GE(got, low) << percent << "%";
    EXPECT_LE(got, high) << percent << "%";
}

}  // namespace

// The full edition keeps the shares as sizes and makes the options at launch; the legacy edition
// appends each option at once.
TEST(PropertiesHeap, PercentageSettersStoreTheSizesOfTheMoment) {
    if constexpr (!edition::kHeapLimits) GTEST_SKIP() << "this edition appends the options at once";
    const std::uint64_t total = queriedKb(PhysicalMemory::Total);
    Properties p;
    p.setMemoryMaxTotalPercent(TXT("33.3"));
    EXPECT_EQ(PropertiesTestAccess::memoryMax(p), share(total, 33.3));
    p.setMemoryInitTotalPercent(TXT("150"));
    EXPECT_EQ(PropertiesTestAccess::memoryInit(p), share(total, 100));
    p.setMemoryInitTotalPercent(TXT("-5"));
    EXPECT_EQ(PropertiesTestAccess::memoryInit(p), 0);
    EXPECT_TRUE(p.getJavaSystemProperties().empty()) << "sizes become options only at launch";
    expectShareOfAvailable(50, [] {
        Properties q;
        q.setMemoryMaxAvailablePercent(TXT("50"));
        return PropertiesTestAccess::memoryMax(q);
    });
    expectShareOfAvailable(12.5, [] {
        Properties q;
        q.setMemoryInitAvailablePercent(TXT("12.5"));
        return PropertiesTestAccess::memoryInit(q);
    });
}

TEST(PropertiesHeap, PercentageSettersAppendTheirOptionsAtOnce) {
    if constexpr (edition::kHeapLimits) GTEST_SKIP() << "this edition keeps the sizes for the launch";
    // Each one appends its option at once, also a 0 size; nothing keeps the initial size low.
    const std::uint64_t total = queriedKb(PhysicalMemory::Total);
    Properties p;
    p.setMemoryMaxTotalPercent(TXT("25"));
    p.setMemoryInitTotalPercent(TXT("50"));
    p.setMemoryInitTotalPercent(TXT("abc"));
    p.setMemoryMaxTotalPercent(TXT("150"));
    const TextList want = {TXT("-Xmx") + widened(std::to_string(share(total, 25))) + TXT("k"),
                           TXT("-Xms") + widened(std::to_string(share(total, 50))) + TXT("k"), TXT("-Xms0k"),
                           TXT("-Xmx") + widened(std::to_string(share(total, 100))) + TXT("k")};
    EXPECT_EQ(p.getJavaSystemProperties(), want);
    expectShareOfAvailable(10, [] {
        Properties q;
        q.setMemoryMaxAvailablePercent(TXT("10"));
        const Text option = q.getJavaSystemProperties().at(0);
        EXPECT_EQ(option.substr(0, 4), TXT("-Xmx"));
        return parseKbLimit(option.substr(4));
    });
    expectShareOfAvailable(12.5, [] {
        Properties q;
        q.setMemoryInitAvailablePercent(TXT("12.5"));
        const Text option = q.getJavaSystemProperties().at(0);
        EXPECT_EQ(option.substr(0, 4), TXT("-Xms"));
        return parseKbLimit(option.substr(4));
    });
}

TEST(PropertiesHeap, TheLaterOfAvailableAndTotalWins) {
    if constexpr (!edition::kHeapLimits) GTEST_SKIP() << "both forms append an option in this edition";
    const std::uint64_t total = queriedKb(PhysicalMemory::Total);
    Properties p;
    p.setMemoryMaxAvailablePercent(TXT("10"));
    p.setMemoryMaxTotalPercent(TXT("25"));
    EXPECT_EQ(PropertiesTestAccess::memoryMax(p), share(total, 25));
    p.setMemoryInitAvailablePercent(TXT("1"));
    p.setMemoryInitTotalPercent(TXT("2"));
    EXPECT_EQ(PropertiesTestAccess::memoryInit(p), share(total, 2));
    expectShareOfAvailable(10, [&] {
        p.setMemoryMaxAvailablePercent(TXT("10"));
        return PropertiesTestAccess::memoryMax(p);
    });
}

namespace {

struct HeapCase {
    const char* name;
    std::int32_t max;
    std::int32_t init;
    const Char* maxLower;
    const Char* maxUpper;
    const Char* initLower;
    const Char* initUpper;
    bool checkLimits;
    std::uint64_t freeBlockKb;
    TextList options;
    std::int32_t finalMax;
    std::int32_t finalInit;
};

}  // namespace

TEST(PropertiesHeap, AddMemoryOptionsAppliesTheLimitsAndTheCap) {
    const HeapCase cases[] = {
        {"no memory key", 0, 0, nullptr, nullptr, nullptr, nullptr, false, 0, {}, 0, 0},
        {"50% of 3000000 KB", 1500000, 0, nullptr, nullptr, nullptr, nullptr, false, 0, {TXT("-Xmx1500000k")}, 1500000, 0},
        {"33.3% of 8388608 KB", 2793406, 0, nullptr, nullptr, nullptr, nullptr, false, 0, {TXT("-Xmx2793406k")},
         2793406, 0},
        {"a lower limit alone", 0, 0, TXT("65536"), nullptr, nullptr, nullptr, false, 0, {TXT("-Xmx65536k")}, 65536, 0},
        {"an initial size without a maximum", 0, 838860, nullptr, nullptr, nullptr, nullptr, false, 0, {}, 0, 0},
        {"initial 50% above maximum 25%", 750000, 1500000, nullptr, nullptr, nullptr, nullptr, false, 0,
         {TXT("-Xmx750000k"), TXT("-Xms750000k")}, 750000, 750000},
        {"lower limit above the upper limit, small size", 50000, 0, TXT("200000"), TXT("100000"), nullptr, nullptr,
         false, 0, {TXT("-Xmx100000k")}, 100000, 0},
        {"lower limit above the upper limit, large size", 300000, 0, TXT("200000"), TXT("100000"), nullptr, nullptr,
         false, 0, {TXT("-Xmx100000k")}, 100000, 0},
        {"an upper limit", 2000000, 0, nullptr, TXT("1048576"), nullptr, nullptr, false, 0, {TXT("-Xmx1048576k")},
         1048576, 0},
        {"a size equal to the upper limit", 1048576, 0, nullptr, TXT("1048576"), nullptr, nullptr, false, 0,
         {TXT("-Xmx1048576k")}, 1048576, 0},
        {"the free address space caps", 1500000, 0, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k")}, 1195200, 0},
        {"the free address space does not cap", 1000000, 0, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1000000k")}, 1000000, 0},
        {"a size equal to the cap", 1195200, 0, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k")}, 1195200, 0},
        {"the cap is not read when not asked for", 1500000, 0, nullptr, nullptr, nullptr, nullptr, false, 1400000,
         {TXT("-Xmx1500000k")}, 1500000, 0},
        {"a free block below the reserve wraps and caps nothing", 1500000, 0, nullptr, nullptr, nullptr, nullptr, true,
         100000, {TXT("-Xmx1500000k")}, 1500000, 0},
        {"the cap also holds the initial size", 1500000, 1400000, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k"), TXT("-Xms1195200k")}, 1195200, 1195200},
        {"a negative upper limit gives the cap", 1500000, 0, nullptr, TXT("-1"), nullptr, nullptr, false, 0,
         {TXT("-Xmx2147483647k")}, 2147483647, 0},
        {"a negative upper limit with the address cap", 1500000, 0, nullptr, TXT("-1"), nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k")}, 1195200, 0},
        {"a negative upper limit and a wrapped cap", 1500000, 0, nullptr, TXT("-1"), nullptr, nullptr, true, 100000, {},
         -104800, -104800},
        {"initial lower limit", 65536, 0, nullptr, nullptr, TXT("32768"), nullptr, false, 0,
         {TXT("-Xmx65536k"), TXT("-Xms32768k")}, 65536, 32768},
        {"initial upper limit", 200000, 100000, nullptr, nullptr, nullptr, TXT("50000"), false, 0,
         {TXT("-Xmx200000k"), TXT("-Xms50000k")}, 200000, 50000},
        {"initial lower limit above its upper limit", 200000, 0, nullptr, nullptr, TXT("90000"), TXT("80000"), false, 0,
         {TXT("-Xmx200000k"), TXT("-Xms80000k")}, 200000, 80000},
        {"a 64-bit process's terabytes of free address space cap nothing", 2147483647, 0, nullptr, nullptr, nullptr,
         nullptr, true, 0x2000000000ull, {TXT("-Xmx2147483647k")}, 2147483647, 0},
        {"a free block of just over 4 TB less the reserve caps nothing", 1500000, 0, nullptr, TXT("-1"), nullptr,
         nullptr, true, 0x100000000ull + 204800, {}, -1, -1},
        {"the largest size", 2147483647, 2147483647, nullptr, nullptr, nullptr, nullptr, false, 0,
         {TXT("-Xmx2147483647k"), TXT("-Xms2147483647k")}, 2147483647, 2147483647},
    };
    for (const HeapCase& c : cases) {
        Properties p;
        p.addJavaSystemProperty(TXT("-Dfrom.the.file=1"));
        PropertiesTestAccess::setMemoryMax(p, c.max);
        PropertiesTestAccess::setMemoryInit(p, c.init);
        if (c.maxLower) p.setMemoryMaxLowerLimit(c.maxLower);
        if (c.maxUpper) p.setMemoryMaxUpperLimit(c.maxUpper);
        if (c.initLower) p.setMemoryInitLowerLimit(c.initLower);
        if (c.initUpper) p.setMemoryInitUpperLimit(c.initUpper);
        p.setMemoryCheckLimits(c.checkLimits ? TXT("true") : TXT("false"));
        PropertiesTestAccess::applyMemoryLimits(p, c.freeBlockKb);

        TextList want = {TXT("-Dfrom.the.file=1")};
        want.insert(want.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(p.getJavaSystemProperties(), want) << c.name;
        EXPECT_EQ(PropertiesTestAccess::memoryMax(p), c.finalMax) << c.name;
        EXPECT_EQ(PropertiesTestAccess::memoryInit(p), c.finalInit) << c.name;
    }
}

TEST(PropertiesHeap, AnOptionLineOfItsOwnKindLeavesTheComputedOptionOut) {
    struct Case {
        const char* name;
        TextList configured;
        TextList options;  // after the computed ones were added
        std::vector<std::string> log;
    } cases[] = {
        {"none of its own", {TXT("-Da=1")}, {TXT("-Da=1"), TXT("-Xmx200000k"), TXT("-Xms100000k")}, {}},
        {"its own maximum", {TXT("-Xmx512m"), TXT("-Da=1")}, {TXT("-Xmx512m"), TXT("-Da=1"), TXT("-Xms100000k")},
         {"The option line -Xmx512m stands; the computed -Xmx200000k is left out\r"}},
        {"its own initial size", {TXT("-Xms64m")}, {TXT("-Xms64m"), TXT("-Xmx200000k")},
         {"The option line -Xms64m stands; the computed -Xms100000k is left out\r"}},
        {"both, the first of each named", {TXT("-Xms1m"), TXT("-Xmx2m"), TXT("-Xmx3m")},
         {TXT("-Xms1m"), TXT("-Xmx2m"), TXT("-Xmx3m")},
         {"The option line -Xmx2m stands; the computed -Xmx200000k is left out\r",
          "The option line -Xms1m stands; the computed -Xms100000k is left out\r"}},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        Properties p;
        p.setDebugFile(scratch.path(TXT("debug.log")));
        for (const Text& o : c.configured) p.addJavaSystemProperty(o);
        PropertiesTestAccess::setMemoryMax(p, 200000);
        PropertiesTestAccess::setMemoryInit(p, 100000);
        PropertiesTestAccess::applyMemoryLimits(p, 0);
        EXPECT_EQ(p.getJavaSystemProperties(), c.options) << c.name;
        std::vector<std::string> log;
        const std::string all = scratch.read(TXT("debug.log"));
        for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
            log.push_back(all.substr(start, end - start));
        }
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST(PropertiesHeap, AddMemoryOptionsReadsTheFreeAddressSpaceOnlyWhenAsked) {
    Properties unchecked;
    unchecked.setMemoryMaxLowerLimit(TXT("2147483647"));
    unchecked.addMemoryOptions();
    EXPECT_EQ(unchecked.getJavaSystemProperties(), TextList{TXT("-Xmx2147483647k")});

    const std::uint64_t before = getLargestFreeAddressBlockKb();
    Properties checked;
    checked.setMemoryMaxLowerLimit(TXT("2147483647"));
    checked.setMemoryCheckLimits(TXT("yes"));
    checked.addMemoryOptions();
    const std::uint64_t after = getLargestFreeAddressBlockKb();
    ASSERT_GT(before, 204800u) << "a fresh process has more than 200 MB free in one block";
    const std::int32_t got = PropertiesTestAccess::memoryMax(checked);
    if (before - 204800 > 2147483647u) {
        // A 64-bit process: terabytes free, no cap below the largest heap.
        EXPECT_EQ(got, 2147483647);
        return;
    }
    EXPECT_GE(got, static_cast<std::int32_t>((before < after ? before : after) - 204800));
    EXPECT_LE(got, static_cast<std::int32_t>((before < after ? after : before) - 204800));
}

TEST(PropertiesHeap, ProcessIdOptionCarriesTheRealIdWhenTrue) {
    Properties p;
    p.addJavaSystemProperty(TXT("-Da=1"));
    p.addProcessIdProperty(TXT("yes"));
    p.addProcessIdProperty(TXT("no"));
    p.addJavaSystemProperty(TXT("-Db=2"));
    p.addProcessIdProperty(TXT(" True"));
    const Text id = TXT("-Dprocess.id=") + widened(std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Da=1"), id, TXT("-Db=2"), id}));
}
