// Builds a little-endian binary block: resource data for RT_GROUP_ICON and RT_VERSION.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/ByteReader.h"

class ByteWriter {
public:
    std::size_t size() const { return m_bytes.size(); }
    const ByteBuffer& bytes() const { return m_bytes; }

    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void append(const ByteBuffer& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    // The text's UTF-16 code units and a null unit.
    void wide(const Text& text);
    // Zero bytes up to the next multiple of four.
    void align4();
    void patch16(std::size_t offset, std::uint16_t v);

private:
    ByteBuffer m_bytes;
};
