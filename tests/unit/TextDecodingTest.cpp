// Decoding the configuration file's bytes: which encoding a file is in, and its characters.
#include "config/TextDecoding.h"
#include "support/EditionColumns.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The pointer is a view into the string's own storage, so it holds only while that string is alive
// and unchanged. The helpers below take the bytes by reference and use the pointer within one
// call.
const unsigned char* data(const std::string& bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

TextEncoding detected(const std::string& bytes) { return detectEncoding(data(bytes), bytes.size()); }

// Detection runs first and its answer picks the conversion, so a case here can fail through either
// step. The bytes FE FF 61, for example, are detected as Utf16Be, and the one byte left after the
// mark then becomes U+FFFD.
std::wstring unicode(const std::string& bytes) {
    const TextEncoding encoding = detected(bytes);
    return utf16Of(data(bytes), bytes.size(), encoding);
}

Text decoded(const std::string& bytes) { return decodeText(data(bytes), bytes.size(), detected(bytes)); }

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kLeMark = "\xFF\xFE";
const std::string kBeMark = "\xFE\xFF";

}  // namespace

// A mark settles the encoding even when nothing follows it. Without a mark, bytes below 0x80 give
// Ascii, other valid UTF-8 gives Utf8, and everything else falls back to Ansi. In "caf\xE9" the
// byte E9 announces a three-byte sequence, but the text ends there, so the answer is Ansi.
TEST(TextDecoding, TheMarkOrTheBytesDecideTheEncoding) {
    const struct {
        const char* name;
        // Bytes holding a NUL need the constructor with a length, because a plain literal ends at
        // its first NUL. Some literals are split, as in "a\x80" "b", because a hex escape takes in
        // every hex digit that follows it and would swallow the b.
        std::string bytes;
        // The refused forms follow from the bits. C0 AF, E0 80 AF and F0 80 80 AF all spell 0x2F,
        // which has a one-byte form. ED A0 80 spells the surrogate D800, and F4 90 80 80 spells
        // 0x110000, one past the last code point.
        TextEncoding encoding;
    } cases[] = {
        {"empty", "", TextEncoding::Ascii},
        {"ASCII with NUL and 0x1A", std::string("a=1\0\x1A\r\n", 7), TextEncoding::Ascii},
        {"UTF-8 mark", kUtf8Mark + "a=1", TextEncoding::Utf8WithMark},
        {"a UTF-8 mark alone", kUtf8Mark, TextEncoding::Utf8WithMark},
        {"two bytes of a UTF-8 mark: not valid UTF-8", "\xEF\xBB", TextEncoding::Ansi},
        {"UTF-16 LE mark", kLeMark + "a\0", TextEncoding::Utf16Le},
        {"a UTF-16 LE mark alone", kLeMark, TextEncoding::Utf16Le},
        {"UTF-16 BE mark", kBeMark + std::string("\0a", 2), TextEncoding::Utf16Be},
        {"a UTF-16 BE mark alone", kBeMark, TextEncoding::Utf16Be},
        {"valid UTF-8 without a mark", "p=caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"Latin-1 byte 0xE9", "p=caf\xE9", TextEncoding::Ansi},
        // Code page 1252 text can happen to be valid UTF-8: "\u00e9\u20ac\u0161" is U+901A then.
        {"ANSI bytes that are valid UTF-8 (E9 80 9A)", "\xE9\x80\x9A", TextEncoding::Utf8},
        {"bytes 0x80 to 0x9F", "\x80\x84\x9A\x8E", TextEncoding::Ansi},
        {"a stray continuation byte", "a\x80" "b", TextEncoding::Ansi},
        {"a sequence cut by the end", "a\xC3", TextEncoding::Ansi},
        {"a sequence cut by ASCII", "\xE2\x82" "a", TextEncoding::Ansi},
        {"overlong two bytes (C0 AF, C1 BF)", "\xC0\xAF\xC1\xBF", TextEncoding::Ansi},
        {"overlong three bytes (E0 80 AF)", "\xE0\x80\xAF", TextEncoding::Ansi},
        {"overlong four bytes (F0 80 80 AF)", "\xF0\x80\x80\xAF", TextEncoding::Ansi},
        {"a surrogate in UTF-8 (ED A0 80)", "\xED\xA0\x80", TextEncoding::Ansi},
        {"a surrogate pair in UTF-8 (ED A0 BD ED B8 80)", "\xED\xA0\xBD\xED\xB8\x80", TextEncoding::Ansi},
        {"above U+10FFFF (F4 90 80 80)", "\xF4\x90\x80\x80", TextEncoding::Ansi},
        {"lead bytes F5 to FF", "\xF5\x80\x80\x80", TextEncoding::Ansi},
        {"the largest forms are valid (EF BF BF, F4 8F BF BF)", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", TextEncoding::Utf8},
        {"the smallest forms are valid (C2 80, E0 A0 80, F0 90 80 80)", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
         TextEncoding::Utf8},
        {"the last code points before and after the surrogates (ED 9F BF, EE 80 80)", "\xED\x9F\xBF\xEE\x80\x80",
         TextEncoding::Utf8},
    };
    for (const auto& c : cases) EXPECT_EQ(detected(c.bytes), c.encoding) << c.name;
}

// The same text arrives in several encodings and must give the same units each time. It ends in
// CR, LF and U+001A, so a conversion that changed line ends or stopped at 0x1A would fail here.
TEST(TextDecoding, UnicodeEncodingsBecomeUtf16WithoutTheirMark) {
    const std::wstring text = L"p=caf\u00e9 \u20ac \u0161 \u0416\r\n\x1A";
    // The pair comes from 0x1F600 - 0x10000 = 0xF600: the upper ten bits, 0x3D, give D83D, and the
    // lower ten, 0x200, give DE00.
    const std::wstring emoji = L"\xD83D\xDE00";  // U+1F600
    const struct {
        const char* name;
        std::string bytes;
        // Once a mark has fixed UTF-8, bad bytes can no longer turn the file into Ansi, so they
        // are replaced one by one. After E9 the letter b is kept, C0 AF gives two U+FFFD, and ED
        // A0 80 gives three.
        std::wstring units;
    } cases[] = {
        {"ASCII", "a=1\r\n", L"a=1\r\n"},
        {"UTF-8", "p=caf\xC3\xA9 \xE2\x82\xAC \xC5\xA1 \xD0\x96\r\n\x1A", text},
        {"UTF-8 with its mark", kUtf8Mark + "p=caf\xC3\xA9 \xE2\x82\xAC \xC5\xA1 \xD0\x96\r\n\x1A", text},
        {"a UTF-8 mark alone", kUtf8Mark, L""},
        {"a second UTF-8 mark is text", kUtf8Mark + kUtf8Mark + "a", L"\uFEFFa"},
        {"above U+FFFF: a surrogate pair", "\xF0\x9F\x98\x80", emoji},
        {"marked UTF-8: each byte of an invalid sequence is U+FFFD", kUtf8Mark + "a\xE9" "b\xC0\xAF" "c\xED\xA0\x80",
         L"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD"},
        {"marked UTF-8: a sequence cut by the end", kUtf8Mark + "a\xE2\x82", L"a\uFFFD\uFFFD"},
        {"UTF-16 LE", kLeMark + utf16Bytes(text, false), text},
        {"UTF-16 BE", kBeMark + utf16Bytes(text, true), text},
        {"UTF-16 LE above U+FFFF", kLeMark + utf16Bytes(emoji, false), emoji},
        {"UTF-16 BE, an unpaired surrogate is kept", kBeMark + utf16Bytes(L"a\xD800" L"b", true), L"a\xD800" L"b"},
        {"UTF-16 LE of odd length: the lone last byte is U+FFFD", kLeMark + utf16Bytes(L"ab", false) + "c",
         L"ab\uFFFD"},
        {"a UTF-16 LE mark alone", kLeMark, L""},
        {"a UTF-16 BE mark and one byte", kBeMark + "a", L"\uFFFD"},
        // Only the unit U+001A ends the text later; these units merely hold a byte 0x1A.
        {"UTF-16 LE units holding a byte 0x1A", kLeMark + utf16Bytes(L"\u011A\u1A00\u001A", false),
         L"\u011A\u1A00\u001A"},
    };
    for (const auto& c : cases) EXPECT_EQ(unicode(c.bytes), c.units) << c.name;
}

// Runs detection and decoding together and compares the result with the column of the edition
// under test. The two columns differ wherever the full edition yields characters but the legacy
// edition keeps or makes bytes.
TEST(TextDecoding, EachEditionMakesItsText) {
    // The test stops here in another code page, since the expectations below rest on 0x80, 0x84,
    // 0x9A and 0x8E meaning U+20AC, U+201E, U+0161 and U+017D.
    ASSERT_EQ(GetACP(), 1252u) << "the unit tests run in code page 1252";
    // Bytes 0x80 to 0x9F are letters and signs in code page 1252: "€„šŽ".
    const std::string ansi = "p=caf\xE9 \x80\x84\x9A\x8E";
    const Text ansiText = byVocabulary<Text>(TXT("p=caf\u00e9 \u20ac\u201e\u0161\u017d"), widened(ansi));
    const std::wstring unicodeText = L"p=caf\u00e9 \u20ac\u201e\u0161\u017d";
    // These are the same characters as in the ANSI and UTF-16 inputs, so the full column is one
    // text for all of them. The legacy column depends on the source: U+00E9 stays C3 A9 from UTF-8
    // but becomes E9 from UTF-16.
    const std::string utf8 = "p=caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9E\xC5\xA1\xC5\xBD";
    const struct {
        const char* name;
        std::string bytes;
        Text full;
        Text legacy;
    } cases[] = {
        {"ASCII", std::string("a=\0\x7F", 4), widened(std::string("a=\0\x7F", 4)), widened(std::string("a=\0\x7F", 4))},
        {"ANSI", ansi, ansiText, ansiText},
        // The legacy edition keeps the bytes of UTF-8, without the mark.
        {"UTF-8", utf8, TXT("p=caf\u00e9 \u20ac\u201e\u0161\u017d"), widened(utf8)},
        {"UTF-8 with its mark", kUtf8Mark + utf8, TXT("p=caf\u00e9 \u20ac\u201e\u0161\u017d"), widened(utf8)},
        {"a UTF-8 mark alone", kUtf8Mark, TXT(""), TXT("")},
        // The legacy edition converts UTF-16 to the ANSI code page: "?" for what it lacks.
        {"UTF-16 LE", kLeMark + utf16Bytes(unicodeText, false), TXT("p=caf\u00e9 \u20ac\u201e\u0161\u017d"), widened(ansi)},
        {"UTF-16 BE", kBeMark + utf16Bytes(unicodeText, true), TXT("p=caf\u00e9 \u20ac\u201e\u0161\u017d"), widened(ansi)},
        {"UTF-16 LE outside the code page", kLeMark + utf16Bytes(L"x\u0416\u65e5", false), TXT("x\u0416\u65e5"),
         TXT("x??")},
        {"a UTF-16 BE mark alone", kBeMark, TXT(""), TXT("")},
    };
    for (const auto& c : cases) EXPECT_EQ(decoded(c.bytes), byVocabulary(c.full, c.legacy)) << c.name;
}
