// Reads the Java installs registered under HKEY_LOCAL_MACHINE.
#pragma once

#include "jvm/JVMLocator.h"

class WindowsRegistry {
public:
    WindowsRegistry() = default;
    virtual ~WindowsRegistry() = default;

    // One "sdk" record per version subkey of `key` that has a JavaHome value.
    void addJdks(JvmList& jvms, const Text& key);
    // One "jre" record per version subkey of `key` that has a JavaHome value.
    void addJres(JvmList& jvms, const Text& key);
    // The text of a value under HKEY_LOCAL_MACHINE, empty when it cannot be read.
    Text readValue(const Text& keyPath, const Text& valueName);
};
