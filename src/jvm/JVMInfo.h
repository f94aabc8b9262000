// One candidate or chosen Java VM, and its sort key.
#pragma once

#include "editions/Edition.h"

// The keyword vocabulary of bundles and VM types, shared by the records, the settings and the
// selection. Compared exactly, case included.
namespace keyword {
inline constexpr const Char* kJre = TXT("jre");
inline constexpr const Char* kSdk = TXT("sdk");
inline constexpr const Char* kClient = TXT("client");
inline constexpr const Char* kServer = TXT("server");
inline constexpr const Char* kPreferJre = TXT("prefer_jre");
inline constexpr const Char* kPreferSdk = TXT("prefer_sdk");
inline constexpr const Char* kRequireJre = TXT("require_jre");
inline constexpr const Char* kRequireSdk = TXT("require_sdk");
inline constexpr const Char* kPreferClient = TXT("prefer_client");
inline constexpr const Char* kPreferServer = TXT("prefer_server");
inline constexpr const Char* kRequireClient = TXT("require_client");
inline constexpr const Char* kRequireServer = TXT("require_server");
}  // namespace keyword

// A plain value: copyable and assignable member by member. A new record has every text empty and
// is acceptable.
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
    // Where a candidate of the further sources was found (a key, JAVA_HOME, a folder); empty for
    // the JavaSoft install keys. Not part of toString.
    const Text& getSource() const { return m_source; }
    void setSource(const Text& v) { m_source = v; }
    // Sets the JRE bin directory (with its trailing backslash) of a home whose layout was probed.
    void setJrePath(const Text& v) { m_jrePath = v; }
    bool isAcceptable() const { return m_acceptable; }
    void setAcceptable(bool v) { m_acceptable = v; }

    // Every member after its label, for the debug log.
    Text toString() const;
    // The sort key of a version text: four parts, each at least three characters, each followed
    // by a dot ("1.6.0_31" gives "001.006.000.031."). Tokens are split at "." and "_"; missing
    // parts are "0", tokens after the fourth are ignored. A text with no token at all gives
    // "000.000.000.000.". Texts and parts of any length are kept whole.
    static Text toComparableVersion(const Text& version);
    // The sort key's version part of a candidate of no known version: "-" orders before every
    // digit, so such a candidate ranks below every versioned one.
    static constexpr const Char* kNoKnownVersion = TXT("-");
    // Appends the bundle rank item ("B0." to "B3.") for the desired bundle setting; rank 0 makes
    // the record unacceptable. Needs the record's bundle set.
    void adjustComparableVersionForBundle(const Text& desiredBundle);
    // Appends the VM-type rank item ("D0." to "D3.") for the desired VM-type setting; rank 0
    // makes the record unacceptable. Needs the record's VM type set.
    void adjustComparableVersionForBinJvmDir(const Text& desiredBinJvmDir);
    // The JRE bin directory with a trailing backslash; computed on first use, then reused.
    const Text& getJrePath();
    // The JRE bin directory, the VM type and "\jvm.dll".
    Text getJvmDllPath(const Text& binJvmDir);
    bool jvmDllExists(const Text& binJvmDir);
    // A new record, owned by the caller, with this record's Java home, bundle and version and
    // everything else initial.
    JVMInfo* cloneBase() const;

private:
    Text m_javaBundle;
    Text m_binJvmDir;
    Text m_version;
    Text m_comparableVersion;
    Text m_jvmPath;
    Text m_javaHomePath;
    Text m_jrePath;
    Text m_source;
    bool m_acceptable = true;
};
