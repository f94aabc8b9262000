// Class path and library path built from folders: real folder trees in a scratch folder. The
// search returns names sorted case-insensitively (NTFS and Wine alike), which fixes the orders
// expected below.
#include "platform/FileSystem.h"
#include "settings/PathAssembly.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"
#include "support/FolderTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

namespace {

// lib: a.jar, B.JAR, notes.txt, x.jar.bak, a file named ".jar", sub\d.jar, a folder y.jar holding
// e.jar, and empty\ with nothing in it.
class JarFolder : public testing::Test {
protected:
    void SetUp() override {
        for (const Char* f : {TXT("lib\\a.jar"), TXT("lib\\B.JAR"), TXT("lib\\notes.txt"), TXT("lib\\x.jar.bak"),
                              TXT("lib\\.jar"), TXT("lib\\sub\\d.jar"), TXT("lib\\y.jar\\e.jar")}) {
            scratch.makeFile(f);
        }
        scratch.makeDirectory(TXT("lib\\empty"));
        lib = scratch / TXT("lib");
    }

    Text jars(const Text& directory, bool recursive) {
        Text value;
        appendJarFiles(value, directory, recursive);
        return value;
    }

    FolderTree scratch;
    Text lib;
};

// Restores the current directory a test changed.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const Text& path) {
        GetCurrentDirectoryW(MAX_PATH, m_saved);
        SetCurrentDirectoryW(wideOf(path).c_str());
    }
    ~CurrentDirectory() { SetCurrentDirectoryW(m_saved); }

private:
    wchar_t m_saved[MAX_PATH];
};

}  // namespace

TEST_F(JarFolder, OnlyFilesEndingInDotJarAreTaken) {
    if constexpr (edition::kLegacy) {
        // The "*.jar" pattern decides: it also matches the file named ".jar"; folders are skipped.
        EXPECT_EQ(jars(lib, false), TXT(";") + lib + TXT("\\.jar;") + lib + TXT("\\a.jar;") + lib + TXT("\\B.JAR"));
    } else {
        EXPECT_EQ(jars(lib, false), TXT(";") + lib + TXT("\\a.jar;") + lib + TXT("\\B.JAR"));
    }
}

TEST_F(JarFolder, ATrailingBackslashIsNotDoubled) {
    EXPECT_EQ(jars(lib + TXT("\\"), false), jars(lib, false));
    EXPECT_EQ(jars(lib + TXT("\\"), true), jars(lib, true));
}

TEST_F(JarFolder, RecursiveWalkPutsSubfolderJarsWhereTheFolderIsMet) {
    if constexpr (edition::kLegacy) {
        EXPECT_EQ(jars(lib, true), jars(lib, false)) << "this edition never descends";
    } else {
        // Search order: .jar, a.jar, B.JAR, empty, notes.txt, sub, x.jar.bak, y.jar.
        EXPECT_EQ(jars(lib, true), TXT(";") + lib + TXT("\\a.jar;") + lib + TXT("\\B.JAR;") + lib +
                                       TXT("\\sub\\d.jar;") + lib + TXT("\\y.jar\\e.jar"));
    }
}

TEST_F(JarFolder, AMissingFolderOrAFileAddsNothing) {
    EXPECT_EQ(jars(scratch / TXT("missing"), false), TXT(""));
    EXPECT_EQ(jars(scratch / TXT("missing"), true), TXT(""));
    EXPECT_EQ(jars(lib + TXT("\\a.jar"), true), TXT(""));
    EXPECT_EQ(jars(lib + TXT("\\empty"), true), TXT(""));
}

TEST_F(JarFolder, ARelativeFolderIsSearchedFromTheCurrentDirectoryAndStaysRelative) {
    CurrentDirectory here(scratch.path());
    EXPECT_EQ(jars(TXT("lib\\sub"), false), TXT(";lib\\sub\\d.jar"));
}

TEST_F(JarFolder, AnEmptyFolderTextAddsNothing) {
    // Not the current directory, and not the root of its drive.
    CurrentDirectory here(lib);
    EXPECT_EQ(jars(TXT(""), false), TXT(""));
    EXPECT_EQ(jars(TXT(""), true), TXT(""));
}

TEST_F(JarFolder, PropertiesAppendEveryFolderInProcessingOrder) {
    Properties p;
    p.addJarsDirectory(lib + TXT("\\sub"), false);
    p.addJarsDirectory(lib + TXT("\\y.jar"), false);
    p.addJarsDirectory(scratch / TXT("missing"), false);
    p.addJarsDirectory(lib + TXT("\\sub"), false);
    EXPECT_EQ(p.getJarsInClasspath(), TXT(";") + lib + TXT("\\sub\\d.jar;") + lib + TXT("\\y.jar\\e.jar;") + lib +
                                          TXT("\\sub\\d.jar"));
    EXPECT_EQ(fatalReports().size(), 0u);
}

TEST(PathAssembly, PatternsLongerThanTheSearchLimitAreNotSearched) {
    FolderTree scratch;
    // Folder names that bring the search pattern ("<folder>\*", in the legacy edition
    // "<folder>\*.jar") to exactly the limit, and one character past it.
    const Text wildcard = edition::kLegacy ? TXT("\\*.jar") : TXT("\\*");
    const std::size_t base = scratch.path().size() + 1;
    ASSERT_LT(base + 10, kLongestSearchPattern);
    const Text atLimit(kLongestSearchPattern - base - wildcard.size(), TXT('f'));
    const Text pastLimit(atLimit.size() + 1, TXT('p'));
    scratch.makeFile(atLimit + TXT("\\in.jar"));
    scratch.makeFile(pastLimit + TXT("\\out.jar"));
    ASSERT_EQ((scratch / atLimit + wildcard).size(), kLongestSearchPattern);

    Text value;
    appendJarFiles(value, scratch / atLimit, false);
    EXPECT_EQ(value, TXT(";") + (scratch / atLimit) + TXT("\\in.jar"));
    value.clear();
    appendJarFiles(value, scratch / pastLimit, false);
    EXPECT_EQ(value, TXT(""));
    if constexpr (!edition::kLegacy) {
        value.clear();
        appendJarFiles(value, scratch.path(), true);
        EXPECT_EQ(value, TXT(";") + (scratch / atLimit) + TXT("\\in.jar"));
        value.clear();
        appendLibraryDirectories(value, scratch.path(), true);
        EXPECT_EQ(value, TXT(";") + scratch.path() + TXT(";") + (scratch / atLimit) + TXT(";") + (scratch / pastLimit))
            << "a folder too deep to search is still listed";
    }
}

// ---------------------------------------------------------------- library path

TEST(LibraryPath, TheFolderIsAppendedWhetherOrNotItExists) {
    Text value;
    appendLibraryDirectories(value, TXT("C:\\App\\native-that-does-not-exist"), false);
    appendLibraryDirectories(value, TXT("C:\\App\\native\\"), false);
    appendLibraryDirectories(value, TXT(""), false);
    EXPECT_EQ(value, TXT(";C:\\App\\native-that-does-not-exist;C:\\App\\native\\;"));
}

TEST(LibraryPath, RecursiveFoldersComeInPreOrderWithoutFiles) {
    FolderTree scratch;
    scratch.makeFile(TXT("native\\x\\z\\lib.dll"));
    scratch.makeFile(TXT("native\\x\\a.dll"));
    scratch.makeDirectory(TXT("native\\y"));
    const Text native = scratch / TXT("native");

    Text plain;
    appendLibraryDirectories(plain, native, true);
    Text slashed;
    appendLibraryDirectories(slashed, native + TXT("\\"), true);
    Text missing;
    appendLibraryDirectories(missing, scratch / TXT("missing"), true);
    Text empty;
    appendLibraryDirectories(empty, TXT(""), true);

    if constexpr (edition::kLegacy) {
        EXPECT_EQ(plain, TXT(";") + native) << "this edition never descends";
        EXPECT_EQ(slashed, TXT(";") + native + TXT("\\"));
    } else {
        EXPECT_EQ(plain, TXT(";") + native + TXT(";") + native + TXT("\\x;") + native + TXT("\\x\\z;") + native +
                             TXT("\\y"));
        EXPECT_EQ(slashed, TXT(";") + native + TXT("\\;") + native + TXT("\\x;") + native + TXT("\\x\\z;") + native +
                               TXT("\\y"));
    }
    EXPECT_EQ(missing, TXT(";") + (scratch / TXT("missing")));
    EXPECT_EQ(empty, TXT(";"));
}

TEST(LibraryPath, PropertiesAppendEveryFolderInProcessingOrder) {
    Properties p;
    p.addLibraryPathDirectory(TXT("C:\\one"), false);
    p.addLibraryPathDirectory(TXT("C:\\two"), true);
    p.addLibraryPathDirectory(TXT("C:\\one"), false);
    EXPECT_EQ(p.getLibraryPath(), TXT(";C:\\one;C:\\two;C:\\one"));
}

TEST(PathAssembly, RunningOutOfMemoryGivesTheWalksOwnMessages) {
    FolderTree scratch;
    scratch.makeFile(TXT("lib\\a.jar"));
    scratch.makeFile(TXT("lib\\sub\\d.jar"));
    const Text lib = scratch / TXT("lib");
    auto fresh = [] { return Properties(); };
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](Properties& p) { p.addJarsDirectory(lib, true); }),
              (std::set<Text>{TXT("Error in Java launcher. Error adding jars to classpath."), kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](Properties& p) { p.addLibraryPathDirectory(lib, true); }),
              (std::set<Text>{TXT("Error in Java launcher. Error adding directories to java.library.path."), kEscaped}));
}

// ---------------------------------------------------------------- the option tests

TEST(PathAssembly, ClassPathAndLibraryPathOptionsAreKnownByTheirExactPrefix) {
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

// ---------------------------------------------------------------- folder links

// The tree comes from tests/unit/make-link-tree.sh (Linux symbolic links, which Wine shows as
// folder links), made by CTest before the unit tests run:
//   lib\a.jar  lib\sub\b.jar  lib\sub\back -> ..  lib\sub\self -> .  lib\other -> ..\shared
//   lib\top -> ..  outside.jar  shared\s.jar
class LinkTree : public testing::Test {
protected:
    void SetUp() override {
        const char* unix = std::getenv("LAUNCHER_TEST_LINK_TREE");
        if (unix == nullptr) GTEST_SKIP() << "LAUNCHER_TEST_LINK_TREE is set by CTest";
        Text path = TXT("Z:");
        for (const char* c = unix; *c; ++c) path += *c == '/' ? TXT('\\') : static_cast<Char>(*c);
        lib = path + TXT("\\lib");
    }
    Text lib;
};

TEST_F(LinkTree, LinksAreFollowedButNeverBackIntoTheWalk) {
    Text value;
    appendJarFiles(value, lib, true);
    if constexpr (edition::kLegacy) {
        EXPECT_EQ(value, TXT(";") + lib + TXT("\\a.jar"));
    } else {
        EXPECT_EQ(value, TXT(";") + lib + TXT("\\a.jar;") + lib + TXT("\\other\\s.jar;") + lib + TXT("\\sub\\b.jar;") +
                             lib + TXT("\\top\\outside.jar;") + lib + TXT("\\top\\shared\\s.jar"));
    }
}

TEST_F(LinkTree, LibraryFoldersThroughLinksEndToo) {
    Text value;
    appendLibraryDirectories(value, lib, true);
    if constexpr (edition::kLegacy) {
        EXPECT_EQ(value, TXT(";") + lib);
    } else {
        EXPECT_EQ(value, TXT(";") + lib + TXT(";") + lib + TXT("\\other;") + lib + TXT("\\sub;") + lib + TXT("\\top;") +
                             lib + TXT("\\top\\shared"));
    }
}

TEST_F(LinkTree, WithoutRecursionALinkIsAFolderAndSkipped) {
    Text value;
    appendJarFiles(value, lib + TXT("\\sub"), false);
    EXPECT_EQ(value, TXT(";") + lib + TXT("\\sub\\b.jar"));
}
