// A stand-in splashscreen.dll: records its three calls (plain C functions) and the path it was
// loaded from in the file named by STANDIN_RECORD, with the stand-in jvm.dll's escaping.
// Built a second time without SplashSetFileJarName.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::wstring recordPath() {
    wchar_t buffer[4096];
    const DWORD n = GetEnvironmentVariableW(L"STANDIN_RECORD", buffer, 4096);
    return n == 0 || n >= 4096 ? std::wstring() : std::wstring(buffer, n);
}

void record(const std::string& line) {
    const std::wstring path = recordPath();
    if (path.empty()) return;
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    const std::string text = "splash " + line + "\n";
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
}

const char kHex[] = "0123456789abcdef";

std::string escapeBytes(const char* s) {
    if (s == nullptr) return "(null)";
    std::string out;
    for (; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else { out += "\\x"; out += kHex[c >> 4]; out += kHex[c & 15]; }
    }
    return out;
}

std::string escapeWide(const wchar_t* s) {
    std::string out;
    for (; *s; ++s) {
        const unsigned c = static_cast<unsigned>(*s);
        if (c == '\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
        }
    }
    return out;
}

std::string modulePath() {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&record), &m);
    wchar_t buffer[MAX_PATH * 2] = {};
    GetModuleFileNameW(m, buffer, MAX_PATH * 2);
    return escapeWide(buffer);
}

}  // namespace

extern "C" __declspec(dllexport) void SplashInit(void) { record("SplashInit module=" + modulePath()); }

extern "C" __declspec(dllexport) int SplashLoadFile(const char* file) {
    record("SplashLoadFile " + escapeBytes(file));
    return 1;
}

#if !defined(STANDIN_SPLASH_PARTIAL)
extern "C" __declspec(dllexport) void SplashSetFileJarName(const char* file, const char* jar) {
    record("SplashSetFileJarName " + escapeBytes(file) + " " + escapeBytes(jar));
}
#endif
