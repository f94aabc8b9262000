/*
 * Runs each guard around a callable that throws and compares the text of the fatal report that
 * comes out. The two throwers supply the two kinds of failure a guard can meet: a Text, which
 * carries a message, and a standard exception, which does not. The last test adds nesting and a
 * plain return.
 */
#include "base/Guards.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <new>

namespace {
[[noreturn]] void throwMessage() { throw Text(TXT("Cannot create Java VM.")); }
[[noreturn]] void throwOther() { throw std::bad_alloc(); }
}  // namespace

TEST(Guards, PassThroughShowsAThrownMessageAndItsOwnForAnythingElse) {
    EXPECT_EQ(fatalTextOf([] { guardPassThrough(TXT("Own."), [] { throwMessage(); }); }),
              TXT("Error in Java launcher. Cannot create Java VM."));
    EXPECT_EQ(fatalTextOf([] { guardPassThrough(TXT("Own."), [] { throwOther(); }); }),
              TXT("Error in Java launcher. Own."));
}

TEST(Guards, ReplacingShowsItsOwnMessageWhateverWasThrown) {
    EXPECT_EQ(fatalTextOf([] { guardReplacing(TXT("Own."), [] { throwMessage(); }); }),
              TXT("Error in Java launcher. Own."));
    EXPECT_EQ(fatalTextOf([] { guardReplacing(TXT("Own."), [] { throwOther(); }); }),
              TXT("Error in Java launcher. Own."));
}

TEST(Guards, PlainShowsTheDefaultTextAlone) {
    EXPECT_EQ(fatalTextOf([] { guardPlain([] { throwMessage(); }); }), TXT("Error in Java launcher."));
}

TEST(Guards, InnermostGuardReportsAndPassesResultsThrough) {
    EXPECT_EQ(fatalTextOf([] {
                  guardPlain([] { guardReplacing(TXT("Inner."), [] { throwMessage(); }); });
              }),
              TXT("Error in Java launcher. Inner."));
    // Empties the shared list first, so that the last check sees only what the guard around 42
    // adds.
    fatalReports().clear();
    EXPECT_EQ(guardPassThrough(TXT("Own."), [] { return 42; }), 42);
    EXPECT_TRUE(fatalReports().empty());
}
