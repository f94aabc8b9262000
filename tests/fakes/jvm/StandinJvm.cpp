// A stand-in jvm.dll for the tests. It exports JNI_CreateJavaVM, implements the invocation
// interface and the JNI functions the launch, the console trap and the reading of a Java
// exception call, and behaves as a real JVM where the launcher relies on it: a missing class or
// method comes back NULL with a Java exception pending, exceptions are objects with toString()
// and getCause(), ExceptionDescribe prints and clears, the Call...Method entries are variadic,
// a "vfprintf" option's hook receives the JVM's own messages, DestroyJavaVM is the last call.
// Every other slot of both function tables is a trap that records its slot number and ends the
// process with status 86.
//
// What it is handed is appended to the file named by STANDIN_RECORD, one event per line
// (see tests/e2e/standin.py for the format). Uses of JNI that a real JVM leaves undefined (a
// deleted or another thread's local reference, NULL where an object is required, a string
// buffer released twice or never) are recorded as "misuse ..."; a call other than the
// exception calls, the Release...Chars and DeleteLocalRef made while an exception is pending
// as "pending-call ...".
//
// STANDIN_JVM chooses the behaviour, a list of words separated by commas or blanks. TEXT in a
// word, and STANDIN_JVM_PRINT, are bytes: "\xNN" stands for the byte NN and "\\" for a
// backslash. An exception is CLASS:MESSAGE in a word (the first colon ends the class, with no
// colon the message is null) or "CLASS: MESSAGE" in an environment variable (the first ": "
// ends it, without one the message is null); a variable's text is taken as it is, a word's
// message is UTF-8. The variable wins over the word.
//   create=fail        JNI_CreateJavaVM returns JNI_ERR (printing STANDIN_JVM_PRINT first
//                      when set, as below)
//   create=fail:TEXT   ... after printing TEXT (or STANDIN_JVM_PRINT), one hook call
//                      hook(stderr, "%s\n", line) per line; without a hook the same goes to
//                      the stand-in's stderr
//   create=fail:long   ... after printing about 1 MB in 16385 hook calls, the last one
//                      "LAST LINE OF JVM OUTPUT"
//   create=pending     JNI_CreateJavaVM succeeds with an exception pending
//   class=missing      FindClass of any class outside java/lang/ leaves NoClassDefFoundError
//   class=null         ... returns NULL without an exception
//   class=throws[:CLASS:MESSAGE]  ... leaves that exception (or STANDIN_JVM_EXCEPTION)
//   main=missing       GetStaticMethodID of main leaves NoSuchMethodError
//   main=null          ... returns NULL without an exception
//   array=null         NewObjectArray leaves OutOfMemoryError and returns NULL
//   args=throws        NewString and NewStringUTF, once an array exists, leave
//                      OutOfMemoryError and return NULL
//   main=throws        main ends with a RuntimeException (or STANDIN_JVM_EXCEPTION)
//   main=throws:CLASS:MESSAGE  main ends with that exception (or STANDIN_JVM_EXCEPTION)
//   cause=CLASS:MESSAGE  every exception a word above raises has that cause (or
//                      STANDIN_JVM_CAUSE, which needs no word)
//   tostring=throws    toString() of such an exception and of its cause leaves
//                      IllegalStateException pending and returns NULL
//   main=print:TEXT    main writes TEXT and a line feed to standard output with WriteFile
//   main=printerr:TEXT ... to standard error (both may be given; they come before the words
//                      below)
//   main=ctrl_c        main gets a console and raises CTRL_C_EVENT, then waits for initiateExit
//   main=wait          main waits for initiateExit (STANDIN_JVM_WAIT_CALLS calls, default 1) or
//                      until the file named by STANDIN_JVM_RELEASE exists
//   main=exit:N        main ends the process with status N (System.exit)
//   exit=missing       the main class has no initiateExit
//   attach=fail        AttachCurrentThread returns JNI_ERR
//   destroy=slow       DestroyJavaVM takes STANDIN_JVM_DESTROY_MS (default 1000) ms
//   loadbyname=NAME    once the JVM exists, LoadLibraryW(NAME) and FreeLibrary, recorded as
//                      "loadbyname NAME found PATH" or "loadbyname NAME missing ERROR"
// The "create" line ends with the process's ANSI code page (acp=N).
// Waits end after STANDIN_JVM_WAIT_MS (default 20000) ms at the latest. java/lang/System has
// setProperty(String,String), recorded as "setProperty NAME=VALUE" ("=" in NAME as \u003d).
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

std::wstring wideFromUtf8(const std::string& s) {
    if (s.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &out[0], n);
    return out;
}

JText jtext(const std::wstring& w) { return JText(w.begin(), w.end()); }

void record(const std::string& line) { standin::record("jvm", line); }

std::string escapeUnits(const JText& t) { return standin::escapeUnits(t.data(), t.size()); }

std::string number(long long v) { return std::to_string(v); }

// A text of a mode word or STANDIN_JVM_PRINT as bytes: "\xNN" is the byte NN, "\\" a backslash.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            out += static_cast<char>(std::strtol(s.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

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

// The rest of the first word starting with `prefix`, or null.
const std::string* modeValue(const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    for (const std::string& w : g_mode)
        if (w.compare(0, n, prefix) == 0) return &w;
    return nullptr;
}

std::string modeText(const char* prefix) {
    const std::string* w = modeValue(prefix);
    return w ? unescape(w->substr(std::strlen(prefix))) : std::string();
}

// The number after "prefix", or -1.
long modeNumber(const char* prefix) {
    const std::string* w = modeValue(prefix);
    return w ? std::strtol(w->c_str() + std::strlen(prefix), nullptr, 10) : -1;
}

DWORD environmentNumber(const wchar_t* name, DWORD fallback) {
    const std::wstring v = environment(name);
    return v.empty() ? fallback : static_cast<DWORD>(wcstoul(v.c_str(), nullptr, 10));
}

// ---------------------------------------------------------------- objects and references

// Every object this JVM hands out; none is ever freed.
struct Object {
    enum Kind { Class, String, Array, Throwable } kind;
    std::string name;              // class name (with slashes), or the class of a throwable (with dots)
    JText text;                    // string contents, or a throwable's message
    bool nullText = false;         // a throwable without a message
    Object* cause = nullptr;       // a throwable's cause
    bool failingToString = false;  // a throwable whose toString() throws
    bool throwableClass = false;   // a class whose instances are throwables
    std::vector<Object*> elements; // array elements
};

struct Method {
    Object* owner;
    std::string name;
    std::string signature;
    bool isStatic;
};

// A local reference: what a jobject points to. Valid on its own thread until deleted.
struct Ref {
    Object* target;
    DWORD thread;
    bool live;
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

std::string replaced(std::string s, char from, char to) {
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

void misuse(const char* function, const std::string& what) { record(std::string("misuse ") + function + " " + what); }

template <class J> J localRef(Object* o) {
    return o ? reinterpret_cast<J>(new Ref{o, GetCurrentThreadId(), true}) : nullptr;
}

// The object behind a reference; a deleted or another thread's reference is recorded.
Object* asObject(jobject o, const char* function) {
    if (o == nullptr) return nullptr;
    Ref* r = reinterpret_cast<Ref*>(o);
    if (!r->live) misuse(function, "deleted-reference");
    if (r->thread != GetCurrentThreadId()) misuse(function, "reference-of-another-thread");
    return r->target;
}

// A class name as recorded: the bytes FindClass was handed, escaped like every narrow text.
std::string nameOf(Object* c) { return c ? escapeBytes(c->name.data(), c->name.size()) : std::string("(null)"); }

std::string textOf(Object* o) {
    if (o == nullptr) return "(null)";
    if (o->kind == Object::String) return "\"" + escapeUnits(o->text) + "\"";
    return "<" + nameOf(o) + ">";
}

// What java.lang.Throwable.toString() gives, and Object's for the rest.
JText toStringOf(Object* o) {
    switch (o->kind) {
    case Object::String: return o->text;
    case Object::Throwable: {
        const JText cls = jtext(wideFromUtf8(o->name));
        return o->nullText ? cls : cls + units(": ") + o->text;
    }
    case Object::Class: return units("class " + replaced(o->name, '/', '.'));
    case Object::Array: break;
    }
    return units(replaced(o->name, '/', '.') + "@1b6d3586");
}

// ---------------------------------------------------------------- threads and environments

// One environment per thread, as in a real JVM; the main thread's comes from JNI_CreateJavaVM.
struct Environment {
    JNIEnv_ env;  // first, so a JNIEnv* is an Environment*
    DWORD thread;
    bool attached;
    Object* pending = nullptr;
};

using VfprintfHook = jint(JNICALL*)(FILE*, const char*, va_list);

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
VfprintfHook g_vfprintf = nullptr;
std::vector<std::pair<JText, JText>> g_properties;
std::mutex g_lentLock;
std::vector<const void*> g_lent;  // string buffers handed out and not yet released

enum class Pending { Forbidden, Allowed };

Environment* environmentOf(JNIEnv* env, const char* function, Pending pending = Pending::Forbidden) {
    Environment* e = reinterpret_cast<Environment*>(env);
    if (e->thread != GetCurrentThreadId())
        record(std::string("wrong-thread ") + function + " env-of=" + number(e->thread) +
               " caller=" + number(GetCurrentThreadId()));
    if (g_state.load() >= 2) record(std::string("after-destroy ") + function);
    if (pending == Pending::Forbidden && e->pending != nullptr)
        record(std::string("pending-call ") + function + " " + escapeBytes(e->pending->name.c_str()));
    return e;
}

const char* threadName(Environment* e) { return e->attached ? "attached" : "main"; }

struct Thrown {
    std::string cls;  // with dots
    JText message;
    bool nullMessage;
};

Object* newThrowable(const Thrown& t) {
    Object* o = newObject(Object::Throwable, replaced(t.cls, '/', '.'));
    o->text = t.message;
    o->nullText = t.nullMessage;
    classNamed(replaced(t.cls, '.', '/'))->throwableClass = true;
    return o;
}

// An exception the stand-in raises on its own account.
void throwNew(Environment* e, const std::string& cls, const std::string& message) {
    e->pending = newThrowable(Thrown{cls, units(message), false});
}

// "CLASS:MESSAGE" of a mode word.
Thrown thrownOfWord(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return Thrown{text, JText(), true};
    return Thrown{text.substr(0, colon), jtext(wideFromUtf8(text.substr(colon + 1))), false};
}

// "CLASS: MESSAGE" of an environment variable, taken as it is.
Thrown thrownOfVariable(const std::wstring& text) {
    const std::size_t colon = text.find(L": ");
    if (colon == std::wstring::npos) return Thrown{utf8(text), JText(), true};
    return Thrown{utf8(text.substr(0, colon)), jtext(text.substr(colon + 2)), false};
}

// The exception a mode word asks for: STANDIN_JVM_EXCEPTION, else the word's CLASS:MESSAGE,
// else `fallback`.
Thrown chosenThrown(const char* word, const Thrown& fallback) {
    const std::wstring variable = environment(L"STANDIN_JVM_EXCEPTION");
    if (!variable.empty()) return thrownOfVariable(variable);
    const std::string prefix = std::string(word) + ":";
    if (modeValue(prefix.c_str()) != nullptr) return thrownOfWord(modeText(prefix.c_str()));
    return fallback;
}

bool modeOrValue(const char* word) { return mode(word) || modeValue((std::string(word) + ":").c_str()) != nullptr; }

// An exception a mode word raises: with the chosen cause, and a toString() that may throw.
void raise(Environment* e, const Thrown& thrown) {
    Object* t = newThrowable(thrown);
    const std::wstring variable = environment(L"STANDIN_JVM_CAUSE");
    if (!variable.empty()) t->cause = newThrowable(thrownOfVariable(variable));
    else if (modeValue("cause=") != nullptr) t->cause = newThrowable(thrownOfWord(modeText("cause=")));
    t->failingToString = mode("tostring=throws");
    if (t->cause) t->cause->failingToString = t->failingToString;
    e->pending = t;
}

void raise(Environment* e, const std::string& cls, const std::string& message) {
    raise(e, Thrown{cls, units(message), false});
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

// ---------------------------------------------------------------- windows, directory, output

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

// How the JVM's own messages went out.
struct PrintTally {
    long long calls = 0;
    long long bytes = 0;     // as formatted here
    long long returned = 0;  // the sum of what the hook (or vfprintf) returned
};

// Prints as a real JVM does: through the "vfprintf" hook when one was given, else to stderr.
void jvmPrint(PrintTally& tally, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    tally.bytes += std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    tally.returned += g_vfprintf ? g_vfprintf(stderr, format, args) : std::vfprintf(stderr, format, args);
    va_end(args);
    ++tally.calls;
}

void printBeforeFailing() {
    const std::wstring variable = environment(L"STANDIN_JVM_PRINT");
    const bool longText = variable.empty() && mode("create=fail:long");
    std::string text = variable.empty() ? modeText("create=fail:") : unescape(utf8(variable));
    if (text.empty() && !longText) return;
    PrintTally tally;
    if (longText) {
        // 16384 lines of 64 bytes, then the last one.
        const std::string filler(40, '.');
        for (int i = 0; i < 16384; ++i) jvmPrint(tally, "%s %06d %s\n", "JVM output line", i, filler.c_str());
        jvmPrint(tally, "%s\n", "LAST LINE OF JVM OUTPUT");
    } else {
        if (text.back() == '\n') text.pop_back();
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            record("print-line " + escapeBytes(line.data(), line.size()));
            jvmPrint(tally, "%s\n", line.c_str());
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    if (!g_vfprintf) std::fflush(stderr);
    record(std::string("print via=") + (g_vfprintf ? "hook" : "stderr") + " calls=" + number(tally.calls) +
           " bytes=" + number(tally.bytes) + " returned=" + number(tally.returned));
}

// main=print / main=printerr: TEXT and a line feed through the process's standard handle.
void mainPrint(const char* word, DWORD which, const char* name) {
    const std::string* w = modeValue(word);
    if (w == nullptr) return;
    const std::string text = modeText(word) + "\n";
    const HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) {
        record(std::string("main-print ") + name + " no-handle");
        return;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    record(std::string("main-print ") + name + (ok ? " written=" + number(written) : " error=" + number(GetLastError())));
}

// loadbyname=NAME: the DLL search a library of the runtime gets once the JVM exists.
void loadByName() {
    if (modeValue("loadbyname=") == nullptr) return;
    const std::wstring name = wideFromUtf8(modeText("loadbyname="));
    const HMODULE m = LoadLibraryW(name.c_str());
    if (m == nullptr) {
        record("loadbyname " + escapeWide(name) + " missing " + number(GetLastError()));
        return;
    }
    record("loadbyname " + escapeWide(name) + " found " + modulePath(m));
    FreeLibrary(m);
}

// ---------------------------------------------------------------- the JNI functions used

jclass JNICALL findClass(JNIEnv* env, const char* name) {
    Environment* e = environmentOf(env, "FindClass");
    record(std::string("FindClass ") + escapeBytes(name) + " thread=" + threadName(e));
    const std::string n = name ? name : "";
    if (n.compare(0, 10, "java/lang/") != 0) {
        if (mode("class=missing")) {
            raise(e, "java.lang.NoClassDefFoundError", n);
            return nullptr;
        }
        if (modeOrValue("class=throws")) {
            raise(e, chosenThrown("class=throws", Thrown{"java.lang.NoClassDefFoundError", units(n), false}));
            return nullptr;
        }
        if (mode("class=null")) return nullptr;
    }
    return localRef<jclass>(classNamed(n));
}

jclass JNICALL getObjectClass(JNIEnv* env, jobject object) {
    environmentOf(env, "GetObjectClass");
    Object* o = asObject(object, "GetObjectClass");
    record("GetObjectClass " + textOf(o));
    if (o == nullptr) {
        misuse("GetObjectClass", "null-object");
        return nullptr;
    }
    switch (o->kind) {
    case Object::String: return localRef<jclass>(classNamed("java/lang/String"));
    case Object::Throwable: return localRef<jclass>(classNamed(replaced(o->name, '.', '/')));
    case Object::Class: return localRef<jclass>(classNamed("java/lang/Class"));
    case Object::Array: break;
    }
    return localRef<jclass>(classNamed(o->name));
}

jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionOccurred", Pending::Allowed);
    record(std::string("ExceptionOccurred ") + (e->pending ? "1" : "0") + " thread=" + threadName(e));
    return localRef<jthrowable>(e->pending);
}

void describe(const char* heading, Object* t) {
    std::fprintf(stderr, "%s%s\n\tat StandIn.call(StandIn.java)\n", heading, escapeUnits(toStringOf(t)).c_str());
}

void JNICALL exceptionDescribe(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionDescribe", Pending::Allowed);
    Object* t = e->pending;
    if (t == nullptr) {
        record(std::string("ExceptionDescribe none thread=") + threadName(e));
        return;
    }
    record("ExceptionDescribe " + escapeBytes(t->name.c_str()) + " " + (t->nullText ? "(null)" : escapeUnits(t->text)) +
           " thread=" + threadName(e));
    describe(e->attached ? "Exception in thread \"Thread-0\" " : "Exception in thread \"main\" ", t);
    if (t->cause) {
        record("ExceptionDescribe-cause " + escapeBytes(t->cause->name.c_str()) + " " +
               (t->cause->nullText ? "(null)" : escapeUnits(t->cause->text)));
        describe("Caused by: ", t->cause);
    }
    std::fflush(stderr);
    e->pending = nullptr;
}

void JNICALL exceptionClear(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionClear", Pending::Allowed);
    record("ExceptionClear");
    e->pending = nullptr;
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    Environment* e = environmentOf(env, "ExceptionCheck", Pending::Allowed);
    record(std::string("ExceptionCheck ") + (e->pending ? "1" : "0"));
    return e->pending ? JNI_TRUE : JNI_FALSE;
}

jint JNICALL throwObject(JNIEnv* env, jthrowable throwable) {
    Environment* e = environmentOf(env, "Throw");
    Object* t = asObject(throwable, "Throw");
    record("Throw " + textOf(t));
    if (t == nullptr || t->kind != Object::Throwable) {
        misuse("Throw", "not-a-throwable");
        return JNI_ERR;
    }
    e->pending = t;
    return JNI_OK;
}

void JNICALL deleteLocalRef(JNIEnv* env, jobject object) {
    environmentOf(env, "DeleteLocalRef", Pending::Allowed);
    if (object == nullptr) {
        record("DeleteLocalRef (null)");
        return;
    }
    Object* o = asObject(object, "DeleteLocalRef");
    record("DeleteLocalRef " + textOf(o));
    reinterpret_cast<Ref*>(object)->live = false;
}

jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    Environment* e = environmentOf(env, "GetStaticMethodID");
    Object* c = asObject(cls, "GetStaticMethodID");
    record("GetStaticMethodID " + nameOf(c) + " " + escapeBytes(name) + " " +
           escapeBytes(sig) + " thread=" + threadName(e));
    const std::string n = name ? name : "";
    const std::string s = sig ? sig : "";
    bool exists = false;
    bool chosen = false;  // missing because a mode word says so
    if (c != nullptr && c->name == "java/lang/System") {
        exists = n == "setProperty" && s == "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    } else if (n == "main" && s == "([Ljava/lang/String;)V") {
        if (mode("main=null")) return nullptr;
        chosen = mode("main=missing");
        exists = !chosen;
    } else if (n == "initiateExit" && s == "(I)V") {
        chosen = mode("exit=missing");
        exists = !chosen;
    }
    if (!exists) {
        if (chosen) raise(e, "java.lang.NoSuchMethodError", n);
        else throwNew(e, "java.lang.NoSuchMethodError", n);
        return nullptr;
    }
    return reinterpret_cast<jmethodID>(new Method{c, n, s, true});
}

jmethodID JNICALL getMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    Environment* e = environmentOf(env, "GetMethodID");
    Object* c = asObject(cls, "GetMethodID");
    record("GetMethodID " + nameOf(c) + " " + escapeBytes(name) + " " + escapeBytes(sig) + " thread=" + threadName(e));
    if (c == nullptr) {
        misuse("GetMethodID", "null-class");
        return nullptr;
    }
    const std::string n = name ? name : "";
    const std::string s = sig ? sig : "";
    // Every object has toString(); getCause() belongs to the throwables.
    const bool exists = (n == "toString" && s == "()Ljava/lang/String;") ||
                        (n == "getCause" && s == "()Ljava/lang/Throwable;" && c->throwableClass);
    if (!exists) {
        throwNew(e, "java.lang.NoSuchMethodError", n);
        return nullptr;
    }
    return reinterpret_cast<jmethodID>(new Method{c, n, s, false});
}

// The instance methods there are: toString() and getCause().
jobject callObject(Environment* e, const char* function, jobject object, jmethodID methodID) {
    Method* m = reinterpret_cast<Method*>(methodID);
    Object* o = asObject(object, function);
    const std::string head = std::string(function) + " " + textOf(o) + " " + (m ? m->name : "(null)") + " -> ";
    if (m == nullptr || m->isStatic) {
        record(head + "(null)");
        misuse(function, m ? "static-method" : "null-method");
        return nullptr;
    }
    if (o == nullptr) {
        record(head + "(null)");
        misuse(function, "null-object");
        return nullptr;
    }
    if (m->name == "getCause") {
        record(head + textOf(o->cause));
        return localRef<jobject>(o->cause);
    }
    if (o->failingToString) {
        throwNew(e, "java.lang.IllegalStateException", "toString failed");
        record(head + "(null) pending=java.lang.IllegalStateException");
        return nullptr;
    }
    Object* s = newObject(Object::String, "java/lang/String");
    s->text = toStringOf(o);
    record(head + textOf(s));
    return localRef<jobject>(s);
}

jobject JNICALL callObjectMethod(JNIEnv* env, jobject object, jmethodID methodID, ...) {
    return callObject(environmentOf(env, "CallObjectMethod"), "CallObjectMethod", object, methodID);
}

jobject JNICALL callObjectMethodV(JNIEnv* env, jobject object, jmethodID methodID, va_list) {
    return callObject(environmentOf(env, "CallObjectMethodV"), "CallObjectMethodV", object, methodID);
}

jobject JNICALL callObjectMethodA(JNIEnv* env, jobject object, jmethodID methodID, const jvalue*) {
    return callObject(environmentOf(env, "CallObjectMethodA"), "CallObjectMethodA", object, methodID);
}

// System.setProperty(key, value): returns the value it had.
jobject callStaticObject(Environment* e, const char* function, jclass cls, jmethodID methodID, jobject key,
                         jobject value) {
    Method* m = reinterpret_cast<Method*>(methodID);
    Object* c = asObject(cls, function);
    if (m == nullptr || !m->isStatic || m->name != "setProperty" || c == nullptr || c != m->owner) {
        record(std::string(function) + " " + nameOf(c) + " " + (m ? m->name : "(null)"));
        misuse(function, "not-setProperty-of-this-class");
        return nullptr;
    }
    Object* k = asObject(key, function);
    Object* v = asObject(value, function);
    if (k == nullptr || v == nullptr || k->kind != Object::String || v->kind != Object::String) {
        record("setProperty " + textOf(k) + " " + textOf(v));
        if ((k && k->kind != Object::String) || (v && v->kind != Object::String)) misuse(function, "not-a-string");
        throwNew(e, "java.lang.NullPointerException", k == nullptr ? "key can't be null" : "");
        return nullptr;
    }
    std::string name = escapeUnits(k->text);
    for (std::size_t at = name.find('='); at != std::string::npos; at = name.find('=', at))
        name.replace(at, 1, "\\u003d");
    record("setProperty " + name + "=" + escapeUnits(v->text));
    if (k->text.empty()) {
        throwNew(e, "java.lang.IllegalArgumentException", "key can't be empty");
        return nullptr;
    }
    for (auto& p : g_properties) {
        if (p.first == k->text) {
            Object* previous = newObject(Object::String, "java/lang/String");
            previous->text = p.second;
            p.second = v->text;
            return localRef<jobject>(previous);
        }
    }
    g_properties.emplace_back(k->text, v->text);
    return nullptr;
}

jobject JNICALL callStaticObjectMethod(JNIEnv* env, jclass cls, jmethodID methodID, ...) {
    va_list ap;
    va_start(ap, methodID);
    const jobject key = va_arg(ap, jobject);
    const jobject value = va_arg(ap, jobject);
    va_end(ap);
    return callStaticObject(environmentOf(env, "CallStaticObjectMethod"), "CallStaticObjectMethod", cls, methodID,
                            key, value);
}

jobject JNICALL callStaticObjectMethodV(JNIEnv* env, jclass cls, jmethodID methodID, va_list ap) {
    const jobject key = va_arg(ap, jobject);
    const jobject value = va_arg(ap, jobject);
    return callStaticObject(environmentOf(env, "CallStaticObjectMethodV"), "CallStaticObjectMethodV", cls, methodID,
                            key, value);
}

jobject JNICALL callStaticObjectMethodA(JNIEnv* env, jclass cls, jmethodID methodID, const jvalue* args) {
    Environment* e = environmentOf(env, "CallStaticObjectMethodA");
    if (args == nullptr) {
        misuse("CallStaticObjectMethodA", "null-arguments");
        return nullptr;
    }
    return callStaticObject(e, "CallStaticObjectMethodA", cls, methodID, args[0].l, args[1].l);
}

jstring JNICALL newStringUTF(JNIEnv* env, const char* bytes) {
    Environment* e = environmentOf(env, "NewStringUTF");
    record("NewStringUTF " + escapeBytes(bytes));
    if (mode("args=throws") && g_arrayMade) {
        raise(e, "java.lang.OutOfMemoryError", "Java heap space");
        return nullptr;
    }
    Object* s = newObject(Object::String, "java/lang/String");
    if (bytes) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, -1, nullptr, 0);
        std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, bytes, -1, &w[0], n);
        w.resize(std::wcslen(w.c_str()));
        s->text = jtext(w);
    }
    return localRef<jstring>(s);
}

jstring JNICALL newString(JNIEnv* env, const jchar* chars, jsize length) {
    Environment* e = environmentOf(env, "NewString");
    record("NewString " + number(length) + " " + escapeUnits(chars, length > 0 ? length : 0));
    if (mode("args=throws") && g_arrayMade) {
        raise(e, "java.lang.OutOfMemoryError", "Java heap space");
        return nullptr;
    }
    Object* s = newObject(Object::String, "java/lang/String");
    if (length > 0) s->text.assign(chars, chars + length);
    return localRef<jstring>(s);
}

// The string behind `string`, or null (recorded) when it is none.
Object* stringOf(jstring string, const char* function) {
    Object* s = asObject(string, function);
    if (s == nullptr || s->kind != Object::String) {
        misuse(function, s ? "not-a-string" : "null-string");
        return nullptr;
    }
    return s;
}

// Modified UTF-8, as the JVM hands out: U+0000 as two bytes, each surrogate on its own.
std::string modifiedUtf8(const JText& t) {
    std::string out;
    for (jchar c : t) {
        if (c != 0 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

jsize JNICALL getStringLength(JNIEnv* env, jstring string) {
    environmentOf(env, "GetStringLength");
    Object* s = stringOf(string, "GetStringLength");
    const jsize n = s ? static_cast<jsize>(s->text.size()) : 0;
    record("GetStringLength " + textOf(s) + " " + number(n));
    return n;
}

jsize JNICALL getStringUTFLength(JNIEnv* env, jstring string) {
    environmentOf(env, "GetStringUTFLength");
    Object* s = stringOf(string, "GetStringUTFLength");
    const jsize n = s ? static_cast<jsize>(modifiedUtf8(s->text).size()) : 0;
    record("GetStringUTFLength " + textOf(s) + " " + number(n));
    return n;
}

template <class Unit>
const Unit* lend(const std::basic_string<Unit>& text, jboolean* isCopy) {
    Unit* copy = new Unit[text.size() + 1];
    std::memcpy(copy, text.data(), text.size() * sizeof(Unit));
    copy[text.size()] = 0;
    if (isCopy) *isCopy = JNI_TRUE;
    std::lock_guard<std::mutex> hold(g_lentLock);
    g_lent.push_back(copy);
    return copy;
}

template <class Unit>
void takeBack(const char* function, const Unit* buffer) {
    {
        std::lock_guard<std::mutex> hold(g_lentLock);
        for (std::size_t i = 0; i < g_lent.size(); ++i) {
            if (g_lent[i] == buffer) {
                g_lent.erase(g_lent.begin() + static_cast<std::ptrdiff_t>(i));
                delete[] buffer;
                return;
            }
        }
    }
    misuse(function, "buffer-not-lent");
}

const jchar* JNICALL getStringChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    environmentOf(env, "GetStringChars");
    Object* s = stringOf(string, "GetStringChars");
    record("GetStringChars " + textOf(s));
    return s ? lend(s->text, isCopy) : nullptr;
}

void JNICALL releaseStringChars(JNIEnv* env, jstring string, const jchar* chars) {
    environmentOf(env, "ReleaseStringChars", Pending::Allowed);
    record("ReleaseStringChars " + textOf(stringOf(string, "ReleaseStringChars")));
    takeBack("ReleaseStringChars", chars);
}

const char* JNICALL getStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    environmentOf(env, "GetStringUTFChars");
    Object* s = stringOf(string, "GetStringUTFChars");
    record("GetStringUTFChars " + textOf(s));
    return s ? lend(modifiedUtf8(s->text), isCopy) : nullptr;
}

void JNICALL releaseStringUTFChars(JNIEnv* env, jstring string, const char* chars) {
    environmentOf(env, "ReleaseStringUTFChars", Pending::Allowed);
    record("ReleaseStringUTFChars " + textOf(stringOf(string, "ReleaseStringUTFChars")));
    takeBack("ReleaseStringUTFChars", chars);
}

jobjectArray JNICALL newObjectArray(JNIEnv* env, jsize length, jclass element, jobject initial) {
    Environment* e = environmentOf(env, "NewObjectArray");
    Object* c = asObject(element, "NewObjectArray");
    Object* first = asObject(initial, "NewObjectArray");
    record("NewObjectArray " + number(length) + " " + nameOf(c) + " " + textOf(first));
    if (length < 0) {
        throwNew(e, "java.lang.NegativeArraySizeException", number(length));
        return nullptr;
    }
    if (mode("array=null")) {
        raise(e, "java.lang.OutOfMemoryError", "Java heap space");
        return nullptr;
    }
    g_arrayMade = true;
    Object* a = newObject(Object::Array, "[L" + (c ? c->name : std::string()) + ";");
    a->elements.assign(static_cast<std::size_t>(length), first);
    return localRef<jobjectArray>(a);
}

void JNICALL setObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    Environment* e = environmentOf(env, "SetObjectArrayElement");
    Object* v = asObject(value, "SetObjectArrayElement");
    record("SetObjectArrayElement " + number(index) + " " + textOf(v));
    Object* a = asObject(array, "SetObjectArrayElement");
    if (a == nullptr) {
        throwNew(e, "java.lang.NullPointerException", "");
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= a->elements.size()) {
        throwNew(e, "java.lang.ArrayIndexOutOfBoundsException", number(index));
        return;
    }
    a->elements[static_cast<std::size_t>(index)] = v;
}

jsize JNICALL getArrayLength(JNIEnv* env, jarray array) {
    environmentOf(env, "GetArrayLength");
    Object* a = asObject(array, "GetArrayLength");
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
    mainPrint("main=print:", STD_OUTPUT_HANDLE, "stdout");
    mainPrint("main=printerr:", STD_ERROR_HANDLE, "stderr");
    if (modeOrValue("main=throws")) {
        raise(e, chosenThrown("main=throws", Thrown{"java.lang.RuntimeException", units("thrown by main"), false}));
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
    Object* c = asObject(cls, "CallStaticVoidMethod");
    record("CallStaticVoidMethod " + nameOf(c) + " " + (m ? m->name : "(null)") +
           " thread=" + threadName(e));
    if (m == nullptr || c == nullptr) {
        throwNew(e, "java.lang.NullPointerException", "");
        return;
    }
    va_list ap;
    va_start(ap, methodID);
    if (m->name == "main") {
        Object* args = asObject(va_arg(ap, jobject), "CallStaticVoidMethod");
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
    {
        std::lock_guard<std::mutex> hold(g_lentLock);
        if (!g_lent.empty()) misuse("DestroyJavaVM", "unreleased-string-buffers=" + number(static_cast<long long>(g_lent.size())));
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
    g_native.GetObjectClass = getObjectClass;
    g_native.Throw = throwObject;
    g_native.DeleteLocalRef = deleteLocalRef;
    g_native.GetMethodID = getMethodID;
    g_native.CallObjectMethod = callObjectMethod;
    g_native.CallObjectMethodV = callObjectMethodV;
    g_native.CallObjectMethodA = callObjectMethodA;
    g_native.CallStaticObjectMethod = callStaticObjectMethod;
    g_native.CallStaticObjectMethodV = callStaticObjectMethodV;
    g_native.CallStaticObjectMethodA = callStaticObjectMethodA;
    g_native.GetStringLength = getStringLength;
    g_native.GetStringChars = getStringChars;
    g_native.ReleaseStringChars = releaseStringChars;
    g_native.GetStringUTFLength = getStringUTFLength;
    g_native.GetStringUTFChars = getStringUTFChars;
    g_native.ReleaseStringUTFChars = releaseStringUTFChars;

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
    g_vfprintf = nullptr;
    g_properties.clear();
    {
        std::lock_guard<std::mutex> hold(g_lentLock);
        g_lent.clear();
    }
    if (g_exitCalled == nullptr) g_exitCalled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    {
        std::lock_guard<std::mutex> hold(g_threadLock);
        g_attached.clear();
    }
    buildTables();

    const JavaVMInitArgs* init = static_cast<const JavaVMInitArgs*>(args);
    char head[128];
    // The process's ANSI code page last: the one a JVM reads its option strings in.
    std::snprintf(head, sizeof head, "create version=0x%08lx options=%ld ignoreUnrecognized=%d acp=%u",
                  init ? static_cast<unsigned long>(init->version) : 0ul, init ? static_cast<long>(init->nOptions) : -1l,
                  init ? static_cast<int>(init->ignoreUnrecognized) : -1, GetACP());
    record(head);
    for (jint i = 0; init && i < init->nOptions; ++i) {
        record("option " + number(i) + " " + escapeBytes(init->options[i].optionString));
        if (init->options[i].extraInfo != nullptr) record("option-extra " + number(i) + " nonnull");
        // The hook a real JVM prints its own messages through; the last one given counts.
        const char* text = init->options[i].optionString;
        if (text != nullptr && std::strcmp(text, "vfprintf") == 0)
            g_vfprintf = reinterpret_cast<VfprintfHook>(init->options[i].extraInfo);
    }
    record("module " + modulePath(thisModule()));
    record("pid " + number(GetCurrentProcessId()));
#if defined(STANDIN_WITH_CRT)
    record("crt " + number(standinCrtMark()) + " " + modulePath(GetModuleHandleW(L"standin_crt.dll")));
#endif
    record("cwd " + currentDirectory());
    record("window-at-create " + dummyWindow());

    if (modeOrValue("create=fail")) {
        printBeforeFailing();
        record("create-result -1");
        return JNI_ERR;
    }
    g_mainEnv = new Environment();
    g_mainEnv->env.functions = &g_native;
    g_mainEnv->thread = GetCurrentThreadId();
    g_mainEnv->attached = false;
    if (mode("create=pending")) raise(g_mainEnv, "java.lang.ExceptionInInitializerError", "during start-up");
    g_vm.functions = &g_invoke;
    *pvm = &g_vm;
    *penv = &g_mainEnv->env;
    g_state.store(1);
    loadByName();
    record("create-result 0");
    return JNI_OK;
}
