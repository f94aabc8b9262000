#include "driver/ErrorPath.h"
#include "driver/Guards.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <new>

TEST(ErrorPath, DetailFollowsDefaultTextAfterOneBlank) {
    EXPECT_EQ(fatalTextOf([] { showFatalErrorDetail(TXT("Cannot create Java VM.")); }),
              TXT("Error in Java launcher. Cannot create Java VM."));
}
