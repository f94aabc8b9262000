// What the stand-ins share: the record file named by STANDIN_RECORD, one line per event, and the
// escaping of the texts they were handed (printable ASCII stays, "\" doubles, any other byte is
// \xNN and any other UTF-16 unit \uXXXX), so that a record shows them byte for byte.
#pragma once

#include <windows.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

inline std::wstring environment(const wchar_t* name) {
    std::vector<wchar_t> buffer(32768);
    const DWORD n = GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size()) return std::wstring();
    return std::wstring(buffer.data(), n);
}

// Appends `prefix`, a blank, `line` and a line feed to the record file; the handler thread of a
// console event may write at the same time as the main thread.
inline void record(const char* prefix, const std::string& line) {
    static std::mutex lock;
    const std::wstring path = environment(L"STANDIN_RECORD");
    if (path.empty()) return;
    std::lock_guard<std::mutex> hold(lock);
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    const std::string text = std::string(prefix) + " " + line + "\n";
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
}

inline const char kHex[] = "0123456789abcdef";

inline std::string escapeBytes(const char* s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else { out += "\\x"; out += kHex[c >> 4]; out += kHex[c & 15]; }
    }
    return out;
}

inline std::string escapeBytes(const char* s) { return s ? escapeBytes(s, std::strlen(s)) : std::string("(null)"); }

// `Unit` is a 16-bit code unit type: jchar or wchar_t.
template <class Unit>
std::string escapeUnits(const Unit* s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned c = static_cast<unsigned short>(s[i]);
        if (c == '\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
        }
    }
    return out;
}

inline std::string escapeWide(const std::wstring& w) { return escapeUnits(w.data(), w.size()); }

}  // namespace standin
