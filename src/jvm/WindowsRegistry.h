// Reads the Java installs registered in the registry.
#pragma once

#include "jvm/JVMLocator.h"
#include "jvm/JavaSources.h"
#include "platform/Registry.h"

#include <functional>

// Told of a registry value that names no usable Java home (no string, no full path).
using PassOverNote = std::function<void(const Text& what)>;

class WindowsRegistry {
public:
    // The JavaSoft install keys are read under HKEY_LOCAL_MACHINE in `view`; the process's own view
    // is the one the selection reads them in.
    explicit WindowsRegistry(RegistryView view = RegistryView::Own, PassOverNote passOver = PassOverNote())
        : m_view(view), m_passOver(std::move(passOver)) {}
    virtual ~WindowsRegistry() = default;

    // One "sdk" record per version subkey of `key` that has a JavaHome value.
    void addJdks(JvmList& jvms, const Text& key);
    // One "jre" record per version subkey of `key` that has a JavaHome value.
    void addJres(JvmList& jvms, const Text& key);
    // The text of a string value under HKEY_LOCAL_MACHINE, empty when it cannot be read or holds
    // no string.
    Text readValue(const Text& keyPath, const Text& valueName);
    // One home per subkey of `source`'s key below `root` (in this object's view) whose value is a
    // full path.
    void addHomes(HomeList& homes, RegistryRoot root, const RegistrySource& source);

private:
    RegistryValue readLocalMachineValue(const Text& keyPath, const Text& valueName);
    // The Java home `value` holds; empty, and passed over when it is there, for a value that holds no
    // string or no full path. `where` names the key and value.
    Text javaHomeOf(const RegistryValue& value, const Text& where);
    void addInstalls(JvmList& jvms, const Text& key, const Char* bundle);

    RegistryView m_view;
    PassOverNote m_passOver;
};
