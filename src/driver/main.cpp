// The process entry of both editions: the only place outside editions/ that asks which one this is.
#include "driver/Guards.h"
#include "driver/Process.h"
#include "driver/Startup.h"
#include "editions/Api.h"

#include <exception>
#include <cstdlib>

// The library's verbose terminate handler pulls in the demangler; a launcher only needs to stop.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

#if defined(LAUNCHER_EDITION_LEGACY)

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The C run time's own argument vector; element 0 is not used by the start-up.
    return runApplication(__argc, __argv);
}

#else

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    // The vector and its strings stay allocated until the process ends.
    int argc = 0;
    wchar_t** tokens = nullptr;
    if (commandLine != nullptr && commandLine[0] != L'\0') {
        tokens = guardPlain([&] {
            // CommandLineToArgvW reads its first token by the program-name rules (quotes end it,
            // backslashes are literal); a stand-in program name in front gives the user's first
            // argument the same quoting and backslash rules as the others.
            const Text line = Text(L"x ") + commandLine;
            int count = 0;
            wchar_t** split = api::commandLineToArgv(line.c_str(), &count);
            if (split == nullptr) throw Text(L"The command line could not be split into arguments.");
            argc = count > 0 ? count - 1 : 0;
            return split + 1;
        });
    }
    wchar_t** argv = new wchar_t*[argc + 1];
    static Text exePath = moduleFileName();
    argv[0] = &exePath[0];
    for (int i = 0; i < argc; ++i) argv[i + 1] = tokens[i];
    return runApplication(argc + 1, argv);
}

#endif
