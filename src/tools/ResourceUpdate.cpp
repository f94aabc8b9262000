#include "tools/ResourceUpdate.h"

#include <windows.h>

#include <string>

#include "tools/SystemError.h"

ResourceUpdate::ResourceUpdate(const Text& path) {
    m_update = BeginUpdateResourceW(path.c_str(), FALSE);
    if (!m_update) throw SystemError::last(TXT("its resources cannot be opened for writing"));
}

ResourceUpdate::~ResourceUpdate() {
    if (m_update) EndUpdateResourceW(m_update, TRUE);
}

void ResourceUpdate::apply(const ResourceChange& change) {
    const wchar_t* name = change.name.text.empty() ? MAKEINTRESOURCEW(change.name.id) : change.name.text.c_str();
    // A null pointer with size 0 deletes the resource of that type, name and language.
    void* data = change.data.empty() ? nullptr : const_cast<unsigned char*>(change.data.data());
    if (!UpdateResourceW(m_update, MAKEINTRESOURCEW(change.type), name, change.language, data,
                         static_cast<DWORD>(change.data.size())))
        throw SystemError::last(TXT("resource ") + std::to_wstring(change.type) + TXT("/") +
                                (change.name.text.empty() ? std::to_wstring(change.name.id) : change.name.text) +
                                TXT(" cannot be written"));
}

void ResourceUpdate::commit() {
    HANDLE update = m_update;
    m_update = nullptr;
    if (!EndUpdateResourceW(update, FALSE)) throw SystemError::last(TXT("its resources cannot be written"));
}
