#include "driver/ConsoleTrap.h"

#include <windows.h>

#include <atomic>

namespace {
ConsoleEventCallback s_callback = nullptr;
void* s_context = nullptr;

// The shutdown and the handler threads meet without a lock: a handler announces itself before it
// looks at the flag, the shutdown raises the flag before it counts the handlers. A handler that
// came too late sees the flag; one that came in time is waited for.
std::atomic<bool> s_jvmClosing{false};
std::atomic<int> s_handlersInJvm{0};
}  // namespace

int __stdcall consoleCtrlHandler(unsigned long eventType) {
    switch (eventType) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        s_handlersInJvm.fetch_add(1);
        if (!s_jvmClosing.load() && s_callback != nullptr) {
            try {
                s_callback(s_context);
            } catch (...) {
                // Nothing of a console event reaches the error path.
            }
        }
        s_handlersInJvm.fetch_sub(1);
        return TRUE;
    case CTRL_LOGOFF_EVENT:
        return TRUE;
    default:
        return FALSE;
    }
}

bool installConsoleTrap(ConsoleEventCallback callback, void* context) {
    s_callback = callback;
    s_context = context;
    s_jvmClosing.store(false);
    return SetConsoleCtrlHandler(consoleCtrlHandler, TRUE) != FALSE;
}

void closeConsoleTrap() {
    s_jvmClosing.store(true);
    while (s_handlersInJvm.load() != 0) Sleep(1);
}

void removeConsoleTrap() { SetConsoleCtrlHandler(consoleCtrlHandler, FALSE); }
