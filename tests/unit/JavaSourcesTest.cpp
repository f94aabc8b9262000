// The further sources of the full editions: registry values of every type, the vendors' keys read
// into homes, the install folders, and the candidates made of the homes found.
#include "jvm/JVMLocator.h"
#include "jvm/JavaHomeFinder.h"
#include "jvm/WindowsRegistry.h"
#include "platform/PeImage.h"
#include "settings/Properties.h"
#include "support/EditionColumns.h"
#include "support/FatalCapture.h"
#include "support/JavaSoftKeys.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Sets a variable of this process (the C run time's copy, which the launcher reads) for one test.
class ScopedVariable {
public:
    // Copies the old value before setting the new one, because the pointer that getenv returns
    // belongs to the run time and may go stale once the variable changes.
    ScopedVariable(const Text& name, const Text& value) : m_name(name) {
        const Char* old = get(name);
        m_had = old != nullptr;
        if (m_had) m_old = old;
        set(name + TXT("=") + value);
    }
    // Puts the old value back. For a variable that did not exist it sends "NAME=", which the C run
    // time takes as an order to remove the variable.
    ~ScopedVariable() { set(m_name + TXT("=") + (m_had ? m_old : Text())); }

private:
    // The overloads pick the wide or the narrow run-time call by the type of Text, so the class
    // compiles unchanged in either kind of edition.
    static const wchar_t* get(const std::wstring& n) { return _wgetenv(n.c_str()); }
    static const char* get(const std::string& n) { return std::getenv(n.c_str()); }
    static void set(const std::wstring& s) { _wputenv(s.c_str()); }
    static void set(const std::string& s) { _putenv(s.c_str()); }

    Text m_name;
    Text m_old;
    // Tells a missing variable from a present one; m_old is assigned only when this is true, since
    // a string cannot be built from a null pointer.
    bool m_had = false;
};

// GoogleTest builds a new fixture for each test, so a version bound or debug file set in one test
// does not reach the next.
class JavaSources : public testing::Test {
protected:
    JavaSoftKeys keys;
    ScratchFolder scratch;
    Properties settings;

    // The log goes into the scratch folder, where debugLog() reads it back; the tests look there
    // for the reasons why a home was passed over.
    JavaSources() { settings.setDebugFile(scratch.path(TXT("debug.txt"))); }

    std::string debugLog() const { return scratch.read(TXT("debug.txt")); }

    // A Java home of 9 and later: bin\server\jvm.dll, bin\javac.exe, a release file.
    void modernKit(const Text& name, const std::string& version) {
        scratch.makeFile(name + TXT("\\bin\\server\\jvm.dll"));
        scratch.makeFile(name + TXT("\\bin\\javac.exe"));
        // An empty version leaves the release file out, so that the home has no version of its
        // own.
        if (!version.empty()) scratch.makeFile(name + TXT("\\release"), "JAVA_VERSION=\"" + version + "\"\n");
    }

    // The defaults describe a home with no key name and no known bundle. `listed` marks one that
    // came from listing an install folder, as addFolderHomes sets it; the log words a failure
    // differently for those.
    FoundHome found(const Text& name, const Text& keyName = Text(), const Char* bundle = nullptr, bool listed = false) {
        FoundHome home;
        home.home = scratch.path(name);
        home.name = keyName;
        home.bundle = bundle;
        home.source = TXT("test");
        home.listed = listed;
        return home;
    }

    // Runs the two steps in the order they depend on: addHomeJvms fills the list, then
    // determineVersions works on its entries. Uses EXPECT rather than ASSERT because a function
    // that returns a value cannot hold a fatal assertion.
    JvmList candidates(const HomeList& homes) {
        JVMLocator locator(settings);
        JvmList jvms;
        EXPECT_EQ(fatalTextOf([&] {
                      locator.addHomeJvms(jvms, homes);
                      locator.determineVersions(jvms);
                  }),
                  TXT("<no report>"));
        return jvms;
    }

    // Folds both results of a selection into one text: the path of the chosen JVM, or the fatal
    // message when there is none. The pointer starts as null, so a report that ends the call early
    // leaves it null.
    Text outcome() {
        JVMInfo* jvm = nullptr;
        const Text box = fatalTextOf([&] { jvm = JVMLocator(settings).findMostAppropriateJvm(); });
        // Takes over the raw pointer that the locator hands out. The returned text is built before
        // this owner is destroyed, so the path outlives the JVMInfo.
        const std::unique_ptr<JVMInfo> owned(jvm);
        return jvm ? jvm->getJvmPath() : box;
    }
};

// Begins with a drive so that the result counts as a full path, then adds letters that depend on
// their position: the fourth character, at size 3, is 'd'. A truncated or shifted copy therefore
// differs. The length must be at least 3.
Text ofLength(std::size_t length) {
    Text home = TXT("C:\\");
    while (home.size() < length) home += static_cast<Char>(TXT('a') + home.size() % 26);
    return home;
}

}  // namespace

// ---------------------------------------------------------------- value types

TEST_F(JavaSources, OnlyStringValuesThatAreFullPathsAreJavaHomes) {
    const std::wstring sz = L"C:\\Java\\sz";
    const std::wstring expand = L"%SystemRoot%\\java";
    const std::wstring relative = L"java\\rt";
    // Built piece by piece because a string made from one literal would end at its first null. The
    // size then includes the inner null and both closing ones.
    const std::wstring multi = std::wstring(L"C:\\Java\\multi") + L'\0' + L"C:\\x" + L'\0' + L'\0';
    const DWORD number = 0x5a;
    // Registry sizes are in bytes and count the terminator: this text has 10 characters, so (10 +
    // 1) * 2 gives 22.
    keys.addRaw(kJreKey, TXT("1.1"), TXT("JavaHome"), REG_SZ, sz.c_str(), static_cast<unsigned long>((sz.size() + 1) * 2));
    keys.addRaw(kJreKey, TXT("1.2"), TXT("JavaHome"), REG_EXPAND_SZ, expand.c_str(),
                static_cast<unsigned long>((expand.size() + 1) * 2));
    keys.addRaw(kJreKey, TXT("1.3"), TXT("JavaHome"), REG_DWORD, &number, sizeof number);
    // The bytes are those of a good path, so only the type of the value can be the reason for
    // passing it over.
    keys.addRaw(kJreKey, TXT("1.4"), TXT("JavaHome"), REG_BINARY, sz.c_str(), static_cast<unsigned long>(sz.size() * 2));
    keys.addRaw(kJreKey, TXT("1.5"), TXT("JavaHome"), REG_MULTI_SZ, multi.c_str(), static_cast<unsigned long>(multi.size() * 2));
    // A proper string type, but without a drive: it must fail the check for a full path, not the
    // check of the type.
    keys.addRaw(kJreKey, TXT("1.6"), TXT("JavaHome"), REG_SZ, relative.c_str(),
                static_cast<unsigned long>((relative.size() + 1) * 2));

    JvmList jvms;
    // The test creates none of these folders, so at this stage the value alone decides whether a
    // candidate is made.
    EXPECT_EQ(fatalTextOf([&] { JVMLocator(settings).addRegistryJvms(jvms); }), TXT("<no report>"));
    ASSERT_EQ(jvms.size(), 2u);
    EXPECT_EQ(jvms[0].getJavaHomePath(), TXT("C:\\Java\\sz"));
    Char windows[MAX_PATH];
    // The expected path comes from the environment, so the test holds wherever Windows is
    // installed. A result of 0 would mean the buffer was never filled.
    ASSERT_GT(GetEnvironmentVariable(TXT("SystemRoot"), windows, MAX_PATH), 0u);
    EXPECT_EQ(jvms[1].getJavaHomePath(), Text(windows) + TXT("\\java"));

    const std::string log = debugLog();
    for (const char* version : {"1.3", "1.4", "1.5"}) {
        EXPECT_NE(log.find(std::string("Passed over HKLM\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\") + version +
                           ", value JavaHome: not a string value"),
                  std::string::npos)
            << log;
    }
    // Here the value could be read as text, so the message quotes it; the messages for the other
    // types have no text to show.
    EXPECT_NE(log.find("Environment\\1.6, value JavaHome (java\\rt): not a full path"), std::string::npos) << log;
    // readValue answers a value of another type with an empty text but returns a relative path as
    // it stands. The check for a full path thus belongs to the collecting of homes, not to the
    // reading.
    EXPECT_EQ(WindowsRegistry().readValue(Text(kJreKey) + TXT("\\1.3"), TXT("JavaHome")), TXT(""));
    EXPECT_EQ(WindowsRegistry().readValue(Text(kJreKey) + TXT("\\1.6"), TXT("JavaHome")), TXT("java\\rt"));
}

TEST_F(JavaSources, AValueOfAnyLengthIsReadWhole) {
    // The lengths lie around MAX_PATH, which is 260 with the terminator: 259 characters just fit
    // such a buffer, 260 and 261 do not, and the rest are far beyond it.
    for (const std::size_t length : {259u, 260u, 261u, 1000u, 5000u}) {
        SCOPED_TRACE(length);
        const Text home = ofLength(length);
        // Each round overwrites the same value, so a result left from a shorter round would show
        // up as a mismatch.
        keys.add(kJreKey, TXT("1.6"), home);
        EXPECT_EQ(WindowsRegistry().readValue(Text(kJreKey) + TXT("\\1.6"), TXT("JavaHome")), home);
    }
}

// ---------------------------------------------------------------- vendor keys

TEST_F(JavaSources, AVendorKeyGivesOneHomePerInstallBelowItsTail) {
    const Text base = TXT("SOFTWARE\\AdoptOpenJDK\\JDK");
    keys.addString(base + TXT("\\11.0.10+9\\hotspot\\MSI"), TXT("Path"), TXT("C:\\Java\\hotspot11"));
    keys.addString(base + TXT("\\11.0.10+9\\openj9\\MSI"), TXT("Path"), TXT("C:\\Java\\openj9-11"));
    // Has a Path, but one level too high: it yields no home and no message either, as the single
    // entry in `passed` confirms below.
    keys.addString(base + TXT("\\8.0.282.8\\hotspot"), TXT("Path"), TXT("C:\\Java\\not-below-MSI"));
    // Lies at the right depth, so it is examined and then reported, because its path is relative.
    keys.addString(base + TXT("\\16\\hotspot\\MSI"), TXT("Path"), TXT("relative"));

    HomeList homes;
    TextList passed;
    // The index depends on the order of kVendorSources; moving its entries means changing it here.
    // The callback collects the messages that would otherwise have to be read from a log.
    WindowsRegistry(RegistryView::Own, [&](const Text& what) { passed.push_back(what); }).addHomes(homes, RegistryRoot::LocalMachine, kVendorSources[2]);
    ASSERT_EQ(homes.size(), 2u);
    EXPECT_EQ(homes[0].home, TXT("C:\\Java\\hotspot11"));
    // The name is that of the key directly below the base, not of the last key, "MSI". It matters
    // later, when it can serve as the version.
    EXPECT_EQ(homes[0].name, TXT("11.0.10+9"));
    EXPECT_EQ(Text(homes[0].bundle), TXT("sdk"));
    EXPECT_EQ(homes[0].source, TXT("HKLM\\SOFTWARE\\AdoptOpenJDK\\JDK\\11.0.10+9\\hotspot\\MSI"));
    EXPECT_EQ(homes[1].home, TXT("C:\\Java\\openj9-11"));
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0], TXT("HKLM\\SOFTWARE\\AdoptOpenJDK\\JDK\\16\\hotspot\\MSI, value Path (relative): not a full path"));
}

// ---------------------------------------------------------------- folders and release files

TEST_F(JavaSources, EveryChildFolderOfAnInstallFolderIsAHome) {
    // The folders stay empty: addFolderHomes only lists children and leaves the search for jvm.dll
    // to addHomeJvms. The plain file beside them must not be listed.
    scratch.makeFolder(TXT("Java\\jdk-21"));
    scratch.makeFolder(TXT("Java\\jre1.8.0_401"));
    scratch.makeFile(TXT("Java\\readme.txt"));
    scratch.makeFolder(TXT(".jdks\\corretto-17.0.10"));
    HomeList homes;
    // The missing folder in the middle adds nothing and does not stop the one after it from being
    // read.
    JavaHomeFinder::addFolderHomes(homes, {scratch.path(TXT("Java")), scratch.path(TXT("Missing")), scratch.path(TXT(".jdks"))});
    std::vector<Text> found;
    for (const FoundHome& home : homes) {
        EXPECT_TRUE(home.listed);
        EXPECT_EQ(home.name, TXT(""));
        found.push_back(home.home);
    }
    // The order of children within one folder is up to the file system, so just the two from
    // "Java" are sorted. The third stays last because the folders are read in the order given.
    std::sort(found.begin(), found.begin() + 2);
    EXPECT_EQ(found, (std::vector<Text>{scratch.path(TXT("Java\\jdk-21")), scratch.path(TXT("Java\\jre1.8.0_401")),
                                        scratch.path(TXT(".jdks\\corretto-17.0.10"))}));
}

TEST_F(JavaSources, TheInstallFoldersComeFromTheEnvironmentEachOnce) {
    const ScopedVariable w6432(TXT("ProgramW6432"), TXT("C:\\PF"));
    // The same folder as ProgramW6432 but for case and a closing backslash. It must be recognized
    // as a repeat, and the first spelling, C:\PF, is the one kept.
    const ScopedVariable pf(TXT("ProgramFiles"), TXT("c:\\pf\\"));
    const ScopedVariable x86(TXT("ProgramFiles(x86)"), TXT("C:\\PF86"));
    // A base that is not a full path contributes no folders, so nothing of it appears in the
    // expected list.
    const ScopedVariable local(TXT("LOCALAPPDATA"), TXT("relative"));
    const ScopedVariable profile(TXT("USERPROFILE"), TXT("C:\\Users\\u"));
    const std::vector<Text> folders = JavaHomeFinder::installFolders();
    std::vector<Text> want;
    // The order is part of the result: all vendor folders of the first base, then those of the
    // second, and .jdks of the user profile at the end.
    for (const Char* base : {TXT("C:\\PF"), TXT("C:\\PF86")}) {
        for (const Char* vendor : kVendorFolders) want.push_back(Text(base) + TXT("\\") + vendor);
    }
    want.push_back(TXT("C:\\Users\\u\\.jdks"));
    EXPECT_EQ(folders, want);
}

TEST_F(JavaSources, TheReleaseFileGivesJavaVersion) {
    scratch.makeFile(TXT("a\\release"), "IMPLEMENTOR=\"x\"\r\nJAVA_VERSION=\"17.0.10+7\"\r\nOS_NAME=\"Windows\"\r\n");
    // The first line shares its beginning with the wanted name, so the whole name up to "=" must
    // match. The value without quotes is accepted too.
    scratch.makeFile(TXT("b\\release"), "JAVA_VERSION_DATE=\"2024\"\nJAVA_VERSION=21\n");
    scratch.makeFile(TXT("c\\release"), "IMPLEMENTOR=\"x\"\n");
    EXPECT_EQ(JavaHomeFinder::releaseVersion(scratch.path(TXT("a"))), TXT("17.0.10+7"));
    EXPECT_EQ(JavaHomeFinder::releaseVersion(scratch.path(TXT("b"))), TXT("21"));
    EXPECT_EQ(JavaHomeFinder::releaseVersion(scratch.path(TXT("c"))), TXT(""));
    EXPECT_EQ(JavaHomeFinder::releaseVersion(scratch.path(TXT("none"))), TXT(""));
}

// ---------------------------------------------------------------- candidates of the homes

TEST_F(JavaSources, EachHomeGivesItsVmsWithVersionAndBundle) {
    modernKit(TXT("t17"), "17.0.10+7");
    scratch.makeFile(TXT("j8\\jre\\bin\\client\\jvm.dll"));   // a kit of 8: VMs below jre
    scratch.makeFile(TXT("j8\\jre\\bin\\server\\jvm.dll"));
    scratch.makeFile(TXT("zulu\\bin\\server\\jvm.dll"));        // no release file, no javac
    scratch.makeFolder(TXT("stale"));
    scratch.makeFolder(TXT("Java\\jre-updater"));
    // Six homes go in and four candidates come out: one from t17, two from j8 and one from zulu.
    // The two folders without a jvm.dll give none, and the second t17 only repeats a path already
    // in the list.
    const JvmList jvms = candidates({found(TXT("t17"), TXT("17.0.2")), found(TXT("j8"), TXT("1.8.0_402"), keyword::kSdk),
                                     found(TXT("zulu"), TXT("zulu-17")), found(TXT("stale"), TXT("21")),
                                     found(TXT("Java\\jre-updater"), Text(), nullptr, true), found(TXT("t17"))});
    ASSERT_EQ(jvms.size(), 4u);
    EXPECT_EQ(jvms[0].getJvmPath(), scratch.path(TXT("t17\\bin\\server\\jvm.dll")));
    EXPECT_EQ(jvms[0].getVersion(), TXT("17.0.10.7"));  // the release file's, "+" as "."
    // No bundle was passed for this home; its bin\javac.exe makes it a kit, while zulu, which
    // lacks one, becomes a "jre" below.
    EXPECT_EQ(jvms[0].getJavaBundle(), TXT("sdk"));
    // Each number is padded to three digits so that comparing texts orders versions by number: 009
    // sorts before 017, whereas "9" would sort after "17".
    EXPECT_EQ(jvms[0].getComparableVersion(), TXT("017.000.010.007.B1.D1."));
    EXPECT_EQ(jvms[1].getJvmPath(), scratch.path(TXT("j8\\jre\\bin\\client\\jvm.dll")));
    EXPECT_EQ(jvms[1].getVersion(), TXT("1.8.0_402"));  // the key's name
    EXPECT_EQ(jvms[1].getJavaHomePath(), scratch.path(TXT("j8")));
    EXPECT_EQ(jvms[2].getJvmPath(), scratch.path(TXT("j8\\jre\\bin\\server\\jvm.dll")));
    EXPECT_EQ(jvms[3].getVersion(), TXT(""));  // "zulu-17" is no version
    EXPECT_EQ(jvms[3].getJavaBundle(), TXT("jre"));
    EXPECT_EQ(jvms[3].getComparableVersion(), TXT("-B2.D1."));
    // With no version the text starts with '-', which sorts before every digit, so such a JVM
    // ranks below even version 0.
    EXPECT_LT(jvms[3].getComparableVersion(), JVMInfo::toComparableVersion(TXT("0")));

    const std::string log = debugLog();
    EXPECT_NE(log.find("Passed over " + narrowed(scratch.path(TXT("stale"))) + " (test): no jvm.dll"), std::string::npos) << log;
    // A listed folder need not be a Java home, so it gets the plainer "Not a Java home" line;
    // "Passed over" is for homes that a source named as such.
    EXPECT_EQ(log.find("Passed over " + narrowed(scratch.path(TXT("Java\\jre-updater")))), std::string::npos) << log;
    EXPECT_NE(log.find("Not a Java home: " + narrowed(scratch.path(TXT("Java\\jre-updater")))), std::string::npos) << log;
    EXPECT_NE(log.find("Found again: " + narrowed(scratch.path(TXT("t17\\bin\\server\\jvm.dll")))), std::string::npos) << log;
}

TEST_F(JavaSources, AHomeOfNoKnownVersionFailsAMinimumButNotAMaximum) {
    scratch.makeFile(TXT("zip\\bin\\server\\jvm.dll"));
    settings.setMaxJavaVersion(TXT("1.8"));
    // The empty version compares lower than any bound, so it lies under the maximum of 1.8, yet it
    // misses even a minimum of 0 below.
    EXPECT_TRUE(candidates({found(TXT("zip"))})[0].isAcceptable());
    settings.setMinJavaVersion(TXT("0"));
    EXPECT_FALSE(candidates({found(TXT("zip"))})[0].isAcceptable());
}

// The start of an image of `machine`: enough of its headers for the machine to be read.
std::string imageOf(ImageMachine machine) {
    // The sum covers the DOS header, the PE signature, the file header and the two bytes that open
    // the optional header: 64 + 4 + 20 + 2 = 90 bytes.
    std::string bytes(0x40 + 4 + 20 + 2, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The field at 0x3C holds the offset of the PE signature, which follows the DOS header
    // directly.
    bytes[0x3C] = 0x40;
    // The length is given because the signature ends in two nulls, which a plain literal would
    // lose.
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    const auto value = static_cast<std::uint16_t>(machine);
    // The machine field is little-endian: 0x8664, for instance, is stored as 64 and then 86.
    bytes[0x44] = static_cast<char>(value & 0xFF);
    bytes[0x45] = static_cast<char>(value >> 8);
    // The characteristics start 22 bytes after the signature's offset; 0x20 in their high byte is
    // the flag 0x2000.
    bytes[0x40 + 22 + 1] = 0x20;  // a DLL
    bytes[0x40 + 24] = 0x0B;      // the optional header of a 32-bit image will do
    bytes[0x40 + 25] = 0x01;
    return bytes;
}

TEST_F(JavaSources, WithoutADebugLogTheSameChoiceAndTheSameMessageInTheOrderFound) {
    if (!edition::kChecksJvmMachine) GTEST_SKIP() << "the legacy edition reads none of these sources";
    const ScopedVariable w6432(TXT("ProgramW6432"), scratch.path(TXT("pf")));
    const ScopedVariable pf(TXT("ProgramFiles"), scratch.path(TXT("pf")));
    const ScopedVariable x86(TXT("ProgramFiles(x86)"), scratch.path(TXT("pf")));
    const ScopedVariable localAppData(TXT("LOCALAPPDATA"), scratch.path(TXT("local")));
    const ScopedVariable profile(TXT("USERPROFILE"), scratch.path(TXT("user")));
    const ScopedVariable javaHome(TXT("JAVA_HOME"), scratch.path(TXT("stale")));
    // Chosen relative to the machine of the test itself, so the case works in 32-bit and 64-bit
    // builds alike.
    const ImageMachine other = ownMachine() == ImageMachine::X86 ? ImageMachine::X64 : ImageMachine::X86;
    scratch.makeFolder(TXT("stale"));
    // The newest version, so the machine in its header is the only thing that can keep it from
    // being chosen.
    scratch.makeFile(TXT("pf\\Java\\other25\\bin\\server\\jvm.dll"), imageOf(other));
    scratch.makeFile(TXT("pf\\Java\\other25\\release"), "JAVA_VERSION=\"25\"\n");
    scratch.makeFile(TXT("pf\\Zulu\\own21\\bin\\server\\jvm.dll"), imageOf(ownMachine()));
    scratch.makeFile(TXT("pf\\Zulu\\own21\\release"), "JAVA_VERSION=\"21\"\n");
    // An empty debug file name turns the log off. Each call makes a new selection, so neither run
    // can reuse what the other found.
    const auto choose = [&](bool withLog) {
        settings.setDebugFile(withLog ? scratch.path(TXT("debug.txt")) : Text());
        return outcome();
    };
    // The newest is of the other machine: the next one is chosen.
    for (const bool withLog : {true, false}) {
        EXPECT_EQ(choose(withLog), scratch.path(TXT("pf\\Zulu\\own21\\bin\\server\\jvm.dll"))) << withLog;
    }
    // None is acceptable: each candidate is named in the order found, whether a log is kept or not.
    settings.setMaxJavaVersion(TXT("17"));
    const Text withLog = choose(true);
    EXPECT_EQ(choose(false), withLog);
    const std::size_t stale = withLog.find(TXT("(JAVA_HOME): no jvm.dll"));
    const std::size_t machine = withLog.find(TXT("other25\\bin\\server\\jvm.dll ("));
    const std::size_t bound = withLog.find(TXT("own21\\bin\\server\\jvm.dll ("));
    // npos is the largest value of its type, so the chain of comparisons also proves that the
    // first two texts were found.
    EXPECT_TRUE(stale < machine && machine < bound && bound != Text::npos) << narrowed(withLog);
    EXPECT_NE(withLog.find(TXT("above the maximum version 17")), Text::npos) << narrowed(withLog);
}

// ---------------------------------------------------------------- the whole selection

TEST_F(JavaSources, TheFolderSourcesAreReadOnlyWhenTheInstallKeysGiveNothing) {
    // Every base folder is redirected into the scratch folder, so that a Java installed on the
    // test machine cannot join the choice.
    const ScopedVariable w6432(TXT("ProgramW6432"), scratch.path(TXT("pf")));
    const ScopedVariable pf(TXT("ProgramFiles"), scratch.path(TXT("pf")));
    const ScopedVariable x86(TXT("ProgramFiles(x86)"), scratch.path(TXT("pf86")));
    const ScopedVariable localAppData(TXT("LOCALAPPDATA"), scratch.path(TXT("local")));
    const ScopedVariable profile(TXT("USERPROFILE"), scratch.path(TXT("user")));
    // An empty value removes JAVA_HOME for this test, which leaves the folders as the only source.
    const ScopedVariable javaHome(TXT("JAVA_HOME"), Text());
    modernKit(TXT("pf\\Amazon Corretto\\jdk17.0.10_7"), "17.0.10");
    modernKit(TXT("local\\Programs\\Eclipse Adoptium\\jdk-21.0.2.13-hotspot"), "21.0.2");
    modernKit(TXT("user\\.jdks\\openjdk-22"), "22");
    const Text jdks = scratch.path(TXT("user\\.jdks\\openjdk-22\\bin\\server\\jvm.dll"));
    const Text local = scratch.path(TXT("local\\Programs\\Eclipse Adoptium\\jdk-21.0.2.13-hotspot\\bin\\server\\jvm.dll"));
    const Text folder = scratch.path(TXT("pf\\Amazon Corretto\\jdk17.0.10_7\\bin\\server\\jvm.dll"));

    EXPECT_EQ(outcome(), byVocabulary<Text>(jdks, TXT("Error in Java launcher. No acceptable JVMs were found.")));
    // Each new maximum shuts out the newest kit left: 21.99 excludes 22 but admits 21.0.2, and
    // 17.99 then leaves 17.0.10. The legacy edition reads no folders and reports an error each
    // time.
    settings.setMaxJavaVersion(TXT("21.99"));
    EXPECT_EQ(outcome(), byVocabulary<Text>(local, TXT("Error in Java launcher. No acceptable JVMs were found.")));
    settings.setMaxJavaVersion(TXT("17.99"));
    EXPECT_EQ(outcome(), byVocabulary<Text>(folder, TXT("Error in Java launcher. No acceptable JVMs were found.")));

    // An install key that gives a JVM decides.
    scratch.makeFile(TXT("rt6\\bin\\client\\jvm.dll"));
    // Version 1.6.0_31 is older than the 17.0.10 still present in the folders, so its choice shows
    // that the folders were not consulted.
    keys.add(kJreKey, TXT("1.6.0_31"), scratch.path(TXT("rt6")));
    EXPECT_EQ(outcome(), scratch.path(TXT("rt6\\bin\\client\\jvm.dll")));
}
