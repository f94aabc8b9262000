// The floor of the bench: a process that does nothing but load the jvm.dll named on its command
// line and call JNI_CreateJavaVM at once, with no options. Whatever the launcher adds shows above it.
#include <windows.h>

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
