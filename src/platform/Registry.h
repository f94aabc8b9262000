// The Win32 registry, read only: a key opened below a root in a chosen view, its subkeys, and its
// values with their exact types.
#pragma once

#include "editions/Edition.h"

#include <vector>

struct HKEY__;

enum class RegistryRoot { LocalMachine, CurrentUser };

// Own: the view of this process, no flag added. Bits64 and Bits32 name a view of 64-bit Windows
// explicitly (KEY_WOW64_64KEY, KEY_WOW64_32KEY); 32-bit Windows ignores both flags.
enum class RegistryView { Own, Bits64, Bits32 };

// What reading a value gave: its text (Text), no such value (Missing), a value that holds no
// string (WrongType), or any other failure (Unreadable).
enum class ValueStatus { Text, Missing, WrongType, Unreadable };
struct RegistryValue {
    ValueStatus status = ValueStatus::Missing;
    Text text;
};

// One key, opened for reading and closed on destruction.
class Registry {
public:
    // Opens `path` below `root`; not open when it cannot be opened, whatever the reason.
    Registry(RegistryRoot root, const Text& path, RegistryView view);
    // Opens `path` below the open key `parent`, in the parent's view.
    Registry(const Registry& parent, const Text& path);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    bool isOpen() const { return m_key != nullptr; }

    // The names of the subkeys, in the order the registry enumerates them; the enumeration ends at
    // the first failure. Key names are at most 255 characters.
    std::vector<Text> subkeyNames() const;

    // A REG_SZ value as stored (up to its first NUL), a REG_EXPAND_SZ value with its variables
    // expanded; any other type is WrongType. The value is read whole, with the size the registry
    // reports, however long it is.
    RegistryValue value(const Text& name) const;

    // True when this process is a 32-bit one on 64-bit Windows (WOW64).
    static bool isWow64Process();
    // True on 64-bit Windows, where the registry has a 64-bit and a 32-bit view.
    static bool hasTwoViews();

private:
    HKEY__* m_key = nullptr;
    unsigned long m_viewFlag = 0;
};
