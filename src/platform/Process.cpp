#include "platform/Process.h"

#include "platform/Api.h"

Text moduleFileName() {
    return api::wholeText<Char>([](Char* b, DWORD n) { return api::getModuleFileName(nullptr, b, n); });
}

Text currentDirectory() {
    return api::wholeText<Char>([](Char* b, DWORD n) { return api::getCurrentDirectory(n, b); });
}

bool changeDirectory(const Text& path) { return api::chdir(path.c_str()) == 0; }

unsigned long currentProcessId() { return GetCurrentProcessId(); }

void suppressSystemErrorDialogs() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}
