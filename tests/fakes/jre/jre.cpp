// Stand-in for jre.exe: records that it ran, then ends. Each run appends one line to jre-runs.txt
// beside the executable: its command line, " | ", its current directory (UTF-8, LF). It waits a
// moment before writing, so a caller that does not wait for its end finds no line.
#include <windows.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    wchar_t self[32768];
    const DWORD n = GetModuleFileNameW(nullptr, self, 32768);
    std::wstring record(self, n);
    record.erase(record.rfind(L'\\') + 1);
    record += L"jre-runs.txt";

    wchar_t cwd[32768];
    GetCurrentDirectoryW(32768, cwd);
    const std::string line = utf8(GetCommandLineW()) + " | " + utf8(cwd) + "\n";

    Sleep(300);
    HANDLE file = CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
