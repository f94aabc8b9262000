// Where a Java home keeps its VMs and its splash library: a runtime ("jre") keeps its VM types in
// bin, a development kit ("sdk") in the runtime below jre.
#pragma once

#include "editions/Edition.h"

enum class HomeKind { Runtime, DevelopmentKit };

// The runtime inside the Java home: the home itself, or its jre folder for a development kit.
Text runtimeHome(const Text& javaHome, HomeKind kind);

// The runtime's bin folder with a trailing backslash.
Text runtimeBinFolder(const Text& javaHome, HomeKind kind);

// The VM of type `binJvmDir` ("client", "server") in a bin folder that ends in a backslash.
Text jvmDllInBinFolder(const Text& binFolder, const Text& binJvmDir);

// The splash library of the runtime at `javaHome`.
Text splashLibraryPath(const Text& javaHome);
