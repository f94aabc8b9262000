/*
 * Chooses one Java VM by trying sources in a fixed order: the configured jvm path, the configured
 * Java home, the JavaSoft install keys and, where the edition reads them, further homes. The first
 * source that yields a usable VM ends the search. Registry candidates and further homes become one
 * record per VM type, get a sort key, lose the unacceptable ones, and the greatest key wins.
 * Reasons for rejected candidates gather in m_passedOver, which feeds the final error message.
 * Bundle and VM type have to be set on a record before its key is built.
 */
#include "jvm/JVMLocator.h"

#include "base/DebugLog.h"
#include "base/Guards.h"
#include "editions/TextFormat.h"
#include "jvm/JavaHomeFinder.h"
#include "jvm/JavaHomeLayout.h"
#include "jvm/WindowsRegistry.h"
#include "platform/FileSystem.h"
#include "platform/PeImage.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The message lists this many candidates passed over at most; a box stays readable.
constexpr std::size_t kPassedOverShown = 5;

// True, with the library's machine, when `jvmPath` is an image built for another machine than
// this executable. A file that is no image at all is left for the load to report.
bool isOtherMachine(const Text& jvmPath, Text& machine) {
    const PeImageInfo image = readPeImage(jvmPath);
    const bool isImage = image.kind == ImageKind::Library || image.kind == ImageKind::Program;
    // `machine` is written only when the answer is true, so callers may read it only then.
    if (!isImage || image.machine == static_cast<std::uint16_t>(ownMachine())) return false;
    machine = machineName(image.machine);
    return true;
}

Text ownMachineName() { return machineName(static_cast<std::uint16_t>(ownMachine())); }

// The candidate's source (when it has one) and version, for the debug log and the message.
Text describe(const JVMInfo& jvm) {
    // Gives "Java 1.8.0_202" for an install key, and "JAVA_HOME, Java 17.0.10" or "JAVA_HOME, no
    // known version" for a further source.
    if (jvm.getSource().empty()) return TXT("Java ") + jvm.getVersion();
    return joined({jvm.getSource(), TXT(", "), (jvm.getVersion().empty() ? Text(TXT("no known version")) : TXT("Java ") + jvm.getVersion())});
}

// A version as the further sources give it ("17.0.10+7", "21-ea"): "+" and "-" separate parts
// like ".". A name that does not begin with a digit (a vendor's "zulu-17") is no version.
Text versionOf(const Text& version) {
    if (version.empty() || version[0] < TXT('0') || version[0] > TXT('9')) return Text();
    Text parts = version;
    for (Char& c : parts) {
        if (c == TXT('+') || c == TXT('-')) c = TXT('.');
    }
    return parts;
}

}  // namespace

using keyword::kClient;
using keyword::kServer;

JVMInfo* JVMLocator::findMostAppropriateJvm() {
    return guardPassThrough(TXT("Error while locating the most appropriate JVM."), [&]() -> JVMInfo* {
        // Both configured sources return nullptr only when their setting is empty; a setting that
        // leads to no VM throws and ends the search. Their result skips the version limits and the
        // bundle setting.
        if (JVMInfo* jvm = jvmFromCustomJvmPath()) return jvm;
        if (JVMInfo* jvm = jvmFromCustomJavaHome()) return jvm;
        // A configured path that does not exist was not stored; when nothing else is found, the
        // message names it first.
        for (const Text& unfound : m_properties.getUnfoundCustomPaths()) passOver(unfound);

        JvmList jvms;
        addRegistryJvms(jvms);
        // Has to come before determineVersions: registry records get their VM type here, and the
        // VM-type rank throws without one.
        separateClientServer(jvms);
        determineVersions(jvms);
        removeUnacceptable(jvms);
        if constexpr (edition::kReadsNewerJavaSources) {
            // Further homes are a fallback and do not compete: one acceptable registry VM is
            // enough to leave them unread, even when they hold a newer Java.
            if (jvms.empty()) {
                if (JVMInfo* jvm = jvmFromNewerSources(newerHomes())) return jvm;
            }
        }
        if (jvms.empty()) {
            // Runs before the message is built, because it adds its findings to the list the
            // message prints.
            if constexpr (edition::kChecksJvmMachine) noteOther64View();
            throw noAcceptableJvmMessage();
        }
        // Kept until the process ends: the settings refer to it.
        return new JVMInfo(*newest(jvms));
    });
}

// The version part leads the key, so preferences decide only between equal versions. With no
// settings, version 1.8.0_202 in a jre gives "001.008.000.202.B2.D2." for the client VM and
// "001.008.000.202.B2.D1." for the server VM, so the client wins; a server VM of 17.0.10 beats
// both.
JvmList::iterator JVMLocator::newest(JvmList& jvms) {
    // Strictly greater only: among equal keys the earliest candidate stays.
    auto best = jvms.begin();
    for (auto jvm = jvms.begin(); jvm != jvms.end(); ++jvm) {
        if (jvm->getComparableVersion() > best->getComparableVersion()) best = jvm;
    }
    return best;
}

// Works in up to two passes over the same homes. Without a debug file, a quick pass checks the
// machine of the best candidate only and drops it if it does not fit, until one fits or none is
// left. With a debug file, or when the quick pass finds nothing, the full pass checks and explains
// every candidate.
JVMInfo* JVMLocator::jvmFromNewerSources(const HomeList& homes) {
    // Marks how many notes existed before the quick pass, so that its own can be taken back.
    const std::size_t noted = m_passedOver.size();
    JvmList jvms;
    // Telling a VM's machine opens its jvm.dll. Without a debug log to name every candidate, only
    // those that could win are asked, the newest acceptable first.
    if (m_properties.getDebugFile().empty()) {
        addHomeJvms(jvms, homes, MachineCheck::Later);
        determineVersions(jvms);
        removeUnacceptable(jvms);
        while (!jvms.empty()) {
            const auto best = newest(jvms);
            if (hasOwnMachine(*best, best->getBinJvmDir())) return new JVMInfo(*best);
            // Each failed candidate leaves the list, so the loop ends, and the next round finds
            // the next best key.
            jvms.erase(best);
        }
        // None: every candidate asked in the order found, so that the message names them as the
        // debug log would.
        m_passedOver.resize(noted);
    }
    // The list is empty here on either path, as the quick pass runs until it has removed
    // everything.
    addHomeJvms(jvms, homes, MachineCheck::Now);
    determineVersions(jvms);
    // Has to come before removeUnacceptable, which would take away the very records whose
    // rejection is explained here.
    noteCandidates(jvms);
    removeUnacceptable(jvms);
    return jvms.empty() ? nullptr : new JVMInfo(*newest(jvms));
}

// nullptr means that no path is configured. The record carries the path alone: its version, home,
// bundle and VM type stay empty.
JVMInfo* JVMLocator::jvmFromCustomJvmPath() {
    return guardPassThrough(TXT("Error while getting the JVM from the custom jvm path setting."), [&]() -> JVMInfo* {
        const Text& path = m_properties.getCustomJvmPath();
        if (path.empty()) return nullptr;
        // The legacy edition takes the path on trust; a missing file fails when it is loaded.
        if constexpr (edition::kCheckCustomPathsExist) {
            if (!fileExists(path)) throw Text(TXT("This JVM file could not be found: ") + path);
        }
        // Checked before the record is allocated, so a throw leaves nothing behind.
        if constexpr (edition::kChecksJvmMachine) requireOwnMachine(path);
        JVMInfo* jvm = new JVMInfo;
        jvm->setJvmPath(path);
        return jvm;
    });
}

// A require setting probes one VM type and throws if it is absent. Otherwise both types are
// probed, and the throw comes only when neither exists. With prefer_server the server VM is tried
// in both home layouts before the client VM is tried at all.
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
        // Every other value, the empty one included, puts the client first, which matches the
        // order of the rank table for an empty setting.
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
        // The callback sends whatever the registry reader reports into the same passed-over list
        // as the other rejections.
        WindowsRegistry registry(RegistryView::Own, [this](const Text& what) { passOver(what); });
        registry.addJdks(jvms, TXT("SOFTWARE\\JavaSoft\\Java Development Kit"));
        registry.addJres(jvms, TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment"));
        if constexpr (edition::kReadWow6432Keys) {
            registry.addJdks(jvms, TXT("SOFTWARE\\Wow6432Node\\JavaSoft\\Java Development Kit"));
            registry.addJres(jvms, TXT("SOFTWARE\\Wow6432Node\\JavaSoft\\Java Runtime Environment"));
        }
    });
}

// Turns each install into one record per usable VM. With installs A and B that both hold both VMs,
// the list becomes A client, B client, B server, A server. An install with one VM keeps its place,
// and one with none is removed.
void JVMLocator::separateClientServer(JvmList& jvms) {
    guardReplacing(TXT("Error while separating out the different JVMs (client or server)."), [&] {
        // Server VMs of installs that have both; appended after the survivors, in visiting order.
        JvmList servers;
        // Runs from the back so that an erase does not shift the entries still to be visited. The
        // test compares before it decrements, so index 0 is handled and an empty list is skipped.
        for (std::size_t i = jvms.size(); i-- > 0;) {
            JVMInfo& jvm = jvms[i];
            // Existence is tested first, so a machine check, and the note it may leave, happens
            // only for a file that is there.
            const bool client = jvm.jvmDllExists(kClient) && hasOwnMachine(jvm, kClient);
            const bool server = jvm.jvmDllExists(kServer) && hasOwnMachine(jvm, kServer);
            if (client && server) {
                const std::unique_ptr<JVMInfo> clone(jvm.cloneBase());
                clone->setBinJvmDir(kServer);
                clone->setJvmPath(clone->getJvmDllPath(kServer));
                // Collected apart from `jvms`: a push_back there could reallocate the vector and
                // leave the reference `jvm`, used just below, dangling.
                servers.push_back(std::move(*clone));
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
        for (JVMInfo& server : servers) jvms.push_back(std::move(server));
    });
}

// Gives each record its full key and marks those outside the version limits. Nothing is removed
// here, so noteCandidates can still name the reason.
void JVMLocator::determineVersions(JvmList& jvms) {
    guardReplacing(TXT("Error while determining versions of the JVMs."), [&] {
        const Text& bundle = m_properties.getJavaBundle();
        const Text& binJvmDir = m_properties.getCustomBinJvmDir();
        // The item appended first weighs more. When the VM type goes first under prefer_server
        // with no bundle setting, an sdk's server VM ends in "D2.B1." and a jre's client VM of the
        // same version in "D1.B2.", so the server wins. A required VM type thus outweighs a merely
        // preferred bundle.
        const bool bundleFirst = (binJvmDir.empty() && bundle.empty()) || m_properties.isJavaBundleRequired() ||
                                 (m_properties.isJavaBundlePreferred() && !m_properties.isBinJvmDirRequired());
        for (JVMInfo& jvm : jvms) {
            // Only the further sources give a candidate of no known version: it fails any minimum.
            const bool known = !jvm.getVersion().empty();
            if ((!known && !m_properties.getMinJavaVersion().empty()) ||
                !m_properties.isAtLeastMinVersion(jvm.getVersion()) ||
                !m_properties.isAtMostMaxVersion(jvm.getVersion())) {
                jvm.setAcceptable(false);
            }
            // Replaces the whole key, so it has to precede the two rank items; set later, it would
            // wipe them out.
            jvm.setComparableVersion(known ? JVMInfo::toComparableVersion(jvm.getVersion()) : Text(JVMInfo::kNoKnownVersion));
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
        // Goes backwards so that erasing is index-safe. The survivors keep their order, on which
        // `newest` relies for ties.
        for (std::size_t i = jvms.size(); i-- > 0;) {
            if (!jvms[i].isAcceptable()) jvms.erase(jvms.begin() + static_cast<std::ptrdiff_t>(i));
        }
    });
}

// The order of the calls matters: addHomeJvms keeps the first sighting of a jvm.dll, so a home
// named by both the registry and JAVA_HOME is credited to the registry.
HomeList JVMLocator::newerHomes() {
    return guardReplacing(TXT("Error while locating JVMs."), [&] {
        const JavaHomeFinder finder([this](const Text& what) { passOver(what); });
        HomeList homes;
        finder.addRegistryHomes(homes);
        finder.addJavaHomeVariable(homes);
        JavaHomeFinder::addFolderHomes(homes, JavaHomeFinder::installFolders());
        return homes;
    });
}

// Appends the VMs of each home with version, bundle, paths and source filled in, but without a
// key; determineVersions has to follow. With MachineCheck::Later the caller has to test the
// machine before using a record.
void JVMLocator::addHomeJvms(JvmList& jvms, const HomeList& homes, MachineCheck check) {
    TextList seen;  // lowercased jvm.dll paths
    const Text types[] = {kClient, kServer};
    for (const FoundHome& found : homes) {
        // The runtime's bin folder: the home's own (runtimes, and kits of 9 and later), else its
        // jre's; each of its VM types asked once.
        Text bin;
        bool present[2] = {false, false};
        for (const HomeKind kind : {HomeKind::Runtime, HomeKind::DevelopmentKit}) {
            const Text folder = runtimeBinFolder(found.home, kind);
            // Both flags are overwritten for each layout, so after the break they describe exactly
            // the folder stored in `bin`.
            for (int t = 0; t < 2; ++t) present[t] = isFile(jvmDllInBinFolder(folder, types[t]));
            if (present[0] || present[1]) {
                bin = folder;
                break;
            }
        }
        if (bin.empty()) {
            const Text what = joined({found.home, TXT(" ("), found.source, TXT("): no jvm.dll")});
            // A folder that merely sits in an install folder need not be a Java at all, so it is
            // kept out of the error message. A home that a source names outright is reported.
            if (found.listed) {
                noteInDebugLog(TXT("Not a Java home: ") + what);
            } else {
                passOver(what);
            }
            continue;
        }
        JVMInfo home;
        const Text release = JavaHomeFinder::releaseVersion(found.home);
        // The release file wins over the name from the source. The name is not tried when the
        // release text is present but does not begin with a digit; the version is then empty.
        home.setVersion(versionOf(release.empty() ? found.name : release));
        // The source's bundle may be null, hence the test before the comparison. Failing that, a
        // javac.exe in the home marks a kit; anything else counts as a jre, so the bundle is
        // always set for the rank step.
        const bool kit = (found.bundle != nullptr && Text(found.bundle) == keyword::kSdk) ||
                         isFile(found.home + TXT("\\bin\\javac.exe"));
        home.setJavaBundle(kit ? keyword::kSdk : keyword::kJre);
        home.setJavaHomePath(found.home);
        // Storing the probed folder keeps getJrePath from deriving one from the bundle: for a kit
        // that has its jvm.dll under its own bin, that would give the development kit layout
        // instead.
        home.setJrePath(bin);
        home.setSource(found.source);
        for (int t = 0; t < 2; ++t) {
            if (!present[t]) continue;
            const Text path = jvmDllInBinFolder(bin, types[t]);
            // Windows paths ignore case, so "C:\Java" and "c:\java" have to give the same key.
            const Text key = lowercasedAscii(path);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                noteInDebugLog(joined({TXT("Found again: "), path, TXT(" ("), found.source, TXT(")")}));
                continue;
            }
            // Recorded before the machine check, so a library of another machine is opened and
            // reported once even if several sources lead to it.
            seen.push_back(key);
            if (check == MachineCheck::Now && !hasOwnMachine(home, types[t])) continue;
            // `home` is the template for both VM types; each record gets its own copy.
            JVMInfo jvm = home;
            jvm.setBinJvmDir(types[t]);
            jvm.setJvmPath(path);
            jvms.push_back(std::move(jvm));
        }
    }
}

// Names one reason per rejected candidate, testing the version limits before the ranks, as
// determineVersions does. A candidate that fails several rules shows only the first.
void JVMLocator::noteCandidates(const JvmList& jvms) {
    for (const JVMInfo& jvm : jvms) {
        const Text what = joined({jvm.getJvmPath(), TXT(" ("), describe(jvm), TXT(", "), ownMachineName(), TXT(")")});
        if (jvm.isAcceptable()) {
            noteInDebugLog(TXT("Kept ") + what);
            continue;
        }
        const Text& min = m_properties.getMinJavaVersion();
        const Text& max = m_properties.getMaxJavaVersion();
        Text why;
        if (jvm.getVersion().empty() && !min.empty()) {
            why = TXT("no known version, and the minimum version is ") + min;
        } else if (!m_properties.isAtLeastMinVersion(jvm.getVersion())) {
            why = TXT("below the minimum version ") + min;
        } else if (!m_properties.isAtMostMaxVersion(jvm.getVersion())) {
            why = TXT("above the maximum version ") + max;
        } else if (jvm.getComparableVersion().find(TXT("B0.")) != Text::npos) {
            why = joined({TXT("not the bundle "), m_properties.getJavaBundle(), TXT(" asks for")});
        } else {
            why = joined({TXT("not the VM type "), m_properties.getCustomBinJvmDir(), TXT(" asks for")});
        }
        passOver(joined({what, TXT(": "), why}));
    }
}

// Used for configured VMs, where a mismatch ends the search with an error; hasOwnMachine merely
// notes the candidate and lets the search go on.
void JVMLocator::requireOwnMachine(const Text& jvmPath) const {
    Text machine;
    if (!isOtherMachine(jvmPath, machine)) return;
    throw Text(joined({TXT("The JVM is a "), machine, TXT(" library, which this "), ownMachineName(), TXT(" launcher cannot load: "), jvmPath, TXT("\nUse "), edition::kOtherMachineExecutable, TXT(" for this Java, or choose a "), ownMachineName(), TXT(" Java.")}));
}

// In an edition without machine checks this answers true without opening the file. The record is
// not const because building the path may store its JRE folder.
bool JVMLocator::hasOwnMachine(JVMInfo& jvm, const Text& binJvmDir) {
    if constexpr (!edition::kChecksJvmMachine) return true;
    const Text path = jvm.getJvmDllPath(binJvmDir);
    Text machine;
    if (!isOtherMachine(path, machine)) return true;
    passOver(joined({path, TXT(" ("), describe(jvm), TXT(", "), machine, TXT("): this launcher is "), ownMachineName(), TXT(", use "), edition::kOtherMachineExecutable}));
    return false;
}

void JVMLocator::passOver(const Text& what) {
    // The same install seen twice (a key and its Wow6432Node twin in one view) is named once.
    for (const Text& seen : m_passedOver) {
        if (seen == what) return;
    }
    m_passedOver.push_back(what);
    noteInDebugLog(TXT("Passed over ") + what);
}

void JVMLocator::noteInDebugLog(const Text& line) const {
    const Text& debugFile = m_properties.getDebugFile();
    if (!debugFile.empty()) appendDebugLine(debugFile, line);
}

Text JVMLocator::noAcceptableJvmMessage() const {
    Text message = TXT("No acceptable JVMs were found.");
    // Entries appear in the order noted, so configured paths that were not found come first. With
    // eight entries, five are printed, followed by "... and 3 more".
    for (std::size_t i = 0; i < m_passedOver.size() && i < kPassedOverShown; ++i) {
        message += TXT("\nPassed over ") + m_passedOver[i];
    }
    if (m_passedOver.size() > kPassedOverShown) {
        message += joined({TXT("\n... and "), decimalText(static_cast<std::uint64_t>(m_passedOver.size() - kPassedOverShown)), TXT(" more (the debug log lists them all)")});
    }
    return message;
}

// Serves the error message only: the records go into a local list and can never be chosen. A
// process that does not run under WOW64 returns at once.
void JVMLocator::noteOther64View() {
    if (!Registry::isWow64Process()) return;
    JvmList others;
    WindowsRegistry registry(RegistryView::Bits64);
    registry.addJdks(others, TXT("SOFTWARE\\JavaSoft\\Java Development Kit"));
    registry.addJres(others, TXT("SOFTWARE\\JavaSoft\\Java Runtime Environment"));
    // Each install is named without regard to the version, bundle or VM-type settings, so a listed
    // Java may still fail them.
    for (const JVMInfo& jvm : others) {
        passOver(joined({jvm.getJavaHomePath(), TXT(" (Java "), jvm.getVersion(), TXT(", registered for 64-bit programs): this launcher is 32-bit, use "), edition::kOtherMachineExecutable}));
    }
}
