#include "settings/PropertiesCustom.h"

#include <gtest/gtest.h>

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
