#include "driver/LocalRuntime.h"

#include "platform/StandardOutput.h"
#include "base/Guards.h"
#include "platform/Handle.h"
#include "platform/Api.h"
#include "editions/TextFormat.h"
#include "settings/Properties.h"

namespace {

// Starts `commandLine` in the launcher's environment and current directory and waits for its end;
// false with the platform's error code when it cannot be started.
bool runAndWait(Text commandLine, DWORD& error) {
    typename api::StartupInfo<Char>::Type startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!api::createProcess(&commandLine[0], &startup, &info)) {
        error = GetLastError();
        return false;
    }
    KernelHandle process(info.hProcess);
    KernelHandle thread(info.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    return true;
}

}  // namespace

void refreshLocalRuntime(const Properties& properties) {
    guardPlain([&] {
        const Text runtime = properties.getSelfHomePath() + TXT("\\jre.exe");
        const std::int64_t runtimeTime = fileModificationTime(runtime);
        // Without jre.exe nothing is run: the stamp is not looked for.
        if (runtimeTime == 0) return;
        const std::int64_t stampTime = fileModificationTime(properties.getSelfHomePath() + TXT("\\jvm_run\\tstamp"));
        if (!(stampTime < runtimeTime)) return;

        const Text commandLine = joined({TXT("\""), runtime, TXT("\"")});
        if constexpr (edition::kEchoRefreshCommand) writeStandardOutput(commandLine + TXT("\n"));
        DWORD error = 0;
        if (!runAndWait(commandLine, error)) {
            writeStandardOutput(joined({TXT("CreateProcess failed ("), decimalText(static_cast<int>(error)), TXT(").\n")}));
        }
    });
}

std::int64_t fileModificationTime(const Text& path) {
    // The wide status call in the full edition: every path the launcher can hold is examined as
    // it is, also one with characters that no single byte can stand for.
    struct _stat64 status;
    if (api::fileStatus(path.c_str(), &status) != 0) return 0;
    return status.st_mtime;
}
