#include "settings/MemorySizing.h"

#include "platform/Api.h"

#include <vector>

namespace {

bool isBlank(Char c) {
    return c == TXT(' ') || c == TXT('\t') || c == TXT('\n') || c == TXT('\v') || c == TXT('\f') || c == TXT('\r');
}

bool isDigit(Char c) { return c >= TXT('0') && c <= TXT('9'); }

// The KB in one unit named by `suffix`, the text after a limit's number: k, m or g, each
// optionally followed by b, in either case, after optional blanks. Any other text is no unit:
// the number counts in KB, as before units were read.
std::int64_t unitFactor(const Char* suffix) {
    while (*suffix == TXT(' ') || *suffix == TXT('\t')) ++suffix;
    std::int64_t factor = 0;
    switch (*suffix) {
    case TXT('k'): case TXT('K'): factor = 1; break;
    case TXT('m'): case TXT('M'): factor = 1024; break;
    case TXT('g'): case TXT('G'): factor = 1024 * 1024; break;
    default: return 1;
    }
    ++suffix;
    if (*suffix == TXT('b') || *suffix == TXT('B')) ++suffix;
    return *suffix == 0 ? factor : 1;
}

}  // namespace

double parseDouble(const Text& text) {
    // Collects what a stream's number reader would take, then converts it as the stream does: the
    // whole collected text must be a number ("1e" and "-" are not), and an overflow is a failed read.
    std::vector<char> number;  // not std::string, which the full edition does not link otherwise
    Text::size_type i = 0;
    const Text::size_type n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && (text[i] == TXT('+') || text[i] == TXT('-'))) number.push_back(static_cast<char>(text[i++]));
    bool mantissa = false;
    bool point = false;
    for (; i < n; ++i) {
        const Char c = text[i];
        if (isDigit(c)) {
            mantissa = true;
        } else if (c == TXT('.') && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(static_cast<char>(c));
    }
    if (!mantissa) return -1.0;
    if (i < n && (text[i] == TXT('e') || text[i] == TXT('E'))) {
        number.push_back('e');
        ++i;
        if (i < n && (text[i] == TXT('+') || text[i] == TXT('-'))) number.push_back(static_cast<char>(text[i++]));
        bool exponent = false;
        for (; i < n && isDigit(text[i]); ++i) {
            number.push_back(static_cast<char>(text[i]));
            exponent = true;
        }
        if (!exponent) return -1.0;
    }
    // The system run time's conversion: the C99 one of the MinGW library weighs more than 20 KB.
    // The text is a plain decimal number by now, and the launcher never leaves the "C" locale.
    number.push_back('\0');
    const double value = atof(number.data());
    if (value > 1.7976931348623157e308 || value < -1.7976931348623157e308) return -1.0;
    return value;
}

std::int32_t parseKbLimit(const Text& text) {
    // long is 32 bits here, so the run time's own clamping is the one wanted.
    static_assert(sizeof(long) == sizeof(std::int32_t), "long must be 32 bits");
    Char* end = nullptr;
    const long number = api::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    const std::int64_t kb = static_cast<std::int64_t>(number) * unitFactor(end);
    if (kb > 2147483647) return 2147483647;
    if (kb < -2147483647 - 1) return -2147483647 - 1;
    return static_cast<std::int32_t>(kb);
}

std::int32_t percentOfKb(std::uint64_t kb, double percent) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    const double result = static_cast<double>(kb) * percent / 100.0;
    // About 2 TB and more no longer fits a heap size; the largest one stands in for it.
    if (result >= 2147483647.0) return 2147483647;
    return static_cast<std::int32_t>(result);
}

std::int32_t physicalMemoryShareKb(const Text& percentText, PhysicalMemory which) {
    return percentOfKb(physicalMemoryKb(which), parseDouble(percentText));
}

std::int32_t clampedHeapKb(std::int32_t kb, std::int32_t lower, std::int32_t upper) {
    const std::int32_t raised = kb > lower ? kb : lower;
    return raised < upper ? raised : upper;
}

std::uint32_t heapCapKb(std::uint64_t largestFreeBlockKb) {
    if (largestFreeBlockKb >= kHeapReserveKb && largestFreeBlockKb - kHeapReserveKb > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    // Unsigned on purpose: a block below the reserve wraps around and caps nothing.
    return static_cast<std::uint32_t>(largestFreeBlockKb) - kHeapReserveKb;
}

std::int32_t cappedHeapKb(std::int32_t kb, std::uint32_t capKb) {
    // Unsigned on purpose: a negative size counts as above every cap.
    return static_cast<std::uint32_t>(kb) < capKb ? kb : static_cast<std::int32_t>(capKb);
}
