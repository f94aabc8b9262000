// The process entry of a console build: one of the two places outside editions/ that ask how this
// build is made. It starts the launch exactly as the GUI entry does.
#include "driver/CommandLine.h"
#include "driver/Startup.h"
#include "platform/Api.h"
#include "platform/Process.h"

#if defined(LAUNCHER_TEXT_NARROW)

int main(int argc, char** argv) {
    // The C run time's own argument vector, as the GUI entry takes it; element 0 is not used.
    return runApplication(argc, argv);
}

#else

int wmain(int, wchar_t**) {
    // Split from the command line itself, not taken from the run time's vector: the arguments
    // follow CommandLineToArgvW's rules, as in the GUI build.
    Text exePath = moduleFileName();
    int argc = 0;
    wchar_t** argv = splitArguments(argumentsAfterProgramName(GetCommandLineW()), &exePath[0], argc);
    return runApplication(argc, argv);
}

#endif
