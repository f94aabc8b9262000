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
