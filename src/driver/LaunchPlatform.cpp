#include "driver/LaunchPlatform.h"

#include "platform/Api.h"
#include "platform/FileSystem.h"

namespace {

// "X\bin" for "X\bin\client\jvm.dll" (`inBinSubfolder`) and for "X\bin\splashscreen.dll"; a
// library at the root of a drive gives that root.
Text runtimeBinFolder(const Text& path, bool inBinSubfolder) {
    auto end = path.find_last_of(TXT('\\'));
    if (end == Text::npos || end == 0) return Text();
    if (inBinSubfolder) {
        const auto above = path.find_last_of(TXT('\\'), end - 1);
        if (above != Text::npos) end = above;
    }
    // "C:" alone would name the drive's current directory, not its root.
    return path.substr(0, end == 2 && path[1] == TXT(':') ? end + 1 : end);
}

}  // namespace

LibraryLoad loadRuntimeLibrary(const Text& path, bool inBinSubfolder) {
    const Text full = fullPath(path);
    // The DLL directory stays set for the life of the process: it takes the current directory out
    // of the search for every library loaded by name from now on, the JVM's own included, and
    // lets the runtime's libraries find their neighbours in bin. Systems without SetDllDirectory
    // keep the current directory in the search.
    const Text bin = runtimeBinFolder(full, inBinSubfolder);
    if (!bin.empty()) api::setDllDirectory(bin.c_str());
    // The altered search order starts in the library's own folder instead of the executable's.
    HMODULE module = api::loadLibraryEx(full.c_str(), LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = module == nullptr ? GetLastError() : 0;
    return LibraryLoad{module, error};
}

EntryPoint libraryEntry(ModuleRef module, const char* name) {
    return reinterpret_cast<EntryPoint>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void freeLibrary(ModuleRef module) { FreeLibrary(static_cast<HMODULE>(module)); }

WindowRef createDummyWindow() {
    return api::createWindowEx(WS_EX_TOOLWINDOW, TXT("EDIT"), TXT("VeltoDummy"), WS_POPUP | WS_VISIBLE | WS_DISABLED,
                               api::getModuleHandle(static_cast<const Char*>(nullptr)));
}

void destroyDummyWindow(WindowRef window) { api::destroyWindow(static_cast<HWND>(window)); }
