// The console control trap: console events call back into the launch, which asks the Java
// application to end itself, instead of ending the process.
#pragma once

// Called on a thread of the system's for each trapped event, with the context given at install.
// It must not raise a message; whatever it throws is swallowed.
using ConsoleEventCallback = void (*)(void* context);

// The handler routine as SetConsoleCtrlHandler takes it (BOOL WINAPI (DWORD)). Runs on a thread
// of the system's; never raises a message.
int __stdcall consoleCtrlHandler(unsigned long eventType);

// Keeps the callback and its context, set just before the handler is registered and never
// cleared, and registers the handler; false when the registration failed.
bool installConsoleTrap(ConsoleEventCallback callback, void* context);

// From here on an event leaves the JVM and jvm.dll alone; returns once no handler is using them.
// Call before the JVM is destroyed.
void closeConsoleTrap();

// Unregisters the handler (also when none was registered).
void removeConsoleTrap();
