/*
 * Appends numbers, text and padding to a growing buffer, low byte first; patch16 goes back to
 * overwrite a number already written.
 */
#include "tools/ByteWriter.h"

void ByteWriter::u16(std::uint16_t v) {
    m_bytes.push_back(static_cast<unsigned char>(v));
    m_bytes.push_back(static_cast<unsigned char>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::wide(const Text& text) {
    for (wchar_t c : text) u16(static_cast<std::uint16_t>(c));
    u16(0);
}

void ByteWriter::align4() {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
}

// Both bytes must already have been written: this does not grow the buffer and does not check the
// offset.
void ByteWriter::patch16(std::size_t offset, std::uint16_t v) {
    m_bytes[offset] = static_cast<unsigned char>(v);
    m_bytes[offset + 1] = static_cast<unsigned char>(v >> 8);
}
