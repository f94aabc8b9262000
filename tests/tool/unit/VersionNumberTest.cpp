#include <gtest/gtest.h>

#include "tools/VersionNumber.h"

TEST(VersionNumber, TakesOneToFourPartsAndFillsTheRestWithZero) {
    struct Case {
        const wchar_t* text;
        const wchar_t* full;
        std::uint32_t ms, ls;
    } cases[] = {
        {L"2", L"2.0.0.0", 0x00020000, 0},
        {L"2.1", L"2.1.0.0", 0x00020001, 0},
        {L"1.2.3", L"1.2.3.0", 0x00010002, 0x00030000},
        {L"1.2.3.4", L"1.2.3.4", 0x00010002, 0x00030004},
        {L"65535.0.007.65535", L"65535.0.7.65535", 0xFFFF0000, 0x0007FFFF},
    };
    for (const Case& c : cases) {
        VersionNumber v = VersionNumber::parse(c.text);
        EXPECT_EQ(v.text(), c.full);
        EXPECT_EQ(v.mostSignificant(), c.ms);
        EXPECT_EQ(v.leastSignificant(), c.ls);
        EXPECT_EQ(VersionNumber(c.ms, c.ls).text(), c.full);
    }
}

TEST(VersionNumber, RefusesAnythingElseNamingTheText) {
    for (const wchar_t* bad : {L"", L".", L"1.", L".1", L"1..2", L"1.2.3.4.5", L"65536", L"1.99999999999999999999",
                               L"-1", L"+1", L" 1", L"1 ", L"1.2a", L"v1", L"1,2", L"\x0661"}) {
        try {
            VersionNumber::parse(bad);
            ADD_FAILURE() << "accepted: " << std::string(bad, bad + wcslen(bad));
        } catch (const Text& reason) {
            EXPECT_EQ(reason, L"\"" + Text(bad) +
                                  L"\" is not a version A.B.C.D (one to four numbers 0 to 65535 joined by dots)");
        }
    }
}
