// filelock.exe PATH: opens PATH for reading and writing with no sharing at all, writes "locked"
// and a line end to standard output, and keeps the file open until its standard input ends (or
// two minutes have passed, so a forgotten helper never outlives its test for long).
#include <windows.h>

namespace {
DWORD WINAPI giveUp(void*) {
    Sleep(120000);
    ExitProcess(4);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    CreateThread(nullptr, 0, giveUp, nullptr, 0, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "locked\n", 7, &written, nullptr);
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    }
    CloseHandle(file);
    return 0;
}
