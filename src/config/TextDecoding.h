// The characters of the configuration file's bytes: which encoding they are in, and the text.
#pragma once

#include "editions/Edition.h"

#include <cstddef>
#include <string>

enum class TextEncoding {
    Ascii,         // no mark, no byte above 0x7F
    Ansi,          // no mark, not UTF-8: the ANSI code page
    Utf8,          // no mark, valid UTF-8 holding non-ASCII bytes
    Utf8WithMark,  // EF BB BF
    Utf16Le,       // FF FE
    Utf16Be,       // FE FF
};

// "ASCII", "ANSI code page", "UTF-8", "UTF-8 with byte-order mark", "UTF-16 LE", "UTF-16 BE".
const Char* encodingName(TextEncoding encoding);

// A byte-order mark decides; without one, valid UTF-8 that is not plain ASCII is UTF-8 and
// anything else is the ANSI code page.
TextEncoding detectEncoding(const unsigned char* bytes, std::size_t size);

// The number of bytes of the byte-order mark that `encoding` starts with (0 without one).
std::size_t byteOrderMarkLength(TextEncoding encoding);

// The bytes as characters of `encoding` (any but Ansi, which only the platform can read),
// without its byte-order mark. In UTF-8 each byte of an
// invalid sequence reads as U+FFFD, and so does a lone last byte of UTF-16; characters above
// U+FFFF become surrogate pairs; unpaired surrogates of UTF-16 are kept.
std::wstring utf16Of(const unsigned char* bytes, std::size_t size, TextEncoding encoding);

// The length of the valid UTF-8 sequence at `bytes` (1 to 4), or 0 for an invalid one: a stray
// or missing continuation byte, an overlong form, a surrogate, a value above U+10FFFF.
std::size_t utf8SequenceLength(const unsigned char* bytes, std::size_t size);

// The text of the file, each edition's way: the full edition decodes every encoding to UTF-16
// (the ANSI code page with MultiByteToWideChar); the legacy edition keeps the bytes, without a
// UTF-8 mark, and converts UTF-16 to the ANSI code page (a character the code page lacks becomes
// a similar letter or "?"). One definition per vocabulary.
Text decodeText(const unsigned char* bytes, std::size_t size, TextEncoding encoding);
