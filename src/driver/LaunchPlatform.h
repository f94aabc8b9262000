// The Win32 calls of the launch: the Java runtime's libraries and the dummy window. Handles are
// opaque here so that the launch itself stays free of <windows.h>.
#pragma once

#include "editions/Edition.h"

using ModuleRef = void*;  // an HMODULE
using WindowRef = void*;  // an HWND
using EntryPoint = void (*)();

struct LibraryLoad {
    ModuleRef module;      // null when the load failed
    unsigned long error;   // GetLastError of the failed load
    bool badImage;         // not a valid image for this process (a 64-bit DLL, a damaged file)
};

// Loads a library of the Java runtime by its path, made absolute first. Its imports are searched
// for in its own folder and, with `withParentFolder`, in the folder above that one (the runtime's
// bin folder, which holds the C run time that jvm.dll imports); never in the current directory.
LibraryLoad loadRuntimeLibrary(const Text& path, bool withParentFolder);

// The address of an export, or null.
EntryPoint libraryEntry(ModuleRef module, const char* name);

void freeLibrary(ModuleRef module);

// The invisible, disabled, zero-size tool window "VeltoDummy" of class "EDIT"; null when it could
// not be created (no display, for one).
WindowRef createDummyWindow();
void destroyDummyWindow(WindowRef window);
