#include "jvm/WindowsRegistry.h"

#include "base/Guards.h"
#include "platform/Handle.h"
#include "platform/Api.h"

namespace {

// Subkey names and values are read into buffers of this many characters.
constexpr DWORD kBufferLength = 260;

// An invalid key when the path cannot be opened, whatever the reason. The keys of the selection
// are read in the launcher process's own registry view: no view flag is added.
RegistryKey openLocalMachineKey(const Text& path, RegistryView view) {
    const REGSAM access = KEY_READ | (view == RegistryView::Other64 ? KEY_WOW64_64KEY : 0);
    HKEY opened = nullptr;
    if (api::regOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), access, &opened) != ERROR_SUCCESS) return RegistryKey();
    return RegistryKey(opened);
}

// One record of `bundle` per version subkey of `key` whose JavaHome value can be read.
void addInstalls(WindowsRegistry& registry, RegistryView view, JvmList& jvms, const Text& key, const Char* bundle) {
    const RegistryKey installs = openLocalMachineKey(key, view);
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
                     [&] { addInstalls(*this, m_view, jvms, key, keyword::kSdk); });
}

void WindowsRegistry::addJres(JvmList& jvms, const Text& key) {
    guardPassThrough(TXT("Error getting JVM paths from registry."),
                     [&] { addInstalls(*this, m_view, jvms, key, keyword::kJre); });
}

Text WindowsRegistry::readValue(const Text& keyPath, const Text& valueName) {
    return guardPassThrough(TXT("Error getting JVM paths from registry."), [&] {
        const RegistryKey key = openLocalMachineKey(keyPath, m_view);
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

bool WindowsRegistry::hasOther64View() {
    // IsWow64Process came with XP SP2: looked up at run time.
    using Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const Fn isWow64 = reinterpret_cast<Fn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
}
