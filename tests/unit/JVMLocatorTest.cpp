#include "jvm/JVMLocator.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"
#include "support/EditionColumns.h"
#include "support/JavaSoftKeys.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum Vms { kNone = 0, kClientVm = 1, kServerVm = 2, kBothVms = 3 };

class JvmSelection : public testing::Test {
protected:
    JavaSoftKeys keys;
    ScratchFolder scratch;
    Properties settings;

    // A stand-in runtime: `name`\bin\client\jvm.dll and/or `name`\bin\server\jvm.dll.
    void runtime(const Text& name, int vms) { layout(name, TXT("\\bin\\"), vms); }
    // A stand-in development kit: its VMs lie in `name`\jre\bin\.
    void kit(const Text& name, int vms) { layout(name, TXT("\\jre\\bin\\"), vms); }

    void layout(const Text& name, const Text& bin, int vms) {
        scratch.makeFolder(name);
        if (vms & kClientVm) scratch.makeFile(name + bin + TXT("client\\jvm.dll"));
        if (vms & kServerVm) scratch.makeFile(name + bin + TXT("server\\jvm.dll"));
    }

    Text home(const Text& name) const { return scratch.path(name); }
    Text dll(const Text& name, const Char* below) const { return home(name) + below; }

    void registerJre(const Text& version, const Text& name, const Char* key = kJreKey) {
        keys.add(key, version, home(name));
    }
    void registerJdk(const Text& version, const Text& name, const Char* key = kJdkKey) {
        keys.add(key, version, home(name));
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
    // The chosen record's JVM path and Java home, or the box text when the selection reports.
    Text outcome() {
        JVMInfo* jvm = nullptr;
        const Text box = fatalTextOf([&] { jvm = JVMLocator(settings).findMostAppropriateJvm(); });
        const std::unique_ptr<JVMInfo> owned(jvm);
        return jvm ? jvm->getJvmPath() + TXT(" in ") + jvm->getJavaHomePath() : box;
    }
};

}  // namespace

// ---------------------------------------------------------------- explicit JVM path and Java home

TEST_F(JvmSelection, AConfiguredJvmPathBypassesTheRegistryTheJavaHomeAndEveryBound) {
    runtime(TXT("rt"), kBothVms);
    registerJre(TXT("1.7.0_51"), TXT("rt"));
    scratch.makeFile(TXT("Custom\\JVM.dll"));
    settings.setCustomJvmPath(home(TXT("Custom\\JVM.dll")));
    settings.setCustomJavaHomePath(home(TXT("rt")));
    settings.setMinJavaVersion(TXT("9"));
    settings.setJavaBundle(TXT("jdk"));
    settings.setCustomBinJvmDir(TXT("hotspot"));

    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), lowerAscii(home(TXT("Custom\\JVM.dll"))));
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
    runtime(TXT("rt"), kBothVms);
    registerJre(TXT("1.7.0_51"), TXT("rt"));
    scratch.makeFile(TXT("Custom\\jvm.dll"));
    settings.setCustomJvmPath(home(TXT("Custom\\jvm.dll")));
    scratch.remove(TXT("Custom\\jvm.dll"));
    const Text path = lowerAscii(home(TXT("Custom\\jvm.dll")));
    EXPECT_EQ(outcome(), byVocabulary(TXT("Error in Java launcher. This JVM file could not be found: ") + path, path + TXT(" in ")));
}

TEST_F(JvmSelection, AConfiguredJavaHomeBypassesTheRegistryAndEveryBound) {
    runtime(TXT("rt"), kBothVms);
    registerJre(TXT("1.7.0_51"), TXT("rt"));
    runtime(TXT("Home"), kClientVm);
    settings.setCustomJavaHomePath(home(TXT("Home")));
    settings.setMinJavaVersion(TXT("9"));
    settings.setMaxJavaVersion(TXT("1.0"));
    settings.setJavaBundle(TXT("jdk"));

    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), dll(TXT("Home"), TXT("\\bin\\client\\jvm.dll")));
    EXPECT_EQ(jvm.getJavaHomePath(), byVocabulary(home(TXT("Home")), Text()));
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
        const Char* expectedHome;  // below the configured home; the legacy record has no home
    };
    const Case cases[] = {
        {"runtime layout", true, false, TXT("\\bin\\client\\jvm.dll"), TXT("")},
        {"kit layout", false, true, TXT("\\jre\\bin\\client\\jvm.dll"), TXT("\\jre")},
        {"both layouts", true, true, TXT("\\bin\\client\\jvm.dll"), TXT("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.makeFolder(TXT("home"));
        if (c.runtimeLayout) folder.makeFile(TXT("home\\bin\\client\\jvm.dll"));
        if (c.kitLayout) folder.makeFile(TXT("home\\jre\\bin\\client\\jvm.dll"));
        Properties s;
        s.setCustomJavaHomePath(folder.path(TXT("home")));
        JVMInfo* jvm = nullptr;
        EXPECT_EQ(fatalTextOf([&] { jvm = JVMLocator(s).findMostAppropriateJvm(); }), TXT("<no report>"));
        ASSERT_NE(jvm, nullptr);
        const std::unique_ptr<JVMInfo> owned(jvm);
        EXPECT_EQ(jvm->getJvmPath(), folder.path(TXT("home")) + c.expectedDll);
        EXPECT_EQ(jvm->getJavaHomePath(), byVocabulary(folder.path(TXT("home")) + c.expectedHome, Text()));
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
        const Text name = TXT("home") + widened(std::to_string(n++));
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

TEST_F(JvmSelection, ConfiguredPathsThatDoNotExistAreNamedBelowTheNoJvmMessage) {
    // The legacy edition stores both on trust and so never reaches the registry with them.
    if constexpr (!edition::kCheckCustomPathsExist) GTEST_SKIP() << "the legacy edition stores both on trust";
    settings.setCustomJvmPath(TXT("C:\\Missing\\jvm.dll"));
    settings.setCustomJavaHomePath(TXT("C:\\Missing\\Java"));
    settings.setDebugFile(scratch.path(TXT("debug.log")));
    EXPECT_EQ(failure(), TXT("Error in Java launcher. No acceptable JVMs were found.\n"
                             "Passed over velto.jvm.path: no such file: C:\\Missing\\jvm.dll\n"
                             "Passed over velto.java.home.path: no such folder: C:\\Missing\\Java"));
    EXPECT_EQ(scratch.read(TXT("debug.log")),
              "Passed over velto.jvm.path: no such file: C:\\Missing\\jvm.dll\r\n"
              "Passed over velto.java.home.path: no such folder: C:\\Missing\\Java\r\n");

    // A registered install still wins: the names matter only when nothing is found.
    runtime(TXT("rt"), kClientVm);
    registerJre(TXT("1.8.0_20"), TXT("rt"));
    EXPECT_EQ(chosen().getJvmPath(), dll(TXT("rt"), TXT("\\bin\\client\\jvm.dll")));
}

TEST_F(JvmSelection, AnInstallWithoutAnyJvmDllIsDroppedSilently) {
    scratch.makeFolder(TXT("gone"));
    registerJre(TXT("1.8.0_20"), TXT("gone"));
    runtime(TXT("rt6"), kClientVm);
    registerJre(TXT("1.6.0_31"), TXT("rt6"));
    keys.addWithoutJavaHome(kJreKey, TXT("1.9"));  // a version subkey without JavaHome

    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), dll(TXT("rt6"), TXT("\\bin\\client\\jvm.dll")));
    EXPECT_EQ(jvm.getVersion(), TXT("1.6.0_31"));

    scratch.remove(TXT("rt6"));
    EXPECT_EQ(failure(), TXT("Error in Java launcher. No acceptable JVMs were found."));
}

TEST_F(JvmSelection, TheChosenRegistryRecordCarriesItsInstall) {
    kit(TXT("dk"), kServerVm);
    registerJdk(TXT("1.6.0_31"), TXT("dk"));
    const JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJvmPath(), dll(TXT("dk"), TXT("\\jre\\bin\\server\\jvm.dll")));
    EXPECT_EQ(jvm.getJavaHomePath(), home(TXT("dk")));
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
    const Char* winner;  // home name, or null for "No acceptable JVMs were found."
    const Char* vmDir;
    const Char* key;
};

}  // namespace

// A runtime and a kit of one version, each with both VMs: the ranks of every setting value.
TEST_F(JvmSelection, EverySettingValueRanksTheRegistryCandidates) {
    runtime(TXT("rt"), kBothVms);
    kit(TXT("dk"), kBothVms);
    registerJre(TXT("1.6.0_31"), TXT("rt"));
    registerJdk(TXT("1.6.0_31"), TXT("dk"));
    const RankCase cases[] = {
        {TXT(""), TXT(""), TXT("rt"), TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("prefer_jre"), TXT(""), TXT("rt"), TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("PREFER_SDK"), TXT(""), TXT("dk"), TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("jre"), TXT(""), TXT("rt"), TXT("client"), TXT("001.006.000.031.B3.D2.")},
        {TXT("require_sdk"), TXT(""), TXT("dk"), TXT("client"), TXT("001.006.000.031.B3.D2.")},
        {TXT(""), TXT("prefer_client"), TXT("rt"), TXT("client"), TXT("001.006.000.031.D2.B2.")},
        {TXT(""), TXT("prefer_server"), TXT("rt"), TXT("server"), TXT("001.006.000.031.D2.B2.")},
        {TXT(""), TXT("client"), TXT("rt"), TXT("client"), TXT("001.006.000.031.D3.B2.")},
        {TXT(""), TXT("require_server"), TXT("rt"), TXT("server"), TXT("001.006.000.031.D3.B2.")},
        {TXT("prefer_sdk"), TXT("server"), TXT("dk"), TXT("server"), TXT("001.006.000.031.D3.B2.")},
        {TXT("sdk"), TXT("prefer_server"), TXT("dk"), TXT("server"), TXT("001.006.000.031.B3.D2.")},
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
    runtime(TXT("rt"), kClientVm);
    kit(TXT("dk"), kServerVm);
    registerJre(TXT("1.6.0_31"), TXT("rt"));
    registerJdk(TXT("1.6.0_31"), TXT("dk"));
    const RankCase cases[] = {
        {TXT(""), TXT(""), TXT("rt"), TXT("client"), TXT("001.006.000.031.B2.D2.")},
        {TXT("prefer_sdk"), TXT(""), TXT("dk"), TXT("server"), TXT("001.006.000.031.B2.D1.")},
        {TXT("prefer_jre"), TXT("prefer_server"), TXT("rt"), TXT("client"), TXT("001.006.000.031.B2.D1.")},
        {TXT("prefer_sdk"), TXT("prefer_client"), TXT("dk"), TXT("server"), TXT("001.006.000.031.B2.D1.")},
        {TXT(""), TXT("prefer_server"), TXT("dk"), TXT("server"), TXT("001.006.000.031.D2.B1.")},
        {TXT(""), TXT("prefer_client"), TXT("rt"), TXT("client"), TXT("001.006.000.031.D2.B2.")},
        {TXT("jre"), TXT("prefer_server"), TXT("rt"), TXT("client"), TXT("001.006.000.031.B3.D1.")},
        {TXT("sdk"), TXT("prefer_client"), TXT("dk"), TXT("server"), TXT("001.006.000.031.B3.D1.")},
        {TXT("prefer_sdk"), TXT("client"), TXT("rt"), TXT("client"), TXT("001.006.000.031.D3.B1.")},
        {TXT(""), TXT("server"), TXT("dk"), TXT("server"), TXT("001.006.000.031.D3.B1.")},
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
    scratch.makeFolder(TXT("empty"));
    runtime(TXT("rt"), kClientVm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        JavaSoftKeys caseKeys;
        Properties s;
        s.setJavaBundle(c.bundle);
        s.setCustomBinJvmDir(c.vmType);
        const auto run = [&] { return fatalTextOf([&] { delete JVMLocator(s).findMostAppropriateJvm(); }); };

        EXPECT_EQ(run(), TXT("Error in Java launcher. No acceptable JVMs were found."));
        caseKeys.add(kJreKey, TXT("1.6.0_31"), home(TXT("empty")));
        EXPECT_EQ(run(), TXT("Error in Java launcher. No acceptable JVMs were found."));
        caseKeys.add(kJreKey, TXT("1.7.0_51"), home(TXT("rt")));
        EXPECT_EQ(run(), c.message);
    }
}

TEST_F(JvmSelection, ANewerKitBeatsAnOlderRuntimeUnlessRuntimesAreRequired) {
    runtime(TXT("rt"), kClientVm);
    kit(TXT("dk"), kClientVm);
    registerJre(TXT("1.6.0_31"), TXT("rt"));
    registerJdk(TXT("1.7.0_51"), TXT("dk"));

    settings.setJavaBundle(TXT("prefer_jre"));
    EXPECT_EQ(chosen().getJavaHomePath(), home(TXT("dk")));
    settings.setJavaBundle(TXT("require_jre"));
    EXPECT_EQ(chosen().getJavaHomePath(), home(TXT("rt")));
}

TEST_F(JvmSelection, TheVersionBoundsFilterTheRegistryCandidates) {
    runtime(TXT("rt5"), kClientVm);
    runtime(TXT("rt6"), kClientVm);
    runtime(TXT("rt7"), kClientVm);
    registerJre(TXT("1.5.0_22"), TXT("rt5"));
    registerJre(TXT("1.6.0_31"), TXT("rt6"));
    registerJre(TXT("1.7.0_51"), TXT("rt7"));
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
    runtime(TXT("rt"), kClientVm);
    registerJre(TXT("1.6.0_31"), TXT("rt"));
    registerJre(TXT("1.6"), TXT("rt"));
    EXPECT_EQ(chosen().getVersion(), TXT("1.6.0_31"));
}

// "1.6.0.31" and "1.6.0_31" have one comparable form; the registry lists "1.6.0.31" first.
TEST_F(JvmSelection, EqualKeysAreWonByTheEarliestCandidate) {
    runtime(TXT("first"), kBothVms);
    runtime(TXT("second"), kBothVms);
    registerJre(TXT("1.6.0_31"), TXT("second"));
    registerJre(TXT("1.6.0.31"), TXT("first"));

    JVMInfo jvm = chosen();
    EXPECT_EQ(jvm.getJavaHomePath(), home(TXT("first")));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT("client"));
    // The server clones follow the survivors in the reverse of discovery order.
    settings.setCustomBinJvmDir(TXT("prefer_server"));
    jvm = chosen();
    EXPECT_EQ(jvm.getJavaHomePath(), home(TXT("second")));
    EXPECT_EQ(jvm.getBinJvmDir(), TXT("server"));
}

TEST_F(JvmSelection, TheWow6432NodeTwinsAreReadOnlyByTheFullEdition) {
    runtime(TXT("native"), kClientVm);
    runtime(TXT("twin"), kClientVm);
    registerJre(TXT("1.6.0_31"), TXT("twin"), kWowJreKey);
    EXPECT_EQ(outcome(), byVocabulary(dll(TXT("twin"), TXT("\\bin\\client\\jvm.dll")) + TXT(" in ") + home(TXT("twin")),
                                   Text(TXT("Error in Java launcher. No acceptable JVMs were found."))));
    // The same install under both keys: the first found, under the key, wins.
    registerJre(TXT("1.6.0_31"), TXT("native"));
    EXPECT_EQ(chosen().getJavaHomePath(), home(TXT("native")));
}

// ---------------------------------------------------------------- the steps on their own

TEST_F(JvmSelection, SeparateClientServerKeepsTheSurvivorsThenAppendsTheServerClonesInReverse) {
    runtime(TXT("a"), kBothVms);
    runtime(TXT("b"), kClientVm);
    kit(TXT("c"), kNone);
    kit(TXT("d"), kBothVms);
    kit(TXT("e"), kServerVm);
    struct Install {
        const Char* name;
        const Char* bundle;
    };
    const Install installs[] = {{TXT("a"), TXT("jre")}, {TXT("b"), TXT("jre")}, {TXT("c"), TXT("sdk")}, {TXT("d"), TXT("sdk")},
                                {TXT("e"), TXT("sdk")}};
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
        const Char* name;
        const Char* vmDir;
        const Char* below;
    };
    const Expected expected[] = {
        {TXT("a"), TXT("client"), TXT("\\bin\\client\\jvm.dll")},
        {TXT("b"), TXT("client"), TXT("\\bin\\client\\jvm.dll")},
        {TXT("d"), TXT("client"), TXT("\\jre\\bin\\client\\jvm.dll")},
        {TXT("e"), TXT("server"), TXT("\\jre\\bin\\server\\jvm.dll")},
        {TXT("d"), TXT("server"), TXT("\\jre\\bin\\server\\jvm.dll")},
        {TXT("a"), TXT("server"), TXT("\\bin\\server\\jvm.dll")},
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
    runtime(TXT("rt"), kBothVms);
    kit(TXT("dk"), kBothVms);
    registerJre(TXT("1.6.0_31-with-a-long-build-name"), TXT("rt"));
    registerJdk(TXT("1.7.0_51-with-a-long-build-name"), TXT("dk"));
    runtime(TXT("Home"), kServerVm);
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

    settings.setCustomJavaHomePath(home(TXT("Home")));
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.jvmFromCustomJavaHome(); }),
                      TXT("Error while getting the JVM from the custom Java path setting."),
                      {TXT("Error while getting the JVM from the Java home path and JVM type.")});
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.jvmFromJavaHomeAndType(home(TXT("Home")), TXT("server")); }),
                      TXT("Error while getting the JVM from the Java home path and JVM type."), {});

    settings.setCustomJvmPath(dll(TXT("Home"), TXT("\\bin\\server\\jvm.dll")));
    expectStepReports(reportsUnderAllocationFailure([] { return 0; },
                                                    [&](int) { delete locator.jvmFromCustomJvmPath(); }),
                      TXT("Error while getting the JVM from the custom jvm path setting."), {});
}
