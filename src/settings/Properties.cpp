#include "settings/Properties.h"

#include "config/PropertiesFile.h"
#include "config/PropertyFileEntry.h"
#include "config/Trim.h"
#include "driver/ErrorPath.h"
#include "driver/Guards.h"
#include "driver/Process.h"
#include "editions/TextFormat.h"
#include "jvm/JVMInfo.h"
#include "settings/FileSystem.h"
#include "settings/MemorySizing.h"
#include "settings/PathAssembly.h"

namespace {

bool startsWith(const Text& text, const Char* prefix) {
    const Text p(prefix);
    return text.size() >= p.size() && text.compare(0, p.size(), p) == 0;
}

Text heapOption(const Char* prefix, std::int32_t kb) { return Text(prefix) + decimalText(kb) + TXT("k"); }

}  // namespace

bool isTrue(const Text& text) {
    const Text t = trim(text);
    if (t.empty()) return false;
    const Char c = t[0];
    return c == TXT('T') || c == TXT('t') || c == TXT('Y') || c == TXT('y');
}

// ---------------------------------------------------------------- start-up values

void Properties::setFullPathAndNameOfExe(const Text& path) {
    m_fullPathAndNameOfExe = path;
    const auto slash = path.rfind(TXT('\\'));
    if (slash == Text::npos) return;
    m_selfHomePath = path.substr(0, slash);
    // An executable in a folder named exactly "bin" has that folder's parent as its home.
    const auto parent = m_selfHomePath.rfind(TXT('\\'));
    if (parent != Text::npos && m_selfHomePath.compare(parent, Text::npos, TXT("\\bin")) == 0) {
        m_selfHomePath.erase(parent);
    }
}

void Properties::setCallerDir(const Text& path) { m_callerDir = path; }

void Properties::setCommandLineArgumentCount(std::uint32_t count) { m_commandLineArgumentCount = count; }

void Properties::setCommandLineArgument(const Text& value, std::uint32_t index) {
    if (m_commandLineArguments.size() < static_cast<std::size_t>(index) + 1) m_commandLineArguments.resize(index + 1);
    m_commandLineArguments[index] = value;
}

// ---------------------------------------------------------------- single settings

void Properties::setMainClass(const Text& value) { m_mainClass = value; }

void Properties::setJavaBundle(const Text& value) {
    m_javaBundle = lowercasedAscii(value);
    if (m_javaBundle == TXT("sdk")) m_javaBundle = TXT("require_sdk");
    else if (m_javaBundle == TXT("jre")) m_javaBundle = TXT("require_jre");
}

void Properties::setCustomBinJvmDir(const Text& value) {
    m_customBinJvmDir = lowercasedAscii(value);
    if (m_customBinJvmDir == TXT("client")) m_customBinJvmDir = TXT("require_client");
    else if (m_customBinJvmDir == TXT("server")) m_customBinJvmDir = TXT("require_server");
}

void Properties::setCustomJvmPath(const Text& value) {
    if constexpr (edition::kCheckCustomPathsExist) {
        if (!fileExists(value)) return;
    }
    m_customJvmPath = lowercasedAscii(value);
}

void Properties::setCustomJavaHomePath(const Text& value) {
    if constexpr (edition::kCheckCustomPathsExist) {
        if (!fileExists(value)) return;
    }
    m_customJavaHomePath = value;
}

void Properties::setMinJavaVersion(const Text& value) { m_minJavaVersion = value; }
void Properties::setMaxJavaVersion(const Text& value) { m_maxJavaVersion = value; }
void Properties::setTrapConsoleCtrl(const Text& value) { m_trapConsoleCtrl = value; }
void Properties::setDebugFile(const Text& value) { m_debugFile = value; }
void Properties::setWorkingDir(const Text& value) { m_workingDir = value; }
void Properties::setSplashFile(const Text& value) { m_splashFile = value; }
void Properties::setErrorDefaultText(const Text& value) { setDefaultErrorText(value); }
void Properties::setErrorShowDetail(bool show) { setShowErrorDetail(show); }
void Properties::setMemoryCheckLimits(const Text& value) { m_memoryCheckLimits = isTrue(value); }

// ---------------------------------------------------------------- arguments, options

void Properties::setMainArgument(const PropertyFileEntry& entry) {
    if constexpr (edition::kMainArgumentsByLine) {
        // Configured arguments follow the command line's, in the order of their lines.
        setCommandLineArgument(entry.m_value, m_commandLineArgumentCount + entry.m_lineNumber);
    } else {
        m_commandLineArguments.push_back(entry.m_value);
    }
}

TextList Properties::getNonEmptyArguments() const {
    TextList arguments;
    for (const Text& a : m_commandLineArguments) {
        if (!a.empty()) arguments.push_back(a);
    }
    return arguments;
}

void Properties::addJavaSystemProperty(const Text& option) { m_javaSystemProperties.push_back(option); }

bool Properties::isJavaSystemProperty(const Text& text) { return !text.empty() && text[0] == TXT('-'); }

const Text& Properties::getMainClassJniName() {
    for (Char& c : m_mainClass) {
        if (c == TXT('.')) c = TXT('/');
    }
    return m_mainClass;
}

bool Properties::isTrapConsoleCtrl() const { return isTrue(m_trapConsoleCtrl); }

// ---------------------------------------------------------------- version bounds, criteria

bool Properties::isAtLeastMinVersion(const Text& version) const {
    return guardReplacing(TXT("Error checking if version is greater than the min version."), [&] {
        if (m_minJavaVersion.empty()) return true;
        return JVMInfo::toComparableVersion(version) >= JVMInfo::toComparableVersion(m_minJavaVersion);
    });
}

bool Properties::isAtMostMaxVersion(const Text& version) const {
    return guardReplacing(TXT("Error checking if version is less than the max version."), [&] {
        if (m_maxJavaVersion.empty()) return true;
        return JVMInfo::toComparableVersion(version) <= JVMInfo::toComparableVersion(m_maxJavaVersion);
    });
}

bool Properties::isJavaBundlePreferred() const {
    return m_javaBundle == TXT("prefer_jre") || m_javaBundle == TXT("prefer_sdk");
}

bool Properties::isJavaBundleRequired() const {
    return m_javaBundle == TXT("require_jre") || m_javaBundle == TXT("require_sdk");
}

bool Properties::isBinJvmDirRequired() const {
    return m_customBinJvmDir == TXT("require_client") || m_customBinJvmDir == TXT("require_server");
}

// ---------------------------------------------------------------- class path, library path

void Properties::addJarsDirectory(const Text& directory, bool recursive) {
    guardReplacing(TXT("Error adding jars to classpath."),
                   [&] { appendJarFiles(m_jarsInClasspath, directory, recursive); });
}

void Properties::addLibraryPathDirectory(const Text& directory, bool recursive) {
    guardReplacing(TXT("Error adding directories to java.library.path."),
                   [&] { appendLibraryDirectories(m_libraryPath, directory, recursive); });
}

bool Properties::isClassPathProperty(const Text& option) { return startsWith(option, TXT("-Djava.class.path")); }

bool Properties::isLibraryPathProperty(const Text& option) { return startsWith(option, TXT("-Djava.library.path")); }

// ---------------------------------------------------------------- heap sizes, process id

void Properties::setHeapShare(const Text& value, PhysicalMemory which, const Char* option, std::int32_t& size) {
    const std::int32_t kb = physicalMemoryShareKb(value, which);
    // The legacy edition has no limits: each share becomes its option at once.
    if constexpr (edition::kLegacy) addJavaSystemProperty(heapOption(option, kb));
    else size = kb;
}

void Properties::setMemoryMaxAvailablePercent(const Text& value) {
    setHeapShare(value, PhysicalMemory::Available, TXT("-Xmx"), m_memoryMax);
}
void Properties::setMemoryMaxTotalPercent(const Text& value) {
    setHeapShare(value, PhysicalMemory::Total, TXT("-Xmx"), m_memoryMax);
}
void Properties::setMemoryInitAvailablePercent(const Text& value) {
    setHeapShare(value, PhysicalMemory::Available, TXT("-Xms"), m_memoryInit);
}
void Properties::setMemoryInitTotalPercent(const Text& value) {
    setHeapShare(value, PhysicalMemory::Total, TXT("-Xms"), m_memoryInit);
}

void Properties::setMemoryMaxUpperLimit(const Text& value) { m_memoryMaxUpperLimit = parseKbLimit(value); }
void Properties::setMemoryMaxLowerLimit(const Text& value) { m_memoryMaxLowerLimit = parseKbLimit(value); }
void Properties::setMemoryInitUpperLimit(const Text& value) { m_memoryInitUpperLimit = parseKbLimit(value); }
void Properties::setMemoryInitLowerLimit(const Text& value) { m_memoryInitLowerLimit = parseKbLimit(value); }

void Properties::addMemoryOptions() { applyMemoryLimits(m_memoryCheckLimits ? getLargestFreeAddressBlockKb() : 0); }

void Properties::applyMemoryLimits(std::uint32_t largestFreeBlockKb) {
    // The cap is an unsigned quantity: a block below the reserve wraps around and caps nothing.
    std::uint32_t cap = 2147483647u;
    if (m_memoryCheckLimits) cap = largestFreeBlockKb - 204800u;

    std::int32_t maxClamped = m_memoryMax > m_memoryMaxLowerLimit ? m_memoryMax : m_memoryMaxLowerLimit;
    if (!(maxClamped < m_memoryMaxUpperLimit)) maxClamped = m_memoryMaxUpperLimit;
    // Unsigned on purpose: a negative size counts as above every cap.
    m_memoryMax = static_cast<std::uint32_t>(maxClamped) < cap ? maxClamped : static_cast<std::int32_t>(cap);
    if (m_memoryMax > 0) addJavaSystemProperty(heapOption(TXT("-Xmx"), m_memoryMax));

    std::int32_t initClamped = m_memoryInit > m_memoryInitLowerLimit ? m_memoryInit : m_memoryInitLowerLimit;
    if (!(initClamped < m_memoryInitUpperLimit)) initClamped = m_memoryInitUpperLimit;
    m_memoryInit = initClamped < m_memoryMax ? initClamped : m_memoryMax;
    if (m_memoryInit > 0) addJavaSystemProperty(heapOption(TXT("-Xms"), m_memoryInit));
}

void Properties::addProcessIdProperty(const Text& value) {
    if (!isTrue(value)) return;
    addJavaSystemProperty(TXT("-Dprocess.id=") + decimalText(static_cast<std::uint64_t>(currentProcessId())));
}

// ---------------------------------------------------------------- whole object

Text Properties::toString() const {
    Text s;
    s += TXT("m_fullPathAndNameOfExe=") + m_fullPathAndNameOfExe;
    s += TXT(",m_selfHomePath=") + m_selfHomePath;
    s += TXT(",m_customJavaHomePath=") + m_customJavaHomePath;
    s += TXT(",m_customBinJvmDir=") + m_customBinJvmDir;
    s += TXT(",m_mainClass=") + m_mainClass;
    s += TXT(",m_customJvmPath=") + m_customJvmPath;
    s += TXT(",m_minJavaVersion=") + m_minJavaVersion;
    s += TXT(",m_maxJavaVersion=") + m_maxJavaVersion;
    s += TXT(",m_trapConsoleCtrl=") + m_trapConsoleCtrl;
    s += TXT(",m_jarsInClasspath=") + m_jarsInClasspath;
    s += TXT(",m_libraryPath=") + m_libraryPath;
    s += TXT(",m_debugFile=") + m_debugFile;
    s += TXT(",m_callerDir=") + m_callerDir;
    for (std::size_t i = 0; i < m_javaSystemProperties.size(); ++i) {
        s += TXT(",m_javaSystemProperties[") + decimalText(static_cast<std::uint64_t>(i)) + TXT("]=");
        s += m_javaSystemProperties[i];
    }
    for (std::size_t i = 0; i < m_commandLineArguments.size(); ++i) {
        s += TXT(",m_commandLineArguments[") + decimalText(static_cast<std::uint64_t>(i)) + TXT("]=");
        s += m_commandLineArguments[i];
    }
    return s;
}

void Properties::load() {
    guardReplacing(TXT("Error loading properties."), [&] {
        PropertiesFile file(*this);
        file.load();
    });
}
