#include "base/ErrorPath.h"
#include "platform/Process.h"
#include "support/EditionColumns.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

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
    const struct {
        const Char* defaultText;
        bool showDetail;
        const Char* detail;  // null for a plain report
        const Char* full;
        const Char* legacy;
    } cases[] = {
        {TXT("Tool failed."), true, TXT("x"), TXT("Tool failed. x"), TXT("Error in Java launcher. x")},
        {TXT("Tool failed."), false, TXT("x"), TXT("Tool failed."), TXT("Error in Java launcher. x")},
        {TXT(""), false, nullptr, TXT(""), TXT("Error in Java launcher.")},
        {TXT(""), true, TXT("x"), TXT(" x"), TXT("Error in Java launcher. x")},
    };
    for (const auto& c : cases) {
        setDefaultErrorText(c.defaultText);
        setShowErrorDetail(c.showDetail);
        const Text box = fatalTextOf([&] {
            if (c.detail) showFatalErrorDetail(c.detail);
            else showFatalError();
        });
        EXPECT_EQ(box, byVocabulary(c.full, c.legacy)) << c.defaultText << " " << c.showDetail;
    }
    setDefaultErrorText(TXT("Error in Java launcher."));
    setShowErrorDetail(true);
}
