#include "driver/JvmOutput.h"

#include "base/Explanation.h"
#include "editions/AnsiText.h"
#include "editions/TextFormat.h"

#include <stdio.h>

void JvmOutput::lock() const {
    while (m_lock.test_and_set(std::memory_order_acquire)) {
    }
}

void JvmOutput::unlock() const { m_lock.clear(std::memory_order_release); }

void JvmOutput::clear() {
    lock();
    m_total = 0;
    unlock();
}

void JvmOutput::append(const char* bytes, std::size_t count) {
    // Only the last kKeptBytes of a longer text can stay.
    const std::size_t dropped = count > kKeptBytes ? count - kKeptBytes : 0;
    lock();
    m_total += dropped;
    for (std::size_t i = dropped; i < count; ++i) m_ring[(m_total + i - dropped) % kKeptBytes] = bytes[i];
    m_total += count - dropped;
    unlock();
}

Text JvmOutput::text(bool& cut) const {
    char copy[kKeptBytes];
    lock();
    const std::uint64_t total = m_total;
    const std::size_t size = total < kKeptBytes ? static_cast<std::size_t>(total) : kKeptBytes;
    const std::uint64_t first = total - size;
    for (std::size_t i = 0; i < size; ++i) copy[i] = m_ring[(first + i) % kKeptBytes];
    unlock();

    cut = first > 0;
    std::size_t start = 0;
    if (cut) {
        while (start < size && copy[start] != '\n') ++start;
        if (start < size) ++start;
    }
    return fromAnsi(copy + start, size - start);
}

JvmOutput& jvmOutput() {
    // Never destroyed: a JVM thread may print while the process ends.
    static JvmOutput* const output = new JvmOutput;
    return *output;
}

jint JNICALL collectJvmPrint(std::FILE*, const char* format, va_list args) {
    char buffer[JvmOutput::kLongestPrint];
    // The C run time's own formatting: the JVM's format strings are written for it. It returns
    // -1 (and leaves no terminator) when the text does not fit.
    int n = _vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0 || static_cast<std::size_t>(n) > sizeof buffer) n = static_cast<int>(sizeof buffer);
    jvmOutput().append(buffer, static_cast<std::size_t>(n));
    return n;
}

void addPrintHook(JavaVMInitArgs& args) {
    jvmOutput().clear();
    const std::size_t count = args.nOptions > 0 ? static_cast<std::size_t>(args.nOptions) : 0;
    JavaVMOption* records = new JavaVMOption[count + 1];
    for (std::size_t i = 0; i < count; ++i) records[i] = args.options[i];
    records[count].optionString = const_cast<char*>("vfprintf");
    records[count].extraInfo = reinterpret_cast<void*>(&collectJvmPrint);
    args.options = records;
    args.nOptions = static_cast<jint>(count + 1);
}

Text withJvmOutput(const Text& message) {
    try {
        bool cut = false;
        Text words = jvmOutput().text(cut);
        // The ring dropped the start: the words begin after a cut either way.
        if (cut) words = joined({Text(kCutMarker), TXT("\n"), words});
        return explained(message, words, KeptPart::End);
    } catch (...) {
        // No memory for the longer message: the plain one still says what failed.
        return message;
    }
}
