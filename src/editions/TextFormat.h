// Number formatting and letter case for texts of either edition, without the printf family
// (whose "%s" means a different thing in the wide and narrow forms under MinGW), without streams
// and without locales.
#pragma once

#include "editions/Edition.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// Narrow bytes handed to a file or to the JVM. Not std::string: in the full edition that would
// link the whole narrow string library for these few uses.
using Bytes = std::vector<char>;

// Only the letters A to Z and a to z change case; no other character does.
inline Char lowerAscii(Char c) { return c >= TXT('A') && c <= TXT('Z') ? static_cast<Char>(c - TXT('A') + TXT('a')) : c; }
inline Char upperAscii(Char c) { return c >= TXT('a') && c <= TXT('z') ? static_cast<Char>(c - TXT('a') + TXT('A')) : c; }

inline Text lowercasedAscii(Text text) {
    for (Char& c : text) c = lowerAscii(c);
    return text;
}

inline Text uppercasedAscii(Text text) {
    for (Char& c : text) c = upperAscii(c);
    return text;
}

inline Text decimalText(std::uint64_t value) {
    Char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<Char>(TXT('0') + value % 10);
        value /= 10;
    } while (value != 0);
    Text out;
    while (n > 0) out += digits[--n];
    return out;
}

inline Text decimalText(std::int64_t value) {
    if (value >= 0) return decimalText(static_cast<std::uint64_t>(value));
    return TXT("-") + decimalText(static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value));
}

inline Text decimalText(unsigned value) { return decimalText(static_cast<std::uint64_t>(value)); }
inline Text decimalText(int value) { return decimalText(static_cast<std::int64_t>(value)); }

// One piece of a text being joined: a text, or a terminated string whose length is taken when
// joined. It refers to its source, which must outlive the join (a temporary of the same
// full-expression does).
struct TextPiece {
    TextPiece(const Text& text) : chars(text.data()), length(text.size()) {}
    TextPiece(const Char* text) : chars(text), length(Text::npos) {}
    const Char* chars;
    std::size_t length;
};

// The pieces one after the other, built in one allocation. Out of line: a chain of `+` builds a
// temporary per step, each with its own clean-up code at every message that is put together.
Text joined(std::initializer_list<TextPiece> pieces);
