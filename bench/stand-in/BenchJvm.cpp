// Bench stand-in for jvm.dll. JNI_CreateJavaVM takes the time first, then notes how long the process
// took to get here and what it was handed, and ends the process at once: nothing after the creation
// of the JVM is measured.
//
// Clock: the process's creation time (GetProcessTimes) against the system time at entry. Under Wine
// both come from the host's real-time clock: the server stamps the process when it creates it, and
// GetSystemTimePreciseAsFileTime reads clock_gettime(CLOCK_REALTIME), both in 100 ns units. The
// performance counter would be finer but has no reading at the process's creation to compare with.
#include <windows.h>

// The invocation entry is exported here, not imported.
#define _JNI_IMPLEMENTATION_
#include <jni.h>

namespace {

using SystemTimeReader = void(WINAPI*)(LPFILETIME);
SystemTimeReader g_readSystemTime = GetSystemTimeAsFileTime;
HINSTANCE g_module = nullptr;

unsigned long long ticksOf(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

struct Line {
    char text[512];
    unsigned length = 0;

    void add(const char* s) {
        while (*s != '\0' && length < sizeof text) text[length++] = *s++;
    }
    void add(unsigned long long n) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (count > 0 && length < sizeof text) text[length++] = digits[--count];
    }
    void field(const char* name, unsigned long long n) {
        add(name);
        add("=");
        add(n);
        add(" ");
    }
};

bool startsWith(const char* text, const char* prefix) {
    while (*prefix != '\0') {
        if (*text++ != *prefix++) return false;
    }
    return true;
}

// True when a file named "bench-expected" lies beside this DLL: the bench marks the one copy that a
// scenario's selection must choose among several real ones.
bool isExpectedCopy() {
    wchar_t path[MAX_PATH + 16];
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    DWORD cut = length;
    while (cut > 0 && path[cut - 1] != L'\\') --cut;
    const wchar_t marker[] = L"bench-expected";
    for (unsigned i = 0; i < sizeof marker / sizeof marker[0]; ++i) path[cut + i] = marker[i];
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Appends one line to the file named by BENCH_RECORD; without the variable nothing is written.
void record(const Line& line) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"BENCH_RECORD", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.text, line.length, &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        // Looked up here, not at entry: the lookup is not part of what is measured.
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        FARPROC precise = kernel != nullptr ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
        if (precise != nullptr) g_readSystemTime = reinterpret_cast<SystemTimeReader>(reinterpret_cast<void*>(precise));
    }
    return TRUE;
}

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM**, void**, void* initArgs) {
    FILETIME entry;
    g_readSystemTime(&entry);

    FILETIME creation, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exited, &kernel, &user)) ExitProcess(3);

    // What the launcher handed over, so that the bench can tell a scenario that ran as configured
    // from one whose features are not in place.
    unsigned long long optionChars = 0, classPathEntries = 0, heapOptions = 0;
    const auto* args = static_cast<const JavaVMInitArgs*>(initArgs);
    const unsigned long long options = args != nullptr && args->nOptions > 0 ? args->nOptions : 0;
    for (unsigned long long i = 0; i < options; ++i) {
        const char* option = args->options[i].optionString;
        if (option == nullptr) continue;
        const bool classPath = startsWith(option, "-Djava.class.path=");
        if (startsWith(option, "-Xmx") || startsWith(option, "-Xms")) ++heapOptions;
        for (const char* c = option; *c != '\0'; ++c) {
            ++optionChars;
            if (classPath && *c == ';') ++classPathEntries;
        }
    }

    const unsigned long long start = ticksOf(creation), now = ticksOf(entry);
    Line line;
    line.field("elapsed100ns", now > start ? now - start : 0);
    line.field("created", start);
    line.field("options", options);
    line.field("optionchars", optionChars);
    line.field("classpath", classPathEntries);
    line.field("heap", heapOptions);
    line.field("expected", isExpectedCopy() ? 1 : 0);
    line.add("\n");
    record(line);
    ExitProcess(0);
}
