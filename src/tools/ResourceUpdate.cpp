#include "tools/ResourceUpdate.h"

#include <windows.h>

#include "tools/SystemError.h"

namespace {

const wchar_t* nameOf(const ResourceName& name) {
    return name.text.empty() ? MAKEINTRESOURCEW(name.id) : name.text.c_str();
}

}  // namespace

ResourceUpdate::ResourceUpdate(const Text& path) {
    m_update = BeginUpdateResourceW(path.c_str(), TRUE);
    if (!m_update) throw SystemError::last(TXT("its resources cannot be opened for writing"));
}

ResourceUpdate::~ResourceUpdate() {
    if (m_update) EndUpdateResourceW(m_update, TRUE);
}

void ResourceUpdate::put(const ResourceEntry& resource) {
    if (!UpdateResourceW(m_update, nameOf(resource.type), nameOf(resource.name), resource.language,
                         const_cast<unsigned char*>(resource.data.data()), static_cast<DWORD>(resource.data.size()))) {
        const Text type = resource.type.describe(), name = resource.name.describe();
        throw SystemError::last(TXT("resource %1/%2 cannot be written"), {&type, &name});
    }
}

void ResourceUpdate::commit() {
    HANDLE update = m_update;
    m_update = nullptr;
    if (!EndUpdateResourceW(update, FALSE)) throw SystemError::last(TXT("its resources cannot be written"));
}
