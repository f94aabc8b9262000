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

// The conversion table: what each code page makes of a text, and whether it carried every character.
// Nothing is mapped to a look-alike: best fit would turn the fullwidth forms into "\ / " ." and
// the yen sign into the byte 5C, which code page 932 reads as a backslash.
TEST(AnsiText, ConvertsToTheCodePageAndTellsWhatItCouldNotCarry) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "the legacy edition converts nothing";
    const Text loneSurrogate(1, static_cast<Char>(0xD800));
    Text longJapanese;
    for (int i = 0; i < 200; ++i) longJapanese += TXT("\u65e5");
    std::string longJapaneseUtf8;
    for (int i = 0; i < 200; ++i) longJapaneseUtf8 += "\xe6\x97\xa5";
    const struct {
        const char* name;
        Text text;
        unsigned codePage;
        const char* bytes;  // nullptr: the code page's own choice of default characters
        bool carried;
        Text lost;
    } cases[] = {
        {"empty", TXT(""), 1252, "", true, TXT("")},
        {"ASCII", TXT("-Dname=a\\b/c.d"), 1252, "-Dname=a\\b/c.d", true, TXT("")},
        {"Western letters", TXT("-Dname=\u00e9\u20ac"), 1252, "-Dname=\xe9\x80", true, TXT("")},
        {"Japanese in 1252", TXT("a\u65e5b\u672c\u65e5"), 1252, "a?b??", false, TXT("\u65e5\u672c")},
        {"a letter with a best fit", TXT("\u0100"), 1252, "?", false, TXT("\u0100")},
        {"fullwidth backslash", TXT("a\uff3cb"), 1252, "a?b", false, TXT("\uff3c")},
        {"fullwidth solidus", TXT("\uff0f"), 1252, "?", false, TXT("\uff0f")},
        {"fullwidth quotation mark", TXT("\uff02"), 1252, "?", false, TXT("\uff02")},
        {"fullwidth full stop", TXT("\uff0e"), 1252, "?", false, TXT("\uff0e")},
        {"a character outside the basic plane", TXT("x\U0001F600"), 1252, nullptr, false, TXT("\U0001F600")},
        {"Japanese in 932", TXT("\u65e5\u672c"), 932, "\x93\xfa\x96\x7b", true, TXT("")},
        {"fullwidth backslash in 932", TXT("\uff3c"), 932, "\x81\x5f", true, TXT("")},
        {"yen sign in 932", TXT("\u00a5"), 932, "?", false, TXT("\u00a5")},
        {"Cyrillic in 1251", TXT("\u041f\u0443\u0442\u0438"), 1251, "\xcf\xf3\xf2\xe8", true, TXT("")},
        {"Cyrillic in 1252", TXT("\u041f\u0443\u0442\u0438"), 1252, "????", false, TXT("\u041f\u0443\u0442\u0438")},
        {"three-byte characters in UTF-8", TXT("\u65e5\u672c\u8a9e"), CP_UTF8, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", true,
         TXT("")},
        {"many three-byte characters in UTF-8", longJapanese, CP_UTF8, longJapaneseUtf8.c_str(), true, TXT("")},
        {"a surrogate pair in UTF-8", TXT("\U0001F600"), CP_UTF8, "\xf0\x9f\x98\x80", true, TXT("")},
        {"an unpaired surrogate in UTF-8", TXT("a") + loneSurrogate, CP_UTF8, "a\xef\xbf\xbd", false, loneSurrogate},
    };
    for (const auto& c : cases) {
        const CodePageText out = toCodePage(c.text, c.codePage);
        ASSERT_FALSE(out.bytes.empty()) << c.name;
        EXPECT_EQ(out.bytes.back(), '\0') << c.name;
        if (c.bytes != nullptr) {
            EXPECT_EQ(std::string(out.bytes.data(), out.bytes.size() - 1), c.bytes) << c.name;
        }
        EXPECT_EQ(out.carried, c.carried) << c.name;
        EXPECT_EQ(charactersNotCarried(c.text, c.codePage), c.lost) << c.name;
    }
}

TEST(AnsiText, ACodePageThatRefusesTheConversionIsAMessage) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "the legacy edition converts nothing";
    EXPECT_EQ(fatalTextOf([] {
                  try {
                      toCodePage(TXT("x"), 12345);
                  } catch (const Text& message) {
                      showFatalErrorDetail(message);
                  }
              }),
              TXT("Error in Java launcher. Cannot convert text to the ANSI code page: x"));
}

TEST(AnsiText, NarrowTextsAreHandedOverAsStored) {
    if constexpr (edition::kWideText) GTEST_SKIP() << "the full edition converts";
    const Text stored = byTextWidth<Text>(TXT(""), TXT("-Dname=\xe9\x80?"));
    const CodePageText out = toCodePage(stored, CP_UTF8);
    EXPECT_EQ(std::string(out.bytes.data()), "-Dname=\xe9\x80?");
    EXPECT_TRUE(out.carried);
    EXPECT_EQ(charactersNotCarried(stored, 1252), Text());
}
