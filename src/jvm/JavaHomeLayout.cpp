#include "jvm/JavaHomeLayout.h"

#include "editions/TextFormat.h"

Text runtimeHome(const Text& javaHome, HomeKind kind) {
    return kind == HomeKind::DevelopmentKit ? javaHome + TXT("\\jre") : javaHome;
}

Text runtimeBinFolder(const Text& javaHome, HomeKind kind) { return runtimeHome(javaHome, kind) + TXT("\\bin\\"); }

Text jvmDllInBinFolder(const Text& binFolder, const Text& binJvmDir) { return joined({binFolder, binJvmDir, TXT("\\jvm.dll")}); }

Text splashLibraryPath(const Text& javaHome) { return runtimeBinFolder(javaHome, HomeKind::Runtime) + TXT("splashscreen.dll"); }
