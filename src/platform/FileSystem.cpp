#include "platform/FileSystem.h"

#include "platform/Handle.h"
#include "platform/Api.h"

#include <type_traits>

namespace {

// A longer path is searched and opened in the "\\?\" form, through the wide calls: the ANSI calls
// convert a path into a buffer of MAX_PATH units first and refuse a longer one.
bool needsLongForm(const Text& path) { return path.size() > kLongestPlainPath; }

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
    const std::wstring wide = wideText(path);
    const std::wstring full =
        api::wholeText<wchar_t>([&](wchar_t* b, DWORD n) { return GetFullPathNameW(wide.c_str(), n, b, nullptr); });
    // The form ends at 32767 units, whatever a system that accepts more would do.
    if (full.size() > 32767 - 8) return std::wstring();
    if (full.empty() || full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0) return full;
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

template <class C>
unsigned long search(const C* pattern, const std::function<void(const FoundEntry&)>& visit) {
    typename api::FindData<C>::Type data;
    FindHandle found(api::findFirstFile(pattern, &data));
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
    } while (api::findNextFile(found.get(), &data));
    return 0;
}

template <class C>
bool findsAny(const C* pattern) {
    typename api::FindData<C>::Type data;
    FindHandle found(api::findFirstFile(pattern, &data));
    return found.valid();
}

}  // namespace

bool fileExists(const Text& path) {
    return needsLongForm(path) ? findsAny(longForm(path).c_str()) : findsAny(path.c_str());
}

unsigned long findEntries(const Text& pattern, const std::function<void(const FoundEntry&)>& visit) {
    if (!needsLongForm(pattern)) return search(pattern.c_str(), visit);
    const std::wstring longPattern = longForm(pattern);
    // Only a path past the 32767 units of the long form has none.
    return longPattern.empty() ? ERROR_FILENAME_EXCED_RANGE : search(longPattern.c_str(), visit);
}

bool readFileIdentity(const Text& path, FileIdentity& identity) {
    FileHandle file(needsLongForm(path) ? api::openForAttributes(longForm(path).c_str())
                                        : api::openForAttributes(path.c_str()));
    if (!file) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.get(), &info)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.indexHigh = info.nFileIndexHigh;
    identity.indexLow = info.nFileIndexLow;
    return true;
}
