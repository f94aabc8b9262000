/*
 * Builds a test's scratch folder on disk and deletes it again with the object. The constructor
 * names it by process id and a counter, clears whatever an earlier run left there and keeps the
 * path as edition text. The other methods append a relative path and widen the result for the wide
 * Win32 calls; a target they cannot open becomes a nonfatal test failure.
 */
#include "support/FolderTree.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The temporary folder's path in the edition's text (ASCII in the test prefix).
Text textOf(const std::wstring& wide) {
    Text text;
    for (wchar_t c : wide) text += static_cast<Char>(c);
    return text;
}

// Removes `path` and everything below it; links are removed, never followed.
void removeTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // A junction or directory symlink has both attributes; it falls to the next branch, where
    // RemoveDirectoryW takes the link and leaves its target alone.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = data.cFileName;
                if (name != L"." && name != L"..") removeTree(path + L"\\" + name);
            } while (FindNextFileW(search, &data));
            FindClose(search);
        }
        RemoveDirectoryW(path.c_str());
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW(path.c_str());
    } else {
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
}

}  // namespace

std::wstring wideOf(const Text& text) {
    std::wstring wide;
    // Char may be signed: without the unsigned step the byte 0xE9 would widen to 0xFFE9 instead of
    // 0x00E9.
    for (Char c : text) wide += static_cast<wchar_t>(static_cast<std::make_unsigned_t<Char>>(c));
    return wide;
}

FolderTree::FolderTree() {
    static unsigned counter = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + L"launcher-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++counter);
    removeTree(path);
    if (!CreateDirectoryW(path.c_str(), nullptr)) ADD_FAILURE() << "cannot make the scratch folder";
    m_path = textOf(path);
}

FolderTree::~FolderTree() { removeTree(wideOf(m_path)); }

void FolderTree::makeDirectory(const Text& rel) const {
    const std::wstring full = wideOf(*this / rel);
    // Each pass makes the folder up to the next backslash. With C:\T as the root and a\b as `rel`,
    // the passes make C:\T\a and then, once find gives npos, the full path. A parent that exists
    // already just makes the call fail, so its result is not read.
    for (std::wstring::size_type at = wideOf(m_path).size() + 1; at != std::wstring::npos;) {
        at = full.find(L'\\', at + 1);
        CreateDirectoryW(full.substr(0, at).c_str(), nullptr);
    }
    if (!(GetFileAttributesW(full.c_str()) & FILE_ATTRIBUTE_DIRECTORY)) ADD_FAILURE() << "cannot make a folder";
}

void FolderTree::makeFile(const Text& rel, const std::string& bytes) const {
    const auto slash = rel.rfind(TXT('\\'));
    if (slash != Text::npos) makeDirectory(rel.substr(0, slash));
    HANDLE file = CreateFileW(wideOf(*this / rel).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make a file";
        return;
    }
    DWORD written = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void FolderTree::setModificationTime(const Text& rel, std::int64_t unixSeconds) const {
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS; with it `rel` may name a folder as well
    // as a file.
    HANDLE file = CreateFileW(wideOf(*this / rel).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open a file to set its time";
        return;
    }
    // 100-ns intervals since 1601-01-01.
    const std::uint64_t ticks = static_cast<std::uint64_t>(unixSeconds + 11644473600LL) * 10000000ULL;
    // Unix second 0 gives 116444736000000000 ticks, more than 32 bits hold, so the count is split
    // into two halves.
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    if (!SetFileTime(file, nullptr, nullptr, &time)) ADD_FAILURE() << "cannot set a file's time";
    CloseHandle(file);
}
