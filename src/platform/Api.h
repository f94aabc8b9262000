// Win32 and C run-time calls in both text forms, as overload pairs, so that shared code calls one
// name in either edition. Only the platform seams (the thin functions of each subsystem) include
// this header; the algorithms never see <windows.h>.
#pragma once

#include "editions/Edition.h"

#include <windows.h>
#include <shellapi.h>
#include <direct.h>
#include <share.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <wchar.h>

namespace api {

// The whole text a Win32 call writes into a buffer, however long: `call(buffer, size)` returns the
// length written (less than `size`), or, when the buffer is too small, the size it needs or `size`
// itself (the module name is cut to fit); 0 on failure, which gives the empty text.
template <class C, class Call>
std::basic_string<C> wholeText(Call call) {
    // Paths end at 32767 units; a call that still fills that much is failing.
    constexpr DWORD kLargest = 32768 + 1;
    std::basic_string<C> text(MAX_PATH, C(0));
    for (;;) {
        const DWORD size = static_cast<DWORD>(text.size());
        const DWORD n = call(&text[0], size);
        if (n == 0 || (n >= size && size >= kLargest)) return std::basic_string<C>();
        if (n < size) {
            text.resize(n);
            return text;
        }
        text.assign(n > size ? n + 1 : size * 2, C(0));
    }
}

// ---- process and modules
inline DWORD getModuleFileName(HMODULE m, wchar_t* b, DWORD n) { return GetModuleFileNameW(m, b, n); }
inline DWORD getModuleFileName(HMODULE m, char* b, DWORD n) { return GetModuleFileNameA(m, b, n); }
inline HMODULE loadLibrary(const wchar_t* p) { return LoadLibraryW(p); }
inline HMODULE loadLibrary(const char* p) { return LoadLibraryA(p); }
inline HMODULE loadLibraryEx(const wchar_t* p, DWORD flags) { return LoadLibraryExW(p, nullptr, flags); }
inline HMODULE loadLibraryEx(const char* p, DWORD flags) { return LoadLibraryExA(p, nullptr, flags); }
inline DWORD getFullPathName(const wchar_t* p, DWORD n, wchar_t* b) { return GetFullPathNameW(p, n, b, nullptr); }
inline DWORD getFullPathName(const char* p, DWORD n, char* b) { return GetFullPathNameA(p, n, b, nullptr); }
// An entry of kernel32 (always loaded) that older systems may lack: nullptr there.
template <class Function>
Function kernelEntry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}
// SetDllDirectory came with XP SP1: looked up at run time, false when the system lacks it.
inline bool setDllDirectory(const wchar_t* p) {
    const auto fn = kernelEntry<BOOL(WINAPI*)(LPCWSTR)>("SetDllDirectoryW");
    return fn != nullptr && fn(p) != FALSE;
}
inline bool setDllDirectory(const char* p) {
    const auto fn = kernelEntry<BOOL(WINAPI*)(LPCSTR)>("SetDllDirectoryA");
    return fn != nullptr && fn(p) != FALSE;
}
inline DWORD getShortPathName(const wchar_t* p, wchar_t* b, DWORD n) { return GetShortPathNameW(p, b, n); }
inline DWORD getShortPathName(const char* p, char* b, DWORD n) { return GetShortPathNameA(p, b, n); }
inline HMODULE getModuleHandle(const wchar_t* n) { return GetModuleHandleW(n); }
inline HMODULE getModuleHandle(const char* n) { return GetModuleHandleA(n); }

// ---- user32, shell32 and advapi32, loaded on first use
// Mapping and initialising them costs a start tens of milliseconds, and most launches need none of
// them: they serve only the error box, the dummy window, the splitting of a command line and the
// registry search. They are loaded by full path from the system folder and stay loaded.
inline UINT getSystemDirectory(wchar_t* b, UINT n) { return GetSystemDirectoryW(b, n); }
inline UINT getSystemDirectory(char* b, UINT n) { return GetSystemDirectoryA(b, n); }

// One body per text form; each entry only casts what it returns.
template <class C>
FARPROC systemProcedure(const C* library, const char* name) {
    std::basic_string<C> path = wholeText<C>([](C* b, DWORD n) { return getSystemDirectory(b, n); });
    if (path.empty()) return nullptr;
    path += static_cast<C>('\\');
    path += library;
    const HMODULE module = loadLibrary(path.c_str());
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

template <class Function, class C>
Function systemEntry(const C* library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(systemProcedure(library, name)));
}

inline int messageBox(HWND w, const wchar_t* t, const wchar_t* c, UINT s) {
    static const auto f = systemEntry<decltype(&MessageBoxW)>(L"user32.dll", "MessageBoxW");
    return f != nullptr ? f(w, t, c, s) : 0;
}
inline int messageBox(HWND w, const char* t, const char* c, UINT s) {
    static const auto f = systemEntry<decltype(&MessageBoxA)>("user32.dll", "MessageBoxA");
    return f != nullptr ? f(w, t, c, s) : 0;
}

// ---- current directory and environment (C run time; the current directory is read through
// Win32, since the run time reads it into a 260-unit buffer)
inline DWORD getCurrentDirectory(DWORD n, wchar_t* b) { return GetCurrentDirectoryW(n, b); }
inline DWORD getCurrentDirectory(DWORD n, char* b) { return GetCurrentDirectoryA(n, b); }
inline int chdir(const wchar_t* p) { return _wchdir(p); }
inline int chdir(const char* p) { return _chdir(p); }
inline const wchar_t* getenv(const wchar_t* n) { return _wgetenv(n); }
inline const char* getenv(const char* n) { return ::getenv(n); }
inline DWORD expandEnvironmentStrings(const wchar_t* s, wchar_t* b, DWORD n) { return ExpandEnvironmentStringsW(s, b, n); }
inline DWORD expandEnvironmentStrings(const char* s, char* b, DWORD n) { return ExpandEnvironmentStringsA(s, b, n); }

// ---- files (C run time)
inline FILE* fsopen(const wchar_t* p, const wchar_t* m, int sh) { return _wfsopen(p, m, sh); }
inline FILE* fsopen(const char* p, const char* m, int sh) { return _fsopen(p, m, sh); }
inline int fileStatus(const wchar_t* p, struct _stat64* s) { return _wstat64(p, s); }
inline int fileStatus(const char* p, struct _stat64* s) { return _stat64(p, s); }
inline DWORD getFileAttributes(const wchar_t* p) { return GetFileAttributesW(p); }
inline DWORD getFileAttributes(const char* p) { return GetFileAttributesA(p); }
// Opens a file or, with FILE_FLAG_BACKUP_SEMANTICS, a directory, for questions about it only.
inline HANDLE openForAttributes(const wchar_t* p) {
    return CreateFileW(p, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
inline HANDLE openForAttributes(const char* p) {
    return CreateFileA(p, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Opens an existing file for reading, letting others read, write and delete it meanwhile.
inline HANDLE openForReading(const wchar_t* p) {
    return CreateFileW(p, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
inline HANDLE openForReading(const char* p) {
    return CreateFileA(p, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// ---- number conversion (C run time)
inline long strtol(const wchar_t* s, wchar_t** end, int base) { return wcstol(s, end, base); }
inline long strtol(const char* s, char** end, int base) { return ::strtol(s, end, base); }

// ---- file search (Win32)
template <class C> struct FindData;
template <> struct FindData<wchar_t> { using Type = WIN32_FIND_DATAW; };
template <> struct FindData<char> { using Type = WIN32_FIND_DATAA; };
inline HANDLE findFirstFile(const wchar_t* p, WIN32_FIND_DATAW* d) { return FindFirstFileW(p, d); }
inline HANDLE findFirstFile(const char* p, WIN32_FIND_DATAA* d) { return FindFirstFileA(p, d); }
inline BOOL findNextFile(HANDLE h, WIN32_FIND_DATAW* d) { return FindNextFileW(h, d); }
inline BOOL findNextFile(HANDLE h, WIN32_FIND_DATAA* d) { return FindNextFileA(h, d); }

// ---- child processes
template <class C> struct StartupInfo;
template <> struct StartupInfo<wchar_t> { using Type = STARTUPINFOW; };
template <> struct StartupInfo<char> { using Type = STARTUPINFOA; };
inline BOOL createProcess(wchar_t* commandLine, STARTUPINFOW* si, PROCESS_INFORMATION* pi) {
    return CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, si, pi);
}
inline BOOL createProcess(char* commandLine, STARTUPINFOA* si, PROCESS_INFORMATION* pi) {
    return CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, si, pi);
}

// ---- registry: kernel32's own entries where it has them (Windows 7 and later; advapi32 hands on
// to the same code there), else advapi32's, loaded on first use like user32. Loading advapi32
// costs a start milliseconds that a registry search alone would not.
inline FARPROC registryProcedure(const char* name) {
    const FARPROC own = kernelEntry<FARPROC>(name);
    return own != nullptr ? own : systemProcedure("advapi32.dll", name);
}
template <class Function>
Function registryEntry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(registryProcedure(name)));
}
inline LONG regOpenKeyEx(HKEY k, const wchar_t* s, REGSAM a, HKEY* r) {
    static const auto f = registryEntry<decltype(&RegOpenKeyExW)>("RegOpenKeyExW");
    return f != nullptr ? f(k, s, 0, a, r) : ERROR_PROC_NOT_FOUND;
}
inline LONG regOpenKeyEx(HKEY k, const char* s, REGSAM a, HKEY* r) {
    static const auto f = registryEntry<decltype(&RegOpenKeyExA)>("RegOpenKeyExA");
    return f != nullptr ? f(k, s, 0, a, r) : ERROR_PROC_NOT_FOUND;
}
inline LONG regEnumKeyEx(HKEY k, DWORD i, wchar_t* n, DWORD* len) {
    static const auto f = registryEntry<decltype(&RegEnumKeyExW)>("RegEnumKeyExW");
    return f != nullptr ? f(k, i, n, len, nullptr, nullptr, nullptr, nullptr) : ERROR_PROC_NOT_FOUND;
}
inline LONG regEnumKeyEx(HKEY k, DWORD i, char* n, DWORD* len) {
    static const auto f = registryEntry<decltype(&RegEnumKeyExA)>("RegEnumKeyExA");
    return f != nullptr ? f(k, i, n, len, nullptr, nullptr, nullptr, nullptr) : ERROR_PROC_NOT_FOUND;
}
inline LONG regQueryValueEx(HKEY k, const wchar_t* v, DWORD* type, BYTE* d, DWORD* size) {
    static const auto f = registryEntry<decltype(&RegQueryValueExW)>("RegQueryValueExW");
    return f != nullptr ? f(k, v, nullptr, type, d, size) : ERROR_PROC_NOT_FOUND;
}
inline LONG regQueryValueEx(HKEY k, const char* v, DWORD* type, BYTE* d, DWORD* size) {
    static const auto f = registryEntry<decltype(&RegQueryValueExA)>("RegQueryValueExA");
    return f != nullptr ? f(k, v, nullptr, type, d, size) : ERROR_PROC_NOT_FOUND;
}
// Only a key opened through regOpenKeyEx is closed: its library is loaded by then.
inline LONG regCloseKey(HKEY k) {
    static const auto f = registryEntry<decltype(&RegCloseKey)>("RegCloseKey");
    return f != nullptr ? f(k) : ERROR_PROC_NOT_FOUND;
}

// ---- windows
inline HWND createWindowEx(DWORD ex, const wchar_t* cls, const wchar_t* name, DWORD style, HINSTANCE inst) {
    static const auto f = systemEntry<decltype(&CreateWindowExW)>(L"user32.dll", "CreateWindowExW");
    return f != nullptr ? f(ex, cls, name, style, 0, 0, 0, 0, nullptr, nullptr, inst, nullptr) : nullptr;
}
inline HWND createWindowEx(DWORD ex, const char* cls, const char* name, DWORD style, HINSTANCE inst) {
    static const auto f = systemEntry<decltype(&CreateWindowExA)>("user32.dll", "CreateWindowExA");
    return f != nullptr ? f(ex, cls, name, style, 0, 0, 0, 0, nullptr, nullptr, inst, nullptr) : nullptr;
}
inline BOOL destroyWindow(HWND w) {
    static const auto f = systemEntry<decltype(&DestroyWindow)>(TXT("user32.dll"), "DestroyWindow");
    return f != nullptr ? f(w) : FALSE;
}
inline wchar_t** commandLineToArgv(const wchar_t* commandLine, int* argc) {
    static const auto f = systemEntry<decltype(&CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
    return f != nullptr ? f(commandLine, argc) : nullptr;
}

}  // namespace api
