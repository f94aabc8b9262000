#include "config/LineReader.h"

bool LineReader::readLine(Text& line) {
    line.clear();
    int c = next();
    if (c == kEnd) return false;
    while (c != kEnd && c != '\n') {
        line += static_cast<Char>(static_cast<unsigned char>(c));
        if (line.size() == kMaxLineLength) {
            // A line of exactly the maximum still owns its line feed.
            if (peek() == '\n') next();
            break;
        }
        c = next();
    }
    return true;
}

int LineReader::next() {
    if (m_lookahead != kNone) {
        const int c = m_lookahead;
        m_lookahead = kNone;
        return c;
    }
    return decode();
}

int LineReader::peek() {
    if (m_lookahead == kNone) m_lookahead = decode();
    return m_lookahead;
}

int LineReader::decode() {
    if (m_ended) return kEnd;
    const int b = takeByte();
    if (b == kEnd || b == 0x1A) {
        m_ended = true;
        return kEnd;
    }
    if (b == '\r' && peekByte() == '\n') return takeByte();
    return b;
}

int LineReader::peekByte() {
    if (m_position == m_length) {
        m_length = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
        m_position = 0;
        if (m_length == 0) return kEnd;
    }
    return m_buffer[m_position];
}

int LineReader::takeByte() {
    const int b = peekByte();
    if (b != kEnd) ++m_position;
    return b;
}
