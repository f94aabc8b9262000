#include "config/PropertyFileEntry.h"
#include "jvm/JVMInfo.h"
#include "settings/Properties.h"

#include <gtest/gtest.h>

#include <windows.h>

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
    if constexpr (edition::kMainArgumentsByLine) {
        const TextList expected = {TXT("a"), TXT(""), TXT("b"), TXT(""), TXT(""),
                                   TXT("x"), TXT(""), TXT(""), TXT("y")};
        EXPECT_EQ(p.getCommandLineArguments(), expected);
        const TextList nonEmpty = {TXT("a"), TXT("b"), TXT("x"), TXT("y")};
        EXPECT_EQ(p.getNonEmptyArguments(), nonEmpty);
    } else {
        // The legacy edition appends in processing order.
        const TextList expected = {TXT("a"), TXT(""), TXT("b"), TXT("y"), TXT("x")};
        EXPECT_EQ(p.getCommandLineArguments(), expected);
    }
}

TEST(Properties, MainArgumentOnLineOneWithoutCommandLineArguments) {
    Properties p = withArguments({});
    addMainArgument(p, 1, TXT("only"));
    const TextList nonEmpty = {TXT("only")};
    EXPECT_EQ(p.getNonEmptyArguments(), nonEmpty);
    if constexpr (edition::kMainArgumentsByLine) {
        const TextList expected = {TXT(""), TXT("only")};
        EXPECT_EQ(p.getCommandLineArguments(), expected);
    }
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
    if constexpr (edition::kMainArgumentsByLine) {
        EXPECT_EQ(p.toString(), expected + TXT("m_commandLineArguments[1]=,m_commandLineArguments[2]=,")
                                    TXT("m_commandLineArguments[3]=,m_commandLineArguments[4]=first"));
    } else {
        EXPECT_EQ(p.toString(), expected + TXT("m_commandLineArguments[1]=first"));
    }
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
    Char dir[MAX_PATH];
    ASSERT_NE(sizeof(Char) == 1 ? GetTempPathA(MAX_PATH, reinterpret_cast<char*>(dir))
                                : GetTempPathW(MAX_PATH, reinterpret_cast<wchar_t*>(dir)),
              0u);
    Text temp(dir);  // ends in a backslash
    const Text existing = temp.substr(0, temp.size() - 1);
    Properties p;
    p.setCustomJvmPath(TXT("C:\\No\\Such\\JVM.DLL"));
    p.setCustomJavaHomePath(TXT("C:\\No\\Such\\Home"));
    if constexpr (edition::kCheckCustomPathsExist) {
        EXPECT_EQ(p.getCustomJvmPath(), TXT(""));
        EXPECT_EQ(p.getCustomJavaHomePath(), TXT(""));
        p.setCustomJavaHomePath(temp);  // a trailing backslash finds nothing
        EXPECT_EQ(p.getCustomJavaHomePath(), TXT(""));
    } else {
        EXPECT_EQ(p.getCustomJvmPath(), TXT("c:\\no\\such\\jvm.dll"));
        EXPECT_EQ(p.getCustomJavaHomePath(), TXT("C:\\No\\Such\\Home"));
    }
    p.setCustomJvmPath(existing);
    p.setCustomJavaHomePath(existing);
    Text lower = existing;
    for (Char& c : lower)
        if (c >= TXT('A') && c <= TXT('Z')) c = static_cast<Char>(c + 32);
    EXPECT_EQ(p.getCustomJvmPath(), lower);
    EXPECT_EQ(p.getCustomJavaHomePath(), existing);
}
