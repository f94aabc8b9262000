#include "platform/Registry.h"

#include "platform/Api.h"

#include <vector>

namespace {

HKEY rootKey(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

REGSAM viewFlag(RegistryView view) {
    switch (view) {
        case RegistryView::Bits64: return KEY_WOW64_64KEY;
        case RegistryView::Bits32: return KEY_WOW64_32KEY;
        case RegistryView::Own: break;
    }
    return 0;
}

HKEY openKey(HKEY parent, const Text& path, REGSAM flag) {
    HKEY opened = nullptr;
    if (api::regOpenKeyEx(parent, path.c_str(), KEY_READ | flag, &opened) != ERROR_SUCCESS) return nullptr;
    return opened;
}

// The text of string data, up to its first NUL; stored data need not end in one.
Text textOf(const std::vector<Char>& data, DWORD bytes) {
    const std::size_t length = bytes / sizeof(Char);
    std::size_t end = 0;
    while (end < length && data[end] != 0) ++end;
    return Text(data.data(), end);
}

// `text` with %NAME% expanded as the system does; the text as it is when expansion fails.
Text expanded(const Text& text) {
    std::vector<Char> buffer(text.size() + 64);
    for (;;) {
        const DWORD needed = api::expandEnvironmentStrings(text.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (needed == 0) return text;
        if (needed <= buffer.size()) return Text(buffer.data());
        buffer.resize(needed);
    }
}

}  // namespace

Registry::Registry(RegistryRoot root, const Text& path, RegistryView view)
    : m_key(openKey(rootKey(root), path, viewFlag(view))), m_viewFlag(viewFlag(view)) {}

Registry::Registry(const Registry& parent, const Text& path)
    : m_key(parent.isOpen() ? openKey(parent.m_key, path, static_cast<REGSAM>(parent.m_viewFlag)) : nullptr),
      m_viewFlag(parent.m_viewFlag) {}

Registry::~Registry() {
    if (m_key != nullptr) api::regCloseKey(m_key);
}

std::vector<Text> Registry::subkeyNames() const {
    std::vector<Text> names;
    if (m_key == nullptr) return names;
    Char name[260];
    for (DWORD index = 0;; ++index) {
        DWORD length = 260;  // in and out: reset for every index
        if (api::regEnumKeyEx(m_key, index, name, &length) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

RegistryValue Registry::value(const Text& name) const {
    RegistryValue result;
    if (m_key == nullptr) {
        result.status = ValueStatus::Unreadable;
        return result;
    }
    DWORD type = 0;
    DWORD size = 0;
    LONG status = api::regQueryValueEx(m_key, name.c_str(), &type, nullptr, &size);
    std::vector<Char> data;
    // The value may grow between the two calls: asked again with the size then reported.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            result.status = ValueStatus::WrongType;
            return result;
        }
        data.assign(size / sizeof(Char) + 1, 0);
        DWORD read = static_cast<DWORD>((data.size() - 1) * sizeof(Char));
        status = api::regQueryValueEx(m_key, name.c_str(), &type, reinterpret_cast<BYTE*>(data.data()), &read);
        if (status == ERROR_SUCCESS) {
            if (type != REG_SZ && type != REG_EXPAND_SZ) {
                result.status = ValueStatus::WrongType;
                return result;
            }
            result.status = ValueStatus::Text;
            result.text = textOf(data, read);
            if (type == REG_EXPAND_SZ) result.text = expanded(result.text);
            return result;
        }
        size = read;
    }
    result.status = status == ERROR_FILE_NOT_FOUND ? ValueStatus::Missing : ValueStatus::Unreadable;
    return result;
}

bool Registry::isWow64Process() {
    // IsWow64Process came with XP SP2: looked up at run time.
    using Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const Fn isWow64 = reinterpret_cast<Fn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

bool Registry::hasTwoViews() { return sizeof(void*) == 8 || isWow64Process(); }
