#include "platform/Process.h"

#include "platform/Api.h"

Text moduleFileName() {
    Char buffer[MAX_PATH] = {};
    const DWORD n = api::getModuleFileName(nullptr, buffer, MAX_PATH);
    // Older systems leave a cut path without its terminator.
    return Text(buffer, n < MAX_PATH ? n : MAX_PATH - 1);
}

Text currentDirectory() {
    Char buffer[MAX_PATH] = {};
    if (api::getcwd(buffer, MAX_PATH) != nullptr) return Text(buffer);
    // Longer than the buffer: the run time allocates one of the right size.
    Char* whole = api::getcwd(static_cast<Char*>(nullptr), 0);
    if (whole == nullptr) return Text();
    Text result(whole);
    free(whole);
    return result;
}

bool changeDirectory(const Text& path) { return api::chdir(path.c_str()) == 0; }

unsigned long currentProcessId() { return GetCurrentProcessId(); }

void suppressSystemErrorDialogs() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}
