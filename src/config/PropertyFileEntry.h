// One logical line of the configuration file.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

class PropertyFileEntry {
public:
    PropertyFileEntry() = default;
    PropertyFileEntry(std::uint32_t lineNumber, const Text& text) : m_lineNumber(lineNumber), m_text(text) {}
    virtual ~PropertyFileEntry() = default;

    // 1-based number of the physical line on which the entry starts.
    std::uint32_t m_lineNumber = 0;
    // Trimmed, continuation lines joined; resolving references rewrites it in place.
    Text m_text;
    // The value of a main-argument entry, stored when the entry is processed.
    Text m_value;
};
