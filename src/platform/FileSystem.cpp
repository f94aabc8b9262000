#include "platform/FileSystem.h"

#include "platform/Handle.h"
#include "platform/Api.h"

bool fileExists(const Text& path) {
    typename api::FindData<Char>::Type data;
    FindHandle search(api::findFirstFile(path.c_str(), &data));
    return search.valid();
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

void findEntries(const Text& pattern, const std::function<void(const FoundEntry&)>& visit) {
    // Windows refuses longer patterns; Wine would search them. Refusing here keeps both alike.
    if (pattern.size() > kLongestSearchPattern) return;
    typename api::FindData<Char>::Type data;
    FindHandle search(api::findFirstFile(pattern.c_str(), &data));
    if (!search) return;
    do {
        const FoundEntry entry{data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                               (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0};
        visit(entry);
    } while (api::findNextFile(search.get(), &data));
}

bool readFileIdentity(const Text& path, FileIdentity& identity) {
    FileHandle file(api::openForAttributes(path.c_str()));
    if (!file) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.get(), &info)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.indexHigh = info.nFileIndexHigh;
    identity.indexLow = info.nFileIndexLow;
    return true;
}

Text fullPath(const Text& path) {
    Char buffer[MAX_PATH];
    const DWORD n = api::getFullPathName(path.c_str(), MAX_PATH, buffer);
    if (n == 0) return path;
    if (n < MAX_PATH) return Text(buffer, n);
    Text whole(n, TXT('\0'));
    const DWORD m = api::getFullPathName(path.c_str(), n, &whole[0]);
    if (m == 0 || m >= n) return path;
    whole.resize(m);
    return whole;
}
