// Modification times as the local runtime refresh compares them. Running jre.exe is covered by
// the end-to-end scenarios (tests/e2e/scenarios/refresh.py).
#include "driver/LocalRuntime.h"
#include "settings/Properties.h"
#include "support/AllocationFailure.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(LocalRuntime, ModificationTimeIsInUnixSecondsAndZeroForAMissingFile) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("jre.exe"), "MZ");
    scratch.makeFile(TXT("jvm_run\\tstamp"));
    scratch.setModificationTime(TXT("jre.exe"), 1577934245);  // 2020-01-02 03:04:05 UTC
    // Just above the largest signed 32-bit number, so a time squeezed into 32 bits would come back
    // wrong.
    scratch.setModificationTime(TXT("jvm_run\\tstamp"), 0x7FFFFFFFLL + 100);  // past 2038
    EXPECT_EQ(fileModificationTime(scratch.path(TXT("jre.exe"))), 1577934245);
    EXPECT_EQ(fileModificationTime(scratch.path(TXT("jvm_run\\tstamp"))), 0x7FFFFFFFLL + 100);
    // A missing file, a missing folder and an empty path all give 0, so callers get no error to
    // tell them apart.
    EXPECT_EQ(fileModificationTime(scratch.path(TXT("missing.exe"))), 0);
    EXPECT_EQ(fileModificationTime(scratch.path(TXT("missing\\tstamp"))), 0);
    EXPECT_EQ(fileModificationTime(TXT("")), 0);
}

TEST(LocalRuntime, ModificationTimeOfAPathNoSingleByteCanHold) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "this edition's texts are narrow";
    ScratchFolder scratch;
    // Japanese and Cyrillic characters together: a conversion to single bytes on the way to the
    // file would lose some of them.
    const Text folder = TXT("\u65e5\u672c-\u0414");
    scratch.makeFile(folder + TXT("\\jre.exe"));
    scratch.setModificationTime(folder + TXT("\\jre.exe"), 1600000000);
    EXPECT_EQ(fileModificationTime(scratch.path(folder) + TXT("\\jre.exe")), 1600000000);
}

TEST(LocalRuntime, RunningOutOfMemoryShowsTheDefaultTextAlone) {
    ScratchFolder home;
    home.makeFile(TXT("jvm_run\\tstamp"));
    // A function rather than a finished object, so that fresh settings can be built whenever they
    // are needed.
    auto settings = [&] {
        Properties p;
        p.setFullPathAndNameOfExe(home.path(TXT("App.exe")));
        return p;
    };
    // The outcomes are compared as a set: repeats count once, and any text besides these two fails
    // the test.
    EXPECT_EQ(reportsUnderAllocationFailure(settings, [](Properties& p) { refreshLocalRuntime(p); }),
              (std::set<Text>{TXT("Error in Java launcher."), kEscaped}));
}
