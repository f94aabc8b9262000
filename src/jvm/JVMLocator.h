// Decides which Java VM the launcher loads.
#pragma once

#include "jvm/JVMInfo.h"
#include "jvm/JavaSources.h"
#include "settings/Properties.h"

#include <vector>

class Properties;

using JvmList = std::vector<JVMInfo>;

class JVMLocator {
public:
    explicit JVMLocator(const Properties& properties) : m_properties(properties) {}

    // The chosen record, never released. Never returns without one: failures end the process.
    JVMInfo* findMostAppropriateJvm();

    JVMInfo* jvmFromCustomJvmPath();
    JVMInfo* jvmFromCustomJavaHome();
    JVMInfo* jvmFromJavaHomeAndType(const Text& javaHome, const Text& binJvmDir);
    void addRegistryJvms(JvmList& jvms);
    void separateClientServer(JvmList& jvms);
    void determineVersions(JvmList& jvms);
    void removeUnacceptable(JvmList& jvms);
    // The further sources, read when the JavaSoft install keys give no acceptable JVM: the homes
    // they name, in the order of the sources.
    HomeList newerHomes();
    // The newest acceptable VM of this machine among the VMs of `homes`, each jvm.dll once;
    // nullptr when there is none (each candidate then passed over with the reason).
    JVMInfo* jvmFromNewerSources(const HomeList& homes);
    // Whether addHomeJvms leaves out the VMs of another machine (each passed over), or leaves
    // telling their machine to the caller.
    enum class MachineCheck { Now, Later };
    // One record per VM (client, server) of each home; a jvm.dll already seen (the same install
    // found through another source) is skipped. A home without a jvm.dll is passed over, or, when
    // an install folder merely holds it, only named in the debug log.
    void addHomeJvms(JvmList& jvms, const HomeList& homes, MachineCheck check = MachineCheck::Now);
    // Names each candidate of the further sources in the debug log as kept, or passes it over with
    // the reason. Needs determineVersions first.
    void noteCandidates(const JvmList& jvms);

private:
    // The candidate with the greatest comparable version, the earliest among equal ones; `jvms`
    // is not empty.
    static JvmList::iterator newest(JvmList& jvms);
    // Fails with a message naming `jvmPath` when it is a library of another machine than this
    // executable's; anything else is left for the load to report.
    void requireOwnMachine(const Text& jvmPath) const;
    // False, noted as passed over, when the registry candidate's `binJvmDir` VM is a library of
    // another machine.
    bool hasOwnMachine(JVMInfo& jvm, const Text& binJvmDir);
    // Notes what 64-bit programs registered, which a 32-bit process on 64-bit Windows does not see.
    void noteOther64View();
    // Notes a candidate that was passed over, with the reason, for the debug log and for the
    // message when nothing acceptable is left.
    void passOver(const Text& what);
    void noteInDebugLog(const Text& line) const;
    // "No acceptable JVMs were found.", followed by a few of the candidates passed over.
    Text noAcceptableJvmMessage() const;

    const Properties& m_properties;  // not owned
    TextList m_passedOver;
};
