// Little-endian reads from a file's bytes, every one checked against the end of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editions/Edition.h"

using ByteBuffer = std::vector<unsigned char>;

class ByteReader {
public:
    // `truncated` is the reason thrown (as Text) when a read goes past the end.
    ByteReader(const ByteBuffer& bytes, Text truncated) : m_bytes(bytes), m_truncated(std::move(truncated)) {}

    std::size_t size() const { return m_bytes.size(); }
    // True when [offset, offset + count) lies inside the data; safe against overflow.
    bool has(std::size_t offset, std::size_t count) const;
    // Throws `reason` unless [offset, offset + count) lies inside the data.
    void need(std::size_t offset, std::size_t count, const Text& reason) const;

    std::uint16_t u16(std::size_t offset) const;
    std::uint32_t u32(std::size_t offset) const;
    ByteBuffer slice(std::size_t offset, std::size_t count) const;
    // UTF-16 code units from `offset` up to a null unit or `end`; `next` gets the offset after the null.
    Text wide(std::size_t offset, std::size_t end, std::size_t* next = nullptr) const;

private:
    const ByteBuffer& m_bytes;
    Text m_truncated;
};
