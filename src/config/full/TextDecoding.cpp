#include "config/TextDecoding.h"

#include <windows.h>

Text decodeText(const unsigned char* bytes, std::size_t size, TextEncoding encoding) {
    if (encoding != TextEncoding::Ansi) return utf16Of(bytes, size, encoding);
    // The file is far below 2 GB (the reader's limit), so its size fits the call's int.
    const char* in = reinterpret_cast<const char*>(bytes);
    const int length = static_cast<int>(size);
    const int n = MultiByteToWideChar(CP_ACP, 0, in, length, nullptr, 0);
    if (n <= 0) return Text();
    Text text(static_cast<std::size_t>(n), TXT('\0'));
    MultiByteToWideChar(CP_ACP, 0, in, length, &text[0], n);
    return text;
}
