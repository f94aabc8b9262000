#include "config/TextDecoding.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool startsWith(const unsigned char* bytes, std::size_t size, const char* mark, std::size_t length) {
    if (size < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] != static_cast<unsigned char>(mark[i])) return false;
    }
    return true;
}

void appendCodePoint(std::wstring& out, unsigned long c) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

void appendUtf8(std::wstring& out, const unsigned char* bytes, std::size_t size) {
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const std::size_t n = utf8SequenceLength(bytes + i, size - i);
        if (n == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        unsigned long c = bytes[i] & kLeadMask[n];
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
        appendCodePoint(out, c);
        i += n;
    }
}

void appendUtf16(std::wstring& out, const unsigned char* bytes, std::size_t size, bool bigEndian) {
    out.reserve(size / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) {
        const unsigned high = bigEndian ? bytes[i] : bytes[i + 1];
        const unsigned low = bigEndian ? bytes[i + 1] : bytes[i];
        out += static_cast<wchar_t>((high << 8) | low);
    }
    if (i < size) out += kReplacement;
}

}  // namespace

const Char* encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Ascii: return TXT("ASCII");
        case TextEncoding::Ansi: return TXT("ANSI code page");
        case TextEncoding::Utf8: return TXT("UTF-8");
        case TextEncoding::Utf8WithMark: return TXT("UTF-8 with byte-order mark");
        case TextEncoding::Utf16Le: return TXT("UTF-16 LE");
        case TextEncoding::Utf16Be: return TXT("UTF-16 BE");
    }
    return TXT("");
}

std::size_t byteOrderMarkLength(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8WithMark: return 3;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: return 2;
        default: return 0;
    }
}

std::size_t utf8SequenceLength(const unsigned char* bytes, std::size_t size) {
    if (size == 0) return 0;
    const unsigned char lead = bytes[0];
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    // The range of the second byte excludes the overlong forms, the surrogates (ED A0..BF) and
    // the values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (size < n || bytes[1] < low || bytes[1] > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if ((bytes[k] & 0xC0) != 0x80) return 0;
    }
    return n;
}

TextEncoding detectEncoding(const unsigned char* bytes, std::size_t size) {
    if (startsWith(bytes, size, "\xEF\xBB\xBF", 3)) return TextEncoding::Utf8WithMark;
    if (startsWith(bytes, size, "\xFF\xFE", 2)) return TextEncoding::Utf16Le;
    if (startsWith(bytes, size, "\xFE\xFF", 2)) return TextEncoding::Utf16Be;
    bool ascii = true;
    std::size_t i = 0;
    while (i < size) {
        const std::size_t n = utf8SequenceLength(bytes + i, size - i);
        if (n == 0) return TextEncoding::Ansi;
        ascii = ascii && n == 1;
        i += n;
    }
    return ascii ? TextEncoding::Ascii : TextEncoding::Utf8;
}

std::wstring utf16Of(const unsigned char* bytes, std::size_t size, TextEncoding encoding) {
    const std::size_t skip = byteOrderMarkLength(encoding);
    if (size < skip) return std::wstring();
    bytes += skip;
    size -= skip;
    std::wstring out;
    switch (encoding) {
        case TextEncoding::Ascii: out.assign(bytes, bytes + size); break;
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithMark: appendUtf8(out, bytes, size); break;
        case TextEncoding::Utf16Le: appendUtf16(out, bytes, size, false); break;
        case TextEncoding::Utf16Be: appendUtf16(out, bytes, size, true); break;
        case TextEncoding::Ansi: break;  // only the platform knows the code page
    }
    return out;
}
