// The physical lines of the configuration file.
#pragma once

#include "editions/Edition.h"

#include <cstddef>
#include <cstdio>

// Reads the bytes of a stream as characters under the text-mode rules: a carriage return right
// before a line feed is dropped and a byte 0x1A ends the text. Each byte is the character of the
// same value (ISO 8859-1 in the wide edition, the byte itself in the narrow one); a byte-order
// mark is ordinary text. Reads in blocks, so the cost stays linear in the file's size.
class LineReader {
public:
    // A longer physical line is cut here; the rest of it is read as the following line(s).
    static constexpr std::size_t kMaxLineLength = 4999;

    explicit LineReader(std::FILE* file) : m_file(file) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // One physical line without its line feed; false at the end of the text with nothing read.
    bool readLine(Text& line);

private:
    static constexpr int kEnd = -1;
    static constexpr int kNone = -2;

    int next();
    int peek();
    int decode();
    int peekByte();
    int takeByte();

    std::FILE* m_file;
    unsigned char m_buffer[1 << 16];
    std::size_t m_position = 0;
    std::size_t m_length = 0;
    int m_lookahead = kNone;
    bool m_ended = false;
};
