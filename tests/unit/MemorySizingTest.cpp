// Heap sizing: reading percentages and limits, the share of physical memory and the free address
// space. What the settings make of them is in PropertiesTest.cpp.
#include "platform/AddressSpace.h"
#include "settings/MemorySizing.h"
#include "support/PhysicalMemoryFigures.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

// What a classic "C" text stream of the edition's characters reads, -1 when it reads nothing.
double streamRead(const Text& text) {
    std::basic_istringstream<Char> in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value)) return -1.0;
    return value;
}

}  // namespace

// ---------------------------------------------------------------- reading the texts

TEST(MemorySizing, ParseDoubleReadsTheNumberAtTheStart) {
    struct Case {
        const Char* text;
        double value;
    } cases[] = {
        {TXT("50"), 50},         {TXT("12.5"), 12.5},      {TXT("50%"), 50},        {TXT("abc"), -1},
        {TXT(""), -1},           {TXT(" \t\r\v\f7"), 7},   {TXT("+4"), 4},          {TXT("-5"), -5},
        {TXT(".5"), 0.5},        {TXT("5."), 5},           {TXT("1e2"), 100},       {TXT("1E+2"), 100},
        {TXT("2.5e-1"), 0.25},   {TXT("5.e1"), 50},        {TXT("00012"), 12},      {TXT("1.2.3"), 1.2},
        {TXT("1e2.5"), 100},     {TXT("1,5"), 1},          {TXT("0x10"), 0},        {TXT("33.3 percent"), 33.3},
        {TXT("1e"), -1},         {TXT("1e+"), -1},         {TXT("1ex"), -1},        {TXT("."), -1},
        {TXT("-"), -1},          {TXT("+-1"), -1},         {TXT("- 1"), -1},        {TXT(".e5"), -1},
        {TXT("e5"), -1},         {TXT("inf"), -1},         {TXT("nan"), -1},        {TXT("%50"), -1},
        {TXT("1e400"), -1},      {TXT("-1e400"), -1},      {TXT("1e-400"), 0},      {TXT("-0"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDouble(c.text), c.value) << c.text;
}

TEST(MemorySizing, ParseDoubleAgreesWithAClassicTextStream) {
    const Char alphabet[] = TXT(" +-.eE0123456789x%");
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet / sizeof alphabet[0]) - 2);
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 10; ++i) {
        Text text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        const double want = streamRead(text);
        const double got = parseDouble(text);
        if (got != want) {
            ++mismatches;
            ADD_FAILURE() << "\"" << text << "\": " << got << ", a stream reads " << want;
        }
    }
}

TEST(MemorySizing, ParseKbLimitReadsAsWcstolWithBase10) {
    struct Case {
        const Char* text;
        std::int32_t value;
    } cases[] = {
        {TXT("65536"), 65536},
        {TXT("  \t42"), 42},
        {TXT("-1"), -1},
        {TXT("+7"), 7},
        {TXT("007"), 7},
        {TXT("12abc"), 12},
        {TXT("1e3"), 1},
        {TXT("0x10"), 0},
        {TXT("abc"), 0},
        {TXT(""), 0},
        {TXT("- 5"), 0},
        {TXT("2147483647"), 2147483647},
        {TXT("2147483648"), 2147483647},
        {TXT("99999999999999999999"), 2147483647},
        {TXT("-2147483648"), -2147483647 - 1},
        {TXT("-2147483649"), -2147483647 - 1},
        // Units: k, m and g, each optionally followed by b, in either case.
        {TXT("65536k"), 65536},
        {TXT("65536kb"), 65536},
        {TXT("65536KB"), 65536},
        {TXT("1024m"), 1048576},
        {TXT("1024M"), 1048576},
        {TXT("1024mB"), 1048576},
        {TXT("1g"), 1048576},
        {TXT("1GB"), 1048576},
        {TXT("2 g"), 2097152},
        {TXT("-1g"), -1048576},
        {TXT("2048g"), 2147483647},
        {TXT("-4096g"), -2147483647 - 1},
        // Anything else after the number keeps the number in KB.
        {TXT("1t"), 1},
        {TXT("1gbx"), 1},
        {TXT("1bg"), 1},
        {TXT("1 k b"), 1},
        {TXT("m"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parseKbLimit(c.text), c.value) << c.text;
}

// ---------------------------------------------------------------- the share of physical memory

TEST(MemorySizing, PercentOfKbHoldsThePercentageAndTruncates) {
    struct Case {
        std::uint64_t kb;
        double percent;
        std::int32_t result;
    } cases[] = {
        {3000000, 50, 1500000},
        {3000000, 150, 3000000},
        {3000000, -5, 0},
        {3000000, -1, 0},  // what parseDouble gives for "abc"
        {8388608, 33.3, 2793406},  // 2793406.46...
        {8388608, 0.00001, 0},
        {0, 50, 0},
        {2147483647, 100, 2147483647},
        {2147483648ULL, 100, 2147483647},  // 2 TB and more: the largest heap size
        {5000000000ULL, 60, 2147483647},
        {0xFFFFFFFFFFFFFFFFULL >> 10, 100, 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(percentOfKb(c.kb, c.percent), c.result) << c.kb << " KB x " << c.percent;
}

TEST(MemorySizing, PhysicalMemoryComesFromTheSystemsQuery) {
    EXPECT_EQ(physicalMemoryKb(PhysicalMemory::Total), queriedKb(PhysicalMemory::Total));
    EXPECT_GT(physicalMemoryKb(PhysicalMemory::Total), 0u);
    const std::uint64_t before = queriedKb(PhysicalMemory::Available);
    const std::uint64_t available = physicalMemoryKb(PhysicalMemory::Available);
    const std::uint64_t after = queriedKb(PhysicalMemory::Available);
    EXPECT_GE(available, before < after ? before : after);
    EXPECT_LE(available, before < after ? after : before);
    EXPECT_GT(available, 0u);
}

// ---------------------------------------------------------------- the free address space

TEST(MemorySizing, TheLargestFreeBlockMatchesAProbeOfTheAddressSpace) {
    // An independent look: the state at every allocation-granularity address, as runs of free
    // ones. Every allocation starts on such an address, so a run never bridges a used region; a
    // free region whose ends lie between two of them is seen up to one granule off.
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::uint64_t step = info.dwAllocationGranularity;
    const std::uint64_t top = reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress);
    if (top > 0xFFFFFFFFu) GTEST_SKIP() << "a 64-bit address space is too large to probe granule by granule";
    const std::uint64_t largest = getLargestFreeAddressBlockKb();
    std::uint64_t run = 0;
    std::uint64_t longestRun = 0;
    for (std::uint64_t address = 0; address < top; address += step) {
        MEMORY_BASIC_INFORMATION region;
        const bool free = VirtualQuery(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)), &region,
                                       sizeof region) != 0 &&
                          region.State == MEM_FREE;
        run = free ? run + step : 0;
        if (run > longestRun) longestRun = run;
    }
    const std::uint64_t probedKb = longestRun >> 10;
    EXPECT_GE(largest + (step >> 10), probedKb);
    EXPECT_LE(largest, probedKb + (step >> 10));
    EXPECT_GT(largest, 204800u) << "a 32-bit process has more than 200 MB free in one block";
    EXPECT_EQ(getLargestFreeAddressBlockKb(), largest);
}
