/*
 * Turns the bytes at a given offset into little-endian numbers, copies or text after checking the
 * range; the buffer is held by reference and must outlive the reader.
 */
#include "tools/ByteReader.h"

bool ByteReader::has(std::size_t offset, std::size_t count) const {
    // Subtracting instead of adding keeps a huge count from wrapping round. With 10 bytes, offset
    // 8 and count 3, the second test is 3 <= 2 and fails.
    return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
}

void ByteReader::need(std::size_t offset, std::size_t count, const Text& reason) const {
    if (!has(offset, count)) throw reason;
}

std::uint16_t ByteReader::u16(std::size_t offset) const {
    need(offset, 2, m_truncated);
    return static_cast<std::uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
}

std::uint32_t ByteReader::u32(std::size_t offset) const {
    return u16(offset) | static_cast<std::uint32_t>(u16(offset + 2)) << 16;
}

ByteBuffer ByteReader::slice(std::size_t offset, std::size_t count) const {
    need(offset, count, m_truncated);
    return ByteBuffer(m_bytes.begin() + offset, m_bytes.begin() + offset + count);
}

Text ByteReader::wide(std::size_t offset, std::size_t end, std::size_t* next) const {
    Text text;
    std::size_t at = offset;
    // A single odd byte before end is left unread, and without a null unit the text simply stops
    // there.
    while (at + 2 <= end) {
        wchar_t c = static_cast<wchar_t>(u16(at));
        at += 2;
        if (c == 0) break;
        text += c;
    }
    if (next) *next = at;
    return text;
}
