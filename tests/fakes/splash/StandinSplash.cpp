// A stand-in splashscreen.dll: records its three calls (plain C functions) and the path it was
// loaded from in the file named by STANDIN_RECORD, with the stand-in jvm.dll's escaping.
// Built a second time without SplashSetFileJarName.
#include <windows.h>

#include "StandinRecord.h"

#include <cstring>
#include <string>

namespace {

void record(const std::string& line) { standin::record("splash", line); }

using standin::escapeBytes;

std::string modulePath() {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&record), &m);
    wchar_t buffer[MAX_PATH * 2] = {};
    GetModuleFileNameW(m, buffer, MAX_PATH * 2);
    return standin::escapeWide(buffer);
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
