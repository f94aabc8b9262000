// Where the full editions look for Java when the JavaSoft install keys give no acceptable JVM:
// the keys that Java 9 and later and the vendors' installers write, the JAVA_HOME variable and the
// folders installers and tools unpack Java homes into. The tables are in the order they are read.
#pragma once

#include "jvm/JVMInfo.h"

#include <vector>

// Subkeys of `key` name installs (a version or a vendor's name); each of `tails` (one or two, the
// second may be nullptr) is a path below such a subkey to a key holding `valueName`, the Java home. `bundle` is what the key says the install
// is ("sdk", "jre"), nullptr when it does not say.
struct RegistrySource {
    const Char* key;
    const Char* tails[2];
    const Char* valueName;
    const Char* bundle;
};

// Read below HKEY_LOCAL_MACHINE only.
inline constexpr RegistrySource kJavaSoftSources[] = {
    {TXT("SOFTWARE\\JavaSoft\\JDK"), {TXT(""), nullptr}, TXT("JavaHome"), keyword::kSdk},
    {TXT("SOFTWARE\\JavaSoft\\JRE"), {TXT(""), nullptr}, TXT("JavaHome"), keyword::kJre},
};

// Read below HKEY_LOCAL_MACHINE, then below HKEY_CURRENT_USER (per-user installs).
inline constexpr RegistrySource kVendorSources[] = {
    {TXT("SOFTWARE\\Eclipse Adoptium\\JDK"), {TXT("hotspot\\MSI"), nullptr}, TXT("Path"), keyword::kSdk},
    {TXT("SOFTWARE\\Eclipse Adoptium\\JRE"), {TXT("hotspot\\MSI"), nullptr}, TXT("Path"), keyword::kJre},
    {TXT("SOFTWARE\\AdoptOpenJDK\\JDK"), {TXT("hotspot\\MSI"), TXT("openj9\\MSI")}, TXT("Path"), keyword::kSdk},
    {TXT("SOFTWARE\\AdoptOpenJDK\\JRE"), {TXT("hotspot\\MSI"), TXT("openj9\\MSI")}, TXT("Path"), keyword::kJre},
    {TXT("SOFTWARE\\Microsoft\\JDK"), {TXT("hotspot\\MSI"), nullptr}, TXT("Path"), keyword::kSdk},
    {TXT("SOFTWARE\\Semeru\\JDK"), {TXT("openj9\\MSI"), nullptr}, TXT("Path"), keyword::kSdk},
    {TXT("SOFTWARE\\Semeru\\JRE"), {TXT("openj9\\MSI"), nullptr}, TXT("Path"), keyword::kJre},
    {TXT("SOFTWARE\\Azul Systems\\Zulu"), {TXT(""), nullptr}, TXT("InstallationPath"), nullptr},
    {TXT("SOFTWARE\\BellSoft\\Liberica"), {TXT(""), nullptr}, TXT("InstallationPath"), nullptr},
};

// The variables naming the program folders, and the folders below them (and below
// %LOCALAPPDATA%\Programs) whose child folders are Java homes.
inline constexpr const Char* kProgramFolderVariables[] = {TXT("ProgramW6432"), TXT("ProgramFiles"),
                                                          TXT("ProgramFiles(x86)")};
inline constexpr const Char* kVendorFolders[] = {TXT("Java"),    TXT("Eclipse Adoptium"), TXT("Microsoft"),
                                                 TXT("Zulu"),    TXT("BellSoft"),         TXT("Amazon Corretto"),
                                                 TXT("Semeru")};

// A Java home named by a registry value, the JAVA_HOME variable or an install folder, before its
// VMs are looked for.
struct FoundHome {
    Text home;
    // The key's name below its source key: the version of a home without a release file. Empty
    // where nothing names a version.
    Text name;
    // What the key says the install is; nullptr when it does not say.
    const Char* bundle = nullptr;
    // Where it was found, for the debug log and the message.
    Text source;
    // A child of an install folder: one without a VM is no Java home and is named in the debug log only.
    bool listed = false;
};
using HomeList = std::vector<FoundHome>;
