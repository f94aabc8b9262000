#include "settings/FileSystem.h"

#include "driver/Handle.h"
#include "editions/Api.h"

bool fileExists(const Text& path) {
    typename api::FindData<Char>::Type data;
    FindHandle search(api::findFirstFile(path.c_str(), &data));
    return search.valid();
}

void findEntries(const Text& pattern, const std::function<void(const Text&, bool)>& visit) {
    typename api::FindData<Char>::Type data;
    FindHandle search(api::findFirstFile(pattern.c_str(), &data));
    if (!search) return;
    do {
        visit(Text(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (api::findNextFile(search.get(), &data));
}
