#include "driver/JVMLauncher.h"

#include "editions/AnsiText.h"
#include "base/Explanation.h"
#include "driver/ConsoleTrap.h"
#include "driver/JavaException.h"
#include "driver/JvmOutput.h"
#include "base/DebugLog.h"
#include "base/Guards.h"
#include "driver/LaunchPlatform.h"
#include "platform/PeImage.h"
#include "platform/Process.h"
#include "editions/TextFormat.h"
#include "jvm/JVMInfo.h"
#include "jvm/JavaHomeLayout.h"
#include "settings/Properties.h"

#include <cstring>

namespace {

using CreateJavaVM = jint(JNICALL*)(JavaVM**, void**, void*);
using SplashInit = void (*)();
using SplashLoadFile = int (*)(const char*);
using SplashSetFileJarName = void (*)(const char*, const char*);

static_assert(sizeof(wchar_t) == sizeof(jchar), "main's arguments are handed over as UTF-16 code units");

// The JVM's option records and texts, deliberately never freed (the JVM may keep the pointers):
// copies of the translated texts; narrow options are handed over as they are stored. (A template,
// so that each edition compiles only its own branch.)
template <class List>
JavaVMOption* optionRecords(List& stored, const OptionTranslation& translated, std::size_t& count) {
    JavaVMOption* records = nullptr;
    if constexpr (edition::kConvertsTextsForJvm) {
        count = translated.options.size();
        records = new JavaVMOption[count];
        for (std::size_t i = 0; i < count; ++i) {
            const AnsiText& bytes = translated.options[i];
            records[i].optionString = new char[bytes.size()];
            std::memcpy(records[i].optionString, bytes.data(), bytes.size());
        }
    } else {
        count = stored.size();
        records = new JavaVMOption[count];
        for (std::size_t i = 0; i < count; ++i) records[i].optionString = &stored[i][0];
    }
    for (std::size_t i = 0; i < count; ++i) records[i].extraInfo = nullptr;
    return records;
}

// UTF-16 arguments keep every character; narrow ones go through NewStringUTF, read in the ANSI
// code page they were typed in.
template <class String>
jstring javaString(JNIEnv* env, const String& text) {
    if constexpr (edition::kPassesArgumentsAsUtf16) {
        return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    } else {
        return env->NewStringUTF(toModifiedUtf8(text).data());
    }
}

// Prints a pending Java exception and raises `message` (followed by the exception's own words,
// taken before it is printed); returns when none is pending.
void failOnJavaException(JNIEnv* env, const Text& message) {
    if (env->ExceptionOccurred() == nullptr) return;
    Text explainedMessage;
    if constexpr (edition::kExplainsJavaFailures) {
        try {
            explainedMessage = explained(message, pendingExceptionText(env), KeptPart::Start);
        } catch (...) {
            // No memory for the longer message: the plain one is raised.
        }
    }
    env->ExceptionDescribe();
    if (explainedMessage.empty()) throw message;
    throw explainedMessage;
}

// The splash screen through the runtime's own splash library. The converted file names are kept
// by the caller: the library may hold on to them.
void showSplash(const Properties& properties, const JVMInfo& jvm, AnsiText& loadName, AnsiText& jarName) {
    const Text splashFile = properties.getSplashFile();
    if (splashFile.empty()) return;
    // Without a Java home the path would start at the current drive's root, where anyone may
    // plant a DLL.
    if (jvm.getJavaHomePath().empty()) return;
    const LibraryLoad splash = loadRuntimeLibrary(splashLibraryPath(jvm.getJavaHomePath()), false);
    if (splash.module == nullptr) return;
    // The library stays loaded for the life of the process.
    const auto init = reinterpret_cast<SplashInit>(libraryEntry(splash.module, "SplashInit"));
    const auto loadFile = reinterpret_cast<SplashLoadFile>(libraryEntry(splash.module, "SplashLoadFile"));
    const auto setJarName = reinterpret_cast<SplashSetFileJarName>(libraryEntry(splash.module, "SplashSetFileJarName"));
    // A library without all three is not one this launcher knows how to drive.
    if (init == nullptr || loadFile == nullptr || setJarName == nullptr) return;
    // A name the ANSI code page cannot carry, even in its short form, would name another file.
    Text carried;
    if (!carryPath(splashFile, ansiCodePage(), carried, loadName)) {
        if (!properties.getDebugFile().empty()) {
            appendDebugLine(properties.getDebugFile(),
                            TXT("No splash screen: the ANSI code page cannot carry the file name ") + splashFile);
        }
        return;
    }
    if (carried != splashFile && !properties.getDebugFile().empty()) {
        appendDebugLine(properties.getDebugFile(), joined({TXT("The splash file "), splashFile, TXT(" is handed over as "), carried}));
    }
    jarName = loadName;
    init();
    loadFile(loadName.data());
    setJarName(jarName.data(), nullptr);
}

// A failed load is told apart by the file's header: no library at all, a library for another
// machine, or a library Windows refuses for another reason (a damaged one, a missing import).
ModuleRef loadJvmLibrary(const Text& jvmPath) {
    const LibraryLoad jvm = loadRuntimeLibrary(jvmPath, true);
    if (jvm.module != nullptr) return jvm.module;
    const PeImageInfo image = readPeImage(jvmPath);
    if (image.kind == ImageKind::NotAnImage || image.kind == ImageKind::Program) {
        throw Text(TXT("The JVM library is not a Windows DLL, cannot load ") + jvmPath);
    }
    if (image.kind == ImageKind::Library && image.machine != static_cast<std::uint16_t>(ownMachine())) {
        throw Text(Text(TXT("The Java runtime's bitness does not match this ")) + ownBitness() +
                   TXT(" launcher, cannot load ") + jvmPath + TXT(" (a ") + machineName(image.machine) +
                   TXT(" library)"));
    }
    throw Text(joined({TXT("Cannot load the JVM library (Windows error "), decimalText(static_cast<std::uint64_t>(jvm.error)), TXT(") "), jvmPath}));
}

// Every non-empty argument (the legacy edition: every argument) as a String[].
jobjectArray argumentArray(JNIEnv* env, const Properties& properties) {
    TextList arguments;
    if constexpr (edition::kDropEmptyArguments) arguments = properties.getNonEmptyArguments();
    else arguments = properties.getCommandLineArguments();
    const jstring initial = env->NewStringUTF("");
    const jclass stringClass = env->FindClass("java/lang/String");
    const jobjectArray array = env->NewObjectArray(static_cast<jsize>(arguments.size()), stringClass, initial);
    if (array == nullptr) throw Text(TXT("Error creating new object array to hold command line arguments."));
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        env->SetObjectArrayElement(array, static_cast<jsize>(i), javaString(env, arguments[i]));
    }
    return array;
}

// Sets each property through System.setProperty, whose strings keep every character.
void setLateProperties(JNIEnv* env, const std::vector<LateProperty>& properties) {
    if (properties.empty()) return;
    const Text failure = TXT("Error occurred while setting the system property ");
    const jclass system = env->FindClass("java/lang/System");
    failOnJavaException(env, failure + properties.front().name);
    const jmethodID setProperty =
        system == nullptr ? nullptr
                          : env->GetStaticMethodID(system, "setProperty",
                                                   "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    failOnJavaException(env, failure + properties.front().name);
    if (setProperty == nullptr) throw failure + properties.front().name;
    for (const LateProperty& property : properties) {
        const jstring name = javaString(env, property.name);
        const jstring value = javaString(env, property.value);
        failOnJavaException(env, failure + property.name);
        const jobject previous = env->functions->CallStaticObjectMethod(env, system, setProperty, name, value);
        failOnJavaException(env, failure + property.name);
        if (previous != nullptr) env->DeleteLocalRef(previous);
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(system);
}

// The console trap's callback; `launcher` is the JVMLauncher whose JVM the trap serves.
void askJavaToExit(void* launcher) { static_cast<JVMLauncher*>(launcher)->requestJavaExit(); }

}  // namespace

void JVMLauncher::launch() {
    guardPassThrough(TXT("Error while launching program with JVM."), [&] {
        Properties& properties = *m_properties;

        if constexpr (edition::kChangesToWorkingDir) {
            const Text workingDir = properties.getWorkingDir();
            if (!workingDir.empty() && !changeDirectory(workingDir)) {
                throw Text(TXT("Could not change directory to ") + workingDir);
            }
        }

        JVMInfo* chosen = properties.getChosenJvm();
        if (chosen == nullptr) throw Text(TXT("No Java VM was chosen."));

        const Text& debugFile = properties.getDebugFile();
        if (!debugFile.empty()) {
            appendDebugLine(debugFile, TXT("The chosen JVM: ") + chosen->toString());
            appendDebugLine(debugFile, TXT("The properties chosen: ") + properties.toString());
        }

        // Neither the window nor jvm.dll is owned: a failure ends the process with both left as
        // they are, a live JVM included.
        WindowRef dummyWindow = nullptr;
        AnsiText splashLoadName, splashJarName;
        if constexpr (edition::kShowsDummyWindow) {
            if (properties.isMemoryCheckLimits()) dummyWindow = createDummyWindow();
        }
        if constexpr (edition::kShowsSplash) showSplash(properties, *chosen, splashLoadName, splashJarName);

        JavaVMInitArgs initArgs;
        if constexpr (edition::kOptionsBeforeJvmLoad) buildInitArgs(initArgs);

        const ModuleRef jvmLibrary = loadJvmLibrary(chosen->getJvmPath());
        const auto createJavaVM = reinterpret_cast<CreateJavaVM>(libraryEntry(jvmLibrary, "JNI_CreateJavaVM"));
        if (createJavaVM == nullptr) {
            throw Text(TXT("The JVM library has no JNI_CreateJavaVM entry point ") + chosen->getJvmPath());
        }

        if constexpr (edition::kAddsMemoryOptions) properties.addMemoryOptions();
        if constexpr (!edition::kOptionsBeforeJvmLoad) buildInitArgs(initArgs);

        JavaVM* jvm = nullptr;
        JNIEnv* env = nullptr;
        if constexpr (edition::kCollectsJvmOutput) addPrintHook(initArgs);
        if (createJavaVM(&jvm, reinterpret_cast<void**>(&env), &initArgs) < 0) {
            if constexpr (edition::kCollectsJvmOutput) throw withJvmOutput(TXT("Cannot create Java VM."));
            throw Text(TXT("Cannot create Java VM."));
        }
        failOnJavaException(env, TXT("Error occurred while creating Java VM."));
        m_jvm = jvm;

        setLateProperties(env, m_lateProperties);

        // FindClass takes the name in modified UTF-8, whatever the code page.
        const Text mainClassName = properties.getMainClassJniName();
        const jclass mainClass = env->FindClass(toModifiedUtf8(mainClassName).data());
        failOnJavaException(env, TXT("Error occurred while attempting to find Java class ") + mainClassName);
        if (mainClass == nullptr) throw Text(TXT("Cannot find main Java class ") + mainClassName);

        const jmethodID mainMethod = env->GetStaticMethodID(mainClass, "main", "([Ljava/lang/String;)V");
        failOnJavaException(env, TXT("Error occurred while getting main method in Java class ") + mainClassName);
        if (mainMethod == nullptr) throw Text(TXT("Cannot find main method in Java class."));

        const jobjectArray arguments = argumentArray(env, properties);
        failOnJavaException(env, TXT("Error occurred while setting command line arguments for the Java class ") +
                                     mainClassName);

        if (properties.isTrapConsoleCtrl() && !installConsoleTrap(askJavaToExit, this)) {
            throw Text(TXT("Unable to catch console ctrl events."));
        }

        if (dummyWindow != nullptr) destroyDummyWindow(dummyWindow);

        // The variadic entry itself: jni.h's C++ wrapper would go through CallStaticVoidMethodV.
        env->functions->CallStaticVoidMethod(env, mainClass, mainMethod, arguments);
        failOnJavaException(env, TXT("Error occured while calling main method in Java class ") + mainClassName);

        closeConsoleTrap();
        m_jvm->DestroyJavaVM();
        freeLibrary(jvmLibrary);
        removeConsoleTrap();
    });
}

void JVMLauncher::buildInitArgs(JavaVMInitArgs& args) {
    guardReplacing(TXT("Error while setting up JVM init arguments."), [&] {
        args.version = JNI_VERSION_1_2;
        args.nOptions = 0;
        args.options = nullptr;
        args.ignoreUnrecognized = JNI_FALSE;

        Properties& properties = *m_properties;
        TextList& options = properties.getJavaSystemProperties();
        bool classPathSeen = false;
        bool libraryPathSeen = false;
        for (Text& option : options) {
            if (Properties::isClassPathProperty(option)) {
                classPathSeen = true;
                option += properties.getJarsInClasspath();
            } else if (Properties::isLibraryPathProperty(option)) {
                libraryPathSeen = true;
                option += properties.getLibraryPath();
            }
        }
        if (!classPathSeen && !properties.getJarsInClasspath().empty()) {
            properties.addJavaSystemProperty(TXT("-Djava.class.path=") + properties.getJarsInClasspath());
        }
        if (!libraryPathSeen && !properties.getLibraryPath().empty()) {
            properties.addJavaSystemProperty(TXT("-Djava.library.path=") + properties.getLibraryPath());
        }
    });

    // A message about an option the code page cannot carry reaches the user as it is.
    OptionTranslation translated;
    if constexpr (edition::kConvertsTextsForJvm) {
        translated = guardPassThrough(TXT("Error while setting up JVM init arguments."), [&] {
            return translateOptions(m_properties->getJavaSystemProperties(), ansiCodePage());
        });
    }

    guardReplacing(TXT("Error while setting up JVM init arguments."), [&] {
        const Text& debugFile = m_properties->getDebugFile();
        if (!debugFile.empty()) {
            for (const Text& note : translated.notes) appendDebugLine(debugFile, note);
        }
        m_lateProperties = translated.lateProperties;
        std::size_t count = 0;
        args.options = optionRecords(m_properties->getJavaSystemProperties(), translated, count);
        args.nOptions = static_cast<jint>(count);
        args.ignoreUnrecognized = JNI_FALSE;
    });
}

void JVMLauncher::requestJavaExit() {
    JNIEnv* env = nullptr;
    if (m_jvm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) < 0) return;
    jclass mainClass = nullptr;
    try {
        mainClass = env->FindClass(toModifiedUtf8(m_properties->getMainClassJniName()).data());
    } catch (...) {
        // The name converted before main started; only memory can run out here.
    }
    if (mainClass != nullptr) {
        const jmethodID initiateExit = env->GetStaticMethodID(mainClass, "initiateExit", "(I)V");
        if (initiateExit != nullptr) {
            env->functions->CallStaticVoidMethod(env, mainClass, initiateExit, static_cast<jint>(0));
            m_jvm->DetachCurrentThread();
            return;
        }
    }
    if (env->ExceptionOccurred() != nullptr) env->ExceptionDescribe();
    m_jvm->DetachCurrentThread();
}
