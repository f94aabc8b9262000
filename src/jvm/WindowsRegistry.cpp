#include "jvm/WindowsRegistry.h"

#include "base/Guards.h"
#include "editions/TextFormat.h"
#include "platform/FileSystem.h"

#include <utility>

namespace {

Text rootName(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? TXT("HKCU\\") : TXT("HKLM\\"); }

Text viewName(RegistryView view) {
    switch (view) {
        case RegistryView::Bits64: return TXT(", 64-bit view");
        case RegistryView::Bits32: return TXT(", 32-bit view");
        case RegistryView::Own: break;
    }
    return Text();
}

}  // namespace

void WindowsRegistry::addJdks(JvmList& jvms, const Text& key) {
    guardPassThrough(TXT("Error getting JVM paths from registry."), [&] { addInstalls(jvms, key, keyword::kSdk); });
}

void WindowsRegistry::addJres(JvmList& jvms, const Text& key) {
    guardPassThrough(TXT("Error getting JVM paths from registry."), [&] { addInstalls(jvms, key, keyword::kJre); });
}

void WindowsRegistry::addInstalls(JvmList& jvms, const Text& key, const Char* bundle) {
    const Registry installs(RegistryRoot::LocalMachine, key, m_view);
    for (const Text& version : installs.subkeyNames()) {
        if (version.empty()) continue;
        const Text path = joined({key, TXT("\\"), version});
        const Text javaHome = javaHomeOf(readLocalMachineValue(path, TXT("JavaHome")),
                                         joined({TXT("HKLM\\"), path, viewName(m_view), TXT(", value JavaHome")}));
        if (javaHome.empty()) continue;
        JVMInfo jvm;
        jvm.setJavaBundle(bundle);
        jvm.setJavaHomePath(javaHome);
        jvm.setVersion(version);
        jvms.push_back(std::move(jvm));
    }
}

Text WindowsRegistry::readValue(const Text& keyPath, const Text& valueName) {
    return guardPassThrough(TXT("Error getting JVM paths from registry."), [&] {
        const RegistryValue value = readLocalMachineValue(keyPath, valueName);
        return value.status == ValueStatus::Text ? value.text : Text();
    });
}

RegistryValue WindowsRegistry::readLocalMachineValue(const Text& keyPath, const Text& valueName) {
    const Registry key(RegistryRoot::LocalMachine, keyPath, m_view);
    if (!key.isOpen()) {
        if constexpr (edition::kStrictRegistryRead) throw Text(TXT("Error opening registry key ") + keyPath);
        return RegistryValue();
    }
    RegistryValue value = key.value(valueName);
    if constexpr (edition::kStrictRegistryRead) {
        if (value.status == ValueStatus::Unreadable) {
            throw Text(joined({TXT("Error opening registry key "), keyPath, TXT(", value name "), valueName}));
        }
    }
    return value;
}

Text WindowsRegistry::javaHomeOf(const RegistryValue& value, const Text& where) {
    const auto passOver = [&](const Text& why) {
        if (m_passOver) m_passOver(where + why);
    };
    if (value.status == ValueStatus::WrongType) {
        passOver(TXT(": not a string value"));
        return Text();
    }
    if (value.status != ValueStatus::Text || value.text.empty()) return Text();
    // A relative path would be completed by the current directory.
    if (!isFullPath(value.text)) {
        passOver(joined({TXT(" ("), value.text, TXT("): not a full path")}));
        return Text();
    }
    return value.text;
}

void WindowsRegistry::addHomes(HomeList& homes, RegistryRoot root, const RegistrySource& source) {
    guardPassThrough(TXT("Error getting JVM paths from registry."), [&] {
        const Registry installs(root, source.key, m_view);
        for (const Text& name : installs.subkeyNames()) {
            if (name.empty()) continue;
            for (const Char* tail : source.tails) {
                if (tail == nullptr) break;
                const Text below = *tail != 0 ? joined({name, TXT("\\"), tail}) : name;
                const Registry install(installs, below);
                if (!install.isOpen()) continue;
                const Text where = joined({rootName(root), source.key, TXT("\\"), below, viewName(m_view)});
                const Text home = javaHomeOf(install.value(source.valueName), joined({where, TXT(", value "), source.valueName}));
                if (home.empty()) continue;
                FoundHome found;
                found.home = home;
                found.name = name;
                found.bundle = source.bundle;
                found.source = where;
                homes.push_back(std::move(found));
            }
        }
    });
}
