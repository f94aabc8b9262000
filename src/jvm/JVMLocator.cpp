#include "jvm/JVMLocator.h"

#include "base/DebugLog.h"
#include "base/Guards.h"
#include "editions/TextFormat.h"
#include "jvm/JavaHomeLayout.h"
#include "jvm/WindowsRegistry.h"
#include "platform/FileSystem.h"
#include "platform/PeImage.h"

#include <memory>

namespace {

// The message lists this many candidates passed over at most; a box stays readable.
constexpr std::size_t kPassedOverShown = 5;

// True, with the library's machine, when `jvmPath` is an image built for another machine than
// this executable. A file that is no image at all is left for the load to report.
bool isOtherMachine(const Text& jvmPath, Text& machine) {
    const PeImageInfo image = readPeImage(jvmPath);
    const bool isImage = image.kind == ImageKind::Library || image.kind == ImageKind::Program;
    if (!isImage || image.machine == static_cast<std::uint16_t>(ownMachine())) return false;
    machine = machineName(image.machine);
    return true;
}

Text ownMachineName() { return machineName(static_cast<std::uint16_t>(ownMachine())); }

}  // namespace

using keyword::kClient;
using keyword::kServer;

JVMInfo* JVMLocator::findMostAppropriateJvm() {
    return guardPassThrough(TXT("Error while locating the most appropriate JVM."), [&]() -> JVMInfo* {
        if (JVMInfo* jvm = jvmFromCustomJvmPath()) return jvm;
        if (JVMInfo* jvm = jvmFromCustomJavaHome()) return jvm;
        // A configured path that does not exist was not stored; when nothing else is found, the
        // message names it first.
        for (const Text& unfound : m_properties.getUnfoundCustomPaths()) passOver(unfound);

        JvmList jvms;
        addRegistryJvms(jvms);
        separateClientServer(jvms);
        determineVersions(jvms);
        removeUnacceptable(jvms);
        if (jvms.empty()) {
            if constexpr (edition::kChecksJvmMachine) noteOther64View();
            throw noAcceptableJvmMessage();
        }

        // Strictly greater only: among equal keys the earliest candidate stays.
        const JVMInfo* best = &jvms.front();
        for (const JVMInfo& jvm : jvms) {
            if (jvm.getComparableVersion() > best->getComparableVersion()) best = &jvm;
        }
        // Kept until the process ends: the settings refer to it.
        return new JVMInfo(*best);
    });
}

JVMInfo* JVMLocator::jvmFromCustomJvmPath() {
    return guardPassThrough(TXT("Error while getting the JVM from the custom jvm path setting."), [&]() -> JVMInfo* {
        const Text& path = m_properties.getCustomJvmPath();
        if (path.empty()) return nullptr;
        // The legacy edition takes the path on trust; a missing file fails when it is loaded.
        if constexpr (edition::kCheckCustomPathsExist) {
            if (!fileExists(path)) throw Text(TXT("This JVM file could not be found: ") + path);
        }
        if constexpr (edition::kChecksJvmMachine) requireOwnMachine(path);
        JVMInfo* jvm = new JVMInfo;
        jvm->setJvmPath(path);
        return jvm;
    });
}

JVMInfo* JVMLocator::jvmFromCustomJavaHome() {
    return guardPassThrough(TXT("Error while getting the JVM from the custom Java path setting."), [&]() -> JVMInfo* {
        const Text& home = m_properties.getCustomJavaHomePath();
        if (home.empty()) return nullptr;
        // The probe that found a jvm.dll decides; one of another machine ends the run.
        const auto found = [&](JVMInfo* jvm) {
            if constexpr (edition::kChecksJvmMachine) requireOwnMachine(jvm->getJvmPath());
            return jvm;
        };
        const Text& binJvmDir = m_properties.getCustomBinJvmDir();
        if (binJvmDir == keyword::kRequireServer) {
            if (JVMInfo* jvm = jvmFromJavaHomeAndType(home, kServer)) return found(jvm);
            throw Text(TXT("The server JVM could not be found for Java home: ") + home);
        }
        if (binJvmDir == keyword::kRequireClient) {
            if (JVMInfo* jvm = jvmFromJavaHomeAndType(home, kClient)) return found(jvm);
            throw Text(TXT("The client JVM could not be found for Java home: ") + home);
        }
        const bool serverFirst = binJvmDir == keyword::kPreferServer;
        if (JVMInfo* jvm = jvmFromJavaHomeAndType(home, serverFirst ? kServer : kClient)) return found(jvm);
        if (JVMInfo* jvm = jvmFromJavaHomeAndType(home, serverFirst ? kClient : kServer)) return found(jvm);
        throw Text(TXT("A JVM could not be found for Java home: ") + home);
    });
}

JVMInfo* JVMLocator::jvmFromJavaHomeAndType(const Text& javaHome, const Text& binJvmDir) {
    return guardReplacing(TXT("Error while getting the JVM from the Java home path and JVM type."), [&]() -> JVMInfo* {
        for (const HomeKind kind : {HomeKind::Runtime, HomeKind::DevelopmentKit}) {
            const Text path = jvmDllInBinFolder(runtimeBinFolder(javaHome, kind), binJvmDir);
            if (!fileExists(path)) continue;
            JVMInfo* jvm = new JVMInfo;
            jvm->setJvmPath(path);
            if constexpr (edition::kJavaHomeOnHomeRecord) jvm->setJavaHomePath(runtimeHome(javaHome, kind));
            return jvm;
        }
        return nullptr;
    });
}

void JVMLocator::addRegistryJvms(JvmList& jvms) {
    guardReplacing(TXT("Error while locating JVMs."), [&] {
        WindowsRegistry registry;
        registry.addJdks(jvms, TXT("SOFTWARE\\JavaSoft\\Java Development Kit"));
        registry.addJres(jvms, TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment"));
        if constexpr (edition::kReadWow6432Keys) {
            registry.addJdks(jvms, TXT("SOFTWARE\\Wow6432Node\\JavaSoft\\Java Development Kit"));
            registry.addJres(jvms, TXT("SOFTWARE\\Wow6432Node\\JavaSoft\\Java Runtime Environment"));
        }
    });
}

void JVMLocator::separateClientServer(JvmList& jvms) {
    guardReplacing(TXT("Error while separating out the different JVMs (client or server)."), [&] {
        // Server VMs of installs that have both; appended after the survivors, in visiting order.
        JvmList servers;
        for (std::size_t i = jvms.size(); i-- > 0;) {
            JVMInfo& jvm = jvms[i];
            const bool client = jvm.jvmDllExists(kClient) && hasOwnMachine(jvm, kClient);
            const bool server = jvm.jvmDllExists(kServer) && hasOwnMachine(jvm, kServer);
            if (client && server) {
                const std::unique_ptr<JVMInfo> clone(jvm.cloneBase());
                clone->setBinJvmDir(kServer);
                clone->setJvmPath(clone->getJvmDllPath(kServer));
                servers.push_back(*clone);
            }
            if (client) {
                jvm.setBinJvmDir(kClient);
                jvm.setJvmPath(jvm.getJvmDllPath(kClient));
            } else if (server) {
                jvm.setBinJvmDir(kServer);
                jvm.setJvmPath(jvm.getJvmDllPath(kServer));
            } else {
                jvms.erase(jvms.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        jvms.insert(jvms.end(), servers.begin(), servers.end());
    });
}

void JVMLocator::determineVersions(JvmList& jvms) {
    guardReplacing(TXT("Error while determining versions of the JVMs."), [&] {
        const Text& bundle = m_properties.getJavaBundle();
        const Text& binJvmDir = m_properties.getCustomBinJvmDir();
        const bool bundleFirst = (binJvmDir.empty() && bundle.empty()) || m_properties.isJavaBundleRequired() ||
                                 (m_properties.isJavaBundlePreferred() && !m_properties.isBinJvmDirRequired());
        for (JVMInfo& jvm : jvms) {
            if (!m_properties.isAtLeastMinVersion(jvm.getVersion()) ||
                !m_properties.isAtMostMaxVersion(jvm.getVersion())) {
                jvm.setAcceptable(false);
            }
            jvm.setComparableVersion(JVMInfo::toComparableVersion(jvm.getVersion()));
            if (bundleFirst) {
                jvm.adjustComparableVersionForBundle(bundle);
                jvm.adjustComparableVersionForBinJvmDir(binJvmDir);
            } else {
                jvm.adjustComparableVersionForBinJvmDir(binJvmDir);
                jvm.adjustComparableVersionForBundle(bundle);
            }
        }
    });
}

void JVMLocator::removeUnacceptable(JvmList& jvms) {
    guardReplacing(TXT("Error while removing unacceptable versions of the JVM."), [&] {
        for (std::size_t i = jvms.size(); i-- > 0;) {
            if (!jvms[i].isAcceptable()) jvms.erase(jvms.begin() + static_cast<std::ptrdiff_t>(i));
        }
    });
}

void JVMLocator::requireOwnMachine(const Text& jvmPath) const {
    Text machine;
    if (!isOtherMachine(jvmPath, machine)) return;
    throw Text(TXT("The JVM is a ") + machine + TXT(" library, which this ") + ownMachineName() +
               TXT(" launcher cannot load: ") + jvmPath + TXT("\nUse ") + edition::kOtherMachineExecutable +
               TXT(" for this Java, or choose a ") + ownMachineName() + TXT(" Java."));
}

bool JVMLocator::hasOwnMachine(JVMInfo& jvm, const Text& binJvmDir) {
    if constexpr (!edition::kChecksJvmMachine) return true;
    const Text path = jvm.getJvmDllPath(binJvmDir);
    Text machine;
    if (!isOtherMachine(path, machine)) return true;
    passOver(path + TXT(" (Java ") + jvm.getVersion() + TXT(", ") + machine + TXT("): this launcher is ") +
             ownMachineName() + TXT(", use ") + edition::kOtherMachineExecutable);
    return false;
}

void JVMLocator::passOver(const Text& what) {
    // The same install seen twice (a key and its Wow6432Node twin in one view) is named once.
    for (const Text& seen : m_passedOver) {
        if (seen == what) return;
    }
    m_passedOver.push_back(what);
    const Text& debugFile = m_properties.getDebugFile();
    if (!debugFile.empty()) appendDebugLine(debugFile, TXT("Passed over ") + what);
}

Text JVMLocator::noAcceptableJvmMessage() const {
    Text message = TXT("No acceptable JVMs were found.");
    for (std::size_t i = 0; i < m_passedOver.size() && i < kPassedOverShown; ++i) {
        message += TXT("\nPassed over ") + m_passedOver[i];
    }
    if (m_passedOver.size() > kPassedOverShown) {
        message += TXT("\n... and ") + decimalText(static_cast<std::uint64_t>(m_passedOver.size() - kPassedOverShown)) +
                   TXT(" more (the debug log lists them all)");
    }
    return message;
}

void JVMLocator::noteOther64View() {
    if (!WindowsRegistry::hasOther64View()) return;
    JvmList others;
    WindowsRegistry registry(RegistryView::Other64);
    registry.addJdks(others, TXT("SOFTWARE\\JavaSoft\\Java Development Kit"));
    registry.addJres(others, TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment"));
    for (const JVMInfo& jvm : others) {
        passOver(jvm.getJavaHomePath() + TXT(" (Java ") + jvm.getVersion() +
                 TXT(", registered for 64-bit programs): this launcher is 32-bit, use ") +
                 edition::kOtherMachineExecutable);
    }
}
