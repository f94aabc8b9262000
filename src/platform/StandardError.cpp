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

// WriteConsoleW and WriteFile may take less than they are given (a console's buffer, a full pipe):
// `write(data, count)` is called until all is taken, or it fails or takes nothing.
template <class Unit, class Write>
void writeAll(const std::basic_string<Unit>& text, Write write) {
    size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(text.size() - done < 8192 ? text.size() - done : 8192);
        const DWORD written = write(text.data() + done, chunk);
        if (written == 0) return;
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
        writeAll(utf16Of(text), [target](const wchar_t* data, DWORD count) {
            DWORD written = 0;
            return WriteConsoleW(target, data, count, &written, nullptr) ? written : 0;
        });
    } else {
        writeAll(utf8Of(utf16Of(text)), [target](const char* data, DWORD count) {
            DWORD written = 0;
            return WriteFile(target, data, count, &written, nullptr) ? written : 0;
        });
    }
}
