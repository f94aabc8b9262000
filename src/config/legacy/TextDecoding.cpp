#include "config/TextDecoding.h"

#include <windows.h>

Text decodeText(const unsigned char* bytes, std::size_t size, TextEncoding encoding) {
    if (encoding != TextEncoding::Utf16Le && encoding != TextEncoding::Utf16Be) {
        // Every other file is kept as its bytes: the ANSI code page, or UTF-8 taken as such.
        const std::size_t skip = byteOrderMarkLength(encoding);
        const char* in = reinterpret_cast<const char*>(bytes);
        return size < skip ? Text() : Text(in + skip, in + size);
    }
    const std::wstring units = utf16Of(bytes, size, encoding);
    if (units.empty()) return Text();
    const int length = static_cast<int>(units.size());
    const int n = WideCharToMultiByte(CP_ACP, 0, units.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return Text();
    Text text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, units.data(), length, &text[0], n, nullptr, nullptr);
    return text;
}
