// Class path and library path built from folders: real folder trees in a scratch folder. The
// search returns names sorted case-insensitively (NTFS and Wine alike), which fixes the orders
// expected below. The legacy edition lets the "*.jar" pattern decide what a jar is and never
// descends.
#include "platform/FileSystem.h"
#include "settings/PathAssembly.h"
#include "support/EditionColumns.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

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
        scratch.makeFolder(TXT("lib\\empty"));
        lib = scratch.path(TXT("lib"));
    }

    Text jars(const Text& directory, bool recursive) {
        Text value;
        UnsearchedFolders unsearched;
        appendJarFiles(value, directory, recursive, unsearched);
        return value;
    }
    // What lib gives without and with descending. Search order: .jar, a.jar, B.JAR, empty,
    // notes.txt, sub, x.jar.bak, y.jar. Folders are skipped; the legacy pattern also matches the
    // file named ".jar".
    Text flat() const {
        return byVocabulary(TXT(";") + lib + TXT("\\a.jar;") + lib + TXT("\\B.JAR"),
                         TXT(";") + lib + TXT("\\.jar;") + lib + TXT("\\a.jar;") + lib + TXT("\\B.JAR"));
    }
    Text walked() const {
        return byVocabulary(flat() + TXT(";") + lib + TXT("\\sub\\d.jar;") + lib + TXT("\\y.jar\\e.jar"), flat());
    }

    ScratchFolder scratch;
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

TEST_F(JarFolder, OnlyFilesEndingInDotJarAreTaken) { EXPECT_EQ(jars(lib, false), flat()); }

TEST_F(JarFolder, ATrailingBackslashIsNotDoubled) {
    EXPECT_EQ(jars(lib + TXT("\\"), false), flat());
    EXPECT_EQ(jars(lib + TXT("\\"), true), walked());
}

TEST_F(JarFolder, RecursiveWalkPutsSubfolderJarsWhereTheFolderIsMet) { EXPECT_EQ(jars(lib, true), walked()); }

TEST_F(JarFolder, AMissingFolderOrAFileAddsNothing) {
    EXPECT_EQ(jars(scratch.path(TXT("missing")), false), TXT(""));
    EXPECT_EQ(jars(scratch.path(TXT("missing")), true), TXT(""));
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

TEST(PathAssembly, FoldersOfAnyLengthAreSearchedAndKeepTheirSpelling) {
    ScratchFolder scratch;
    // Folder names that bring the search pattern to exactly the plain limit, one character past it,
    // and a folder of 300 characters; below "deep", three levels that pass the limit on the way down.
    const Text wildcard = byVocabulary<Text>(TXT("\\*"), TXT("\\*.jar"));
    const Text root = scratch.path();
    const std::size_t base = root.size() + 1;
    ASSERT_LT(base + 10, kLongestPlainPath);
    const Text atLimit(kLongestPlainPath - base - wildcard.size(), TXT('f'));
    const Text pastLimit(atLimit.size() + 1, TXT('p'));
    // (A single name holds at most 255 characters.)
    const Text long300 = Text(150, TXT('q')) + TXT("\\") + Text(300 - base - 151, TXT('q'));
    const Text level(100, TXT('d'));
    const Text deep = TXT("deep\\") + level + TXT("\\") + level + TXT("\\") + level;
    for (const Text& folder : {atLimit, pastLimit, long300, deep}) scratch.makeFile(folder + TXT("\\in.jar"));
    ASSERT_EQ((scratch.path(atLimit) + wildcard).size(), kLongestPlainPath);
    ASSERT_EQ(scratch.path(long300).size(), 300u);

    for (const Text& folder : {atLimit, pastLimit, long300, deep}) {
        Text value;
        UnsearchedFolders unsearched;
        appendJarFiles(value, scratch.path(folder), false, unsearched);
        EXPECT_EQ(value, TXT(";") + scratch.path(folder) + TXT("\\in.jar")) << folder.size();
        EXPECT_TRUE(unsearched.empty()) << folder.size();
    }
    // A relative folder beyond the limit is searched from the current directory and stays relative.
    {
        wchar_t saved[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, saved);
        SetCurrentDirectoryW(wideOf(root).c_str());
        Text value;
        UnsearchedFolders unsearched;
        appendJarFiles(value, long300, false, unsearched);
        SetCurrentDirectoryW(saved);
        EXPECT_EQ(value, TXT(";") + long300 + TXT("\\in.jar"));
    }
    // The walks below "deep"; the legacy edition looks into that folder alone, which holds no jar.
    Text value;
    UnsearchedFolders unsearched;
    appendJarFiles(value, scratch.path(TXT("deep")), true, unsearched);
    EXPECT_EQ(value, byVocabulary<Text>(TXT(";") + scratch.path(deep) + TXT("\\in.jar"), TXT("")));
    value.clear();
    appendLibraryDirectories(value, scratch.path(TXT("deep")), true, unsearched);
    const Text first = scratch.path(TXT("deep\\") + level);
    EXPECT_EQ(value, byVocabulary(TXT(";") + scratch.path(TXT("deep")) + TXT(";") + first + TXT(";") + first +
                                      TXT("\\") + level + TXT(";") + scratch.path(deep),
                                  TXT(";") + scratch.path(TXT("deep"))));
    EXPECT_TRUE(unsearched.empty());
}

TEST(PathAssembly, FoldersThatCannotBeSearchedAreNotedWithTheWindowsError) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("lib\\a.txt"));
    const Text tooLong = scratch.path(Text(33000, TXT('x')));
    struct Case {
        Text folder;
        unsigned long error;  // 0: nothing noted; 1: any error (Windows and Wine differ)
    } cases[] = {
        {scratch.path(TXT("lib")), 0},          // searched, no jar in it
        {scratch.path(TXT("missing")), 1},      // no such folder
        {scratch.path(TXT("lib\\a.txt")), 1},  // a file is no folder
        {tooLong, 206},                         // ERROR_FILENAME_EXCED_RANGE
    };
    for (const Case& c : cases) {
        for (bool recursive : {false, true}) {
            Text value;
            UnsearchedFolders unsearched;
            appendJarFiles(value, c.folder, recursive, unsearched);
            EXPECT_EQ(value, TXT(""));
            if (c.error == 0) {
                EXPECT_TRUE(unsearched.empty()) << c.folder.size();
                continue;
            }
            ASSERT_EQ(unsearched.size(), 1u) << c.folder.size();
            EXPECT_EQ(unsearched[0].folder, c.folder + TXT("\\"));
            if (c.error == 1) EXPECT_NE(unsearched[0].error, 0u) << c.folder.size();
            else EXPECT_EQ(unsearched[0].error, c.error) << c.folder.size();
        }
    }
    // Library folders are searched only by the full edition's walk.
    Text value;
    UnsearchedFolders unsearched;
    appendLibraryDirectories(value, scratch.path(TXT("missing")), true, unsearched);
    EXPECT_EQ(unsearched.size(), byVocabulary<std::size_t>(1, 0));
}

// ---------------------------------------------------------------- library path

TEST(LibraryPath, TheFolderIsAppendedWhetherOrNotItExists) {
    UnsearchedFolders unsearched;
    Text value;
    appendLibraryDirectories(value, TXT("C:\\App\\native-that-does-not-exist"), false, unsearched);
    appendLibraryDirectories(value, TXT("C:\\App\\native\\"), false, unsearched);
    appendLibraryDirectories(value, TXT(""), false, unsearched);
    EXPECT_EQ(value, TXT(";C:\\App\\native-that-does-not-exist;C:\\App\\native\\;"));
}

TEST(LibraryPath, RecursiveFoldersComeInPreOrderWithoutFiles) {
    UnsearchedFolders unsearched;
    ScratchFolder scratch;
    scratch.makeFile(TXT("native\\x\\z\\lib.dll"));
    scratch.makeFile(TXT("native\\x\\a.dll"));
    scratch.makeFolder(TXT("native\\y"));
    const Text native = scratch.path(TXT("native"));
    const Text below = TXT(";") + native + TXT("\\x;") + native + TXT("\\x\\z;") + native + TXT("\\y");

    Text plain;
    appendLibraryDirectories(plain, native, true, unsearched);
    Text slashed;
    appendLibraryDirectories(slashed, native + TXT("\\"), true, unsearched);
    Text missing;
    appendLibraryDirectories(missing, scratch.path(TXT("missing")), true, unsearched);
    Text empty;
    appendLibraryDirectories(empty, TXT(""), true, unsearched);

    EXPECT_EQ(plain, byVocabulary(TXT(";") + native + below, TXT(";") + native));
    EXPECT_EQ(slashed, byVocabulary(TXT(";") + native + TXT("\\") + below, TXT(";") + native + TXT("\\")));
    EXPECT_EQ(missing, TXT(";") + scratch.path(TXT("missing")));
    EXPECT_EQ(empty, TXT(";"));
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
        std::string path = std::string("Z:") + unix;
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        lib = widened(path) + TXT("\\lib");
    }
    Text lib;
};

TEST_F(LinkTree, LinksAreFollowedButNeverBackIntoTheWalk) {
    UnsearchedFolders unsearched;
    Text value;
    appendJarFiles(value, lib, true, unsearched);
    EXPECT_EQ(value, byVocabulary(TXT(";") + lib + TXT("\\a.jar;") + lib + TXT("\\other\\s.jar;") + lib +
                                   TXT("\\sub\\b.jar;") + lib + TXT("\\top\\outside.jar;") + lib +
                                   TXT("\\top\\shared\\s.jar"),
                               TXT(";") + lib + TXT("\\a.jar")));
}

TEST_F(LinkTree, LibraryFoldersThroughLinksEndToo) {
    UnsearchedFolders unsearched;
    Text value;
    appendLibraryDirectories(value, lib, true, unsearched);
    EXPECT_EQ(value, byVocabulary(TXT(";") + lib + TXT(";") + lib + TXT("\\other;") + lib + TXT("\\sub;") + lib +
                                   TXT("\\top;") + lib + TXT("\\top\\shared"),
                               TXT(";") + lib));
}

TEST_F(LinkTree, WithoutRecursionALinkIsAFolderAndSkipped) {
    UnsearchedFolders unsearched;
    Text value;
    appendJarFiles(value, lib + TXT("\\sub"), false, unsearched);
    EXPECT_EQ(value, TXT(";") + lib + TXT("\\sub\\b.jar"));
}
