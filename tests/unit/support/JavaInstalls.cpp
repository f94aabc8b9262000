/*
 * Prepares the registry and the disk for tests that look for Java installs. JavaSoftKeys empties
 * the JavaSoft keys at both ends of its life and writes versions below them in between;
 * ScratchFolder does the same for a folder tree of its own. Removal of keys runs in two steps,
 * first opening up permissions and then deleting, because a test may have made a key unreadable.
 * Set-up calls that fail are mostly recorded as nonfatal test failures, so the test goes on.
 */
#include "support/JavaInstalls.h"

#include <windows.h>

#include <gtest/gtest.h>

// A const at namespace scope has internal linkage by default; the extern declarations in the
// header are what let other sources link to these four.
const wchar_t* const kJdkKey = L"SOFTWARE\\JavaSoft\\Java Development Kit";
const wchar_t* const kJreKey = L"SOFTWARE\\JavaSoft\\Java Runtime Environment";
const wchar_t* const kWowJdkKey = L"SOFTWARE\\Wow6432Node\\JavaSoft\\Java Development Kit";
const wchar_t* const kWowJreKey = L"SOFTWARE\\Wow6432Node\\JavaSoft\\Java Runtime Environment";

Text toText(const std::wstring& ascii) {
    Text text;
    for (wchar_t c : ascii) {
        // The character is still appended after the failure is recorded, cut to the width of Char.
        if (c > 0x7F) ADD_FAILURE() << "fixture text is not ASCII";
        text += static_cast<Char>(c);
    }
    return text;
}

namespace {

// Deletes `path` below `root` with all its subkeys; a missing key is fine.
void deleteTree(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    std::wstring previous;
    for (;;) {
        wchar_t name[256];
        DWORD length = 256;
        // Index 0 is read every time because deleting a subkey moves the next one to the front:
        // with a and b below the key, the first pass deletes a and the second finds b. The same
        // name twice running means the deletion did not work, and the loop stops instead of
        // spinning.
        if (RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (name == previous) {
            ADD_FAILURE() << "cannot delete a fixture key";
            break;
        }
        previous = name;
        deleteTree(root, path + L"\\" + name);
    }
    RegCloseKey(key);
    // RegDeleteKeyW refuses a key that still has subkeys, so this comes after the loop.
    RegDeleteKeyW(root, path.c_str());
}

// Returns null after recording a failure; otherwise the caller owns the handle and must close it.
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
    // Only WRITE_DAC is asked for, since a key protected by denyRead would refuse an open that
    // also wanted to read.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);  // no DACL: everything allowed
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
    RegCloseKey(key);
}

void allowAllBelow(const std::wstring& path) {
    // The key itself comes first: until it is readable, the open below fails and its subkeys
    // cannot be listed.
    allowAll(path);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    // Nothing is deleted here, so the index has to advance, unlike in deleteTree.
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // RegEnumKeyExW overwrites the length with that of the name found, so it is set to the
        // full buffer size on each pass.
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        allowAllBelow(path + L"\\" + name);
    }
    RegCloseKey(key);
}

}  // namespace

// Starting from empty keys hides real installs and leftovers of an aborted run from the test; what
// stood there is not put back.
JavaSoftKeys::JavaSoftKeys() { removeAll(); }
JavaSoftKeys::~JavaSoftKeys() { removeAll(); }

void JavaSoftKeys::removeAll() {
    for (const wchar_t* root : {L"SOFTWARE\\JavaSoft", L"SOFTWARE\\Wow6432Node\\JavaSoft"}) {
        // Must run before deleteTree, which returns without a word when it cannot open a key for
        // reading.
        allowAllBelow(root);
        deleteTree(HKEY_LOCAL_MACHINE, root);
    }
    // The Wow6432Node key exists only where a test made it.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node");
}

void JavaSoftKeys::add(const wchar_t* key, const std::wstring& version, const wchar_t* javaHome) {
    HKEY k = createKey(std::wstring(key) + L"\\" + version);
    if (!k) return;
    if (javaHome) {
        // The registry wants bytes with the terminator counted: C:\jdk has 6 characters, so the
        // size is 7 * 2 = 14.
        const DWORD size = static_cast<DWORD>((wcslen(javaHome) + 1) * sizeof(wchar_t));
        RegSetValueExW(k, L"JavaHome", 0, REG_SZ, reinterpret_cast<const BYTE*>(javaHome), size);
    }
    RegCloseKey(k);
}

void JavaSoftKeys::addRaw(const wchar_t* key, const std::wstring& version, const wchar_t* valueName,
                          unsigned long type, const void* data, unsigned long size) {
    HKEY k = createKey(std::wstring(key) + L"\\" + version);
    if (!k) return;
    // Type and byte count go through as given, so a test can store, say, a REG_SZ without its
    // terminator.
    RegSetValueExW(k, valueName, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(k);
}

void JavaSoftKeys::denyRead(const wchar_t* key, const std::wstring& version) {
    const std::wstring path = std::wstring(key) + L"\\" + version;
    HKEY k = nullptr;
    // The key is opened, not created, so it has to be added before it can be protected.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, WRITE_DAC, &k) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot open the key to protect";
        return;
    }
    // An empty DACL grants nothing to anybody.
    ACL acl;
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    // TRUE with a real but empty list denies access; allowAll passes TRUE with a null list, which
    // means the opposite.
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    if (RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, &sd) != ERROR_SUCCESS) ADD_FAILURE() << "RegSetKeySecurity failed";
    RegCloseKey(k);
}

// ---------------------------------------------------------------- scratch folder

namespace {

// Works from the leaves up, because RemoveDirectoryW takes only an empty folder.
void removeTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(child);
            else DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

void makeFolders(const std::wstring& path) {
    // Searching from index 3 skips the backslash of the drive root. For C:\a\b the loop makes C:\a
    // and the call after it makes C:\a\b; folders that exist already are left as they are.
    for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    }
    CreateDirectoryW(path.c_str(), nullptr);
}

}  // namespace

ScratchFolder::ScratchFolder() {
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    std::wstring base(temp, n);
    // GetTempPathW ends its result with a backslash, and the name below adds its own.
    if (!base.empty() && base.back() == L'\\') base.pop_back();
    static unsigned counter = 0;
    for (;;) {
        m_root = base + L"\\jvm-fixture-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        if (CreateDirectoryW(m_root.c_str(), nullptr)) break;
        // A taken name moves on to the next counter value; another error would repeat for each
        // name, so it ends the loop.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create a scratch folder";
            break;
        }
    }
}

ScratchFolder::~ScratchFolder() { removeTree(m_root); }

std::wstring ScratchFolder::path(const std::wstring& relative) const {
    return relative.empty() ? m_root : m_root + L"\\" + relative;
}

void ScratchFolder::touch(const std::wstring& relative) const {
    const std::wstring full = path(relative);
    const auto slash = full.rfind(L'\\');
    makeFolders(full.substr(0, slash));
    // CREATE_ALWAYS also empties a file that was there before.
    HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) ADD_FAILURE() << "cannot create a fixture file";
    else CloseHandle(file);
}

void ScratchFolder::makeFolder(const std::wstring& relative) const { makeFolders(path(relative)); }

void ScratchFolder::remove(const std::wstring& relative) const {
    const std::wstring full = path(relative);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it is ruled out before
    // that bit is tested.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) removeTree(full);
    else DeleteFileW(full.c_str());
}
