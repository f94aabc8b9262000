/*
 * Feeds textual settings to the launcher's settings classes and checks the yes-or-no answers drawn
 * from them. Version bounds, Java bundle and VM directory are set on a Properties object and then
 * queried, with a new object for each table row so that no setting carries over. Launcher entries
 * are recognised by a static check that needs no object. Two further tests make allocations fail
 * during the bound checks and compare the whole set of messages reported.
 */
#include "settings/Properties.h"
#include "settings/PropertiesCustom.h"

#include "support/AllocationFailure.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

// An empty bound admits every version in the table. Absent parts count as zero, so 1.7.0 meets a
// maximum of 1.7 while 1.7.0_51 exceeds it. Short parts order by number: 1.6.0_3 lies below
// 1.6.0_20, and 1.10 lies above 1.8, though plain text order would say the opposite.
TEST(VersionBounds, MinimumAndMaximumAreInclusive) {
    const struct {
        const Char* minimum;
        const Char* maximum;
        const Char* version;
        // The two answers are independent: with both bounds at 1.6, version 1.5.0_22 fails the
        // minimum and still passes the maximum.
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
        // The first operand has to be made a Text, because two character pointers cannot be added.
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
    // Built before the measured calls, so its own allocation is not among those made to fail.
    const Text version = TXT("1.6.0_31");
    EXPECT_TRUE(reportsUnderAllocationFailure([&] { return settings; },
                                              [&](Properties& p) {
                                                  // The answers are dropped on purpose; this test
                                                  // looks only at the reports, which must be empty.
                                                  p.isAtLeastMinVersion(version);
                                                  p.isAtMostMaxVersion(version);
                                              })
                    .empty());
}

// The sets are compared whole, so a missing message fails the test and so does an extra one,
// kEscaped included.
TEST(VersionBounds, AllocationFailureGivesTheBoundMessages) {
    const Text comparableMessage =
        TXT("Error in Java launcher. Error while getting comparable JVM version using regular version.");
    // Both bounds are set because a check without its bound computes no comparable form and would
    // have nothing to fail.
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

// A bare bundle name means the same as one with "require_", and "prefer_" turns it into a
// preference; case does not matter. No row is both preferred and required. Unknown names, and
// names with a leading blank, count as neither instead of being reported.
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

    // Only a requirement is asked for here, so "prefer_server" answers false just as an unknown
    // name does. The bundle name in "require_jre" shows that the prefix alone is not enough.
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

// The prefix is "velto" without a dot, so "veltofoo=1" counts as well. The match is case-sensitive
// and starts at the first character: a leading blank or "-D" makes it another kind of entry, and
// "velt" is too short to match.
TEST(CustomEntries, LauncherEntriesBeginWithThePrefix) {
    const struct {
        const Char* text;
        bool launcher;
    } cases[] = {
        {TXT("velto.main.class=x"), true},
        {TXT("veltofoo=1"), true},
        {TXT("velto"), true},
        {TXT("velto.unknown.key=${SELF_HOME}"), true},
        {TXT("Velto.main.class=x"), false},
        {TXT("VELTO.main.class=x"), false},
        {TXT("-Dx=1"), false},
        {TXT("velt"), false},
        {TXT(""), false},
        {TXT("x=1"), false},
        {TXT(" velto.main.class=x"), false},
        {TXT("-Dvelto.x=1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PropertiesCustom::isLauncherProperty(c.text), c.launcher);
    }
}
