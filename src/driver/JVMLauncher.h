// Runs the Java application inside this process.
#pragma once

#include "driver/OptionTranslation.h"
#include "editions/Edition.h"

#include <jni.h>

class Properties;

class JVMLauncher {
public:
    explicit JVMLauncher(Properties& properties) : m_properties(&properties) {}
    virtual ~JVMLauncher() = default;
    JVMLauncher(const JVMLauncher&) = delete;
    JVMLauncher& operator=(const JVMLauncher&) = delete;

    // Creates the JVM, calls the main class's main and destroys the JVM when it returns. Returns
    // only after a normal return of main; every failure ends the process.
    void launch();
    // Fills `args` from the settings' option list, merging the class path and library path. A
    // property the ANSI code page cannot carry is kept for System.setProperty instead.
    void buildInitArgs(JavaVMInitArgs& args);
    // Asks the Java application to end itself (console control events).
    void requestJavaExit();

private:
    Properties* m_properties;  // not owned
    JavaVM* m_jvm = nullptr;
    std::vector<LateProperty> m_lateProperties;  // from buildInitArgs, set once the JVM exists
};
