#include "platform/StandardError.h"

#include "platform/Api.h"

#include <stdio.h>

#include <string>

namespace {

[[maybe_unused]] std::wstring utf16Of(const std::wstring& text) { return text; }

// A narrow text is in the ANSI code page.
[[maybe_unused]] std::wstring utf16Of(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

// WriteConsoleW and WriteFile may take less than they are given (a console's buffer, a full pipe).
void writeConsole(HANDLE console, const std::wstring& text) {
    size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(text.size() - done < 8192 ? text.size() - done : 8192);
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + done, chunk, &written, nullptr) || written == 0) return;
        done += written;
    }
}

void writeBytes(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(bytes.size() - done < 65536 ? bytes.size() - done : 65536);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return;
        done += written;
    }
}

std::string utf8Of(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    if (n <= 0) return std::string();
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

}  // namespace

void writeStandardError(const Text& text) {
    const HANDLE target = GetStdHandle(STD_ERROR_HANDLE);
    if (target == nullptr || target == INVALID_HANDLE_VALUE) return;
    // What the C run time's stderr still holds goes first.
    fflush(stderr);
    DWORD mode = 0;
    if (GetConsoleMode(target, &mode)) {
        writeConsole(target, utf16Of(text));
    } else {
        writeBytes(target, utf8Of(utf16Of(text)));
    }
}
