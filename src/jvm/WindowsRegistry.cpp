#include "jvm/WindowsRegistry.h"

#include "base/Guards.h"
#include "platform/Handle.h"
#include "platform/Api.h"

namespace {

// Subkey names and values are read into buffers of this many characters.
constexpr DWORD kBufferLength = 260;

// An invalid key when the path cannot be opened, whatever the reason. The key is read in the
// launcher process's own registry view: no view flag is added.
RegistryKey openLocalMachineKey(const Text& path) {
    HKEY opened = nullptr;
    if (api::regOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), KEY_READ, &opened) != ERROR_SUCCESS) return RegistryKey();
    return RegistryKey(opened);
}

// One record of `bundle` per version subkey of `key` whose JavaHome value can be read.
void addInstalls(WindowsRegistry& registry, JvmList& jvms, const Text& key, const Char* bundle) {
    const RegistryKey installs = openLocalMachineKey(key);
    if (!installs) return;
    Char name[kBufferLength];
    for (DWORD index = 0;; ++index) {
        DWORD length = kBufferLength;  // in and out: reset for every index
        if (api::regEnumKeyEx(installs.get(), index, name, &length) != ERROR_SUCCESS) break;
        if (length == 0) continue;
        const Text version(name, length);
        const Text javaHome = registry.readValue(key + TXT("\\") + version, TXT("JavaHome"));
        if (javaHome.empty()) continue;
        JVMInfo jvm;
        jvm.setJavaBundle(bundle);
        jvm.setJavaHomePath(javaHome);
        jvm.setVersion(version);
        jvms.push_back(jvm);
    }
}

}  // namespace

void WindowsRegistry::addJdks(JvmList& jvms, const Text& key) {
    guardPassThrough(TXT("Error getting JVM paths from registry."),
                     [&] { addInstalls(*this, jvms, key, keyword::kSdk); });
}

void WindowsRegistry::addJres(JvmList& jvms, const Text& key) {
    guardPassThrough(TXT("Error getting JVM paths from registry."),
                     [&] { addInstalls(*this, jvms, key, keyword::kJre); });
}

Text WindowsRegistry::readValue(const Text& keyPath, const Text& valueName) {
    return guardPassThrough(TXT("Error getting JVM paths from registry."), [&] {
        const RegistryKey key = openLocalMachineKey(keyPath);
        if (!key) {
            if constexpr (edition::kStrictRegistryRead) throw Text(TXT("Error opening registry key ") + keyPath);
            return Text();
        }
        // Stored string data need not end in a NUL: the spare element always does.
        Char value[kBufferLength + 1] = {};
        DWORD size = kBufferLength * sizeof(Char);
        const LONG result = api::regQueryValueEx(key.get(), valueName.c_str(), reinterpret_cast<BYTE*>(value), &size);
        if (result != ERROR_SUCCESS) {
            if constexpr (edition::kStrictRegistryRead) {
                if (result != ERROR_FILE_NOT_FOUND) {
                    throw Text(TXT("Error opening registry key ") + keyPath + TXT(", value name ") + valueName);
                }
            }
            return Text();
        }
        return Text(value);
    });
}
