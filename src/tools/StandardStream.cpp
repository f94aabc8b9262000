#include "tools/StandardStream.h"

#include <windows.h>

StandardStream& StandardStream::out() {
    static StandardStream s(STD_OUTPUT_HANDLE);
    return s;
}

StandardStream& StandardStream::err() {
    static StandardStream s(STD_ERROR_HANDLE);
    return s;
}

Bytes StandardStream::utf8(const Text& text) {
    if (text.empty()) return Bytes();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    Bytes bytes(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n,
                            nullptr, nullptr);
    return bytes;
}

void StandardStream::write(const Text& text) {
    HANDLE h = GetStdHandle(m_which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE || text.empty()) return;
    DWORD mode = 0, done = 0;
    if (GetConsoleMode(h, &mode)) {
        WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
        return;
    }
    const Bytes bytes = utf8(text);
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}
