// Texts for the JVM: modified UTF-8 and the ANSI code page.
#include "editions/AnsiText.h"
#include "base/ErrorPath.h"
#include "support/EditionColumns.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(AnsiText, ModifiedUtf8OfUtf16) {
    const struct {
        const char* name;
        std::wstring units;
        std::string bytes;
    } cases[] = {
        {"empty", L"", ""},
        {"ASCII", L"plain text", "plain text"},
        {"two bytes", L"\u00e9", "\xc3\xa9"},
        {"three bytes", L"\u20ac\uffff", "\xe2\x82\xac\xef\xbf\xbf"},
        {"U+0000 in two bytes", std::wstring(L"a\0b", 3), "a\xc0\x80" "b"},
        {"each half of a surrogate pair in three bytes", L"\U0001F600", "\xed\xa0\xbd\xed\xb8\x80"},
    };
    for (const auto& c : cases) {
        const AnsiText out = modifiedUtf8(c.units.data(), c.units.size());
        ASSERT_FALSE(out.empty()) << c.name;
        EXPECT_EQ(out.back(), '\0') << c.name;
        EXPECT_EQ(std::string(out.data(), out.size() - 1), c.bytes) << c.name;
    }
}

TEST(AnsiText, MainArgumentsForNewStringUtfAreTheCharactersTyped) {
    ASSERT_EQ(GetACP(), 1252u) << "the unit tests run in code page 1252";
    // A wide text is UTF-16; a narrow one is in the ANSI code page.
    const struct {
        const Char* wide;
        const Char* narrow;
        std::string bytes;
    } cases[] = {
        {TXT(""), TXT(""), ""},
        {TXT("a b"), TXT("a b"), "a b"},
        {TXT("\u00e9\u20ac"), TXT("\xe9\x80"), "\xc3\xa9\xe2\x82\xac"},
        {TXT("x\u00ff"), TXT("x\xff"), "x\xc3\xbf"},
    };
    for (const auto& c : cases) {
        const AnsiText out = toModifiedUtf8(byTextWidth(c.wide, c.narrow));
        EXPECT_EQ(std::string(out.data()), c.bytes) << c.bytes;
    }
}

TEST(AnsiText, ConvertsToTheCodePageOrFailsWithAMessage) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "the legacy edition converts nothing";
    EXPECT_STREQ(toCodePage(TXT("-Dname=\u00e9\u20ac"), 1252).data(), "-Dname=\xe9\x80");
    // Characters the code page lacks get the platform's substitutes.
    EXPECT_STREQ(toCodePage(TXT("\u65e5"), 1252).data(), "?");
    EXPECT_STREQ(toCodePage(TXT(""), 1252).data(), "");
    // Two bytes per character and a terminator: one three-byte character fits, two do not.
    EXPECT_STREQ(toCodePage(TXT("\u65e5"), CP_UTF8).data(), "\xe6\x97\xa5");
    EXPECT_EQ(fatalTextOf([] {
                  try {
                      toCodePage(TXT("\u65e5\u672c"), CP_UTF8);
                  } catch (const Text& message) {
                      showFatalErrorDetail(message);
                  }
              }),
              TXT("Error in Java launcher. Cannot convert text to the ANSI code page: \u65e5\u672c"));
}
