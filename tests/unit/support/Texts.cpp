#include "support/Texts.h"

#include <type_traits>

Text widened(const std::string& bytes) {
    Text text;
    for (unsigned char b : bytes) text += static_cast<Char>(b);
    return text;
}

std::string narrowed(const Text& text) {
    std::string bytes;
    for (Char c : text) bytes += static_cast<char>(c);
    return bytes;
}

std::wstring wideOf(const Text& text) {
    std::wstring wide;
    for (Char c : text) wide += static_cast<wchar_t>(static_cast<std::make_unsigned_t<Char>>(c));
    return wide;
}

std::string utf16Bytes(const std::wstring& units, bool bigEndian) {
    std::string out;
    for (wchar_t u : units) {
        const char low = static_cast<char>(u & 0xFF);
        const char high = static_cast<char>((u >> 8) & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

Text lowerAscii(Text text) {
    for (Char& c : text) {
        if (c >= TXT('A') && c <= TXT('Z')) c = static_cast<Char>(c - TXT('A') + TXT('a'));
    }
    return text;
}
