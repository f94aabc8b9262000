// Which configuration keys each edition knows, and in which order it matches them. The key table
// itself (names and actions) lives with the configuration reader and consults this list.
#pragma once

namespace edition {

// One value per key of the configuration vocabulary; the reader's key table has one row per
// value, in this order.
enum class ConfigKey : unsigned char {
    JvmPath,
    JavaHomePath,
    JavaBundle,
    BinJvmDir,
    MinJavaVersion,
    MaxJavaVersion,
    MainClass,
    MainArgument,
    WorkingDir,
    Splash,
    TrapConsoleCtrl,
    SyspropProcessId,
    DebugFile,
    ClasspathJarsDir,
    ClasspathJarsDirRecursive,
    LibraryPathDir,
    LibraryPathDirRecursive,
    MemoryCheckLimits,
    MemoryMaxAvailablePercent,
    MemoryMaxTotalPercent,
    MemoryMaxUpperLimit,
    MemoryMaxLowerLimit,
    MemoryInitAvailablePercent,
    MemoryInitTotalPercent,
    MemoryInitUpperLimit,
    MemoryInitLowerLimit,
    ErrorDefaultText,
    ErrorShowDetail,
};

inline constexpr unsigned kConfigKeyCount = 28;

#if defined(LAUNCHER_EDITION_LEGACY)
// The older, smaller vocabulary; any other key is ignored like an unknown name.
inline constexpr ConfigKey kKnownConfigKeys[] = {
    ConfigKey::MainClass,
    ConfigKey::JavaBundle,
    ConfigKey::BinJvmDir,
    ConfigKey::JvmPath,
    ConfigKey::JavaHomePath,
    ConfigKey::MinJavaVersion,
    ConfigKey::MaxJavaVersion,
    ConfigKey::TrapConsoleCtrl,
    ConfigKey::ClasspathJarsDir,
    ConfigKey::DebugFile,
    ConfigKey::LibraryPathDir,
    ConfigKey::MainArgument,
    ConfigKey::SyspropProcessId,
    ConfigKey::MemoryMaxAvailablePercent,
    ConfigKey::MemoryInitAvailablePercent,
    ConfigKey::MemoryMaxTotalPercent,
    ConfigKey::MemoryInitTotalPercent,
};
static_assert(sizeof(kKnownConfigKeys) / sizeof(kKnownConfigKeys[0]) == 17, "the legacy vocabulary has 17 keys");
#else
inline constexpr ConfigKey kKnownConfigKeys[] = {
    ConfigKey::JvmPath,
    ConfigKey::JavaHomePath,
    ConfigKey::JavaBundle,
    ConfigKey::BinJvmDir,
    ConfigKey::MinJavaVersion,
    ConfigKey::MaxJavaVersion,
    ConfigKey::MainClass,
    ConfigKey::MainArgument,
    ConfigKey::WorkingDir,
    ConfigKey::Splash,
    ConfigKey::TrapConsoleCtrl,
    ConfigKey::SyspropProcessId,
    ConfigKey::DebugFile,
    ConfigKey::ClasspathJarsDir,
    ConfigKey::ClasspathJarsDirRecursive,
    ConfigKey::LibraryPathDir,
    ConfigKey::LibraryPathDirRecursive,
    ConfigKey::MemoryCheckLimits,
    ConfigKey::MemoryMaxAvailablePercent,
    ConfigKey::MemoryMaxTotalPercent,
    ConfigKey::MemoryMaxUpperLimit,
    ConfigKey::MemoryMaxLowerLimit,
    ConfigKey::MemoryInitAvailablePercent,
    ConfigKey::MemoryInitTotalPercent,
    ConfigKey::MemoryInitUpperLimit,
    ConfigKey::MemoryInitLowerLimit,
    ConfigKey::ErrorDefaultText,
    ConfigKey::ErrorShowDetail,
};
static_assert(sizeof(kKnownConfigKeys) / sizeof(kKnownConfigKeys[0]) == kConfigKeyCount,
              "the full vocabulary has every key");
#endif

}  // namespace edition
