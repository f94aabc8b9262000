#include "editions/AnsiText.h"

#include <windows.h>

#include <cstring>

AnsiText toCodePage(const Text& text, unsigned codePage) {
    // Two bytes per character and a terminator fit every code page of double-byte characters.
    const int size = static_cast<int>(text.size()) * 2 + 2;
    AnsiText buffer(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.c_str(), -1, buffer.data(), size, nullptr, nullptr) == 0) {
        throw Text(TXT("Cannot convert text to the ANSI code page: ") + text);
    }
    buffer.resize(std::strlen(buffer.data()) + 1);
    return buffer;
}

AnsiText toAnsi(const Text& text) { return toCodePage(text, CP_THREAD_ACP); }

AnsiText toModifiedUtf8(const Text& text) { return modifiedUtf8(text.data(), text.size()); }

Text fromAnsi(const char* bytes, std::size_t count) {
    if (count == 0) return Text();
    const int size = static_cast<int>(count);
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    if (n <= 0) return Text();
    Text text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes, size, &text[0], n);
    return text;
}

Text fromUtf16(const wchar_t* units, std::size_t count) { return Text(units, count); }
