// The console control trap: console events ask the Java application to end itself through the
// static initiateExit(int) of its main class instead of ending the process.
#pragma once

class JVMLauncher;

// The launcher whose JVM the handler serves; set just before the handler is registered, never
// cleared.
extern JVMLauncher* s_consoleLauncher;

// The handler routine as SetConsoleCtrlHandler takes it (BOOL WINAPI (DWORD)). Runs on a thread
// of the system's; never raises a message.
int __stdcall consoleCtrlHandler(unsigned long eventType);

// Sets s_consoleLauncher and registers the handler; false when the registration failed.
bool installConsoleTrap(JVMLauncher& launcher);

// From here on an event leaves the JVM and jvm.dll alone; returns once no handler is using them.
// Call before the JVM is destroyed.
void closeConsoleTrap();

// Unregisters the handler (also when none was registered).
void removeConsoleTrap();
