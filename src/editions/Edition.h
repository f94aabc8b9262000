// The edition vocabulary: the text type, the literal macro, the axes an executable is built along
// and the named behaviour flags that shared code tests.
//
// Each build row defines one macro per axis value that is not the default:
//   LAUNCHER_VOCABULARY_LEGACY  the older, smaller configuration vocabulary (else the full one)
//   LAUNCHER_TEXT_NARROW        the ANSI interfaces (else UTF-16; those rows define UNICODE too)
//   LAUNCHER_SUBSYSTEM_CONSOLE  a console program (else a GUI one)
//   LAUNCHER_MACHINE_X64        64-bit code (else 32-bit x86)
// Shared code never tests an axis: it tests a flag named for the behaviour.
#pragma once

#include <string>

#if defined(LAUNCHER_TEXT_NARROW)
#if defined(UNICODE) || defined(_UNICODE)
#error "a narrow build is made on the ANSI interfaces: UNICODE must not be defined"
#endif
using Char = char;
#define TXT(s) s
#else
#if !defined(UNICODE) || !defined(_UNICODE)
#error "a wide build is made on the UTF-16 interfaces: UNICODE and _UNICODE must be defined"
#endif
using Char = wchar_t;
#define TXT(s) L##s
#endif

// Every path, key, value, option and message of the launcher.
using Text = std::basic_string<Char>;

namespace edition {

// ---- the axes
enum class Vocabulary { Full, Legacy };
enum class TextWidth { Wide, Narrow };
enum class Subsystem { Gui, Console };
enum class Machine { X86, X64 };

#if defined(LAUNCHER_VOCABULARY_LEGACY)
inline constexpr Vocabulary kVocabulary = Vocabulary::Legacy;
#else
inline constexpr Vocabulary kVocabulary = Vocabulary::Full;
#endif

#if defined(LAUNCHER_TEXT_NARROW)
inline constexpr TextWidth kTextWidth = TextWidth::Narrow;
#else
inline constexpr TextWidth kTextWidth = TextWidth::Wide;
#endif

#if defined(LAUNCHER_SUBSYSTEM_CONSOLE)
inline constexpr Subsystem kSubsystem = Subsystem::Console;
#else
inline constexpr Subsystem kSubsystem = Subsystem::Gui;
#endif

#if defined(LAUNCHER_MACHINE_X64)
inline constexpr Machine kMachine = Machine::X64;
#else
inline constexpr Machine kMachine = Machine::X86;
#endif

#if defined(_WIN64)
static_assert(kMachine == Machine::X64, "a 64-bit compiler builds only rows with LAUNCHER_MACHINE_X64");
#else
static_assert(kMachine == Machine::X86, "a 32-bit compiler builds only rows without LAUNCHER_MACHINE_X64");
#endif

// Short names of two axes for the unit tests, which compare the rows; shared code tests the
// flags below instead.
inline constexpr bool kLegacy = kVocabulary == Vocabulary::Legacy;
inline constexpr bool kWideText = kTextWidth == TextWidth::Wide;

// ---- text width
// Options and the splash file name are converted to the ANSI code page for the JVM; narrow ones
// are handed over as they are stored.
inline constexpr bool kConvertsTextsForJvm = kTextWidth == TextWidth::Wide;
// main()'s arguments go to NewString as UTF-16 code units; narrow ones through NewStringUTF.
inline constexpr bool kPassesArgumentsAsUtf16 = kTextWidth == TextWidth::Wide;

// ---- configuration vocabulary
// Configuration file: "^" joins lines; the legacy reader has no continuation lines.
inline constexpr bool kContinuationLines = kVocabulary == Vocabulary::Full;
// The legacy reader prints the configuration file name each time it computes it.
inline constexpr bool kPrintConfigFileName = kVocabulary == Vocabulary::Legacy;

// Error path: the default text and the show-detail flag can be configured.
inline constexpr bool kConfigurableErrorText = kVocabulary == Vocabulary::Full;

// Settings and selection: the JVM path and Java home are stored only when they exist (one
// trailing separator dropped first), one that does not is named below the no-JVM message, and a
// JVM path that is gone by the selection is reported. The legacy edition takes both on trust.
inline constexpr bool kCheckCustomPathsExist = kVocabulary == Vocabulary::Full;
// A configuration without a main class ends the run before the JVM is created, naming the key
// and the file; the legacy edition hands the empty name to FindClass.
inline constexpr bool kRequiresMainClass = kVocabulary == Vocabulary::Full;
// Main arguments go to the slot given by the line number (the legacy edition appends them).
inline constexpr bool kMainArgumentsByLine = kVocabulary == Vocabulary::Full;
// A heap share is held until the launch applies the limits; the legacy edition has no limits and
// turns each share into its option at once.
inline constexpr bool kHeapLimits = kVocabulary == Vocabulary::Full;

// Launch: the steps the legacy edition lacks.
inline constexpr bool kChangesToWorkingDir = kVocabulary == Vocabulary::Full;
inline constexpr bool kShowsDummyWindow = kVocabulary == Vocabulary::Full;
inline constexpr bool kShowsSplash = kVocabulary == Vocabulary::Full;
inline constexpr bool kAddsMemoryOptions = kVocabulary == Vocabulary::Full;
// Launch: the legacy edition builds the JVM's options before it loads jvm.dll.
inline constexpr bool kOptionsBeforeJvmLoad = kVocabulary == Vocabulary::Legacy;
// main() receives only the non-empty arguments; the legacy edition passes every one.
inline constexpr bool kDropEmptyArguments = kVocabulary == Vocabulary::Full;
// A Java exception behind a failure is named below the message, in its own toString() words (its
// cause's too); the legacy edition shows the message alone.
inline constexpr bool kExplainsJavaFailures = kVocabulary == Vocabulary::Full;
// What the JVM prints while it starts is collected through its "vfprintf" hook and shown below
// "Cannot create Java VM.". A console program leaves it on its standard error, where the user
// reads it already; the legacy edition hands the JVM no hook.
inline constexpr bool kCollectsJvmOutput = kVocabulary == Vocabulary::Full && kSubsystem == Subsystem::Gui;

// Local runtime refresh: the command line is echoed to standard output first.
inline constexpr bool kEchoRefreshCommand = kVocabulary == Vocabulary::Full;

// Registry: the Wow6432Node twins are read, and read failures are not errors.
inline constexpr bool kReadWow6432Keys = kVocabulary == Vocabulary::Full;
inline constexpr bool kStrictRegistryRead = kVocabulary == Vocabulary::Legacy;

// When the JavaSoft install keys give no acceptable JVM, the selection goes on to the newer keys,
// the vendors' keys, JAVA_HOME and the install folders. The legacy edition reads none of them.
inline constexpr bool kReadsNewerJavaSources = kVocabulary == Vocabulary::Full;

// JVM found through a Java home carries that home (FOUND_JAVA_HOME).
inline constexpr bool kJavaHomeOnHomeRecord = kVocabulary == Vocabulary::Full;

// ---- subsystem
// A console program is run from scripts and build jobs, where a window that waits for an answer
// blocks for ever: the system's own error dialogs (critical errors, crashes, files that cannot be
// opened) are switched off for the process and what it starts. A GUI program keeps them.
inline constexpr bool kSuppressesSystemErrorDialogs = kSubsystem == Subsystem::Console;

// ---- machine
// The selection reads the machine of every candidate jvm.dll before choosing it: a process can
// load only a library of its own machine. The legacy edition chooses without looking.
inline constexpr bool kChecksJvmMachine = kVocabulary == Vocabulary::Full;
// The executable of the same kind built for the other machine, named in messages about a JVM that
// this one cannot load.
inline constexpr const Char* kOtherMachineExecutable =
    kMachine == Machine::X86 ? (kSubsystem == Subsystem::Gui ? TXT("launcher64.exe") : TXT("launcher64c.exe"))
                             : (kSubsystem == Subsystem::Gui ? TXT("launcher.exe") : TXT("launcherc.exe"));

}  // namespace edition
