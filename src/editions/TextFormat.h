// Number formatting for texts of either edition, without the printf family (whose "%s" means a
// different thing in the wide and narrow forms under MinGW) and without streams.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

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
