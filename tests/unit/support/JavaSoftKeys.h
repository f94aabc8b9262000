// Java install keys under HKLM\SOFTWARE\JavaSoft (and its Wow6432Node twin) for the JVM discovery
// and selection tests. The CTest entries of the unit tests hold the registry resource lock, so
// nothing else writes these keys while a test runs.
#pragma once

#include "editions/Edition.h"

// The four install keys, relative to HKEY_LOCAL_MACHINE.
extern const Char* const kJdkKey;
extern const Char* const kJreKey;
extern const Char* const kWowJdkKey;
extern const Char* const kWowJreKey;

// Removes HKLM\SOFTWARE\JavaSoft and HKLM\SOFTWARE\Wow6432Node\JavaSoft, and the vendors' Java keys
// of HKLM and HKCU (when present) on construction and again on destruction.
class JavaSoftKeys {
public:
    JavaSoftKeys();
    ~JavaSoftKeys();
    JavaSoftKeys(const JavaSoftKeys&) = delete;
    JavaSoftKeys& operator=(const JavaSoftKeys&) = delete;

    // Creates key\version and writes `javaHome` as its JavaHome (a REG_SZ).
    void add(const Text& key, const Text& version, const Text& javaHome);
    // Creates HKLM\keyPath and writes `text` as its value `valueName` (a REG_SZ).
    void addString(const Text& keyPath, const Text& valueName, const Text& text);
    // Creates key\version without a JavaHome.
    void addWithoutJavaHome(const Text& key, const Text& version);
    // Writes a value of any type and size below key\version.
    void addRaw(const Text& key, const Text& version, const Text& valueName, unsigned long type, const void* data,
                unsigned long size);
    // Lets nobody read key\version (the owner may still change the permissions and delete it).
    void denyRead(const Text& key, const Text& version);

private:
    void removeAll();
};
