// The physical lines of the configuration file.
#pragma once

#include "config/TextDecoding.h"
#include "editions/Edition.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads a whole stream of bytes, decodes it (TextDecoding.h says how each edition reads each
// encoding) and splits the characters into lines under the text-mode rules: a carriage return
// right before a line feed is dropped and the character U+001A ends the text. Lines have no
// length limit; the stream's size has one.
class LineReader {
public:
    // A configuration file is a few kilobytes; a larger stream is not read at all.
    static constexpr std::uint64_t kMaxFileSize = 16 * 1024 * 1024;

    // Reads the stream to its end, or only until it proves to be larger than kMaxFileSize.
    explicit LineReader(std::FILE* file);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The stream holds more than kMaxFileSize bytes: there are no lines.
    bool tooLarge() const { return m_tooLarge; }
    // The encoding the bytes were read in.
    TextEncoding encoding() const { return m_encoding; }

    // One physical line without its line feed; false at the end of the text with nothing read.
    bool readLine(Text& line);

private:
    Text m_text;
    std::size_t m_position = 0;
    TextEncoding m_encoding = TextEncoding::Ascii;
    bool m_tooLarge = false;
};
