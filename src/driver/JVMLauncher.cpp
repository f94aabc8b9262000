#include "driver/JVMLauncher.h"

#include "settings/Properties.h"

// The launch is completed separately; until then a loaded configuration ends here.
void JVMLauncher::launch() {}

void JVMLauncher::buildInitArgs(JavaVMInitArgs& args) {
    args.version = JNI_VERSION_1_2;
    args.nOptions = 0;
    args.options = nullptr;
    args.ignoreUnrecognized = JNI_FALSE;
}

void JVMLauncher::requestJavaExit() {}
