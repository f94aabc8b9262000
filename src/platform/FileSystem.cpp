#include "platform/FileSystem.h"

#include "platform/Handle.h"
#include "platform/Api.h"

#include <type_traits>

namespace {

// A longer path is searched and opened in the "\\?\" form, through the wide calls: the ANSI calls
// convert a path into a buffer of MAX_PATH units first and refuse a longer one.
bool needsLongForm(const Text& path) { return path.size() > kLongestPlainPath; }

// The wide calls, looked up at run time: the narrow edition imports none, since the oldest systems
// it runs on lack them (there the lookup finds nothing, or a stub that fails).
using api::kernelEntry;
struct WideCalls {
    decltype(&FindFirstFileW) findFirst = kernelEntry<decltype(&FindFirstFileW)>("FindFirstFileW");
    decltype(&FindNextFileW) findNext = kernelEntry<decltype(&FindNextFileW)>("FindNextFileW");
    decltype(&GetFullPathNameW) fullPathName = kernelEntry<decltype(&GetFullPathNameW)>("GetFullPathNameW");
    decltype(&CreateFileW) createFile = kernelEntry<decltype(&CreateFileW)>("CreateFileW");
    decltype(&GetFileAttributesW) fileAttributes = kernelEntry<decltype(&GetFileAttributesW)>("GetFileAttributesW");
    bool present() const {
        return findFirst != nullptr && findNext != nullptr && fullPathName != nullptr && createFile != nullptr &&
               fileAttributes != nullptr;
    }
};
const WideCalls& wideCalls() {
    static const WideCalls calls;
    return calls;
}

// (The wide edition searches through the wide pair alone.)
[[maybe_unused]] HANDLE findFirst(const char* pattern, WIN32_FIND_DATAA* data) {
    return api::findFirstFile(pattern, data);
}
[[maybe_unused]] BOOL findNext(HANDLE search, WIN32_FIND_DATAA* data) { return api::findNextFile(search, data); }
HANDLE findFirst(const wchar_t* pattern, WIN32_FIND_DATAW* data) { return wideCalls().findFirst(pattern, data); }
BOOL findNext(HANDLE search, WIN32_FIND_DATAW* data) { return wideCalls().findNext(search, data); }

// `text` begins with the `n` units of `prefix` (given with their count: no wide run-time call).
bool beginsWith(const std::wstring& text, const wchar_t* prefix, std::size_t n) {
    return text.size() >= n && text.compare(0, n, prefix, n) == 0;
}

template <class C>
std::wstring wideText(const std::basic_string<C>& text) {
    if constexpr (std::is_same_v<C, wchar_t>) {
        return text;
    } else {
        const int size = static_cast<int>(text.size());
        const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(n), L'\0');
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], n);
        return wide;
    }
}

template <class C>
std::basic_string<C> textOfWide(const wchar_t* wide) {
    if constexpr (std::is_same_v<C, wchar_t>) {
        return wide;
    } else {
        const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (n <= 1) return std::basic_string<C>();
        std::basic_string<C> text(static_cast<std::size_t>(n), '\0');
        WideCharToMultiByte(CP_ACP, 0, wide, -1, &text[0], n, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(n - 1));
        return text;
    }
}

// "\\?\C:\..." or "\\?\UNC\server\share\..." for `path`, made absolute against the current
// directory (the form takes no relative path, no "." or ".." and no "/"); empty when that would
// pass the 32767 units the form allows.
std::wstring longForm(const Text& path) {
    if (!wideCalls().present()) return std::wstring();
    const std::wstring wide = wideText(path);
    const std::wstring full = api::wholeText<wchar_t>(
        [&](wchar_t* b, DWORD n) { return wideCalls().fullPathName(wide.c_str(), n, b, nullptr); });
    // The form ends at 32767 units, whatever a system that accepts more would do.
    if (full.empty() || full.size() > 32767 - 8) return std::wstring();
    if (beginsWith(full, L"\\\\?\\", 4) || beginsWith(full, L"\\\\.\\", 4)) return full;
    std::wstring form(L"\\\\?\\", 4);
    if (beginsWith(full, L"\\\\", 2)) form.append(L"UNC", 3).append(full, 1, std::wstring::npos);
    else form.append(full);
    return form;
}

template <class C>
unsigned long search(const C* pattern, Visitor<void(const FoundEntry&)> visit) {
    typename api::FindData<C>::Type data;
    FindHandle found(findFirst(pattern, &data));
    if (!found) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? 0 : error;
    }
    do {
        const bool isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if constexpr (std::is_same_v<C, Char>) {
            visit(FoundEntry{data.cFileName, isDirectory, isLink});
        } else {
            const Text name = textOfWide<Char>(data.cFileName);
            visit(FoundEntry{name.c_str(), isDirectory, isLink});
        }
    } while (findNext(found.get(), &data));
    return 0;
}

// Opens the directory or file at the long form of `path` for questions about it only.
HANDLE openLongForAttributes(const Text& path) {
    const std::wstring form = longForm(path);
    if (form.empty()) return INVALID_HANDLE_VALUE;
    return wideCalls().createFile(form.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

template <class C>
bool findsAny(const C* pattern) {
    typename api::FindData<C>::Type data;
    FindHandle found(findFirst(pattern, &data));
    return found.valid();
}

bool isOneOf(Char c, const Char* set) {
    while (*set != TXT('\0') && *set != c) ++set;
    return *set != TXT('\0');
}

// A path with no wildcard, no separator, dot, blank or colon at its end and no "\\" at its start
// (a share, a device): a search for it finds an entry exactly when the path has attributes.
bool isPlainName(const Text& path) {
    if (path.size() < 2 || (path[0] == TXT('\\') && path[1] == TXT('\\')) || isOneOf(path.back(), TXT("\\/.: "))) {
        return false;
    }
    for (const Char c : path) {
        if (isOneOf(c, TXT("*?<>\""))) return false;
    }
    return true;
}

}  // namespace

// The attributes come from one query; the search opens and reads the parent folder. Attributes
// that cannot be read for another reason than a missing name (a file locked, access refused) leave
// the answer to the search.
bool fileExists(const Text& path) {
    if (!needsLongForm(path)) {
        if (isPlainName(path)) {
            if (api::getFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
        }
        return findsAny(path.c_str());
    }
    const std::wstring form = longForm(path);
    return !form.empty() && findsAny(form.c_str());
}

bool isFile(const Text& path) {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    if (!needsLongForm(path)) {
        attributes = api::getFileAttributes(path.c_str());
    } else {
        // Empty where the wide calls are missing.
        const std::wstring form = longForm(path);
        if (!form.empty()) attributes = wideCalls().fileAttributes(form.c_str());
    }
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool readFileStart(const Text& path, std::size_t most, std::string& bytes) {
    FileHandle file(api::openForReading(path.c_str()));
    if (!file) return false;
    bytes.resize(most);
    std::size_t got = 0;
    while (got < most) {
        DWORD read = 0;
        if (!ReadFile(file.get(), &bytes[got], static_cast<DWORD>(most - got), &read, nullptr)) return false;
        if (read == 0) break;
        got += read;
    }
    bytes.resize(got);
    return true;
}

unsigned long findEntries(const Text& pattern, Visitor<void(const FoundEntry&)> visit) {
    if (!needsLongForm(pattern)) return search(pattern.c_str(), visit);
    if (!wideCalls().present()) return ERROR_CALL_NOT_IMPLEMENTED;
    const std::wstring longPattern = longForm(pattern);
    // Only a path past the 32767 units of the long form has none.
    return longPattern.empty() ? ERROR_FILENAME_EXCED_RANGE : search(longPattern.c_str(), visit);
}

bool readFileIdentity(const Text& path, FileIdentity& identity) {
    FileHandle file(needsLongForm(path) ? openLongForAttributes(path) : api::openForAttributes(path.c_str()));
    if (!file) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.get(), &info)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.indexHigh = info.nFileIndexHigh;
    identity.indexLow = info.nFileIndexLow;
    return true;
}

Text fullPath(const Text& path) {
    const Text full = api::wholeText<Char>([&](Char* b, DWORD n) { return api::getFullPathName(path.c_str(), n, b); });
    return full.empty() ? path : full;
}

bool shortPathName(const Text& path, Text& shortPath) {
    const DWORD size = api::getShortPathName(path.c_str(), nullptr, 0);
    if (size == 0) return false;
    Text buffer(size, TXT('\0'));
    const DWORD n = api::getShortPathName(path.c_str(), &buffer[0], size);
    if (n == 0 || n >= size) return false;
    buffer.resize(n);
    shortPath = buffer;
    return true;
}
