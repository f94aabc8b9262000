/*
 * Checks the record of one Java runtime, from its version text up to the path of its jvm.dll. The
 * version is turned into a key of four padded parts, and the bundle and VM-type adjustments append
 * a rank item to that key, so that a plain text comparison can order runtimes. The path tests
 * derive the JRE folder from home and bundle, and the jvm.dll path from that folder. Operations
 * that fail do so through a fatal report, which the tests capture and compare. The last section
 * makes allocations fail to see which guard reports.
 */
#include "jvm/JVMInfo.h"

#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fills just the three fields that cloneBase carries over. VM type, key and paths stay empty until
// a test sets them, and the record starts out acceptable.
JVMInfo record(const Text& bundle, const Text& home, const Text& version) {
    JVMInfo jvm;
    jvm.setJavaBundle(bundle);
    jvm.setJavaHomePath(home);
    jvm.setVersion(version);
    return jvm;
}

// The argument order is the reverse of the constructor's, which takes the count first.
Text repeated(Char c, std::size_t n) { return Text(n, c); }

}  // namespace

// ---------------------------------------------------------------- comparable form

TEST(ComparableVersion, FormOfEachVersionText) {
    // Sixty characters, far over the three a part is padded to: the row built from it shows that
    // padding widens short parts but does not cut long ones.
    const Text longPart = repeated(TXT('7'), 60);
    // Four parts come out whatever goes in. Each is filled with zeros on the left to three
    // characters and closed by a dot, missing parts become 000, and tokens after the fourth are
    // dropped: 1.6.0_31.5.9 splits into 1, 6, 0, 31, 5, 9 and keeps the first four. Dot and
    // underscore separate, a hyphen does not, so 31-b13 stays one part and, being longer than
    // three characters, gets no padding.
    const struct {
        Text version;
        Text comparable;
    } cases[] = {
        {TXT("1.6.0_31"), TXT("001.006.000.031.")},
        {TXT("1.6"), TXT("001.006.000.000.")},
        {TXT("1.6.0"), TXT("001.006.000.000.")},
        {TXT("1"), TXT("001.000.000.000.")},
        {TXT("1.7.0_51"), TXT("001.007.000.051.")},
        {TXT("10.0.2"), TXT("010.000.002.000.")},
        {TXT("1.6.0.1_2"), TXT("001.006.000.001.")},
        {TXT("1.6.0_31-b13"), TXT("001.006.000.31-b13.")},
        {TXT("1.8.0_1000"), TXT("001.008.000.1000.")},
        // Runs of separators and leading or trailing ones make no parts of their own.
        {TXT("_1..6"), TXT("001.006.000.000.")},
        {TXT("1__6._"), TXT("001.006.000.000.")},
        {TXT("1.6.0_31.5.9"), TXT("001.006.000.031.")},
        // No token at all: the first part is "0" like the missing ones.
        {TXT(""), TXT("000.000.000.000.")},
        {TXT("."), TXT("000.000.000.000.")},
        {TXT("._._"), TXT("000.000.000.000.")},
        // Parts and texts beyond any buffer size are kept whole.
        {TXT("1.") + longPart, TXT("001.") + longPart + TXT(".000.000.")},
        {repeated(TXT('1'), 120) + TXT(".2"), repeated(TXT('1'), 120) + TXT(".002.000.000.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(JVMInfo::toComparableVersion(c.version), c.comparable);
    }
}

// Converts the same text twice, so that state left over from an earlier call could show as a
// difference. The texts without a token are included because they take the path where no part is
// found.
TEST(ComparableVersion, SameFormOnEveryCall) {
    for (const Text& version : {Text(TXT("")), Text(TXT("._")), Text(TXT("1.6.0_31"))}) {
        EXPECT_EQ(JVMInfo::toComparableVersion(version), JVMInfo::toComparableVersion(version));
    }
}

TEST(ComparableVersion, OrdersAsTheirForms) {
    // Sign of compare(lower form, higher form): -1 below, 0 equal.
    const Text prefix = repeated(TXT('1'), 48);
    const struct {
        Text lower;
        Text higher;
        int sign;
    } cases[] = {
        {TXT("1.9"), TXT("1.10"), -1},
        {TXT("1.6"), TXT("1.6.0"), 0},
        {TXT("1.6"), TXT("1.6.0_31"), -1},
        {TXT("1.6.0.1_2"), TXT("1.6.0.1_7"), 0},
        {TXT("1.6..0___31"), TXT("1.6.0_31"), 0},
        {TXT("1.8.0_1000"), TXT("1.8.0_999"), -1},
        {TXT("1.6.0_3"), TXT("1.6.0_20"), -1},
        {TXT("9.0.4"), TXT("10.0.2"), -1},
        {TXT(""), TXT("0.0.0.1"), -1},
        // Parts longer than 48 characters and texts longer than 99 still order by every character.
        {TXT("1.") + prefix + TXT("1"), TXT("1.") + prefix + TXT("2"), -1},
        {repeated(TXT('5'), 100) + TXT(".1"), repeated(TXT('5'), 100) + TXT(".2"), -1},
        {TXT("1.2.3.") + repeated(TXT('4'), 99), TXT("1.2.3.") + repeated(TXT('4'), 100), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower + TXT(" / ") + c.higher);
        const int order = JVMInfo::toComparableVersion(c.lower).compare(JVMInfo::toComparableVersion(c.higher));
        // The library promises only the sign of compare, so the result is reduced to -1, 0 or 1
        // first. In the last row the dot that closes the ninety-nine 4s meets the hundredth 4 of
        // the other form, and a dot sorts below a digit, which gives -1.
        EXPECT_EQ((order > 0) - (order < 0), c.sign);
    }
}

// ---------------------------------------------------------------- rank items

namespace {

// One row of either rank table below. In a row with a null item only the failure text is compared;
// its acceptable value is then ignored.
struct RankCase {
    const Char* own;      // the record's bundle or VM type
    const Char* desired;  // the setting
    const Char* item;     // appended rank item, or nullptr when the operation fails
    bool acceptable;
    const Char* failure;  // box text when it fails
};

}  // namespace

// The item grades how the bundle meets the setting: B3 for a requirement met, B2 for a preference
// met, B1 for a preference missed and B0 for a requirement missed. Only B0 makes the record not
// acceptable. An empty setting ranks like prefer_jre, so jre gets B2 and sdk gets B1. Settings
// match in exact case, which is why Prefer_JRE is reported as incorrect.
TEST(ComparableVersion, BundleRankTable) {
    const Char* const wrongSetting = TXT("Error in Java launcher. Desired Java bundle settings are not correct.");
    const Char* const notSet = TXT("Error in Java launcher. Java bundle must be set before adjusting comparable version");
    const RankCase cases[] = {
        {TXT("sdk"), TXT("require_sdk"), TXT("B3."), true, nullptr},
        {TXT("sdk"), TXT("prefer_sdk"), TXT("B2."), true, nullptr},
        {TXT("sdk"), TXT("prefer_jre"), TXT("B1."), true, nullptr},
        {TXT("sdk"), TXT(""), TXT("B1."), true, nullptr},
        {TXT("sdk"), TXT("require_jre"), TXT("B0."), false, nullptr},
        {TXT("sdk"), TXT("jdk"), nullptr, true, wrongSetting},
        {TXT("jre"), TXT("require_sdk"), TXT("B0."), false, nullptr},
        {TXT("jre"), TXT("prefer_sdk"), TXT("B1."), true, nullptr},
        {TXT("jre"), TXT("prefer_jre"), TXT("B2."), true, nullptr},
        {TXT("jre"), TXT(""), TXT("B2."), true, nullptr},
        {TXT("jre"), TXT("require_jre"), TXT("B3."), true, nullptr},
        {TXT("jre"), TXT("Prefer_JRE"), nullptr, true, wrongSetting},
        {TXT("jre"), TXT("jre"), nullptr, true, wrongSetting},
        // The record's own bundle is checked before the setting is looked at.
        {TXT(""), TXT("prefer_jre"), nullptr, true, notSet},
        {TXT("JRE"), TXT("prefer_jre"), nullptr, true, notSet},
        {TXT("client"), TXT("jdk"), nullptr, true, notSet},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(Text(c.own) + TXT(" / ") + c.desired);
        JVMInfo jvm = record(c.own, TXT("C:\\Java\\rt"), TXT("1.6.0_31"));
        // The adjustment appends to the key already stored, so a key has to be in place before it
        // is called.
        jvm.setComparableVersion(TXT("001.006.000.031."));
        if (c.item == nullptr) {
            EXPECT_EQ(fatalTextOf([&] { jvm.adjustComparableVersionForBundle(c.desired); }), c.failure);
            // Key and flag are not looked at after a failure, so this table says nothing about the
            // state a failed adjustment leaves them in.
            continue;
        }
        jvm.adjustComparableVersionForBundle(c.desired);
        EXPECT_EQ(jvm.getComparableVersion(), Text(TXT("001.006.000.031.")) + c.item);
        EXPECT_EQ(jvm.isAcceptable(), c.acceptable);
    }
}

// The same four grades as for the bundle, written with D: D3 and D0 for a requirement met or
// missed, D2 and D1 for a preference. An empty setting ranks like prefer_client. The record's own
// VM type is checked before the setting, so Server with hotspot is reported as a directory that is
// not set, although the setting is unknown too.
TEST(ComparableVersion, BinJvmDirRankTable) {
    const Char* const wrongSetting = TXT("Error in Java launcher. Desired JVM settings are not correct.");
    const Char* const notSet = TXT("Error in Java launcher. Bin Jvm Dir must be set before adjusting the comparable version.");
    const RankCase cases[] = {
        {TXT("client"), TXT("require_server"), TXT("D0."), false, nullptr},
        {TXT("client"), TXT("prefer_server"), TXT("D1."), true, nullptr},
        {TXT("client"), TXT("prefer_client"), TXT("D2."), true, nullptr},
        {TXT("client"), TXT(""), TXT("D2."), true, nullptr},
        {TXT("client"), TXT("require_client"), TXT("D3."), true, nullptr},
        {TXT("client"), TXT("hotspot"), nullptr, true, wrongSetting},
        {TXT("server"), TXT("require_server"), TXT("D3."), true, nullptr},
        {TXT("server"), TXT("prefer_server"), TXT("D2."), true, nullptr},
        {TXT("server"), TXT("prefer_client"), TXT("D1."), true, nullptr},
        {TXT("server"), TXT(""), TXT("D1."), true, nullptr},
        {TXT("server"), TXT("require_client"), TXT("D0."), false, nullptr},
        {TXT("server"), TXT("client"), nullptr, true, wrongSetting},
        {TXT(""), TXT("prefer_client"), nullptr, true, notSet},
        {TXT("Server"), TXT("hotspot"), nullptr, true, notSet},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(Text(c.own) + TXT(" / ") + c.desired);
        JVMInfo jvm = record(TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6.0_31"));
        jvm.setBinJvmDir(c.own);
        jvm.setComparableVersion(TXT("001.006.000.031."));
        if (c.item == nullptr) {
            EXPECT_EQ(fatalTextOf([&] { jvm.adjustComparableVersionForBinJvmDir(c.desired); }), c.failure);
            continue;
        }
        jvm.adjustComparableVersionForBinJvmDir(c.desired);
        EXPECT_EQ(jvm.getComparableVersion(), Text(TXT("001.006.000.031.")) + c.item);
        EXPECT_EQ(jvm.isAcceptable(), c.acceptable);
    }
}

// Items land in the order of the calls, so one runtime can get two different keys: bundle first
// ends in B2.D2., VM type first in D2.B2. Keys can therefore be compared with each other only when
// they were built in the same order. A flag once cleared stays cleared: a client VM under
// require_server gets D0, and the B2 that follows does not make the record acceptable again.
TEST(ComparableVersion, FullKeysInEitherOrder) {
    const struct {
        const Char* version;
        const Char* bundle;
        const Char* binJvmDir;
        const Char* desiredBundle;
        const Char* desiredBinJvmDir;
        bool bundleFirst;
        const Char* key;
        bool acceptable;
    } cases[] = {
        {TXT("1.6.0_31"), TXT("jre"), TXT("client"), TXT(""), TXT(""), true, TXT("001.006.000.031.B2.D2."), true},
        {TXT("1.6.0_31"), TXT("jre"), TXT("server"), TXT("prefer_sdk"), TXT("prefer_server"), true,
         TXT("001.006.000.031.B1.D2."), true},
        {TXT("1.7.0_51"), TXT("sdk"), TXT("server"), TXT("prefer_sdk"), TXT("prefer_client"), true,
         TXT("001.007.000.051.B2.D1."), true},
        {TXT("1.6.0_31"), TXT("jre"), TXT("client"), TXT(""), TXT("require_server"), false,
         TXT("001.006.000.031.D0.B2."), false},
        {TXT("1.6.0_31"), TXT("jre"), TXT("server"), TXT(""), TXT("require_server"), false,
         TXT("001.006.000.031.D3.B2."), true},
        // A not-acceptable bundle still extends the key.
        {TXT("1.6.0_31"), TXT("jre"), TXT("client"), TXT("require_sdk"), TXT(""), true,
         TXT("001.006.000.031.B0.D2."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        JVMInfo jvm = record(c.bundle, TXT("C:\\Java\\x"), c.version);
        jvm.setBinJvmDir(c.binJvmDir);
        // The conversion is static and does not touch the record, so its result has to be stored
        // before the adjustments can extend it.
        jvm.setComparableVersion(JVMInfo::toComparableVersion(jvm.getVersion()));
        if (c.bundleFirst) {
            jvm.adjustComparableVersionForBundle(c.desiredBundle);
            jvm.adjustComparableVersionForBinJvmDir(c.desiredBinJvmDir);
        } else {
            jvm.adjustComparableVersionForBinJvmDir(c.desiredBinJvmDir);
            jvm.adjustComparableVersionForBundle(c.desiredBundle);
        }
        EXPECT_EQ(jvm.getComparableVersion(), c.key);
        EXPECT_EQ(jvm.isAcceptable(), c.acceptable);
    }
}

// ---------------------------------------------------------------- debug text, copies

TEST(JVMInfoRecord, NewRecordText) {
    // Text fields start empty and the flag starts true, so a record counts as acceptable until
    // something clears it. The launcher's debug log prints this same text, so a change to a field
    // name or to the order shows there as well.
    EXPECT_EQ(JVMInfo().toString(),
              TXT("m_jvmPath=,m_javaBundle=,m_binJvmDir=,m_comparableVersion=,m_javaHomePath=,m_version=,"
                  "m_jrePath=,m_acceptable=true"));
}

TEST(JVMInfoRecord, FullRecordText) {
    JVMInfo jvm = record(TXT("sdk"), TXT("C:\\Java\\dk"), TXT("1.7.0_51"));
    jvm.setBinJvmDir(TXT("server"));
    jvm.setComparableVersion(TXT("001.007.000.051.B1.D1."));
    jvm.setJvmPath(TXT("C:\\Java\\dk\\jre\\bin\\server\\jvm.dll"));
    // Called for its side effect: asking for the JRE path computes and stores it, and without this
    // call m_jrePath would be empty in the text below.
    jvm.getJrePath();
    jvm.setAcceptable(false);
    EXPECT_EQ(jvm.toString(),
              TXT("m_jvmPath=C:\\Java\\dk\\jre\\bin\\server\\jvm.dll,m_javaBundle=sdk,m_binJvmDir=server,"
                  "m_comparableVersion=001.007.000.051.B1.D1.,m_javaHomePath=C:\\Java\\dk,m_version=1.7.0_51,"
                  "m_jrePath=C:\\Java\\dk\\jre\\bin\\,m_acceptable=false"));
}

// Covers copy construction and assignment. A change to the copy must not reach the original, and
// after the assignment both give the same debug text, flag included.
TEST(JVMInfoRecord, CopiesAreIndependent) {
    JVMInfo original = record(TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6.0_31"));
    JVMInfo copy = original;
    copy.setJavaHomePath(TXT("C:\\Other"));
    copy.setAcceptable(false);
    EXPECT_EQ(original.getJavaHomePath(), TXT("C:\\Java\\rt"));
    EXPECT_TRUE(original.isAcceptable());
    original = copy;
    EXPECT_EQ(original.toString(), copy.toString());
}

// The other fields are filled first, so that one carried over by mistake would show in the clone's
// text. The flag goes back to true although the source holds false: a clone starts unranked, with
// an empty key and no stored JRE path.
TEST(JVMInfoRecord, CloneBaseCarriesHomeBundleAndVersionOnly) {
    JVMInfo jvm = record(TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6.0_31"));
    jvm.setBinJvmDir(TXT("client"));
    jvm.setComparableVersion(TXT("001.006.000.031.B2.D2."));
    jvm.setJvmPath(TXT("C:\\Java\\rt\\bin\\client\\jvm.dll"));
    jvm.getJrePath();
    jvm.setAcceptable(false);
    // The clone is a heap object that belongs to the caller. The smart pointer deletes it even
    // when the assertion below ends the test early.
    std::unique_ptr<JVMInfo> clone(jvm.cloneBase());
    ASSERT_NE(clone.get(), &jvm);
    EXPECT_EQ(clone->toString(),
              TXT("m_jvmPath=,m_javaBundle=jre,m_binJvmDir=,m_comparableVersion=,m_javaHomePath=C:\\Java\\rt,"
                  "m_version=1.6.0_31,m_jrePath=,m_acceptable=true"));
}

// ---------------------------------------------------------------- JRE path and jvm.dll

TEST(JVMInfoPaths, JrePathAndJvmDllPath) {
    const struct {
        const Char* bundle;
        const Char* home;
        const Char* binJvmDir;
        const Char* jrePath;
        const Char* jvmDll;
    } cases[] = {
        {TXT("jre"), TXT("C:\\Java\\rt"), TXT("client"), TXT("C:\\Java\\rt\\bin\\"),
         TXT("C:\\Java\\rt\\bin\\client\\jvm.dll")},
        {TXT("sdk"), TXT("C:\\Java\\dk"), TXT("server"), TXT("C:\\Java\\dk\\jre\\bin\\"),
         TXT("C:\\Java\\dk\\jre\\bin\\server\\jvm.dll")},
        // Joined as they are: no backslash is added or removed.
        {TXT("jre"), TXT("C:\\Java\\rt\\"), TXT("client"), TXT("C:\\Java\\rt\\\\bin\\"),
         TXT("C:\\Java\\rt\\\\bin\\client\\jvm.dll")},
        {TXT("jre"), TXT(""), TXT("server"), TXT("\\bin\\"), TXT("\\bin\\server\\jvm.dll")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jvmDll);
        JVMInfo jvm = record(c.bundle, c.home, TXT("1.6.0_31"));
        // Asked for first, while the record has no JRE path yet, so this call has to work the path
        // out by itself. The next line then sees the stored result.
        EXPECT_EQ(jvm.getJvmDllPath(c.binJvmDir), c.jvmDll);
        EXPECT_EQ(jvm.getJrePath(), c.jrePath);
    }
}

// The first request fixes the path: later changes to home or bundle reach neither it nor the
// jvm.dll path built on it. Home and bundle must therefore be final before either path is asked
// for.
TEST(JVMInfoPaths, JrePathIsComputedOnceThenReused) {
    JVMInfo jvm = record(TXT("jre"), TXT("C:\\Java\\rt"), TXT("1.6.0_31"));
    EXPECT_EQ(jvm.getJrePath(), TXT("C:\\Java\\rt\\bin\\"));
    jvm.setJavaHomePath(TXT("D:\\Elsewhere"));
    jvm.setJavaBundle(TXT("sdk"));
    EXPECT_EQ(jvm.getJrePath(), TXT("C:\\Java\\rt\\bin\\"));
    EXPECT_EQ(jvm.getJvmDllPath(TXT("server")), TXT("C:\\Java\\rt\\bin\\server\\jvm.dll"));
}

// Only the exact texts jre and sdk have a known layout; an empty bundle or another spelling ends
// in a report. A failed request stores no path, as the same record fails again with the same
// message on the next two calls.
TEST(JVMInfoPaths, UnknownBundleHasNoJrePath) {
    const Char* const expected =
        TXT("Error in Java launcher. Java home path must be determined before the JRE path can be determined.");
    for (const Char* bundle : {TXT(""), TXT("JRE"), TXT("jdk")}) {
        SCOPED_TRACE(bundle);
        JVMInfo jvm = record(bundle, TXT("C:\\Java\\rt"), TXT("1.6.0_31"));
        EXPECT_EQ(fatalTextOf([&] { jvm.getJrePath(); }), expected);
        // The inner operation reports its own message first.
        EXPECT_EQ(fatalTextOf([&] { jvm.getJvmDllPath(TXT("client")); }), expected);
        EXPECT_EQ(fatalTextOf([&] { jvm.jvmDllExists(TXT("client")); }), expected);
    }
}

namespace {

// A scratch folder with a runtime that has only a client VM and a development kit that has only
// a server VM.
class JvmDllFiles : public testing::Test {
protected:
    // The last folder is left without a jvm.dll on purpose: a probe that was content with an
    // existing folder would wrongly find a client VM in dk when it is read as a jre.
    void SetUp() override {
        m_scratch.makeFile(TXT("rt\\bin\\client\\jvm.dll"));
        m_scratch.makeFile(TXT("dk\\jre\\bin\\server\\jvm.dll"));
        m_scratch.makeFolder(TXT("dk\\bin\\client"));
    }
    ScratchFolder m_scratch;
};

}  // namespace

// The false rows miss in different ways. rt has no server VM; rt read as an sdk is searched under
// rt\jre\bin, which does not exist; dk read as a jre leads to the client folder without a library;
// and missing has no folder at all.
TEST_F(JvmDllFiles, JvmDllExistsProbesTheDerivedPath) {
    const struct {
        const Char* home;
        const Char* bundle;
        const Char* binJvmDir;
        bool exists;
    } cases[] = {
        {TXT("rt"), TXT("jre"), TXT("client"), true},
        {TXT("rt"), TXT("jre"), TXT("server"), false},
        {TXT("rt"), TXT("sdk"), TXT("client"), false},
        {TXT("dk"), TXT("sdk"), TXT("server"), true},
        {TXT("dk"), TXT("sdk"), TXT("client"), false},
        {TXT("dk"), TXT("jre"), TXT("client"), false},
        {TXT("missing"), TXT("jre"), TXT("client"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.bundle) + TXT(" ") + c.binJvmDir);
        JVMInfo jvm = record(c.bundle, m_scratch.path(c.home), TXT("1.6.0_31"));
        EXPECT_EQ(jvm.jvmDllExists(c.binJvmDir), c.exists) << c.home;
    }
}

// ---------------------------------------------------------------- general messages

// Every allocation that can fail inside an operation is made to fail in turn, alone and together
// with one made while that failure is reported; each operation then reports its general message
// or an inner operation's, never anything else, and never swallows the failure. kEscaped: the
// failure hit the outermost report itself and goes on to the enclosing guard.
TEST(JVMInfoFailures, AllocationFailureGivesTheGeneralMessages) {
    // Long enough that a copy or a joined path needs the heap. A short text can live inside the
    // string object itself, and then there would be no allocation to fail.
    const Text longHome = TXT("C:\\Program Files\\Java\\jre1.6.0_31");
    const Text version = TXT("1.6.0_31");
    const Text none = TXT("");
    const Text jdk = TXT("jdk");
    const Text client = TXT("client");
    const Text comparableMessage =
        TXT("Error in Java launcher. Error while getting comparable JVM version using regular version.");
    const Text bundleMessage = TXT("Error in Java launcher. Error while adjusting the comparable Java version bundle.");
    const Text binJvmDirMessage =
        TXT("Error in Java launcher. Error while adjusting the comparable Java JVM directories.");
    const Text jreMessage = TXT("Error in Java launcher. Error while getting the JRE path.");
    const Text dllMessage = TXT("Error in Java launcher. Error while getting the jvm.dll path.");
    const Text existsMessage = TXT("Error in Java launcher. Error while testing if JVM.DLL exists.");

    // Handed over as a function that makes a record, not as a record, so that each attempt can
    // start from the same state even if the one before it stopped halfway.
    auto fresh = [&] {
        JVMInfo jvm = record(TXT("jre"), longHome, version);
        jvm.setBinJvmDir(client);
        // Long enough that appending a rank item needs a new buffer.
        jvm.setComparableVersion(TXT("001.006.000.031-b13-with-a-long-build-name."));
        return jvm;
    };
    // With the JRE path already stored, the inner step only returns it, so the failures fall into
    // the outer operation and jreMessage is not expected.
    auto withJrePath = [&] {
        JVMInfo jvm = fresh();
        jvm.getJrePath();
        return jvm;
    };

    // The conversion is static, so the record goes unused. The version text is captured, because
    // building it inside the lambda could add an allocation that is not the operation's own.
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](JVMInfo&) { JVMInfo::toComparableVersion(version); }),
              (std::set<Text>{comparableMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](JVMInfo& j) { j.adjustComparableVersionForBundle(none); }),
              (std::set<Text>{bundleMessage, kEscaped}));
    // Building the thrown message can fail too; the general message stands in for it. (The own
    // message shows when the failure comes after its box.)
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](JVMInfo& j) { j.adjustComparableVersionForBundle(jdk); }),
              (std::set<Text>{bundleMessage, TXT("Error in Java launcher. Desired Java bundle settings are not correct."),
                              kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](JVMInfo& j) { j.adjustComparableVersionForBinJvmDir(none); }),
              (std::set<Text>{binJvmDirMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](JVMInfo& j) { j.getJrePath(); }),
              (std::set<Text>{jreMessage, kEscaped}));
    EXPECT_EQ(reportsUnderAllocationFailure(withJrePath, [&](JVMInfo& j) { j.getJvmDllPath(client); }),
              (std::set<Text>{dllMessage, kEscaped}));
    // A failure while the inner guard reports reaches the outer one.
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [&](JVMInfo& j) { j.getJvmDllPath(client); }),
              (std::set<Text>{jreMessage, dllMessage, kEscaped}));
    // Two guards are in play here, that of getJvmDllPath inside that of jvmDllExists. A failure
    // while the inner one reports is caught by the outer, which shows existsMessage, and no
    // failure is expected to escape both.
    EXPECT_EQ(reportsUnderAllocationFailure(withJrePath, [&](JVMInfo& j) { j.jvmDllExists(client); }),
              (std::set<Text>{dllMessage, existsMessage}));
}

// cloneBase has no message of its own, so the bare default text is what a failure shows. When the
// call succeeds the lambda deletes the clone, which belongs to the caller.
TEST(JVMInfoFailures, CloneBaseFailureShowsTheDefaultTextAlone) {
    auto fresh = [] { return record(TXT("jre"), TXT("C:\\Program Files\\Java\\jre1.6.0_31"), TXT("1.6.0_31-b13-x")); };
    EXPECT_EQ(reportsUnderAllocationFailure(fresh, [](JVMInfo& j) { delete j.cloneBase(); }),
              (std::set<Text>{TXT("Error in Java launcher."), kEscaped}));
}
