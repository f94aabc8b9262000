#include "jvm/JVMLocator.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"
#include "support/JavaInstalls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum Vms { kNone = 0, kClientVm = 1, kServerVm = 2, kBothVms = 3 };

Text lower(Text text) {
    for (Char& c : text) {
        if (c >= TXT('A') && c <= TXT('Z')) c = static_cast<Char>(c - TXT('A') + TXT('a'));
    }
    return text;
}

class JvmSelection : public testing::Test {
protected:
    JavaSoftKeys keys;
    ScratchFolder scratch;
    Properties settings;

    // A stand-in runtime: `name`\bin\client\jvm.dll and/or `name`\bin\server\jvm.dll.
    void runtime(const std::wstring& name, int vms) { layout(name, L"\\bin\\", vms); }
    // A stand-in development kit: its VMs lie in `name`\jre\bin\.
    void kit(const std::wstring& name, int vms) { layout(name, L"\\jre\\bin\\", vms); }

    void layout(const std::wstring& name, const std::wstring& bin, int vms) {
        scratch.makeFolder(name);
        if (vms & kClientVm) scratch.touch(name + bin + L"client\\jvm.dll");
        if (vms & kServerVm) scratch.touch(name + bin + L"server\\jvm.dll");
    }

    std::wstring homeW(const std::wstring& name) const { return scratch.path(name); }
    Text home(const std::wstring& name) const { return toText(homeW(name)); }
    Text dll(const std::wstring& name, const Char* below) const { return home(name) + below; }

    void registerJre(const std::wstring& version, const std::wstring& name, const wchar_t* key = kJreKey) {
        keys.add(key, version, homeW(name));
    }
    void registerJdk(const std::wstring& version, const std::wstring& name, const wchar_t* key = kJdkKey) {
        keys.add(key, version, homeW(name));
    }

    // The chosen record; a report fails the test.
    JVMInfo chosen() {
        JVMInfo* jvm = nullptr;
        EXPECT_EQ(fatalTextOf([&] { jvm = JVMLocator(settings).findMostAppropriateJvm(); }), TXT("<no report>"));
        if (!jvm) return JVMInfo();
        const std::unique_ptr<JVMInfo> owned(jvm);
        return *jvm;
    }
    Text failure() {
        return fatalTextOf([&] { delete JVMLocator(settings).findMostAppropriateJvm(); });
    }
};

}  // namespace

// ---------------------------------------------------------------- explicit JVM path and Java home

TEST_F(JvmSelection, AConfiguredJvmPathBypassesTheRegistryTheJavaHomeAndEveryBound) {
    runtime(L"rt", kBothVms);
    registerJre(L"1.7.0_51", L"rt");
    scratch.touch(L"Custom\\JVM.dll");
    settings.setCustomJvmPath(home(L"Custom\\JVM.dll"));
    settings.setCustomJavaHomePath(home(L"rt"));
    settings.setMinJavaVersion(TXT("9"));
    settings.setJavaBundle(TXT("jdk"));
    settings.setCustomBinJvmDir(TXT("hotspot"));

    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), lower(home(L"Custom\\JVM.dll")));
    EXPECT_EQ(jvm.getJavaHomePath(), TXT(""));
    EXPECT_EQ(jvm.getJavaBundle(), TXT(""));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT(""));
    EXPECT_EQ(jvm.getVersion(), TXT(""));
    EXPECT_EQ(jvm.getComparableVersion(), TXT(""));
    EXPECT_TRUE(jvm.isAcceptable());
}

TEST_F(JvmSelection, AJvmPathThatIsGoneIsReportedOrTakenOnTrust) {
    // The full edition stores only a path it finds, so the file goes after the setting; the
    // legacy edition stores and chooses the path without looking (its launch then fails).
    runtime(L"rt", kBothVms);
    registerJre(L"1.7.0_51", L"rt");
    if constexpr (edition::kCheckCustomPathsExist) scratch.touch(L"Custom\\jvm.dll");
    settings.setCustomJvmPath(home(L"Custom\\jvm.dll"));
    scratch.remove(L"Custom\\jvm.dll");
    if constexpr (edition::kCheckCustomPathsExist) {
        EXPECT_EQ(failure(), TXT("Error in Java launcher. This JVM file could not be found: ") + lower(home(L"Custom\\jvm.dll")));
    } else {
        const JVMInfo jvm = chosen();
        EXPECT_EQ(jvm.getJvmPath(), lower(home(L"Custom\\jvm.dll")));
        EXPECT_EQ(jvm.getJavaHomePath(), TXT(""));
    }
}

TEST_F(JvmSelection, AConfiguredJavaHomeBypassesTheRegistryAndEveryBound) {
    runtime(L"rt", kBothVms);
    registerJre(L"1.7.0_51", L"rt");
    runtime(L"Home", kClientVm);
    settings.setCustomJavaHomePath(home(L"Home"));
    settings.setMinJavaVersion(TXT("9"));
    settings.setMaxJavaVersion(TXT("1.0"));
    settings.setJavaBundle(TXT("jdk"));

    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), dll(L"Home", TXT("\\bin\\client\\jvm.dll")));
    EXPECT_EQ(jvm.getJavaHomePath(), edition::kLegacy ? Text() : home(L"Home"));
    EXPECT_EQ(jvm.getJavaBundle(), TXT(""));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT(""));
    EXPECT_EQ(jvm.getVersion(), TXT(""));
    EXPECT_EQ(jvm.getComparableVersion(), TXT(""));
}

TEST_F(JvmSelection, AJavaHomeIsProbedUnderBinBeforeJreBin) {
    struct Case {
        const char* name;
        bool runtimeLayout;
        bool kitLayout;
        const Char* expectedDll;
        const Char* expectedHome;  // below the configured home; the legacy record has none
    };
    const Case cases[] = {
        {"runtime layout", true, false, TXT("\\bin\\client\\jvm.dll"), TXT("")},
        {"kit layout", false, true, TXT("\\jre\\bin\\client\\jvm.dll"), TXT("\\jre")},
        {"both layouts", true, true, TXT("\\bin\\client\\jvm.dll"), TXT("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.makeFolder(L"home");
        if (c.runtimeLayout) folder.touch(L"home\\bin\\client\\jvm.dll");
        if (c.kitLayout) folder.touch(L"home\\jre\\bin\\client\\jvm.dll");
        Properties s;
        s.setCustomJavaHomePath(toText(folder.path(L"home")));
        JVMInfo* jvm = nullptr;
        EXPECT_EQ(fatalTextOf([&] { jvm = JVMLocator(s).findMostAppropriateJvm(); }), TXT("<no report>"));
        ASSERT_NE(jvm, nullptr);
        const std::unique_ptr<JVMInfo> owned(jvm);
        EXPECT_EQ(jvm->getJvmPath(), toText(folder.path(L"home")) + c.expectedDll);
        EXPECT_EQ(jvm->getJavaHomePath(), edition::kLegacy ? Text() : toText(folder.path(L"home")) + c.expectedHome);
    }
}

// What the VM-type setting does with a configured Java home.
TEST_F(JvmSelection, TheVmTypeSettingChoosesTheProbesOfAJavaHome) {
    struct Case {
        const Char* vmType;  // as configured
        int vms;
        const Char* expected;  // the VM directory chosen, or the message before the home
    };
    const Case cases[] = {
        {TXT(""), kBothVms, TXT("client")},
        {TXT(""), kServerVm, TXT("server")},
        {TXT("prefer_client"), kBothVms, TXT("client")},
        {TXT("Prefer_Client"), kServerVm, TXT("server")},
        {TXT("prefer_server"), kBothVms, TXT("server")},
        {TXT("prefer_server"), kClientVm, TXT("client")},
        {TXT("client"), kBothVms, TXT("client")},
        {TXT("require_client"), kClientVm, TXT("client")},
        {TXT("server"), kBothVms, TXT("server")},
        {TXT("require_server"), kServerVm, TXT("server")},
        {TXT("hotspot"), kBothVms, TXT("client")},
        {TXT("hotspot"), kServerVm, TXT("server")},
        {TXT("client"), kServerVm, TXT("Error in Java launcher. The client JVM could not be found for Java home: ")},
        {TXT("server"), kClientVm, TXT("Error in Java launcher. The server JVM could not be found for Java home: ")},
        {TXT(""), kNone, TXT("Error in Java launcher. A JVM could not be found for Java home: ")},
        {TXT("prefer_server"), kNone, TXT("Error in Java launcher. A JVM could not be found for Java home: ")},
        {TXT("hotspot"), kNone, TXT("Error in Java launcher. A JVM could not be found for Java home: ")},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring name = L"home" + std::to_wstring(n++);
        SCOPED_TRACE(testing::Message() << "case " << n);
        runtime(name, c.vms);
        Properties s;
        s.setCustomJavaHomePath(home(name));
        s.setCustomBinJvmDir(c.vmType);
        JVMInfo* jvm = nullptr;
        const Text text = fatalTextOf([&] { jvm = JVMLocator(s).findMostAppropriateJvm(); });
        const std::unique_ptr<JVMInfo> owned(jvm);
        const Text expected = c.expected;
        if (expected.size() > 6) {
            EXPECT_EQ(text, expected + home(name));
        } else {
            EXPECT_EQ(text, TXT("<no report>"));
            ASSERT_NE(jvm, nullptr);
            EXPECT_EQ(jvm->getJvmPath(), home(name) + TXT("\\bin\\") + expected + TXT("\\jvm.dll"));
        }
    }
}

// ---------------------------------------------------------------- registry candidates

TEST_F(JvmSelection, NoRegisteredInstallEndsWithNoAcceptableJvms) {
    EXPECT_EQ(failure(), TXT("Error in Java launcher. No acceptable JVMs were found."));
}

TEST_F(JvmSelection, AnInstallWithoutAnyJvmDllIsDroppedSilently) {
    scratch.makeFolder(L"gone");
    registerJre(L"1.8.0_20", L"gone");
    runtime(L"rt6", kClientVm);
    registerJre(L"1.6.0_31", L"rt6");
    keys.add(kJreKey, L"1.9", nullptr);  // a version subkey without JavaHome

    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), dll(L"rt6", TXT("\\bin\\client\\jvm.dll")));
    EXPECT_EQ(jvm.getVersion(), TXT("1.6.0_31"));

    scratch.remove(L"rt6");
    EXPECT_EQ(failure(), TXT("Error in Java launcher. No acceptable JVMs were found."));
}

TEST_F(JvmSelection, TheChosenRegistryRecordCarriesItsInstall) {
    kit(L"dk", kServerVm);
    registerJdk(L"1.6.0_31", L"dk");
    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), dll(L"dk", TXT("\\jre\\bin\\server\\jvm.dll")));
    EXPECT_EQ(jvm.getJavaHomePath(), home(L"dk"));
    EXPECT_EQ(jvm.getJavaBundle(), TXT("sdk"));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT("server"));
    EXPECT_EQ(jvm.getVersion(), TXT("1.6.0_31"));
    EXPECT_EQ(jvm.getComparableVersion(), TXT("001.006.000.031.B1.D1."));
    EXPECT_TRUE(jvm.isAcceptable());
}

namespace {

struct RankCase {
    const Char* bundle;  // as configured
    const Char* vmType;  // as configured
    const wchar_t* winner;  // home name, or null for "No acceptable JVMs were found."
    const Char* vmDir;
    const Char* key;
};

}  // namespace

// A runtime and a kit of one version, each with both VMs: the ranks of every setting value.
TEST_F(JvmSelection, EverySettingValueRanksTheRegistryCandidates) {
    runtime(L"rt", kBothVms);
    kit(L"dk", kBothVms);
    registerJre(L"1.6.0_31", L"rt");
    registerJdk(L"1.6.0_31", L"dk");
    const RankCase cases[] = {
        {TXT(""), TXT(""), L"rt", TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("prefer_jre"), TXT(""), L"rt", TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("PREFER_SDK"), TXT(""), L"dk", TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("jre"), TXT(""), L"rt", TXT("client"), TXT("001.006.000.031.B3.D2.")},
        {TXT("require_sdk"), TXT(""), L"dk", TXT("client"), TXT("001.006.000.031.B3.D2.")},
        {TXT(""), TXT("prefer_client"), L"rt", TXT("client"), TXT("001.006.000.031.D2.B2.")},
        {TXT(""), TXT("prefer_server"), L"rt", TXT("server"), TXT("001.006.000.031.D2.B2.")},
        {TXT(""), TXT("client"), L"rt", TXT("client"), TXT("001.006.000.031.D3.B2.")},
        {TXT(""), TXT("require_server"), L"rt", TXT("server"), TXT("001.006.000.031.D3.B2.")},
        {TXT("prefer_sdk"), TXT("server"), L"dk", TXT("server"), TXT("001.006.000.031.D3.B2.")},
        {TXT("sdk"), TXT("prefer_server"), L"dk", TXT("server"), TXT("001.006.000.031.B3.D2.")},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.key);
        Properties s;
        s.setJavaBundle(c.bundle);
        s.setCustomBinJvmDir(c.vmType);
        JVMInfo* jvm = nullptr;
        EXPECT_EQ(fatalTextOf([&] { jvm = JVMLocator(s).findMostAppropriateJvm(); }), TXT("<no report>"));
        ASSERT_NE(jvm, nullptr);
        const std::unique_ptr<JVMInfo> owned(jvm);
        EXPECT_EQ(jvm->getJavaHomePath(), home(c.winner));
        EXPECT_EQ(jvm->getBinJvmDir(), c.vmDir);
        EXPECT_EQ(jvm->getComparableVersion(), c.key);
    }
}

// A runtime with only a client VM against a kit with only a server VM: whichever rank comes first
// in the key decides.
TEST_F(JvmSelection, TheSettingsDecideWhichRankComesFirst) {
    runtime(L"rt", kClientVm);
    kit(L"dk", kServerVm);
    registerJre(L"1.6.0_31", L"rt");
    registerJdk(L"1.6.0_31", L"dk");
    const RankCase cases[] = {
        {TXT(""), TXT(""), L"rt", TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("prefer_sdk"), TXT(""), L"dk", TXT("server"), TXT("001.006.000.031.B2.D1.")},
        {TXT("prefer_jre"), TXT("prefer_server"), L"rt", TXT("client"), TXT("001.006.000.031.B2.D1.")},
        {TXT("prefer_sdk"), TXT("prefer_client"), L"dk", TXT("server"), TXT("001.006.000.031.B2.D1.")},
        {TXT(""), TXT("prefer_server"), L"dk", TXT("server"), TXT("001.006.000.031.D2.B1.")},
        {TXT(""), TXT("prefer_client"), L"rt", TXT("client"), TXT("001.006.000.031.D2.B2.")},
        {TXT("jre"), TXT("prefer_server"), L"rt", TXT("client"), TXT("001.006.000.031.B3.D1.")},
        {TXT("sdk"), TXT("prefer_client"), L"dk", TXT("server"), TXT("001.006.000.031.B3.D1.")},
        {TXT("prefer_sdk"), TXT("client"), L"rt", TXT("client"), TXT("001.006.000.031.D3.B1.")},
        {TXT(""), TXT("server"), L"dk", TXT("server"), TXT("001.006.000.031.D3.B1.")},
        {TXT("sdk"), TXT("client"), nullptr, nullptr, nullptr},
        {TXT("jre"), TXT("server"), nullptr, nullptr, nullptr},
    };
    int n = 0;
    for (const RankCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << ++n);
        Properties s;
        s.setJavaBundle(c.bundle);
        s.setCustomBinJvmDir(c.vmType);
        JVMInfo* jvm = nullptr;
        const Text text = fatalTextOf([&] { jvm = JVMLocator(s).findMostAppropriateJvm(); });
        const std::unique_ptr<JVMInfo> owned(jvm);
        if (!c.winner) {
            EXPECT_EQ(text, TXT("Error in Java launcher. No acceptable JVMs were found."));
            continue;
        }
        EXPECT_EQ(text, TXT("<no report>"));
        ASSERT_NE(jvm, nullptr);
        EXPECT_EQ(jvm->getJavaHomePath(), home(c.winner));
        EXPECT_EQ(jvm->getBinJvmDir(), c.vmDir);
        EXPECT_EQ(jvm->getComparableVersion(), c.key);
    }
}

TEST_F(JvmSelection, ValuesOutsideTheVocabularyEndTheRunOnlyWhenACandidateSurvives) {
    struct Case {
        const Char* bundle;
        const Char* vmType;
        const Char* message;
    };
    const Case cases[] = {
        {TXT("jdk"), TXT(""), TXT("Error in Java launcher. Desired Java bundle settings are not correct.")},
        {TXT(""), TXT("hotspot"), TXT("Error in Java launcher. Desired JVM settings are not correct.")},
        {TXT("prefer_jdk"), TXT("client"), TXT("Error in Java launcher. Desired Java bundle settings are not correct.")},
    };
    scratch.makeFolder(L"empty");
    runtime(L"rt", kClientVm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        JavaSoftKeys caseKeys;
        Properties s;
        s.setJavaBundle(c.bundle);
        s.setCustomBinJvmDir(c.vmType);
        const auto run = [&] { return fatalTextOf([&] { delete JVMLocator(s).findMostAppropriateJvm(); }); };

        EXPECT_EQ(run(), TXT("Error in Java launcher. No acceptable JVMs were found."));
        caseKeys.add(kJreKey, L"1.6.0_31", homeW(L"empty"));
        EXPECT_EQ(run(), TXT("Error in Java launcher. No acceptable JVMs were found."));
        caseKeys.add(kJreKey, L"1.7.0_51", homeW(L"rt"));
        EXPECT_EQ(run(), c.message);
    }
}

TEST_F(JvmSelection, ANewerKitBeatsAnOlderRuntimeUnlessRuntimesAreRequired) {
    runtime(L"rt", kClientVm);
    kit(L"dk", kClientVm);
    registerJre(L"1.6.0_31", L"rt");
    registerJdk(L"1.7.0_51", L"dk");

    settings.setJavaBundle(TXT("prefer_jre"));
    EXPECT_EQ(chosen().getJavaHomePath(), home(L"dk"));
    settings.setJavaBundle(TXT("require_jre"));
    EXPECT_EQ(chosen().getJavaHomePath(), home(L"rt"));
}

TEST_F(JvmSelection, TheVersionBoundsFilterTheRegistryCandidates) {
    runtime(L"rt5", kClientVm);
    runtime(L"rt6", kClientVm);
    runtime(L"rt7", kClientVm);
    registerJre(L"1.5.0_22", L"rt5");
    registerJre(L"1.6.0_31", L"rt6");
    registerJre(L"1.7.0_51", L"rt7");
    struct Case {
        const Char* min;
        const Char* max;
        const Char* version;  // null: none acceptable
    };
    const Case cases[] = {
        {TXT(""), TXT(""), TXT("1.7.0_51")},
        {TXT(""), TXT("1.6"), TXT("1.5.0_22")},  // 1.6.0_31 lies above 1.6
        {TXT(""), TXT("1.6.0_31"), TXT("1.6.0_31")},
        {TXT("1.6"), TXT("1.6.1"), TXT("1.6.0_31")},
        {TXT("1.7.0_51"), TXT(""), TXT("1.7.0_51")},
        {TXT("1.8"), TXT(""), nullptr},
        {TXT("1.6"), TXT("1.5"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.min << ", max " << c.max);
        Properties s;
        s.setMinJavaVersion(c.min);
        s.setMaxJavaVersion(c.max);
        JVMInfo* jvm = nullptr;
        const Text text = fatalTextOf([&] { jvm = JVMLocator(s).findMostAppropriateJvm(); });
        const std::unique_ptr<JVMInfo> owned(jvm);
        if (!c.version) {
            EXPECT_EQ(text, TXT("Error in Java launcher. No acceptable JVMs were found."));
        } else {
            ASSERT_NE(jvm, nullptr);
            EXPECT_EQ(jvm->getVersion(), c.version);
        }
    }
}

TEST_F(JvmSelection, OfTwoSubkeysOfOneInstallTheNewerVersionWins) {
    runtime(L"rt", kClientVm);
    registerJre(L"1.6.0_31", L"rt");
    registerJre(L"1.6", L"rt");
    EXPECT_EQ(chosen().getVersion(), TXT("1.6.0_31"));
}

// "1.6.0.31" and "1.6.0_31" have one comparable form; the registry lists "1.6.0.31" first.
TEST_F(JvmSelection, EqualKeysAreWonByTheEarliestCandidate) {
    runtime(L"first", kBothVms);
    runtime(L"second", kBothVms);
    registerJre(L"1.6.0_31", L"second");
    registerJre(L"1.6.0.31", L"first");

    JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJavaHomePath(), home(L"first"));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT("client"));
    // The server clones follow the survivors in the reverse of discovery order.
    settings.setCustomBinJvmDir(TXT("prefer_server"));
    jvm = chosen();
    EXPECT_EQ(jvm.getJavaHomePath(), home(L"second"));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT("server"));
}

TEST_F(JvmSelection, TheWow6432NodeTwinsAreReadOnlyByTheFullEdition) {
    runtime(L"native", kClientVm);
    runtime(L"twin", kClientVm);
    registerJre(L"1.6.0_31", L"twin", kWowJreKey);
    if constexpr (edition::kLegacy) {
        EXPECT_EQ(failure(), TXT("Error in Java launcher. No acceptable JVMs were found."));
    } else {
        EXPECT_EQ(chosen().getJavaHomePath(), home(L"twin"));
    }
    // The same install under both keys: the first found, under the key, wins.
    registerJre(L"1.6.0_31", L"native");
    EXPECT_EQ(chosen().getJavaHomePath(), home(L"native"));
}

// ---------------------------------------------------------------- the steps on their own

TEST_F(JvmSelection, SeparateClientServerKeepsTheSurvivorsThenAppendsTheServerClonesInReverse) {
    runtime(L"a", kBothVms);
    runtime(L"b", kClientVm);
    kit(L"c", kNone);
    kit(L"d", kBothVms);
    kit(L"e", kServerVm);
    struct Install {
        const wchar_t* name;
        const Char* bundle;
    };
    const Install installs[] = {{L"a", TXT("jre")}, {L"b", TXT("jre")}, {L"c", TXT("sdk")}, {L"d", TXT("sdk")},
                                {L"e", TXT("sdk")}};
    JvmList jvms;
    for (const Install& install : installs) {
        JVMInfo jvm;
        jvm.setJavaBundle(install.bundle);
        jvm.setJavaHomePath(home(install.name));
        jvm.setVersion(TXT("1.6"));
        jvms.push_back(jvm);
    }
    EXPECT_EQ(fatalTextOf([&] { JVMLocator(settings).separateClientServer(jvms); }), TXT("<no report>"));

    struct Expected {
        const wchar_t* name;
        const Char* vmDir;
        const Char* below;
    };
    const Expected expected[] = {
        {L"a", TXT("client"), TXT("\\bin\\client\\jvm.dll")},
        {L"b", TXT("client"), TXT("\\bin\\client\\jvm.dll")},
        {L"d", TXT("client"), TXT("\\jre\\bin\\client\\jvm.dll")},
        {L"e", TXT("server"), TXT("\\jre\\bin\\server\\jvm.dll")},
        {L"d", TXT("server"), TXT("\\jre\\bin\\server\\jvm.dll")},
        {L"a", TXT("server"), TXT("\\bin\\server\\jvm.dll")},
    };
    ASSERT_EQ(jvms.size(), std::size(expected));
    for (std::size_t i = 0; i < jvms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jvms[i].getJavaHomePath(), home(expected[i].name));
        EXPECT_EQ(jvms[i].getBinJvmDir(), expected[i].vmDir);
        EXPECT_EQ(jvms[i].getJvmPath(), home(expected[i].name) + expected[i].below);
        EXPECT_EQ(jvms[i].getVersion(), TXT("1.6"));
        EXPECT_EQ(jvms[i].getComparableVersion(), TXT(""));
    }
}

TEST_F(JvmSelection, RemoveUnacceptableKeepsTheOrderOfTheOthers) {
    JvmList jvms(6);
    const bool acceptable[] = {false, true, false, true, true, false};
    for (std::size_t i = 0; i < jvms.size(); ++i) {
        jvms[i].setVersion(Text(1, static_cast<Char>(TXT('0') + i)));
        jvms[i].setAcceptable(acceptable[i]);
    }
    JVMLocator(settings).removeUnacceptable(jvms);
    ASSERT_EQ(jvms.size(), 3u);
    EXPECT_EQ(jvms[0].getVersion(), TXT("1"));
    EXPECT_EQ(jvms[1].getVersion(), TXT("3"));
    EXPECT_EQ(jvms[2].getVersion(), TXT("4"));
}

// ---------------------------------------------------------------- memory exhausted in a step

namespace {

const Char* const kErrorPrefix = TXT("Error in Java launcher. ");

// Every outcome is one of `allowed` (box texts after the default text) or kEscaped, and the
// step's own general message is among them.
void expectStepReports(const std::set<Text>& outcomes, const Char* stepMessage, std::vector<const Char*> allowed) {
    allowed.push_back(stepMessage);
    std::set<Text> permitted = {kEscaped};
    // An empty entry stands for the default text alone (a plain guard).
    for (const Char* message : allowed) {
        permitted.insert(*message ? kErrorPrefix + Text(message) : Text(TXT("Error in Java launcher.")));
    }
    EXPECT_EQ(outcomes.count(kErrorPrefix + Text(stepMessage)), 1u) << "no report with the step's own message";
    for (const Text& outcome : outcomes) EXPECT_EQ(permitted.count(outcome), 1u) << outcome;
}

const Char* const kJrePathMessage = TXT("Error while getting the JRE path.");
const Char* const kDllPathMessage = TXT("Error while getting the jvm.dll path.");
const Char* const kDllExistsMessage = TXT("Error while testing if JVM.DLL exists.");

}  // namespace

TEST_F(JvmSelection, AFailureInsideAStepIsReportedWithThatStepsMessage) {
    runtime(L"rt", kBothVms);
    kit(L"dk", kBothVms);
    registerJre(L"1.6.0_31-with-a-long-build-name", L"rt");
    registerJdk(L"1.7.0_51-with-a-long-build-name", L"dk");
    runtime(L"Home", kServerVm);
    JVMLocator locator(settings);

    expectStepReports(reportsUnderAllocationFailure([] { return JvmList(); },
                                                    [&](JvmList& jvms) { locator.addRegistryJvms(jvms); }),
                      TXT("Error while locating JVMs."), {TXT("Error getting JVM paths from registry.")});

    JvmList found;
    locator.addRegistryJvms(found);
    ASSERT_EQ(found.size(), 2u);
    expectStepReports(reportsUnderAllocationFailure([&] { return found; },
                                                    [&](JvmList& jvms) { locator.separateClientServer(jvms); }),
                      TXT("Error while separating out the different JVMs (client or server)."),
                      {kJrePathMessage, kDllPathMessage, kDllExistsMessage, TXT("")});

    JvmList separated = found;
    locator.separateClientServer(separated);
    ASSERT_EQ(separated.size(), 4u);
    settings.setMinJavaVersion(TXT("1.6.0_20-with-a-long-build-name"));
    settings.setMaxJavaVersion(TXT("1.8.0_99-with-a-long-build-name"));
    expectStepReports(reportsUnderAllocationFailure([&] { return separated; },
                                                    [&](JvmList& jvms) { locator.determineVersions(jvms); }),
                      TXT("Error while determining versions of the JVMs."),
                      {TXT("Error while getting comparable JVM version using regular version."),
                       TXT("Error checking if version is greater than the min version."),
                       TXT("Error checking if version is less than the max version."),
                       TXT("Error while adjusting the comparable Java version bundle."),
                       TXT("Error while adjusting the comparable Java JVM directories.")});

    // The chosen record is copied out of the list under the selection's own guard.
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.findMostAppropriateJvm(); }),
                      TXT("Error while locating the most appropriate JVM."),
                      {TXT("Error while locating JVMs."), TXT("Error getting JVM paths from registry."),
                       TXT("Error while separating out the different JVMs (client or server)."), kJrePathMessage,
                       kDllPathMessage, kDllExistsMessage, TXT(""),
                       TXT("Error while determining versions of the JVMs."),
                       TXT("Error while getting comparable JVM version using regular version."),
                       TXT("Error checking if version is greater than the min version."),
                       TXT("Error checking if version is less than the max version."),
                       TXT("Error while adjusting the comparable Java version bundle."),
                       TXT("Error while adjusting the comparable Java JVM directories."),
                       TXT("Error while removing unacceptable versions of the JVM.")});

    settings.setCustomJavaHomePath(home(L"Home"));
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.jvmFromCustomJavaHome(); }),
                      TXT("Error while getting the JVM from the custom Java path setting."),
                      {TXT("Error while getting the JVM from the Java home path and JVM type.")});
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.jvmFromJavaHomeAndType(home(L"Home"), TXT("server")); }),
                      TXT("Error while getting the JVM from the Java home path and JVM type."), {});

    settings.setCustomJvmPath(dll(L"Home", TXT("\\bin\\server\\jvm.dll")));
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.jvmFromCustomJvmPath(); }),
                      TXT("Error while getting the JVM from the custom jvm path setting."), {});
}
