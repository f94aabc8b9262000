#include "driver/AnsiText.h"

#include "editions/Api.h"

#include <cstring>

std::string toCodePage(const std::wstring& text, unsigned codePage) {
    // Two bytes per character and a terminator fit every code page of double-byte characters.
    const int size = static_cast<int>(text.size()) * 2 + 2;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.c_str(), -1, &buffer[0], size, nullptr, nullptr) == 0) {
        throw Text(TXT("Cannot convert text to the ANSI code page: ") + Text(text.begin(), text.end()));
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

std::string toAnsi(const std::wstring& text) { return toCodePage(text, CP_THREAD_ACP); }

std::string toAnsi(const std::string& text) { return text; }
