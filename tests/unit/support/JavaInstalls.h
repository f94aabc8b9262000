// Fixtures for the JVM discovery and selection tests: Java install keys under
// HKLM\SOFTWARE\JavaSoft (and its Wow6432Node twin) and stand-in Java homes in a scratch folder.
// The CTest entries of the unit tests hold the registry resource lock, so nothing else writes these
// keys while a test runs.
#pragma once

#include "editions/Edition.h"

#include <string>

// The four install keys, relative to HKEY_LOCAL_MACHINE.
extern const wchar_t* const kJdkKey;
extern const wchar_t* const kJreKey;
extern const wchar_t* const kWowJdkKey;
extern const wchar_t* const kWowJreKey;

// The text of an ASCII wide string in the edition's own form.
Text toText(const std::wstring& ascii);

// Removes HKLM\SOFTWARE\JavaSoft and HKLM\SOFTWARE\Wow6432Node\JavaSoft (when present) on
// construction and again on destruction.
class JavaSoftKeys {
public:
    JavaSoftKeys();
    ~JavaSoftKeys();
    JavaSoftKeys(const JavaSoftKeys&) = delete;
    JavaSoftKeys& operator=(const JavaSoftKeys&) = delete;

    // Creates key\version; writes JavaHome as a REG_SZ unless `javaHome` is null.
    void add(const wchar_t* key, const std::wstring& version, const wchar_t* javaHome);
    void add(const wchar_t* key, const std::wstring& version, const std::wstring& javaHome) {
        add(key, version, javaHome.c_str());
    }
    // Writes a value of any type and size below key\version.
    void addRaw(const wchar_t* key, const std::wstring& version, const wchar_t* valueName, unsigned long type,
                const void* data, unsigned long size);
    // Lets nobody read key\version (the owner may still change the permissions and delete it).
    void denyRead(const wchar_t* key, const std::wstring& version);

private:
    void removeAll();
};

// A fresh folder under the temporary folder, removed with everything in it on destruction.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The Windows path of `relative` ("" for the folder itself), without a trailing backslash.
    std::wstring path(const std::wstring& relative = std::wstring()) const;
    // Creates an empty file (and the folders above it).
    void touch(const std::wstring& relative) const;
    // Creates a folder (and the folders above it).
    void makeFolder(const std::wstring& relative) const;
    void remove(const std::wstring& relative) const;

private:
    std::wstring m_root;
};
