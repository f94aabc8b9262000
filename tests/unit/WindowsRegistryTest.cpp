/*
 * Creates JavaSoft keys in the registry, runs the discovery of installed JVMs over them, and
 * compares the records and any fatal message with what is expected. Keys have to be added before
 * discovery, since the registry is read during that call. Some tests go through JVMLocator, which
 * covers all the key paths, while others call WindowsRegistry directly to pin down one key or one
 * value. Where the editions treat a key differently, the expectation is chosen by byVocabulary.
 */
#include "jvm/JVMLocator.h"
#include "jvm/WindowsRegistry.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"
#include "support/EditionColumns.h"
#include "support/JavaSoftKeys.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The test framework builds a new fixture for each test, so each one starts with its own keys
// object.
class RegistryDiscovery : public testing::Test {
protected:
    JavaSoftKeys keys;

    // The records are appended to an empty list. The default Properties is a named local so that
    // it outlives the temporary locator that is given it.
    JvmList discovered() {
        Properties properties;
        JvmList jvms;
        JVMLocator(properties).addRegistryJvms(jvms);
        return jvms;
    }
};

// The pointers are borrowed. Literals are always fine, but text from c_str() has to stay alive
// until expectRecords returns.
struct Expected {
    const Char* bundle;
    const Char* home;
    const Char* version;
};

// The size check must come first and be fatal, or the loop could index past the shorter list. It
// leaves only this helper; the calling test goes on.
void expectRecords(const JvmList& jvms, const std::vector<Expected>& expected) {
    ASSERT_EQ(jvms.size(), expected.size());
    for (std::size_t i = 0; i < jvms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jvms[i].getJavaBundle(), expected[i].bundle);
        EXPECT_EQ(jvms[i].getJavaHomePath(), expected[i].home);
        EXPECT_EQ(jvms[i].getVersion(), expected[i].version);
        // The registry supplies just the bundle, home and version. The remaining texts must still
        // be empty at this stage, the comparable version among them.
        EXPECT_EQ(jvms[i].getBinJvmDir(), TXT(""));
        EXPECT_EQ(jvms[i].getJvmPath(), TXT(""));
        EXPECT_EQ(jvms[i].getComparableVersion(), TXT(""));
        EXPECT_TRUE(jvms[i].isAcceptable());
    }
}

}  // namespace

// Kits come before runtimes, and within one key 1.6 comes before 1.6.0_31 although it was added
// later. Both of those name the same home and both are kept, so discovery does not remove
// duplicates.
TEST_F(RegistryDiscovery, KitsThenRuntimesThenTheirWow6432NodeTwins) {
    // Created in an order unlike the reading order.
    keys.add(kWowJreKey, TXT("1.4.2"), TXT("C:\\Java\\wowrt"));
    keys.add(kJreKey, TXT("1.6.0_31"), TXT("C:\\Java\\rt"));
    keys.add(kJreKey, TXT("1.6"), TXT("C:\\Java\\rt"));
    keys.add(kWowJdkKey, TXT("1.5.0"), TXT("C:\\Java\\wowdk"));
    keys.add(kJdkKey, TXT("1.6.0_31"), TXT("C:\\Java\\dk"));

    const JvmList jvms = discovered();
    // The legacy edition reads no Wow6432Node twin.
    expectRecords(jvms, byVocabulary<std::vector<Expected>>({{TXT("sdk"), TXT("C:\\Java\\dk"), TXT("1.6.0_31")},
                                                          {TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6")},
                                                          {TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6.0_31")},
                                                          {TXT("sdk"), TXT("C:\\Java\\wowdk"), TXT("1.5.0")},
                                                          {TXT("jre"), TXT("C:\\Java\\wowrt"), TXT("1.4.2")}},
                                                         {{TXT("sdk"), TXT("C:\\Java\\dk"), TXT("1.6.0_31")},
                                                          {TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6")},
                                                          {TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6.0_31")}}));
}

TEST_F(RegistryDiscovery, NoKeysGiveNoRecordsAndNoMessage) {
    // "<no report>" is the text expected from fatalTextOf when the call raises no fatal message.
    EXPECT_EQ(fatalTextOf([&] { EXPECT_TRUE(discovered().empty()); }), TXT("<no report>"));
}

// Four version subkeys give one record: 1.5 has no JavaHome, 1.6 has an empty one, and 1.8 has
// only another value. The good 1.7 lies between them, so stopping at the first gap would lose it.
TEST_F(RegistryDiscovery, SubkeysWithoutAJavaHomeAddNothingAndTheOthersAreStillRead) {
    keys.addWithoutJavaHome(kJreKey, TXT("1.5"));
    keys.add(kJreKey, TXT("1.6"), TXT(""));
    keys.add(kJreKey, TXT("1.7"), TXT("C:\\Java\\rt7\\"));  // taken as stored, backslash included
    keys.addWithoutJavaHome(kJreKey, TXT("1.8"));
    // The size is in bytes: 4 covers the letter x and its NUL at two bytes each.
    keys.addRaw(kJreKey, TXT("1.8"), TXT("RuntimeLib"), REG_SZ, L"x", 4);

    JvmList jvms;
    EXPECT_EQ(fatalTextOf([&] { jvms = discovered(); }), TXT("<no report>"));
    expectRecords(jvms, {{TXT("jre"), TXT("C:\\Java\\rt7\\"), TXT("1.7")}});
}

// Both methods read the runtime key here, which shows that the bundle comes from the method called
// and not from the key path. Each call appends to the same list, and the missing key adds nothing.
TEST_F(RegistryDiscovery, AddJdksAndAddJresDifferOnlyInTheBundle) {
    keys.add(kJreKey, TXT("1.6"), TXT("C:\\Java\\rt"));
    WindowsRegistry registry;
    JvmList jvms;
    registry.addJdks(jvms, kJreKey);
    registry.addJres(jvms, kJreKey);
    registry.addJres(jvms, TXT("SOFTWARE\\JavaSoft\\No Such Key"));
    expectRecords(jvms, {{TXT("sdk"), TXT("C:\\Java\\rt"), TXT("1.6")}, {TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6")}});
}

// ---------------------------------------------------------------- readValue

namespace {

// Each letter depends on its position: the first one added, at index 3, is d, and after z at index
// 25 the row starts again with a. A value cut short or shifted therefore does not compare equal.
// The result is never shorter than the three characters of the root.
Text homeOfLength(std::size_t length) {
    Text home = TXT("C:\\");
    while (home.size() < length) home += static_cast<Char>(TXT('a') + home.size() % 26);
    return home;
}

}  // namespace

// With its NUL this value takes exactly 260 characters. It is read once directly and once through
// discovery.
TEST_F(RegistryDiscovery, AValueOf259CharactersIsReadWhole) {
    const Text home = homeOfLength(259);
    keys.add(kJreKey, TXT("1.6"), home);
    EXPECT_EQ(WindowsRegistry().readValue(TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.6"), TXT("JavaHome")),
              home);
    expectRecords(discovered(), {{TXT("jre"), home.c_str(), TXT("1.6")}});
}

// At 260 characters there is no room left for the NUL in 260, and 1200 is far beyond. Neither may
// be cut, dropped or reported.
TEST_F(RegistryDiscovery, AValueOf260CharactersOrMoreIsReadWhole) {
    keys.add(kJreKey, TXT("1.6"), homeOfLength(260));
    keys.add(kJreKey, TXT("1.7"), homeOfLength(1200));
    JvmList jvms;
    EXPECT_EQ(fatalTextOf([&] { jvms = discovered(); }), TXT("<no report>"));
    // The temporaries behind c_str() live until the end of this full statement, so the pointers
    // stay valid throughout the call.
    expectRecords(jvms, {{TXT("jre"), homeOfLength(260).c_str(), TXT("1.6")}, {TXT("jre"), homeOfLength(1200).c_str(), TXT("1.7")}});
}

TEST_F(RegistryDiscovery, StoredDataWithoutATerminatorIsNotReadPastTheBuffer) {
    // 260 characters and no NUL fill the buffer exactly, in either text form. Wine's
    // RegSetValueExW counts a NUL that follows the data in; another character there keeps the
    // stored data unterminated.
    const Text home = homeOfLength(260);
    const std::wstring followed = wideOf(home) + L'#';
    // The byte count, 260 * 2 = 520, leaves out the "#" at index 260, so the stored data ends
    // without a NUL.
    keys.addRaw(kJreKey, TXT("1.6"), TXT("JavaHome"), REG_SZ, followed.data(), static_cast<unsigned long>(home.size() * 2));
    EXPECT_EQ(WindowsRegistry().readValue(Text(kJreKey) + TXT("\\1.6"), TXT("JavaHome")), home);
}

TEST_F(RegistryDiscovery, AMissingValueIsEmptyInBothEditions) {
    keys.addWithoutJavaHome(kJreKey, TXT("1.6"));
    // The starting text shows that the assignment took place: a call that ended early would leave
    // "unchanged" behind.
    Text value = TXT("unchanged");
    EXPECT_EQ(fatalTextOf([&] {
                  value = WindowsRegistry().readValue(TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.6"),
                                                      TXT("JavaHome"));
              }),
              TXT("<no report>"));
    EXPECT_EQ(value, TXT(""));
}

TEST_F(RegistryDiscovery, AKeyThatCannotBeOpenedIsEmptyOrAnErrorByEdition) {
    const Text text = fatalTextOf([&] {
        const Text value = WindowsRegistry().readValue(TXT("SOFTWARE\\JavaSoft\\Missing"), TXT("JavaHome"));
        EXPECT_EQ(value, TXT(""));
    });
    EXPECT_EQ(text, byVocabulary<Text>(TXT("<no report>"),
                                    TXT("Error in Java launcher. Error opening registry key SOFTWARE\\JavaSoft\\Missing")));
}

// The full edition passes over 1.6 and still returns 1.7. In the legacy edition the error ends
// discovery, so nothing is assigned and the list stays empty although 1.7 is readable.
TEST_F(RegistryDiscovery, AVersionSubkeyThatDeniesReadingIsSkippedOrAnErrorByEdition) {
    keys.add(kJreKey, TXT("1.6"), TXT("C:\\Java\\rt6"));
    keys.add(kJreKey, TXT("1.7"), TXT("C:\\Java\\rt7"));
    keys.denyRead(kJreKey, TXT("1.6"));
    JvmList jvms;
    EXPECT_EQ(fatalTextOf([&] { jvms = discovered(); }),
              byVocabulary<Text>(TXT("<no report>"),
                              TXT("Error in Java launcher. Error opening registry key SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.6")));
    expectRecords(jvms, byVocabulary<std::vector<Expected>>({{TXT("jre"), TXT("C:\\Java\\rt7"), TXT("1.7")}}, {}));
}

TEST_F(RegistryDiscovery, MemoryExhaustedWhileReadingGivesTheRegistryMessage) {
    // Both homes are long so that storing them needs an allocation, which gives the test something
    // to fail.
    keys.add(kJreKey, TXT("1.6.0_31"), TXT("C:\\Java\\a-runtime-home-long-enough-to-need-its-own-buffer"));
    keys.add(kJdkKey, TXT("1.6.0_31"), TXT("C:\\Java\\a-kit-home-long-enough-to-need-its-own-buffer"));
    const std::set<Text> expected = {TXT("Error in Java launcher. Error getting JVM paths from registry."), kEscaped};
    // The paths are made into Text before the measured calls, so that converting them is not part
    // of what fails.
    const Text jre = kJreKey;
    const Text jdk = kJdkKey;
    EXPECT_EQ(reportsUnderAllocationFailure([] { return JvmList(); },
                                            [&](JvmList& jvms) { WindowsRegistry().addJres(jvms, jre); }),
              expected);
    EXPECT_EQ(reportsUnderAllocationFailure([] { return JvmList(); },
                                            [&](JvmList& jvms) { WindowsRegistry().addJdks(jvms, jdk); }),
              expected);
    const Text keyPath = jre + TXT("\\1.6.0_31");
    const Text valueName = TXT("JavaHome");
    // readValue needs no prepared object, so the setup step hands over a number that is ignored.
    EXPECT_EQ(reportsUnderAllocationFailure([] { return 0; },
                                            [&](int) { WindowsRegistry().readValue(keyPath, valueName); }),
              expected);
}
