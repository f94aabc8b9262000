#include "driver/LaunchPlatform.h"

#include "platform/Api.h"
#include "platform/FileSystem.h"

namespace {

// "X\bin" for "X\bin\client\jvm.dll"; empty when there is no such folder.
Text folderAboveOwnFolder(const Text& path) {
    const auto own = path.find_last_of(TXT('\\'));
    if (own == Text::npos || own == 0) return Text();
    const auto above = path.find_last_of(TXT('\\'), own - 1);
    if (above == Text::npos) return Text();
    // "C:" alone would name the drive's current directory, not its root.
    return path.substr(0, above == 2 && path[1] == TXT(':') ? above + 1 : above);
}

}  // namespace

LibraryLoad loadRuntimeLibrary(const Text& path, bool withParentFolder) {
    const Text full = fullPath(path);
    const Text extraFolder = withParentFolder ? folderAboveOwnFolder(full) : Text();
    // SetDllDirectory also takes the current directory out of the search while it is set.
    const bool extraSet = !extraFolder.empty() && api::setDllDirectory(extraFolder.c_str());
    // The altered search order starts in the library's own folder instead of the executable's.
    HMODULE module = api::loadLibraryEx(full.c_str(), LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = module == nullptr ? GetLastError() : 0;
    if (extraSet) api::setDllDirectory(static_cast<const Char*>(nullptr));
    return LibraryLoad{module, error, error == ERROR_BAD_EXE_FORMAT};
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
