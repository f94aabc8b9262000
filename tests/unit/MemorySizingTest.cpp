// Heap sizes: reading percentages and limits, the share of physical memory, the final sizes and
// their options, the free address space, and the process-id option.
#include "platform/AddressSpace.h"
#include "settings/MemorySizing.h"
#include "settings/Properties.h"
#include "support/PropertiesTestAccess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

// The figures the launcher's own query gives, read here through the same platform call.
std::uint64_t queriedKb(PhysicalMemory which) {
    if constexpr (edition::kLegacy) {
        MEMORYSTATUS status = {};
        status.dwLength = sizeof status;
        GlobalMemoryStatus(&status);
        return static_cast<std::uint32_t>(which == PhysicalMemory::Available ? status.dwAvailPhys : status.dwTotalPhys) >>
               10;
    } else {
        MEMORYSTATUSEX status = {};
        status.dwLength = sizeof status;
        GlobalMemoryStatusEx(&status);
        return (which == PhysicalMemory::Available ? status.ullAvailPhys : status.ullTotalPhys) >> 10;
    }
}

Text decimalTextOf(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

std::int32_t share(std::uint64_t kb, double percent) {
    return static_cast<std::int32_t>(static_cast<double>(kb) * percent / 100.0);
}

// Runs `step` and checks that what it produced lies between the shares of the figure before and
// after it (equal unless the machine's free memory moved meanwhile).
template <class Step>
void expectShareOfAvailable(double percent, Step&& step) {
    const std::uint64_t before = queriedKb(PhysicalMemory::Available);
    const std::int32_t got = step();
    const std::uint64_t after = queriedKb(PhysicalMemory::Available);
    const std::int32_t low = share(before < after ? before : after, percent);
    const std::int32_t high = share(before < after ? after : before, percent);
    EXPECT_GE(got, low) << percent << "%";
    EXPECT_LE(got, high) << percent << "%";
}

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

TEST(MemorySizing, PercentageSettersUseTheFiguresOfTheMoment) {
    const std::uint64_t total = queriedKb(PhysicalMemory::Total);
    if constexpr (edition::kLegacy) {
        // Each one appends its option at once, also a 0 size; nothing keeps the initial size low.
        Properties p;
        p.setMemoryMaxTotalPercent(TXT("25"));
        p.setMemoryInitTotalPercent(TXT("50"));
        p.setMemoryInitTotalPercent(TXT("abc"));
        p.setMemoryMaxTotalPercent(TXT("150"));
        const TextList want = {TXT("-Xmx") + decimalTextOf(share(total, 25)) + TXT("k"),
                               TXT("-Xms") + decimalTextOf(share(total, 50)) + TXT("k"), TXT("-Xms0k"),
                               TXT("-Xmx") + decimalTextOf(share(total, 100)) + TXT("k")};
        EXPECT_EQ(p.getJavaSystemProperties(), want);
        expectShareOfAvailable(10, [] {
            Properties q;
            q.setMemoryMaxAvailablePercent(TXT("10"));
            const Text option = q.getJavaSystemProperties().at(0);
            EXPECT_EQ(option.substr(0, 4), TXT("-Xmx"));
            return parseKbLimit(option.substr(4));
        });
        expectShareOfAvailable(12.5, [] {
            Properties q;
            q.setMemoryInitAvailablePercent(TXT("12.5"));
            const Text option = q.getJavaSystemProperties().at(0);
            EXPECT_EQ(option.substr(0, 4), TXT("-Xms"));
            return parseKbLimit(option.substr(4));
        });
    } else {
        Properties p;
        p.setMemoryMaxTotalPercent(TXT("33.3"));
        EXPECT_EQ(p.getMemoryMax(), share(total, 33.3));
        p.setMemoryInitTotalPercent(TXT("150"));
        EXPECT_EQ(p.getMemoryInit(), share(total, 100));
        p.setMemoryInitTotalPercent(TXT("-5"));
        EXPECT_EQ(p.getMemoryInit(), 0);
        EXPECT_TRUE(p.getJavaSystemProperties().empty()) << "sizes become options only at launch";
        expectShareOfAvailable(50, [] {
            Properties q;
            q.setMemoryMaxAvailablePercent(TXT("50"));
            return q.getMemoryMax();
        });
        expectShareOfAvailable(12.5, [] {
            Properties q;
            q.setMemoryInitAvailablePercent(TXT("12.5"));
            return q.getMemoryInit();
        });
    }
}

TEST(MemorySizing, TheLaterOfAvailableAndTotalWins) {
    if constexpr (edition::kLegacy) GTEST_SKIP() << "both forms append an option in this edition";
    const std::uint64_t total = queriedKb(PhysicalMemory::Total);
    Properties p;
    p.setMemoryMaxAvailablePercent(TXT("10"));
    p.setMemoryMaxTotalPercent(TXT("25"));
    EXPECT_EQ(p.getMemoryMax(), share(total, 25));
    p.setMemoryInitAvailablePercent(TXT("1"));
    p.setMemoryInitTotalPercent(TXT("2"));
    EXPECT_EQ(p.getMemoryInit(), share(total, 2));
    expectShareOfAvailable(10, [&] {
        p.setMemoryMaxAvailablePercent(TXT("10"));
        return p.getMemoryMax();
    });
}

// ---------------------------------------------------------------- final sizes and options

namespace {

struct HeapCase {
    const char* name;
    std::int32_t max;
    std::int32_t init;
    const Char* maxLower;
    const Char* maxUpper;
    const Char* initLower;
    const Char* initUpper;
    bool checkLimits;
    std::uint32_t freeBlockKb;
    TextList options;
    std::int32_t finalMax;
    std::int32_t finalInit;
};

}  // namespace

TEST(MemorySizing, AddMemoryOptionsAppliesTheLimitsAndTheCap) {
    const HeapCase cases[] = {
        {"no memory key", 0, 0, nullptr, nullptr, nullptr, nullptr, false, 0, {}, 0, 0},
        {"50% of 3000000 KB", 1500000, 0, nullptr, nullptr, nullptr, nullptr, false, 0, {TXT("-Xmx1500000k")}, 1500000, 0},
        {"33.3% of 8388608 KB", 2793406, 0, nullptr, nullptr, nullptr, nullptr, false, 0, {TXT("-Xmx2793406k")},
         2793406, 0},
        {"a lower limit alone", 0, 0, TXT("65536"), nullptr, nullptr, nullptr, false, 0, {TXT("-Xmx65536k")}, 65536, 0},
        {"an initial size without a maximum", 0, 838860, nullptr, nullptr, nullptr, nullptr, false, 0, {}, 0, 0},
        {"initial 50% above maximum 25%", 750000, 1500000, nullptr, nullptr, nullptr, nullptr, false, 0,
         {TXT("-Xmx750000k"), TXT("-Xms750000k")}, 750000, 750000},
        {"lower limit above the upper limit, small size", 50000, 0, TXT("200000"), TXT("100000"), nullptr, nullptr,
         false, 0, {TXT("-Xmx100000k")}, 100000, 0},
        {"lower limit above the upper limit, large size", 300000, 0, TXT("200000"), TXT("100000"), nullptr, nullptr,
         false, 0, {TXT("-Xmx100000k")}, 100000, 0},
        {"an upper limit", 2000000, 0, nullptr, TXT("1048576"), nullptr, nullptr, false, 0, {TXT("-Xmx1048576k")},
         1048576, 0},
        {"a size equal to the upper limit", 1048576, 0, nullptr, TXT("1048576"), nullptr, nullptr, false, 0,
         {TXT("-Xmx1048576k")}, 1048576, 0},
        {"the free address space caps", 1500000, 0, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k")}, 1195200, 0},
        {"the free address space does not cap", 1000000, 0, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1000000k")}, 1000000, 0},
        {"a size equal to the cap", 1195200, 0, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k")}, 1195200, 0},
        {"the cap is not read when not asked for", 1500000, 0, nullptr, nullptr, nullptr, nullptr, false, 1400000,
         {TXT("-Xmx1500000k")}, 1500000, 0},
        {"a free block below the reserve wraps and caps nothing", 1500000, 0, nullptr, nullptr, nullptr, nullptr, true,
         100000, {TXT("-Xmx1500000k")}, 1500000, 0},
        {"the cap also holds the initial size", 1500000, 1400000, nullptr, nullptr, nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k"), TXT("-Xms1195200k")}, 1195200, 1195200},
        {"a negative upper limit gives the cap", 1500000, 0, nullptr, TXT("-1"), nullptr, nullptr, false, 0,
         {TXT("-Xmx2147483647k")}, 2147483647, 0},
        {"a negative upper limit with the address cap", 1500000, 0, nullptr, TXT("-1"), nullptr, nullptr, true, 1400000,
         {TXT("-Xmx1195200k")}, 1195200, 0},
        {"a negative upper limit and a wrapped cap", 1500000, 0, nullptr, TXT("-1"), nullptr, nullptr, true, 100000, {},
         -104800, -104800},
        {"initial lower limit", 65536, 0, nullptr, nullptr, TXT("32768"), nullptr, false, 0,
         {TXT("-Xmx65536k"), TXT("-Xms32768k")}, 65536, 32768},
        {"initial upper limit", 200000, 100000, nullptr, nullptr, nullptr, TXT("50000"), false, 0,
         {TXT("-Xmx200000k"), TXT("-Xms50000k")}, 200000, 50000},
        {"initial lower limit above its upper limit", 200000, 0, nullptr, nullptr, TXT("90000"), TXT("80000"), false, 0,
         {TXT("-Xmx200000k"), TXT("-Xms80000k")}, 200000, 80000},
        {"the largest size", 2147483647, 2147483647, nullptr, nullptr, nullptr, nullptr, false, 0,
         {TXT("-Xmx2147483647k"), TXT("-Xms2147483647k")}, 2147483647, 2147483647},
    };
    for (const HeapCase& c : cases) {
        Properties p;
        p.addJavaSystemProperty(TXT("-Dfrom.the.file=1"));
        PropertiesTestAccess::setMemoryMax(p, c.max);
        PropertiesTestAccess::setMemoryInit(p, c.init);
        if (c.maxLower) p.setMemoryMaxLowerLimit(c.maxLower);
        if (c.maxUpper) p.setMemoryMaxUpperLimit(c.maxUpper);
        if (c.initLower) p.setMemoryInitLowerLimit(c.initLower);
        if (c.initUpper) p.setMemoryInitUpperLimit(c.initUpper);
        p.setMemoryCheckLimits(c.checkLimits ? TXT("true") : TXT("false"));
        PropertiesTestAccess::applyMemoryLimits(p, c.freeBlockKb);

        TextList want = {TXT("-Dfrom.the.file=1")};
        want.insert(want.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(p.getJavaSystemProperties(), want) << c.name;
        EXPECT_EQ(p.getMemoryMax(), c.finalMax) << c.name;
        EXPECT_EQ(p.getMemoryInit(), c.finalInit) << c.name;
    }
}

TEST(MemorySizing, AddMemoryOptionsReadsTheFreeAddressSpaceOnlyWhenAsked) {
    Properties unchecked;
    unchecked.setMemoryMaxLowerLimit(TXT("2147483647"));
    unchecked.addMemoryOptions();
    EXPECT_EQ(unchecked.getJavaSystemProperties(), TextList{TXT("-Xmx2147483647k")});

    const std::uint32_t before = getLargestFreeAddressBlockKb();
    Properties checked;
    checked.setMemoryMaxLowerLimit(TXT("2147483647"));
    checked.setMemoryCheckLimits(TXT("yes"));
    checked.addMemoryOptions();
    const std::uint32_t after = getLargestFreeAddressBlockKb();
    ASSERT_GT(before, 204800u) << "a fresh 32-bit process has more than 200 MB free in one block";
    const std::int32_t got = checked.getMemoryMax();
    EXPECT_GE(got, static_cast<std::int32_t>((before < after ? before : after) - 204800));
    EXPECT_LE(got, static_cast<std::int32_t>((before < after ? after : before) - 204800));
}

TEST(MemorySizing, TheLargestFreeBlockMatchesAProbeOfTheAddressSpace) {
    // An independent look: the state at every allocation-granularity address, as runs of free
    // ones. Every allocation starts on such an address, so a run never bridges a used region; a
    // free region whose ends lie between two of them is seen up to one granule off.
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::uint64_t step = info.dwAllocationGranularity;
    const std::uint64_t top = reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress);
    const std::uint32_t largest = getLargestFreeAddressBlockKb();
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

// ---------------------------------------------------------------- process id

TEST(MemorySizing, ProcessIdOptionCarriesTheRealIdWhenTrue) {
    Properties p;
    p.addJavaSystemProperty(TXT("-Da=1"));
    p.addProcessIdProperty(TXT("yes"));
    p.addProcessIdProperty(TXT("no"));
    p.addJavaSystemProperty(TXT("-Db=2"));
    p.addProcessIdProperty(TXT(" True"));
    const Text id = TXT("-Dprocess.id=") + decimalTextOf(static_cast<std::int64_t>(GetCurrentProcessId()));
    EXPECT_EQ(p.getJavaSystemProperties(), (TextList{TXT("-Da=1"), id, TXT("-Db=2"), id}));
}
