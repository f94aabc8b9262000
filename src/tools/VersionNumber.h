// A four-part version A.B.C.D as the fixed version fields hold it: each part 0..65535; fewer
// parts may be given, the missing ones are 0.
#pragma once

#include <cstdint>

#include "editions/Edition.h"

class VersionNumber {
public:
    // Throws the reason (Text) for anything but one to four dot-separated decimal parts.
    static VersionNumber parse(const Text& text);

    VersionNumber() = default;
    // From the two DWORDs of VS_FIXEDFILEINFO.
    VersionNumber(std::uint32_t mostSignificant, std::uint32_t leastSignificant)
        : m_parts{static_cast<std::uint16_t>(mostSignificant >> 16), static_cast<std::uint16_t>(mostSignificant),
                  static_cast<std::uint16_t>(leastSignificant >> 16), static_cast<std::uint16_t>(leastSignificant)} {}

    std::uint16_t part(int i) const { return m_parts[i]; }
    std::uint32_t mostSignificant() const { return static_cast<std::uint32_t>(m_parts[0]) << 16 | m_parts[1]; }
    std::uint32_t leastSignificant() const { return static_cast<std::uint32_t>(m_parts[2]) << 16 | m_parts[3]; }
    // All four parts: "2.1.0.0".
    Text text() const;

private:
    std::uint16_t m_parts[4] = {0, 0, 0, 0};
};
