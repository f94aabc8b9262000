// What the JVM prints about its own start-up, collected through the "vfprintf" hook of its
// options. A GUI program has no error stream anyone reads: the words are kept for the message
// when the JVM cannot be created.
#pragma once

#include "editions/Edition.h"

#include <jni.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdarg>

// The last kKeptBytes bytes printed, in a ring. The JVM calls its hook on any of its threads: a
// spin lock guards the ring, held only to copy a few bytes in or out.
class JvmOutput {
public:
    static constexpr std::size_t kKeptBytes = 4096;
    // The longest single print kept whole; a longer one keeps its first bytes.
    static constexpr std::size_t kLongestPrint = 1024;

    JvmOutput() = default;
    JvmOutput(const JvmOutput&) = delete;
    JvmOutput& operator=(const JvmOutput&) = delete;

    void clear();
    void append(const char* bytes, std::size_t count);
    // The kept bytes, oldest first, converted from the ANSI code page. When earlier bytes were
    // dropped, the text starts after the first line end it holds (a line begun before the cut is
    // no line), and `cut` is set.
    Text text(bool& cut) const;

private:
    void lock() const;
    void unlock() const;

    mutable std::atomic_flag m_lock = ATOMIC_FLAG_INIT;
    char m_ring[kKeptBytes] = {};
    std::uint64_t m_total = 0;  // bytes ever appended since the last clear
};

// The collector of this process: the hook has no context argument.
JvmOutput& jvmOutput();

// The hook: formats one print into a buffer on the stack and appends it. Returns the bytes kept,
// as vfprintf returns the bytes written.
jint JNICALL collectJvmPrint(std::FILE* stream, const char* format, va_list args);

// Empties the collector and appends the "vfprintf" option, with collectJvmPrint as its extra
// information, to `args`. The enlarged option array is never freed, like the option texts.
void addPrintHook(JavaVMInitArgs& args);

// The message for a JVM that could not be created: `message`, then what it printed (the last
// lines); `message` alone when there is no memory for more.
Text withJvmOutput(const Text& message);
