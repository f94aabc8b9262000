// Reads the Java installs registered under HKEY_LOCAL_MACHINE.
#pragma once

#include "jvm/JVMLocator.h"

// Which registry view the keys are read in. A 32-bit process on 64-bit Windows sees the 32-bit
// view under both spellings of a key; the other view holds what 64-bit programs registered.
enum class RegistryView { Own, Other64 };

class WindowsRegistry {
public:
    explicit WindowsRegistry(RegistryView view = RegistryView::Own) : m_view(view) {}
    virtual ~WindowsRegistry() = default;

    // True when this process runs on a 64-bit Windows whose 64-bit view it does not see itself
    // (a 32-bit process under WOW64).
    static bool hasOther64View();

    // One "sdk" record per version subkey of `key` that has a JavaHome value.
    void addJdks(JvmList& jvms, const Text& key);
    // One "jre" record per version subkey of `key` that has a JavaHome value.
    void addJres(JvmList& jvms, const Text& key);
    // The text of a value under HKEY_LOCAL_MACHINE, empty when it cannot be read.
    Text readValue(const Text& keyPath, const Text& valueName);

private:
    RegistryView m_view;
};
