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
};

// Loads a library of the Java runtime by its path, made absolute first. The runtime's bin folder
// (the library's own folder, or with `inBinSubfolder` the folder above it, which holds the C run
// time that jvm.dll imports) becomes the DLL directory and stays so. The library's imports are
// searched for in its own folder, then in bin; every library loaded by name afterwards in bin in
// place of the current directory (the executable's folder, the system folders and PATH stay).
LibraryLoad loadRuntimeLibrary(const Text& path, bool inBinSubfolder);

// The address of an export, or null.
EntryPoint libraryEntry(ModuleRef module, const char* name);

void freeLibrary(ModuleRef module);

// The invisible, disabled, zero-size tool window "VeltoDummy" of class "EDIT"; null when it could
// not be created (no display, for one).
WindowRef createDummyWindow();
void destroyDummyWindow(WindowRef window);
