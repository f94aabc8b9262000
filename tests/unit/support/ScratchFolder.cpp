/*
 * Gives a test a folder of its own with helpers to fill, resize, read and date files in it. The
 * constructor derives the name from the process id and a counter, removes leftovers under that
 * name and creates the folder; the destructor removes the tree. Methods take paths relative to the
 * root, which path() joins and wideOf widens for the file calls. Failures in preparing files are
 * recorded without ending the test.
 */
#include "support/ScratchFolder.h"

#include "support/Texts.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Removes `path` and everything below it; links are removed, never followed.
void removeTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // Only a real folder is listed. A link to a folder goes to the next branch, where removing it
    // leaves the folder it points to untouched.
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
        // A read-only file cannot be deleted until that attribute is cleared.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    static unsigned counter = 0;
    // The temporary folder's path is ASCII in the test prefix.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test processes running side by side apart, the counter the folders
    // within one process.
    m_root = widened(std::string(temp) + "launcher-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(++counter));
    // Process ids are reused, so a run that ended without its destructor may have left a folder of
    // this name.
    removeTree(wideOf(m_root));
    if (!CreateDirectoryW(wideOf(m_root).c_str(), nullptr)) ADD_FAILURE() << "cannot make the scratch folder";
}

ScratchFolder::~ScratchFolder() { removeTree(wideOf(m_root)); }

Text ScratchFolder::path(const Text& relative) const {
    return relative.empty() ? m_root : m_root + TXT("\\") + relative;
}

void ScratchFolder::makeFolder(const Text& relative) const {
    const std::wstring full = wideOf(path(relative));
    // The start is the index of the backslash after the root, and the search begins one past it.
    // With root C:\T and a\b the calls make C:\T\a, then the full path when find returns npos.
    // Results are not read here because parents may exist; the check below judges the outcome.
    for (std::wstring::size_type at = wideOf(m_root).size(); at != std::wstring::npos;) {
        at = full.find(L'\\', at + 1);
        CreateDirectoryW(full.substr(0, at).c_str(), nullptr);
    }
    const DWORD attributes = GetFileAttributesW(full.c_str());
    // The invalid value has all bits set, so testing the directory bit alone would take a missing
    // path for a folder.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ADD_FAILURE() << "cannot make a folder";
    }
}

void ScratchFolder::makeFile(const Text& relative, const std::string& bytes) const {
    const auto slash = relative.rfind(TXT('\\'));
    if (slash != Text::npos) makeFolder(relative.substr(0, slash));
    // CREATE_ALWAYS replaces the content of an existing file.
    HANDLE file = CreateFileW(wideOf(path(relative)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make a file";
        return;
    }
    DWORD written = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // An empty file skips the write, leaving both counts at 0.
    if (written != bytes.size()) ADD_FAILURE() << "cannot write a file";
}

void ScratchFolder::setFileSize(const Text& relative, std::uint64_t size) const {
    // OPEN_EXISTING means that the file has to be made first, for instance by makeFile.
    HANDLE file = CreateFileW(wideOf(path(relative)).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts or extends the file at the pointer, so a large file needs no data written.
    // The && chain stops at the first failure, and an invalid handle is never passed on.
    const bool done = file != INVALID_HANDLE_VALUE && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!done) ADD_FAILURE() << "cannot set the size of a file";
}

std::string ScratchFolder::read(const Text& relative) const {
    std::string bytes;
    // Sharing for writing lets the test read a file that another handle still has open for
    // writing.
    HANDLE file = CreateFileW(wideOf(path(relative)).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened reads as empty and records no failure, so a test cannot tell it
    // from an empty one by this result.
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    // A successful read of 0 bytes marks the end of the file; a failed read ends the loop too and
    // keeps what was read so far.
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// A missing path is ignored; an empty `relative` removes the scratch folder itself.
void ScratchFolder::remove(const Text& relative) const { removeTree(wideOf(path(relative))); }

void ScratchFolder::setModificationTime(const Text& relative, std::int64_t unixSeconds) const {
    // FILE_FLAG_BACKUP_SEMANTICS is required to open a folder, so folders can be dated too.
    HANDLE file = CreateFileW(wideOf(path(relative)).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open a file to set its time";
        return;
    }
    // 100-ns intervals since 1601-01-01.
    const std::uint64_t ticks = static_cast<std::uint64_t>(unixSeconds + 11644473600LL) * 10000000ULL;
    // FILETIME holds the count as two 32-bit halves; Unix second 1 is 116444736010000000 ticks,
    // well beyond one half.
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    if (!SetFileTime(file, nullptr, nullptr, &time)) ADD_FAILURE() << "cannot set a file's time";
    CloseHandle(file);
}
