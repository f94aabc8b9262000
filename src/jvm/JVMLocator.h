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
    // The further sources, read when the JavaSoft install keys give no acceptable JVM: their homes'
    // VMs of this machine, each jvm.dll once.
    void addNewerJvms(JvmList& jvms);
    // One record per VM (client, server) of each home that is of this machine; a jvm.dll already
    // seen (the same install found through another source) is skipped. A home without a jvm.dll is
    // passed over, or, when an install folder merely holds it, only named in the debug log.
    void addHomeJvms(JvmList& jvms, const HomeList& homes);
    // Names each candidate of the further sources in the debug log as kept, or passes it over with
    // the reason. Needs determineVersions first.
    void noteCandidates(const JvmList& jvms);

private:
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
