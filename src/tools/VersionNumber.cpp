#include "tools/VersionNumber.h"

#include "editions/TextFormat.h"
#include "tools/Joined.h"

VersionNumber VersionNumber::parse(const Text& text) {
    const Text reason =
        formatted(TXT("\"%1\" is not a version A.B.C.D (one to four numbers 0 to 65535 joined by dots)"), {&text});
    VersionNumber version;
    int count = 0;
    std::size_t at = 0;
    for (;;) {
        if (count == 4) throw reason;
        unsigned long value = 0;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') {
            value = value * 10 + (text[at] - L'0');
            if (value > 65535) throw reason;
            ++at;
            ++digits;
        }
        if (digits == 0) throw reason;
        version.m_parts[count++] = static_cast<std::uint16_t>(value);
        if (at == text.size()) return version;
        if (text[at] != L'.') throw reason;
        ++at;
    }
}

Text VersionNumber::text() const {
    const Text a = decimalText(m_parts[0]), b = decimalText(m_parts[1]), c = decimalText(m_parts[2]),
               d = decimalText(m_parts[3]);
    return formatted(TXT("%1.%2.%3.%4"), {&a, &b, &c, &d});
}
