#include "base/ErrorPath.h"
#include "base/Guards.h"
#include "platform/Process.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <new>

namespace {
[[noreturn]] void throwMessage() { throw Text(TXT("Cannot create Java VM.")); }
[[noreturn]] void throwOther() { throw std::bad_alloc(); }
}  // namespace

TEST(ErrorPath, DetailFollowsDefaultTextAfterOneBlank) {
    EXPECT_EQ(fatalTextOf([] { showFatalErrorDetail(TXT("Cannot create Java VM.")); }),
              TXT("Error in Java launcher. Cannot create Java VM."));
}

TEST(ErrorPath, BoxIsCaptionedWithTheExecutablePath) {
    fatalTextOf([] { showFatalError(); });
    ASSERT_EQ(fatalReports().size(), 1u);
    EXPECT_EQ(fatalReports()[0].caption, moduleFileName());
    EXPECT_NE(fatalReports()[0].caption.find(TXT(".exe")), Text::npos);
}

TEST(ErrorPath, PlainReportShowsDefaultTextAloneEvenWithDetailOn) {
    EXPECT_EQ(fatalTextOf([] { showFatalError(); }), TXT("Error in Java launcher."));
}

TEST(ErrorPath, ConfiguredDefaultTextAndDetailSwitch) {
    // The legacy edition keeps its text and always shows the detail.
    constexpr bool kFull = edition::kConfigurableErrorText;
    setDefaultErrorText(TXT("Tool failed."));
    EXPECT_EQ(fatalTextOf([] { showFatalErrorDetail(TXT("x")); }),
              kFull ? TXT("Tool failed. x") : TXT("Error in Java launcher. x"));
    setShowErrorDetail(false);
    EXPECT_EQ(fatalTextOf([] { showFatalErrorDetail(TXT("x")); }),
              kFull ? TXT("Tool failed.") : TXT("Error in Java launcher. x"));
    setDefaultErrorText(TXT(""));
    EXPECT_EQ(fatalTextOf([] { showFatalError(); }), kFull ? TXT("") : TXT("Error in Java launcher."));
    setShowErrorDetail(true);
    EXPECT_EQ(fatalTextOf([] { showFatalErrorDetail(TXT("x")); }), kFull ? TXT(" x") : TXT("Error in Java launcher. x"));
    setDefaultErrorText(TXT("Error in Java launcher."));
}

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
    fatalReports().clear();
    EXPECT_EQ(guardPassThrough(TXT("Own."), [] { return 42; }), 42);
    EXPECT_TRUE(fatalReports().empty());
}
