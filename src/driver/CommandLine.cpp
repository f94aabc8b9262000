#include "driver/CommandLine.h"

#include "base/Guards.h"
#include "platform/Api.h"

#include <string>

const wchar_t* argumentsAfterProgramName(const wchar_t* commandLine) {
    const wchar_t* c = commandLine;
    if (*c == L'"') {
        ++c;
        while (*c != L'\0' && *c != L'"') ++c;
        if (*c == L'"') ++c;
    } else {
        while (*c > L' ') ++c;
    }
    while (*c != L'\0' && *c <= L' ') ++c;
    return c;
}

wchar_t** splitArguments(const wchar_t* arguments, wchar_t* programPath, int& argc) {
    argc = 0;
    wchar_t** tokens = nullptr;
    if (arguments != nullptr && arguments[0] != L'\0') {
        tokens = guardPlain([&] {
            // CommandLineToArgvW reads its first token by the program-name rules (quotes end it,
            // backslashes are literal); a stand-in program name in front gives the user's first
            // argument the same quoting and backslash rules as the others.
            const std::wstring line = std::wstring(L"x ") + arguments;
            int count = 0;
            wchar_t** split = api::commandLineToArgv(line.c_str(), &count);
            if (split == nullptr) throw Text(TXT("The command line could not be split into arguments."));
            argc = count > 0 ? count - 1 : 0;
            return split + 1;
        });
    }
    wchar_t** argv = new wchar_t*[argc + 1];
    argv[0] = programPath;
    for (int i = 0; i < argc; ++i) argv[i + 1] = tokens[i];
    ++argc;
    return argv;
}
