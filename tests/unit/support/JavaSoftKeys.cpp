/*
 * Writes Java install keys to the registry for a test and clears them before and after it. Callers
 * pass edition texts, which are widened here, so the registry is reached through the wide calls in
 * either edition. Values go through addRaw, which creates the key under HKEY_LOCAL_MACHINE; add
 * and addString only work out the bytes for it. Clean-up restores access to the JavaSoft keys
 * before deleting them, since denyRead may have closed some.
 */
#include "support/JavaSoftKeys.h"

#include "support/Texts.h"

#include <windows.h>

#include <gtest/gtest.h>

const Char* const kJdkKey = TXT("SOFTWARE\\JavaSoft\\Java Development Kit");
const Char* const kJreKey = TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment");
const Char* const kWowJdkKey = TXT("SOFTWARE\\Wow6432Node\\JavaSoft\\Java Development Kit");
const Char* const kWowJreKey = TXT("SOFTWARE\\Wow6432Node\\JavaSoft\\Java Runtime Environment");

namespace {

// Deletes `path` below `root` with all its subkeys; a missing key is fine.
void deleteTree(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    std::wstring previous;
    for (;;) {
        wchar_t name[256];
        DWORD length = 256;
        // Each successful deletion brings the next subkey to index 0. Getting the same name again
        // shows that the last one survived, which would otherwise loop forever.
        if (RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (name == previous) {
            ADD_FAILURE() << "cannot delete a fixture key";
            break;
        }
        previous = name;
        deleteTree(root, path + L"\\" + name);
    }
    RegCloseKey(key);
    // Only a key without subkeys can be deleted by this call, hence the children first.
    RegDeleteKeyW(root, path.c_str());
}

// Hands the open key to the caller, who closes it; null means that the failure is already
// recorded.
HKEY createKey(const std::wstring& path) {
    HKEY key = nullptr;
    const LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr);
    if (rc != ERROR_SUCCESS) ADD_FAILURE() << "RegCreateKeyExW failed: " << rc;
    return key;
}

// A deleted read-protected key must be readable again first: the owner keeps the right to change
// the permissions.
void allowAll(const std::wstring& path) {
    // Asks for WRITE_DAC alone, because a key with an empty DACL grants its owner no reading.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);  // no DACL: everything allowed
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
    RegCloseKey(key);
}

void allowAllBelow(const std::wstring& path) {
    // Opening up the parent first is what makes the listing of its subkeys possible.
    allowAll(path);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        allowAllBelow(path + L"\\" + name);
    }
    RegCloseKey(key);
}

}  // namespace

JavaSoftKeys::JavaSoftKeys() { removeAll(); }
JavaSoftKeys::~JavaSoftKeys() { removeAll(); }

void JavaSoftKeys::removeAll() {
    for (const wchar_t* root : {L"SOFTWARE\\JavaSoft", L"SOFTWARE\\Wow6432Node\\JavaSoft"}) {
        // deleteTree gives up quietly on a key it cannot read, so access is restored before it
        // runs.
        allowAllBelow(root);
        deleteTree(HKEY_LOCAL_MACHINE, root);
    }
    // Permissions are not reset for these roots, so denyRead is meant for keys below the JavaSoft
    // ones. Below Microsoft only the JDK key goes, as its parent belongs to the system.
    for (const wchar_t* root : {L"SOFTWARE\\Eclipse Adoptium", L"SOFTWARE\\AdoptOpenJDK", L"SOFTWARE\\Microsoft\\JDK",
                                L"SOFTWARE\\Semeru", L"SOFTWARE\\Azul Systems", L"SOFTWARE\\BellSoft"}) {
        deleteTree(HKEY_LOCAL_MACHINE, root);
        deleteTree(HKEY_CURRENT_USER, root);
    }
    // The Wow6432Node key exists only where a test made it.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node");
}

void JavaSoftKeys::add(const Text& key, const Text& version, const Text& javaHome) {
    const std::wstring home = wideOf(javaHome);
    // The size is in bytes and includes the terminator: a home of C:\jre gives (6 + 1) * 2 = 14.
    addRaw(key, version, TXT("JavaHome"), REG_SZ, home.c_str(), static_cast<unsigned long>((home.size() + 1) * sizeof(wchar_t)));
}

void JavaSoftKeys::addString(const Text& keyPath, const Text& valueName, const Text& text) {
    const std::wstring data = wideOf(text);
    // The empty version tells addRaw to use `keyPath` as it stands.
    addRaw(keyPath, Text(), valueName, REG_SZ, data.c_str(), static_cast<unsigned long>((data.size() + 1) * sizeof(wchar_t)));
}

void JavaSoftKeys::addWithoutJavaHome(const Text& key, const Text& version) {
    // The key is created and closed with no value written, so a reader finds the version but no
    // JavaHome.
    if (HKEY k = createKey(wideOf(key + TXT("\\") + version))) RegCloseKey(k);
}

void JavaSoftKeys::addRaw(const Text& key, const Text& version, const Text& valueName, unsigned long type,
                          const void* data, unsigned long size) {
    // With an empty version no backslash is added; otherwise key and version are joined, so
    // version 1.8 becomes the subkey 1.8 of `key`.
    HKEY k = createKey(wideOf(version.empty() ? key : key + TXT("\\") + version));
    if (!k) return;
    RegSetValueExW(k, wideOf(valueName).c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(k);
}

void JavaSoftKeys::denyRead(const Text& key, const Text& version) {
    const std::wstring path = wideOf(key + TXT("\\") + version);
    HKEY k = nullptr;
    // The key must exist already; this open does not create it.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, WRITE_DAC, &k) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot open the key to protect";
        return;
    }
    // An empty DACL grants nothing to anybody.
    ACL acl;
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    // A present but empty list refuses everybody, whereas the null list in allowAll admits
    // everybody.
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    if (RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, &sd) != ERROR_SUCCESS) ADD_FAILURE() << "RegSetKeySecurity failed";
    RegCloseKey(k);
}
