// The process entry of a GUI build: one of the two places outside editions/ that ask how this
// build is made.
#include "driver/CommandLine.h"
#include "driver/Startup.h"
#include "platform/Api.h"
#include "platform/Process.h"

#if defined(LAUNCHER_TEXT_NARROW)

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The C run time's own argument vector; element 0 is not used by the start-up.
    return runApplication(__argc, __argv);
}

#else

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    Text exePath = moduleFileName();
    int argc = 0;
    wchar_t** argv = splitArguments(commandLine, &exePath[0], argc);
    return runApplication(argc, argv);
}

#endif
