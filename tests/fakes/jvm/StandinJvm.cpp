// A stand-in jvm.dll for the tests. It exports JNI_CreateJavaVM, implements the invocation
// interface and the JNI functions the launch and the console trap call, and behaves as a real
// JVM where the launcher relies on it: a missing class or method comes back NULL with a Java
// exception pending, ExceptionDescribe prints and clears it, CallStaticVoidMethod is variadic,
// DestroyJavaVM is the last call. Every other slot of both function tables is a trap that
// records its slot number and ends the process with status 86.
//
// What it is handed is appended to the file named by STANDIN_RECORD, one event per line
// (see tests/e2e/standin.py for the format). STANDIN_JVM chooses the behaviour, a list of
// words separated by commas or blanks:
//   create=fail        JNI_CreateJavaVM returns JNI_ERR
//   create=pending     JNI_CreateJavaVM succeeds with an exception pending
//   class=missing      FindClass of any class outside java/lang/ leaves NoClassDefFoundError
//   class=null         ... returns NULL without an exception
//   main=missing       GetStaticMethodID of main leaves NoSuchMethodError
//   main=null          ... returns NULL without an exception
//   array=null         NewObjectArray leaves OutOfMemoryError and returns NULL
//   args=throws        NewString, and NewStringUTF once an array exists, leave OutOfMemoryError
//                      and return NULL
//   main=throws        main ends with a RuntimeException
//   main=ctrl_c        main gets a console and raises CTRL_C_EVENT, then waits for initiateExit
//   main=wait          main waits for initiateExit (STANDIN_JVM_WAIT_CALLS calls, default 1) or
//                      until the file named by STANDIN_JVM_RELEASE exists
//   main=exit:N        main ends the process with status N (System.exit)
//   exit=missing       the main class has no initiateExit
//   attach=fail        AttachCurrentThread returns JNI_ERR
//   destroy=slow       DestroyJavaVM takes STANDIN_JVM_DESTROY_MS (default 1000) ms
// Waits end after STANDIN_JVM_WAIT_MS (default 20000) ms at the latest.
#define _JNI_IMPLEMENTATION_
#include <jni.h>

#include <windows.h>

#include "StandinRecord.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#if defined(STANDIN_WITH_CRT)
extern "C" __declspec(dllimport) int standinCrtMark(void);
#endif

namespace {

using JText = std::basic_string<jchar>;

// ---------------------------------------------------------------- environment and record

using standin::environment;
using standin::escapeBytes;
using standin::escapeUnits;
using standin::escapeWide;

std::string utf8(const std::wstring& w) {
    if (w.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &out[0], n, nullptr, nullptr);
    return out;
}

void record(const std::string& line) { standin::record("jvm", line); }

std::string escapeUnits(const JText& t) { return standin::escapeUnits(t.data(), t.size()); }

std::string number(long long v) { return std::to_string(v); }

// ---------------------------------------------------------------- behaviour

std::vector<std::string> g_mode;

void readMode() {
    g_mode.clear();
    const std::string all = utf8(environment(L"STANDIN_JVM"));
    std::string word;
    for (char c : all + ",") {
        if (c == ',' || c == ' ') {
            if (!word.empty()) g_mode.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
}

bool mode(const char* word) {
    for (const std::string& w : g_mode)
        if (w == word) return true;
    return false;
}

// The number after "prefix", or -1.
long modeNumber(const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    for (const std::string& w : g_mode)
        if (w.compare(0, n, prefix) == 0) return std::strtol(w.c_str() + n, nullptr, 10);
    return -1;
}

DWORD environmentNumber(const wchar_t* name, DWORD fallback) {
    const std::wstring v = environment(name);
    return v.empty() ? fallback : static_cast<DWORD>(wcstoul(v.c_str(), nullptr, 10));
}

// ---------------------------------------------------------------- objects

// Every object this JVM hands out; none is ever freed.
struct Object {
    enum Kind { Class, String, Array, Throwable } kind;
    std::string name;              // class name, or the class of a throwable
    JText text;                    // string contents, or a throwable's message
    std::vector<Object*> elements; // array elements
};

struct Method {
    Object* owner;
    std::string name;
    std::string signature;
};

Object* newObject(Object::Kind kind, const std::string& name) {
    Object* o = new Object();
    o->kind = kind;
    o->name = name;
    return o;
}

JText units(const std::string& ascii) { return JText(ascii.begin(), ascii.end()); }

std::mutex g_classLock;
std::vector<Object*> g_classes;

Object* classNamed(const std::string& name) {
    std::lock_guard<std::mutex> hold(g_classLock);
    for (Object* c : g_classes)
        if (c->name == name) return c;
    g_classes.push_back(newObject(Object::Class, name));
    return g_classes.back();
}

Object* asObject(jobject o) { return reinterpret_cast<Object*>(o); }
template <class J> J as(Object* o) { return reinterpret_cast<J>(o); }

// A class name as recorded: the bytes FindClass was handed, escaped like every narrow text.
std::string nameOf(Object* c) { return c ? escapeBytes(c->name.data(), c->name.size()) : std::string("(null)"); }

std::string textOf(Object* o) {
    if (o == nullptr) return "(null)";
    if (o->kind == Object::String) return "\"" + escapeUnits(o->text) + "\"";
    return "<" + nameOf(o) + ">";
}

// ---------------------------------------------------------------- threads and environments

// One environment per thread, as in a real JVM; the main thread's comes from JNI_CreateJavaVM.
struct Environment {
    JNIEnv_ env;  // first, so a JNIEnv* is an Environment*
    DWORD thread;
    bool attached;
    Object* pending = nullptr;
};

JNINativeInterface_ g_native;
JNIInvokeInterface_ g_invoke;
JavaVM_ g_vm;
Environment* g_mainEnv = nullptr;
std::mutex g_threadLock;
std::vector<Environment*> g_attached;  // attached and not yet detached
std::atomic<int> g_state{0};           // 0 none, 1 running, 2 being destroyed, 3 destroyed
std::atomic<int> g_exitCalls{0};
bool g_arrayMade = false;
HANDLE g_exitCalled = nullptr;

Environment* environmentOf(JNIEnv* env, const char* function) {
    Environment* e = reinterpret_cast<Environment*>(env);
    if (e->thread != GetCurrentThreadId())
        record(std::string("wrong-thread ") + function + " env-of=" + number(e->thread) +
               " caller=" + number(GetCurrentThreadId()));
    if (g_state.load() >= 2) record(std::string("after-destroy ") + function);
    return e;
}

const char* threadName(Environment* e) { return e->attached ? "attached" : "main"; }

void throwNew(Environment* e, const std::string& cls, const std::string& message) {
    Object* t = newObject(Object::Throwable, cls);
    t->text = units(message);
    e->pending = t;
}

// ---------------------------------------------------------------- traps

[[noreturn]] void trapHit(const char* table, int slot) {
    record(std::string("trap ") + table + " " + number(slot));
    std::fprintf(stderr, "stand-in jvm.dll: %s function table slot %d is not implemented\n", table, slot);
    std::fflush(stderr);
    ExitProcess(86);
}

template <int Slot> void JNICALL nativeTrap() { trapHit("native", Slot); }
template <int Slot> void JNICALL invokeTrap() { trapHit("invoke", Slot); }

using Slot = void(JNICALL*)();

template <std::size_t... I>
void fillNativeTraps(Slot* slots, std::index_sequence<I...>) {
    ((slots[I] = &nativeTrap<static_cast<int>(I)>), ...);
}
template <std::size_t... I>
void fillInvokeTraps(Slot* slots, std::index_sequence<I...>) {
    ((slots[I] = &invokeTrap<static_cast<int>(I)>), ...);
}

// ---------------------------------------------------------------- windows and directory

struct WindowSearch {
    HWND found = nullptr;
};

BOOL CALLBACK visitWindow(HWND w, LPARAM lp) {
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    if (std::wcscmp(title, L"VeltoDummy") == 0 && GetWindowThreadProcessId(w, nullptr) != 0) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId()) {
            reinterpret_cast<WindowSearch*>(lp)->found = w;
            return FALSE;
        }
    }
    return TRUE;
}

// "0", or "1" with the window's class, styles and size.
std::string dummyWindow() {
    WindowSearch search;
    EnumWindows(visitWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return "0";
    wchar_t cls[64] = {};
    GetClassNameW(search.found, cls, 64);
    RECT r = {};
    GetWindowRect(search.found, &r);
    char buf[160];
    std::snprintf(buf, sizeof buf, "1 class=%s style=0x%08lx exstyle=0x%08lx size=%ldx%ld",
                  utf8(cls).c_str(), static_cast<unsigned long>(GetWindowLongW(search.found, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongW(search.found, GWL_EXSTYLE)), r.right - r.left,
                  r.bottom - r.top);
    return buf;
}

std::string currentDirectory() {
    wchar_t buffer[MAX_PATH * 2] = {};
    GetCurrentDirectoryW(MAX_PATH * 2, buffer);
    return escapeWide(buffer);
}

std::string modulePath(HMODULE m) {
    wchar_t buffer[MAX_PATH * 2] = {};
    GetModuleFileNameW(m, buffer, MAX_PATH * 2);
    return escapeWide(buffer);
}

HMODULE thisModule() {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &m);
    return m;
}

// ---------------------------------------------------------------- the JNI functions used

jclass JNICALL findClass(JNIEnv* env, const char* name) {
    Environment* e = environmentOf(env, "FindClass");
    record(std::string("FindClass ") + escapeBytes(name) + " thread=" + threadName(e));
    const std::string n = name ? name : "";
    if (n.compare(0, 10, "java/lang/") != 0) {
        if (mode("class=missing")) {
            throwNew(e, "java.lang.NoClassDefFoundError", n);
            return nullptr;
        }
        if (mode("class=null")) return nullptr;
    }
    return as<jclass>(classNamed(n));
}

jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionOccurred");
    record(std::string("ExceptionOccurred ") + (e->pending ? "1" : "0") + " thread=" + threadName(e));
    return as<jthrowable>(e->pending);
}

void JNICALL exceptionDescribe(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionDescribe");
    if (e->pending == nullptr) {
        record(std::string("ExceptionDescribe none thread=") + threadName(e));
        return;
    }
    const std::string message = escapeUnits(e->pending->text);
    record("ExceptionDescribe " + e->pending->name + " " + message + " thread=" + threadName(e));
    std::fprintf(stderr, "Exception in thread \"%s\" %s: %s\n\tat StandIn.call(StandIn.java)\n",
                 e->attached ? "Thread-0" : "main", e->pending->name.c_str(), message.c_str());
    std::fflush(stderr);
    e->pending = nullptr;
}

void JNICALL exceptionClear(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionClear");
    record("ExceptionClear");
    e->pending = nullptr;
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionCheck");
    record(std::string("ExceptionCheck ") + (e->pending ? "1" : "0"));
    return e->pending ? JNI_TRUE : JNI_FALSE;
}

jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    Environment* e = environmentOf(env, "GetStaticMethodID");
    Object* c = asObject(cls);
    record("GetStaticMethodID " + nameOf(c) + " " + escapeBytes(name) + " " +
           escapeBytes(sig) + " thread=" + threadName(e));
    const std::string n = name ? name : "";
    const std::string s = sig ? sig : "";
    bool exists = false;
    if (n == "main" && s == "([Ljava/lang/String;)V") {
        if (mode("main=null")) return nullptr;
        exists = !mode("main=missing");
    } else if (n == "initiateExit" && s == "(I)V") {
        exists = !mode("exit=missing");
    }
    if (!exists) {
        throwNew(e, "java.lang.NoSuchMethodError", n);
        return nullptr;
    }
    Method* m = new Method{c, n, s};
    return reinterpret_cast<jmethodID>(m);
}

jstring JNICALL newStringUTF(JNIEnv* env, const char* bytes) {
    Environment* e = environmentOf(env, "NewStringUTF");
    record("NewStringUTF " + escapeBytes(bytes));
    if (mode("args=throws") && g_arrayMade) {
        throwNew(e, "java.lang.OutOfMemoryError", "Java heap space");
        return nullptr;
    }
    Object* s = newObject(Object::String, "java.lang.String");
    if (bytes) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, -1, nullptr, 0);
        std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, bytes, -1, &w[0], n);
        w.resize(std::wcslen(w.c_str()));
        s->text = JText(w.begin(), w.end());
    }
    return as<jstring>(s);
}

jstring JNICALL newString(JNIEnv* env, const jchar* chars, jsize length) {
    Environment* e = environmentOf(env, "NewString");
    record("NewString " + number(length) + " " + escapeUnits(chars, length > 0 ? length : 0));
    if (mode("args=throws")) {
        throwNew(e, "java.lang.OutOfMemoryError", "Java heap space");
        return nullptr;
    }
    Object* s = newObject(Object::String, "java.lang.String");
    if (length > 0) s->text.assign(chars, chars + length);
    return as<jstring>(s);
}

jobjectArray JNICALL newObjectArray(JNIEnv* env, jsize length, jclass element, jobject initial) {
    Environment* e = environmentOf(env, "NewObjectArray");
    Object* c = asObject(element);
    record("NewObjectArray " + number(length) + " " + nameOf(c) + " " +
           textOf(asObject(initial)));
    if (length < 0) {
        throwNew(e, "java.lang.NegativeArraySizeException", number(length));
        return nullptr;
    }
    if (mode("array=null")) {
        throwNew(e, "java.lang.OutOfMemoryError", "Java heap space");
        return nullptr;
    }
    g_arrayMade = true;
    Object* a = newObject(Object::Array, "[L" + (c ? c->name : std::string()) + ";");
    a->elements.assign(static_cast<std::size_t>(length), asObject(initial));
    return as<jobjectArray>(a);
}

void JNICALL setObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    Environment* e = environmentOf(env, "SetObjectArrayElement");
    record("SetObjectArrayElement " + number(index) + " " + textOf(asObject(value)));
    Object* a = asObject(array);
    if (a == nullptr) {
        throwNew(e, "java.lang.NullPointerException", "");
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= a->elements.size()) {
        throwNew(e, "java.lang.ArrayIndexOutOfBoundsException", number(index));
        return;
    }
    a->elements[static_cast<std::size_t>(index)] = asObject(value);
}

jsize JNICALL getArrayLength(JNIEnv* env, jarray array) {
    environmentOf(env, "GetArrayLength");
    Object* a = asObject(array);
    return a ? static_cast<jsize>(a->elements.size()) : 0;
}

// Waits until initiateExit has been called `calls` times in all, the file named by
// STANDIN_JVM_RELEASE exists, or the time is up.
void waitForExitCalls(int calls) {
    record("main-waiting");
    const DWORD limit = environmentNumber(L"STANDIN_JVM_WAIT_MS", 20000);
    const std::wstring release = environment(L"STANDIN_JVM_RELEASE");
    const DWORD start = GetTickCount();
    while (g_exitCalls.load() < calls) {
        if (!release.empty() && GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) {
            record("main-wait released");
            return;
        }
        if (GetTickCount() - start >= limit) {
            record("main-wait timed-out");
            return;
        }
        WaitForSingleObject(g_exitCalled, 20);
    }
}

void runMain(Environment* e, Object* cls, Object* args) {
    record("main-start class=" + nameOf(cls) + " thread=" + threadName(e));
    if (args == nullptr) {
        record("main-args null");
    } else {
        record("main-args " + number(static_cast<long long>(args->elements.size())));
        for (std::size_t i = 0; i < args->elements.size(); ++i)
            record("main-arg " + number(static_cast<long long>(i)) + " " + textOf(args->elements[i]));
    }
    record("window-at-main " + dummyWindow());
    record("cwd-at-main " + currentDirectory());
    if (mode("main=throws")) {
        throwNew(e, "java.lang.RuntimeException", "thrown by main");
        record("main-throw");
        return;
    }
    const long exitStatus = modeNumber("main=exit:");
    if (exitStatus >= 0) {
        record("main-exit " + number(exitStatus));
        ExitProcess(static_cast<UINT>(exitStatus));
    }
    if (mode("main=ctrl_c")) {
        const BOOL console = AllocConsole();
        // Recorded first: without a handler the default handling may end the process at once.
        record(std::string("main-ctrl-c console=") + (console ? "1" : "0"));
        // Under load Wine's new console may not take the event at once: try for a while.
        BOOL raised = FALSE;
        for (int attempt = 0; attempt < 40 && !raised; ++attempt) {
            raised = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
            if (!raised) Sleep(50);
        }
        record(std::string("main-ctrl-c raised=") + (raised ? "1" : "0"));
        waitForExitCalls(1);
    } else if (mode("main=wait")) {
        waitForExitCalls(static_cast<int>(environmentNumber(L"STANDIN_JVM_WAIT_CALLS", 1)));
    }
    record("main-return");
}

void JNICALL callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID methodID, ...) {
    Environment* e = environmentOf(env, "CallStaticVoidMethod");
    Method* m = reinterpret_cast<Method*>(methodID);
    Object* c = asObject(cls);
    record("CallStaticVoidMethod " + nameOf(c) + " " + (m ? m->name : "(null)") +
           " thread=" + threadName(e));
    if (m == nullptr || c == nullptr) {
        throwNew(e, "java.lang.NullPointerException", "");
        return;
    }
    va_list ap;
    va_start(ap, methodID);
    if (m->name == "main") {
        Object* args = asObject(va_arg(ap, jobject));
        va_end(ap);
        runMain(e, c, args);
    } else {
        const jint value = va_arg(ap, jint);
        va_end(ap);
        record("initiateExit " + number(value) + " thread=" + threadName(e));
        g_exitCalls.fetch_add(1);
        SetEvent(g_exitCalled);
    }
}

// ---------------------------------------------------------------- the invocation interface

jint JNICALL destroyJavaVM(JavaVM*) {
    std::size_t attached;
    {
        std::lock_guard<std::mutex> hold(g_threadLock);
        attached = g_attached.size();
    }
    record("DestroyJavaVM begin attached=" + number(static_cast<long long>(attached)) +
           (g_mainEnv && g_mainEnv->thread == GetCurrentThreadId() ? " thread=main" : " thread=other"));
    g_state.store(2);
    if (mode("destroy=slow")) Sleep(environmentNumber(L"STANDIN_JVM_DESTROY_MS", 1000));
    g_state.store(3);
    record("DestroyJavaVM end");
    return JNI_OK;
}

jint JNICALL attachCurrentThread(JavaVM*, void** penv, void* args) {
    const int state = g_state.load();
    record(std::string("AttachCurrentThread args=") + (args ? "nonnull" : "null") +
           (state >= 2 ? " during-destroy" : ""));
    if (state != 1 || mode("attach=fail")) return JNI_ERR;
    Environment* e = new Environment();
    e->env.functions = &g_native;
    e->thread = GetCurrentThreadId();
    e->attached = true;
    {
        std::lock_guard<std::mutex> hold(g_threadLock);
        g_attached.push_back(e);
    }
    *penv = &e->env;
    return JNI_OK;
}

jint JNICALL detachCurrentThread(JavaVM*) {
    std::lock_guard<std::mutex> hold(g_threadLock);
    for (std::size_t i = 0; i < g_attached.size(); ++i) {
        if (g_attached[i]->thread == GetCurrentThreadId()) {
            g_attached.erase(g_attached.begin() + static_cast<std::ptrdiff_t>(i));
            record("DetachCurrentThread");
            return JNI_OK;
        }
    }
    record("DetachCurrentThread not-attached");
    return JNI_EDETACHED;
}

jint JNICALL getEnv(JavaVM*, void** penv, jint) {
    if (g_mainEnv && g_mainEnv->thread == GetCurrentThreadId()) {
        *penv = &g_mainEnv->env;
        return JNI_OK;
    }
    std::lock_guard<std::mutex> hold(g_threadLock);
    for (Environment* e : g_attached) {
        if (e->thread == GetCurrentThreadId()) {
            *penv = &e->env;
            return JNI_OK;
        }
    }
    *penv = nullptr;
    return JNI_EDETACHED;
}

void buildTables() {
    std::memset(&g_native, 0, sizeof g_native);
    std::memset(&g_invoke, 0, sizeof g_invoke);
    constexpr std::size_t nativeSlots = sizeof(JNINativeInterface_) / sizeof(Slot);
    constexpr std::size_t invokeSlots = sizeof(JNIInvokeInterface_) / sizeof(Slot);
    fillNativeTraps(reinterpret_cast<Slot*>(&g_native), std::make_index_sequence<nativeSlots>());
    fillInvokeTraps(reinterpret_cast<Slot*>(&g_invoke), std::make_index_sequence<invokeSlots>());
    // A real JVM leaves the reserved slots empty.
    g_native.reserved0 = g_native.reserved1 = g_native.reserved2 = g_native.reserved3 = nullptr;
    g_invoke.reserved0 = g_invoke.reserved1 = g_invoke.reserved2 = nullptr;

    g_native.FindClass = findClass;
    g_native.ExceptionOccurred = exceptionOccurred;
    g_native.ExceptionDescribe = exceptionDescribe;
    g_native.ExceptionClear = exceptionClear;
    g_native.ExceptionCheck = exceptionCheck;
    g_native.GetStaticMethodID = getStaticMethodID;
    g_native.NewStringUTF = newStringUTF;
    g_native.NewString = newString;
    g_native.NewObjectArray = newObjectArray;
    g_native.SetObjectArrayElement = setObjectArrayElement;
    g_native.GetArrayLength = getArrayLength;
    g_native.CallStaticVoidMethod = callStaticVoidMethod;

    g_invoke.DestroyJavaVM = destroyJavaVM;
    g_invoke.AttachCurrentThread = attachCurrentThread;
    g_invoke.DetachCurrentThread = detachCurrentThread;
    g_invoke.GetEnv = getEnv;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args) {
    // A process may load this library again after a failed launch (unit tests): start afresh.
    readMode();
    g_state.store(0);
    g_exitCalls.store(0);
    g_arrayMade = false;
    if (g_exitCalled == nullptr) g_exitCalled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    {
        std::lock_guard<std::mutex> hold(g_threadLock);
        g_attached.clear();
    }
    buildTables();

    const JavaVMInitArgs* init = static_cast<const JavaVMInitArgs*>(args);
    char head[128];
    std::snprintf(head, sizeof head, "create version=0x%08lx options=%ld ignoreUnrecognized=%d",
                  init ? static_cast<unsigned long>(init->version) : 0ul, init ? static_cast<long>(init->nOptions) : -1l,
                  init ? static_cast<int>(init->ignoreUnrecognized) : -1);
    record(head);
    for (jint i = 0; init && i < init->nOptions; ++i) {
        record("option " + number(i) + " " + escapeBytes(init->options[i].optionString));
        if (init->options[i].extraInfo != nullptr) record("option-extra " + number(i) + " nonnull");
    }
    record("module " + modulePath(thisModule()));
    record("pid " + number(GetCurrentProcessId()));
#if defined(STANDIN_WITH_CRT)
    record("crt " + number(standinCrtMark()) + " " + modulePath(GetModuleHandleW(L"standin_crt.dll")));
#endif
    record("cwd " + currentDirectory());
    record("window-at-create " + dummyWindow());

    if (mode("create=fail")) {
        record("create-result -1");
        return JNI_ERR;
    }
    g_mainEnv = new Environment();
    g_mainEnv->env.functions = &g_native;
    g_mainEnv->thread = GetCurrentThreadId();
    g_mainEnv->attached = false;
    if (mode("create=pending")) throwNew(g_mainEnv, "java.lang.ExceptionInInitializerError", "during start-up");
    g_vm.functions = &g_invoke;
    *pvm = &g_vm;
    *penv = &g_mainEnv->env;
    g_state.store(1);
    record("create-result 0");
    return JNI_OK;
}
