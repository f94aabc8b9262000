#include "driver/JavaException.h"

#include "editions/AnsiText.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(jchar), "a Java string's characters are read as UTF-16 code units");

// Deletes a local reference at the end of a scope; the caller's frame may be long-lived.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : m_env(env), m_object(object) {}
    ~LocalRef() {
        if (m_object != nullptr) m_env->DeleteLocalRef(m_object);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return m_object; }

private:
    JNIEnv* m_env;
    jobject m_object;
};

// A Java string's characters, released at the end of a scope.
class StringChars {
public:
    StringChars(JNIEnv* env, jstring string) : m_env(env), m_string(string), m_chars(env->GetStringChars(string, nullptr)) {}
    ~StringChars() {
        if (m_chars != nullptr) m_env->ReleaseStringChars(m_string, m_chars);
    }
    StringChars(const StringChars&) = delete;
    StringChars& operator=(const StringChars&) = delete;
    const jchar* get() const { return m_chars; }

private:
    JNIEnv* m_env;
    jstring m_string;
    const jchar* m_chars;
};

// True when a call left an exception pending, which is then cleared.
bool failed(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) return false;
    env->ExceptionClear();
    return true;
}

// The object's toString(), false when it cannot be had. Called with no exception pending.
bool textOf(JNIEnv* env, jobject object, Text& text) {
    const LocalRef type(env, env->GetObjectClass(object));
    if (failed(env) || type.get() == nullptr) return false;
    const jmethodID toString = env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;");
    if (failed(env) || toString == nullptr) return false;
    // The variadic entry itself: jni.h's C++ wrapper would go through CallObjectMethodV.
    const LocalRef string(env, env->functions->CallObjectMethod(env, object, toString));
    if (failed(env) || string.get() == nullptr) return false;
    const jstring javaString = static_cast<jstring>(string.get());
    const jsize length = env->GetStringLength(javaString);
    if (failed(env)) return false;
    const StringChars chars(env, javaString);
    if (failed(env) || chars.get() == nullptr) return false;
    text = fromUtf16(reinterpret_cast<const wchar_t*>(chars.get()), static_cast<std::size_t>(length));
    return true;
}

// The throwable's getCause(), null when it has none or it cannot be had.
jobject causeOf(JNIEnv* env, jobject throwable) {
    const LocalRef type(env, env->GetObjectClass(throwable));
    if (failed(env) || type.get() == nullptr) return nullptr;
    const jmethodID getCause = env->GetMethodID(static_cast<jclass>(type.get()), "getCause", "()Ljava/lang/Throwable;");
    if (failed(env) || getCause == nullptr) return nullptr;
    const jobject cause = env->functions->CallObjectMethod(env, throwable, getCause);
    if (failed(env)) return nullptr;
    return cause;
}

// Puts the original exception back when the text is taken, however that ends.
class Repending {
public:
    Repending(JNIEnv* env, jthrowable thrown) : m_env(env), m_thrown(thrown) {}
    ~Repending() {
        if (m_env->ExceptionCheck() != JNI_FALSE) m_env->ExceptionClear();
        m_env->Throw(m_thrown);
    }
    Repending(const Repending&) = delete;
    Repending& operator=(const Repending&) = delete;

private:
    JNIEnv* m_env;
    jthrowable m_thrown;
};

}  // namespace

Text pendingExceptionText(JNIEnv* env) {
    const jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) return Text();
    env->ExceptionClear();
    const Repending repending(env, thrown);
    try {
        Text text;
        if (!textOf(env, thrown, text)) return Text();
        const LocalRef cause(env, causeOf(env, thrown));
        Text causeText;
        // getCause() gives null, not the throwable itself, when it has no cause of its own.
        if (cause.get() != nullptr && textOf(env, cause.get(), causeText)) {
            text += TXT("\nCaused by: ") + causeText;
        }
        return text;
    } catch (...) {
        // Memory ran out while the text was copied: the message goes without it.
        return Text();
    }
}
