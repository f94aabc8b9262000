// The floor of the bench: a process that does nothing but load the jvm.dll named on its command
// line and call JNI_CreateJavaVM at once, with no options. Whatever the launcher adds shows above it.
//
// Built a second time with BENCH_FLOOR_IMPORTS, it also imports the system DLLs the launcher imports,
// so that what Wine spends on loading them can be told from what the launcher's own code spends.
#include <windows.h>
#if defined(BENCH_FLOOR_IMPORTS)
#include <shellapi.h>
#endif

#include <jni.h>

using CreateJavaVM = jint(JNICALL*)(JavaVM**, void**, void*);

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    wchar_t* path = commandLine;
    if (*path == L'"') {
        ++path;
        for (wchar_t* c = path; *c != L'\0'; ++c) {
            if (*c == L'"') *c = L'\0';
        }
    }
#if defined(BENCH_FLOOR_IMPORTS)
    // Never true for a bench run; the calls only make the imports.
    if (*path == L'\0') {
        int count = 0;
        CommandLineToArgvW(path, &count);
        MessageBoxW(nullptr, path, path, MB_OK);
        RegCloseKey(HKEY_CURRENT_USER);
        return 5;
    }
#endif
    HMODULE jvm = LoadLibraryW(path);
    if (jvm == nullptr) return 2;
    const auto create = reinterpret_cast<CreateJavaVM>(reinterpret_cast<void*>(GetProcAddress(jvm, "JNI_CreateJavaVM")));
    if (create == nullptr) return 3;
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_2;
    args.nOptions = 0;
    args.options = nullptr;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    create(&vm, &env, &args);
    // The stand-in ends the process; coming back means it is not the bench's stand-in.
    return 4;
}
