#include "config/LineReader.h"

#include "platform/SharedFile.h"

#include <vector>

LineReader::LineReader(std::FILE* file) {
    const std::uint64_t size = fileSize(file);
    if (size > kMaxFileSize) {
        m_tooLarge = true;
        return;
    }
    // The size is only a hint: the file may grow meanwhile, and a stream may have no size.
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    unsigned char block[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
        if (bytes.size() + n > kMaxFileSize) {
            m_tooLarge = true;
            return;
        }
        bytes.insert(bytes.end(), block, block + n);
    }
    m_encoding = detectEncoding(bytes.data(), bytes.size());
    m_text = decodeText(bytes.data(), bytes.size(), m_encoding);
    const std::size_t end = m_text.find(static_cast<Char>(0x1A));
    if (end != Text::npos) m_text.resize(end);
}

bool LineReader::readLine(Text& line) {
    if (m_position >= m_text.size()) {
        line.clear();
        return false;
    }
    const std::size_t feed = m_text.find(TXT('\n'), m_position);
    std::size_t end = feed == Text::npos ? m_text.size() : feed;
    // A carriage return stays unless a line feed follows it.
    if (feed != Text::npos && end > m_position && m_text[end - 1] == TXT('\r')) --end;
    line.assign(m_text, m_position, end - m_position);
    m_position = feed == Text::npos ? m_text.size() : feed + 1;
    return true;
}
