// One candidate or chosen Java VM, and its sort key.
#pragma once

#include "editions/Edition.h"

class JVMInfo {
public:
    JVMInfo() = default;

    const Text& getJvmPath() const { return m_jvmPath; }
    void setJvmPath(const Text& v) { m_jvmPath = v; }
    const Text& getJavaHomePath() const { return m_javaHomePath; }
    void setJavaHomePath(const Text& v) { m_javaHomePath = v; }
    const Text& getVersion() const { return m_version; }
    void setVersion(const Text& v) { m_version = v; }
    const Text& getComparableVersion() const { return m_comparableVersion; }
    void setComparableVersion(const Text& v) { m_comparableVersion = v; }
    const Text& getJavaBundle() const { return m_javaBundle; }
    void setJavaBundle(const Text& v) { m_javaBundle = v; }
    const Text& getBinJvmDir() const { return m_binJvmDir; }
    void setBinJvmDir(const Text& v) { m_binJvmDir = v; }
    bool isAcceptable() const { return m_acceptable; }
    void setAcceptable(bool v) { m_acceptable = v; }

    // Every member after its label, for the debug log.
    Text toString() const;
    // The sort key of a version text: four parts, each at least three characters, each followed
    // by a dot ("1.6.0_31" gives "001.006.000.031.").
    static Text toComparableVersion(const Text& version);
    // Appends the bundle rank item "B%u." for the desired bundle setting.
    void adjustComparableVersionForBundle(const Text& desiredBundle);
    // Appends the VM-type rank item "D%u." for the desired VM-type setting.
    void adjustComparableVersionForBinJvmDir(const Text& desiredBinJvmDir);
    // The JRE bin directory with a trailing backslash; computed on first use, then reused.
    const Text& getJrePath();
    // The JRE bin directory, the VM type and "\jvm.dll".
    Text getJvmDllPath(const Text& binJvmDir);
    bool jvmDllExists(const Text& binJvmDir);
    // A new record (owned by the caller) with this record's Java home, bundle and version.
    JVMInfo* cloneBase() const;

private:
    Text m_javaBundle;
    Text m_binJvmDir;
    Text m_version;
    Text m_comparableVersion;
    Text m_jvmPath;
    Text m_javaHomePath;
    Text m_jrePath;
    bool m_acceptable = true;
};
