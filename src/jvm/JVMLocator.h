// Decides which Java VM the launcher loads.
#pragma once

#include "jvm/JVMInfo.h"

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

private:
    const Properties& m_properties;  // not owned
};
