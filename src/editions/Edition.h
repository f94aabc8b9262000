// The one place where the two editions part ways.
//
// The build defines LAUNCHER_EDITION_LEGACY for legacy-launcher (narrow ANSI interfaces, the
// reduced key set) and nothing for launcher (UTF-16 interfaces). Everything else keys off the
// names below, never off the compiler or off UNICODE.
#pragma once

#include <string>

#if defined(LAUNCHER_EDITION_LEGACY)
#if defined(UNICODE) || defined(_UNICODE)
#error "legacy-launcher is built on the ANSI interfaces: UNICODE must not be defined"
#endif
using Char = char;
#define TXT(s) s
#else
#if !defined(UNICODE) || !defined(_UNICODE)
#error "launcher is built on the UTF-16 interfaces: UNICODE and _UNICODE must be defined"
#endif
using Char = wchar_t;
#define TXT(s) L##s
#endif

// Every path, key, value, option and message of the launcher.
using Text = std::basic_string<Char>;

namespace edition {

#if defined(LAUNCHER_EDITION_LEGACY)
inline constexpr bool kLegacy = true;
#else
inline constexpr bool kLegacy = false;
#endif

// The full edition widens the configuration file's bytes and converts texts for the JVM;
// the legacy edition hands every stored narrow text over as it is.
inline constexpr bool kWideText = !kLegacy;

// Configuration file: "^" joins lines; the legacy reader has no continuation lines.
inline constexpr bool kContinuationLines = !kLegacy;
// The legacy reader prints the configuration file name each time it computes it.
inline constexpr bool kPrintConfigFileName = kLegacy;

// Error path: the default text and the show-detail flag can be configured.
inline constexpr bool kConfigurableErrorText = !kLegacy;

// Settings and selection: the JVM path and Java home are stored only when they exist, and a JVM
// path that is gone by the selection is reported. The legacy edition takes both on trust.
inline constexpr bool kCheckCustomPathsExist = !kLegacy;
// Main arguments go to the slot given by the line number (the legacy edition appends them).
inline constexpr bool kMainArgumentsByLine = !kLegacy;

// Launch: working directory, dummy window, splash screen and the memory step.
inline constexpr bool kLaunchExtras = !kLegacy;
// Launch: the legacy edition builds the JVM's options before it loads jvm.dll.
inline constexpr bool kOptionsBeforeJvmLoad = kLegacy;
// main() receives only the non-empty arguments, built from UTF-16 code units; the legacy edition
// passes every argument through NewStringUTF.
inline constexpr bool kDropEmptyArguments = !kLegacy;

// Local runtime refresh: the command line is echoed to standard output first.
inline constexpr bool kEchoRefreshCommand = !kLegacy;

// Registry: the Wow6432Node twins are read, and read failures are not errors.
inline constexpr bool kReadWow6432Keys = !kLegacy;
inline constexpr bool kStrictRegistryRead = kLegacy;

// JVM found through a Java home carries that home (FOUND_JAVA_HOME).
inline constexpr bool kJavaHomeOnHomeRecord = !kLegacy;

}  // namespace edition
