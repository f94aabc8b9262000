#include "settings/Properties.h"

#include "base/DebugLog.h"
#include "base/ErrorPath.h"
#include "base/Guards.h"
#include "editions/TextFormat.h"
#include "jvm/JVMInfo.h"
#include "platform/AddressSpace.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "settings/MemorySizing.h"
#include "settings/PathAssembly.h"

namespace {

bool startsWith(const Text& text, const Char* prefix) {
    const Text p(prefix);
    return text.size() >= p.size() && text.compare(0, p.size(), p) == 0;
}

Text heapOption(const Char* prefix, std::int32_t kb) { return joined({Text(prefix), decimalText(kb), TXT("k")}); }

// `path` without one trailing "\\" or "/": the file search finds nothing with one. A drive's root
// ("C:\\") keeps its separator.
Text withoutTrailingSeparator(const Text& path) {
    if (path.size() < 2) return path;
    const Char last = path.back();
    if (last != TXT('\\') && last != TXT('/')) return path;
    if (path[path.size() - 2] == TXT(':')) return path;
    return path.substr(0, path.size() - 1);
}

}  // namespace

bool isTrue(const Text& text) {
    // The first character after the blanks that trimming removes (space, tab, line feed).
    const auto first = text.find_first_not_of(TXT(" \t\n"));
    if (first == Text::npos) return false;
    const Char c = text[first];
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
    if (m_javaBundle == keyword::kSdk) m_javaBundle = keyword::kRequireSdk;
    else if (m_javaBundle == keyword::kJre) m_javaBundle = keyword::kRequireJre;
}

void Properties::setCustomBinJvmDir(const Text& value) {
    m_customBinJvmDir = lowercasedAscii(value);
    if (m_customBinJvmDir == keyword::kClient) m_customBinJvmDir = keyword::kRequireClient;
    else if (m_customBinJvmDir == keyword::kServer) m_customBinJvmDir = keyword::kRequireServer;
}

void Properties::setCustomJvmPath(const Text& value) {
    if constexpr (edition::kCheckCustomPathsExist) {
        const Text path = withoutTrailingSeparator(value);
        if (!fileExists(path)) {
            m_customJvmPathUnfound = TXT("velto.jvm.path: no such file: ") + value;
            return;
        }
        m_customJvmPathUnfound.clear();
        m_customJvmPath = lowercasedAscii(path);
    } else {
        m_customJvmPath = lowercasedAscii(value);
    }
}

void Properties::setCustomJavaHomePath(const Text& value) {
    if constexpr (edition::kCheckCustomPathsExist) {
        const Text path = withoutTrailingSeparator(value);
        if (!fileExists(path)) {
            m_customJavaHomePathUnfound = TXT("velto.java.home.path: no such folder: ") + value;
            return;
        }
        m_customJavaHomePathUnfound.clear();
        m_customJavaHomePath = path;
    } else {
        m_customJavaHomePath = value;
    }
}

TextList Properties::getUnfoundCustomPaths() const {
    TextList unfound;
    if (!m_customJvmPathUnfound.empty()) unfound.push_back(m_customJvmPathUnfound);
    if (!m_customJavaHomePathUnfound.empty()) unfound.push_back(m_customJavaHomePathUnfound);
    return unfound;
}

void Properties::setMinJavaVersion(const Text& value) { m_minJavaVersion = value; }
void Properties::setMaxJavaVersion(const Text& value) { m_maxJavaVersion = value; }
void Properties::setTrapConsoleCtrl(const Text& value) { m_trapConsoleCtrl = value; }
void Properties::setDebugFile(const Text& value) {
    m_debugFile = value;
    if (m_debugFile.empty()) return;
    for (const Text& line : m_pendingDebugLines) appendDebugLine(m_debugFile, line);
    m_pendingDebugLines.clear();
}
void Properties::setWorkingDir(const Text& value) { m_workingDir = value; }
void Properties::setSplashFile(const Text& value) { m_splashFile = value; }
void Properties::setErrorDefaultText(const Text& value) { setDefaultErrorText(value); }
void Properties::setErrorShowDetail(bool show) { setShowErrorDetail(show); }
void Properties::setMemoryCheckLimits(const Text& value) { m_memoryCheckLimits = isTrue(value); }

// ---------------------------------------------------------------- arguments, options

void Properties::setMainArgument(const Text& value, std::uint32_t lineNumber) {
    if constexpr (edition::kMainArgumentsByLine) {
        // Configured arguments follow the command line's, in the order of their lines.
        setCommandLineArgument(value, m_commandLineArgumentCount + lineNumber);
    } else {
        m_commandLineArguments.push_back(value);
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
    return m_javaBundle == keyword::kPreferJre || m_javaBundle == keyword::kPreferSdk;
}

bool Properties::isJavaBundleRequired() const {
    return m_javaBundle == keyword::kRequireJre || m_javaBundle == keyword::kRequireSdk;
}

bool Properties::isBinJvmDirRequired() const {
    return m_customBinJvmDir == keyword::kRequireClient || m_customBinJvmDir == keyword::kRequireServer;
}

// ---------------------------------------------------------------- class path, library path

void Properties::addJarsDirectory(const Text& directory, bool recursive) {
    guardReplacing(TXT("Error adding jars to classpath."), [&] {
        UnsearchedFolders unsearched;
        appendJarFiles(m_jarsInClasspath, directory, recursive, unsearched);
        noteUnsearchedFolders(unsearched);
    });
}

void Properties::addLibraryPathDirectory(const Text& directory, bool recursive) {
    guardReplacing(TXT("Error adding directories to java.library.path."), [&] {
        UnsearchedFolders unsearched;
        appendLibraryDirectories(m_libraryPath, directory, recursive, unsearched);
        noteUnsearchedFolders(unsearched);
    });
}

void Properties::noteUnsearchedFolders(const UnsearchedFolders& folders) {
    for (const UnsearchedFolder& f : folders) {
        noteInDebugLog(TXT("Could not search the folder ") + f.folder + TXT(" (Windows error ") +
                       decimalText(static_cast<std::uint64_t>(f.error)) + TXT(")"));
    }
}

void Properties::noteInDebugLog(const Text& line) {
    if (m_debugFile.empty()) m_pendingDebugLines.push_back(line);
    else appendDebugLine(m_debugFile, line);
}

bool Properties::isClassPathProperty(const Text& option) { return startsWith(option, TXT("-Djava.class.path")); }

bool Properties::isLibraryPathProperty(const Text& option) { return startsWith(option, TXT("-Djava.library.path")); }

// ---------------------------------------------------------------- heap sizes, process id

void Properties::setHeapShare(const Text& value, PhysicalMemory which, const Char* option, std::int32_t& size) {
    const std::int32_t kb = physicalMemoryShareKb(value, which);
    // Without limits each share becomes its option at once.
    if constexpr (edition::kHeapLimits) size = kb;
    else addJavaSystemProperty(heapOption(option, kb));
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

void Properties::applyMemoryLimits(std::uint64_t largestFreeBlockKb) {
    const std::uint32_t cap = m_memoryCheckLimits ? heapCapKb(largestFreeBlockKb) : kNoHeapCapKb;
    m_memoryMax = cappedHeapKb(clampedHeapKb(m_memoryMax, m_memoryMaxLowerLimit, m_memoryMaxUpperLimit), cap);
    if (m_memoryMax > 0) addHeapOption(TXT("-Xmx"), m_memoryMax);

    const std::int32_t initClamped = clampedHeapKb(m_memoryInit, m_memoryInitLowerLimit, m_memoryInitUpperLimit);
    m_memoryInit = initClamped < m_memoryMax ? initClamped : m_memoryMax;
    if (m_memoryInit > 0) addHeapOption(TXT("-Xms"), m_memoryInit);
}

void Properties::addHeapOption(const Char* prefix, std::int32_t kb) {
    const Text computed = heapOption(prefix, kb);
    // The JVM takes the last of two: the configuration's own option line would be overridden.
    for (const Text& option : m_javaSystemProperties) {
        if (!startsWith(option, prefix)) continue;
        if (!m_debugFile.empty()) {
            appendDebugLine(m_debugFile, joined({TXT("The option line "), option, TXT(" stands; the computed "), computed, TXT(" is left out")}));
        }
        return;
    }
    addJavaSystemProperty(computed);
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
        s += joined({TXT(",m_javaSystemProperties["), decimalText(static_cast<std::uint64_t>(i)), TXT("]=")});
        s += m_javaSystemProperties[i];
    }
    for (std::size_t i = 0; i < m_commandLineArguments.size(); ++i) {
        s += joined({TXT(",m_commandLineArguments["), decimalText(static_cast<std::uint64_t>(i)), TXT("]=")});
        s += m_commandLineArguments[i];
    }
    return s;
}
