// The launch settings: the one object that holds the state of a launch. Start-up fills in what
// the process knows, the configuration file applies its entries through the setters, the JVM
// selection reads its criteria and stores its choice, and the launch reads the rest.
#pragma once

#include "editions/Edition.h"

#include <cstdint>
#include <vector>

class JVMInfo;
struct UnsearchedFolder;
enum class PhysicalMemory;

using TextList = std::vector<Text>;

// The boolean rule of every yes/no value: after trim, true when the first character is T, t, Y or y.
bool isTrue(const Text& text);

class Properties {
public:
    Properties() = default;
    Properties(const Properties&) = default;
    Properties& operator=(const Properties&) = default;
    virtual ~Properties() = default;

    // ---- start-up values
    void setFullPathAndNameOfExe(const Text& path);
    void setCallerDir(const Text& path);
    void setCommandLineArgumentCount(std::uint32_t count);
    void setCommandLineArgument(const Text& value, std::uint32_t index);

    // ---- accessors
    const Text& getFullPathAndNameOfExe() const { return m_fullPathAndNameOfExe; }
    const Text& getSelfHomePath() const { return m_selfHomePath; }
    const Text& getCustomJavaHomePath() const { return m_customJavaHomePath; }
    const Text& getCustomJvmPath() const { return m_customJvmPath; }
    // The configured JVM path and Java home that were not stored because they do not exist, each
    // as "KEY: no such ...: VALUE" (per key the last one passed over, until a later one is stored).
    TextList getUnfoundCustomPaths() const;
    const Text& getCustomBinJvmDir() const { return m_customBinJvmDir; }
    const Text& getJavaBundle() const { return m_javaBundle; }
    const Text& getJarsInClasspath() const { return m_jarsInClasspath; }
    const Text& getDebugFile() const { return m_debugFile; }
    const Text& getLibraryPath() const { return m_libraryPath; }
    const Text& getWorkingDir() const { return m_workingDir; }
    const Text& getCallerDir() const { return m_callerDir; }
    const Text& getSplashFile() const { return m_splashFile; }
    const Text& getMainClass() const { return m_mainClass; }
    const Text& getMinJavaVersion() const { return m_minJavaVersion; }
    const Text& getMaxJavaVersion() const { return m_maxJavaVersion; }
    const Text& getTrapConsoleCtrl() const { return m_trapConsoleCtrl; }
    const TextList& getCommandLineArguments() const { return m_commandLineArguments; }
    JVMInfo* getChosenJvm() const { return m_chosenJvm; }
    bool isMemoryCheckLimits() const { return m_memoryCheckLimits; }
    // The option list itself: the launch extends entries in place and appends to it.
    TextList& getJavaSystemProperties() { return m_javaSystemProperties; }
    const TextList& getJavaSystemProperties() const { return m_javaSystemProperties; }

    std::int32_t getMemoryMax() const { return m_memoryMax; }
    std::int32_t getMemoryMaxUpperLimit() const { return m_memoryMaxUpperLimit; }
    std::int32_t getMemoryMaxLowerLimit() const { return m_memoryMaxLowerLimit; }
    std::int32_t getMemoryInit() const { return m_memoryInit; }
    std::int32_t getMemoryInitUpperLimit() const { return m_memoryInitUpperLimit; }
    std::int32_t getMemoryInitLowerLimit() const { return m_memoryInitLowerLimit; }

    // ---- setters of single settings (values arrive trimmed and resolved)
    void setMainClass(const Text& value);
    void setJavaBundle(const Text& value);
    void setCustomBinJvmDir(const Text& value);
    void setCustomJvmPath(const Text& value);
    void setCustomJavaHomePath(const Text& value);
    void setMinJavaVersion(const Text& value);
    void setMaxJavaVersion(const Text& value);
    void setTrapConsoleCtrl(const Text& value);
    void setDebugFile(const Text& value);
    void setWorkingDir(const Text& value);
    void setSplashFile(const Text& value);
    // These two set the error path's process-wide state, not a member: it survives the copy that
    // the launch works on and applies to every report from then on.
    void setErrorDefaultText(const Text& value);
    void setErrorShowDetail(bool show);
    void setMemoryCheckLimits(const Text& value);

    // ---- arguments, options and the chosen JVM
    // A configured argument from the entry starting on `lineNumber`.
    void setMainArgument(const Text& value, std::uint32_t lineNumber);
    TextList getNonEmptyArguments() const;
    void addJavaSystemProperty(const Text& option);
    static bool isJavaSystemProperty(const Text& text);
    // Rewrites the stored main class in place ("." becomes "/") and returns it: from then on
    // getMainClass() gives the JNI form too.
    const Text& getMainClassJniName();
    bool isTrapConsoleCtrl() const;
    // The record lives until the process ends; the settings only refer to it.
    void setChosenJvm(JVMInfo* jvm) { m_chosenJvm = jvm; }

    // ---- version bounds and JVM criteria
    bool isAtLeastMinVersion(const Text& version) const;
    bool isAtMostMaxVersion(const Text& version) const;
    bool isJavaBundlePreferred() const;
    bool isJavaBundleRequired() const;
    bool isBinJvmDirRequired() const;

    // ---- class path and library path
    // A folder that cannot be searched is noted in the debug log: at once when the log is set,
    // else as soon as it is.
    void addJarsDirectory(const Text& directory, bool recursive);
    void addLibraryPathDirectory(const Text& directory, bool recursive);
    static bool isClassPathProperty(const Text& option);
    static bool isLibraryPathProperty(const Text& option);

    // ---- heap sizes and the process id
    void setMemoryMaxAvailablePercent(const Text& value);
    void setMemoryMaxTotalPercent(const Text& value);
    void setMemoryInitAvailablePercent(const Text& value);
    void setMemoryInitTotalPercent(const Text& value);
    void setMemoryMaxUpperLimit(const Text& value);
    void setMemoryMaxLowerLimit(const Text& value);
    void setMemoryInitUpperLimit(const Text& value);
    void setMemoryInitLowerLimit(const Text& value);
    void addMemoryOptions();
    void addProcessIdProperty(const Text& value);

    // ---- whole object
    Text toString() const;
    // Reads the configuration file, applies every entry and stores the chosen JVM.
    void load();

private:
    // The rule of addMemoryOptions with the largest free address block already known (read only
    // when m_memoryCheckLimits is set).
    void applyMemoryLimits(std::uint64_t largestFreeBlockKb);
    void setHeapShare(const Text& value, PhysicalMemory which, const Char* option, std::int32_t& size);
    // Appends the computed heap option `prefix` + kb + "k" unless an option line of that kind
    // (starting with `prefix`) is there already, which the debug log then notes.
    void addHeapOption(const Char* prefix, std::int32_t kb);
    // Writes `line` to the debug log, or keeps it until setDebugFile names one.
    void noteInDebugLog(const Text& line);
    void noteUnsearchedFolders(const std::vector<UnsearchedFolder>& folders);

    // Unit tests set the heap members and the free block directly.
    friend struct PropertiesTestAccess;

    Text m_fullPathAndNameOfExe;
    Text m_selfHomePath;
    Text m_customJavaHomePath;
    Text m_mainClass;
    Text m_customJvmPath;
    Text m_customJvmPathUnfound;
    Text m_customJavaHomePathUnfound;
    Text m_customBinJvmDir;
    Text m_javaBundle;
    TextList m_javaSystemProperties;
    TextList m_commandLineArguments;
    Text m_minJavaVersion;
    Text m_maxJavaVersion;
    Text m_trapConsoleCtrl;
    Text m_jarsInClasspath;
    JVMInfo* m_chosenJvm = nullptr;
    Text m_debugFile;
    Text m_libraryPath;
    Text m_workingDir;
    Text m_callerDir;
    std::uint32_t m_commandLineArgumentCount = 0;
    bool m_memoryCheckLimits = false;
    std::int32_t m_memoryMax = 0;
    std::int32_t m_memoryMaxUpperLimit = 2147483647;
    std::int32_t m_memoryMaxLowerLimit = 0;
    std::int32_t m_memoryInit = 0;
    std::int32_t m_memoryInitUpperLimit = 2147483647;
    std::int32_t m_memoryInitLowerLimit = 0;
    Text m_splashFile;
    TextList m_pendingDebugLines;
};
