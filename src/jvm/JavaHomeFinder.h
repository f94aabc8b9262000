// Finds the Java homes of the full editions' further sources: the newer JavaSoft keys and the
// vendors' keys, the JAVA_HOME variable and the install folders. Reads nothing relative to the
// current directory.
#pragma once

#include "jvm/JavaSources.h"
#include "jvm/WindowsRegistry.h"

class JavaHomeFinder {
public:
    explicit JavaHomeFinder(PassOverNote passOver) : m_passOver(std::move(passOver)) {}

    // HKLM's JavaSoft JDK and JRE keys, then the vendors' keys of HKLM and of HKCU; each HKLM key in
    // the 64-bit and then the 32-bit view where Windows has two.
    void addRegistryHomes(HomeList& homes) const;
    // The home JAVA_HOME names, when it is a full path.
    void addJavaHomeVariable(HomeList& homes) const;
    // Every child folder of each of `folders`, one listing each.
    static void addFolderHomes(HomeList& homes, const std::vector<Text>& folders);
    // The install folders, from the environment: each vendor folder below %ProgramW6432%,
    // %ProgramFiles%, %ProgramFiles(x86)% and %LOCALAPPDATA%\Programs, then %USERPROFILE%\.jdks.
    // Each once (compared without regard to case); variables that are unset or no full path add none.
    static std::vector<Text> installFolders();
    // JAVA_VERSION of the home's release file, quotes removed; empty without one.
    static Text releaseVersion(const Text& home);

private:
    PassOverNote m_passOver;
};
