// The JVM's options in the ANSI code page: short forms, properties set late, and the message for
// what cannot be carried. Real folders with Cyrillic and Japanese names give the short forms.
#include "driver/OptionTranslation.h"
#include "base/ErrorPath.h"
#include "support/FatalCapture.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const Text kCyrillic = TXT("\u0411\u0438\u0431\u043b\u0438\u043e\u0442\u0435\u043a\u0430");  // Библиотека
const Text kJapanese = TXT("\u65e5\u672c");                                                 // 日本

// What GetShortPathNameW makes of `path`, checked to be ASCII and to name the same file.
Text shortFormOf(const Text& path) {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetShortPathNameW(wideOf(path).c_str(), buffer, MAX_PATH);
    EXPECT_GT(n, 0u) << "no short form";
    const std::wstring shortForm(buffer, n);
    for (wchar_t c : shortForm) EXPECT_LT(static_cast<unsigned>(c), 0x80u) << "the short form is not ASCII";
    EXPECT_NE(GetFileAttributesW(shortForm.c_str()), INVALID_FILE_ATTRIBUTES);
    return Text(shortForm.begin(), shortForm.end());
}

std::string bytesOf(const AnsiText& text) { return std::string(text.data()); }

// A UTF-16 text in 1252 bytes, for options the code page carries.
std::string westernBytes(const Text& text) { return bytesOf(toCodePage(text, 1252).bytes); }

Text messageOf(const std::vector<Text>& options, unsigned codePage) {
    return fatalTextOf([&] {
        try {
            translateOptions(options, codePage);
        } catch (const Text& message) {
            showFatalErrorDetail(message);
        }
    });
}

Text cannotCarry(unsigned codePage, const Text& characters, const Text& shown) {
    return TXT("Error in Java launcher. The ANSI code page ") + decimalText(codePage) + TXT(" cannot carry the characters ") +
           characters + TXT(" of the JVM option ") + shown +
           TXT(". Use folder names and texts that this code page can carry, or switch Windows to the UTF-8 code page "
               "(\"Use Unicode UTF-8 for worldwide language support\").");
}

class Translation : public testing::Test {
protected:
    void SetUp() override {
        if constexpr (!edition::kWideText) GTEST_SKIP() << "the legacy edition hands its options over as stored";
        m_scratch.makeFile(kCyrillic + TXT("\\a.jar"));
        m_scratch.makeFile(kJapanese + TXT("\\x.txt"));
    }
    ScratchFolder m_scratch;
};

}  // namespace

TEST_F(Translation, OptionsTheCodePageCarriesGoAsTheyAre) {
    const struct {
        const char* name;
        Text option;
        unsigned codePage;
        std::string bytes;
    } cases[] = {
        {"ASCII", TXT("-Xmx64m"), 1252, "-Xmx64m"},
        {"Western letters in 1252", TXT("-Dname=\u00e9\u20ac"), 1252, "-Dname=\xe9\x80"},
        {"Cyrillic in 1251", TXT("-Dname=\u041f\u0443\u0442\u0438"), 1251, "-Dname=\xcf\xf3\xf2\xe8"},
        {"Japanese in 932", TXT("-Dname=") + kJapanese, 932, "-Dname=\x93\xfa\x96\x7b"},
        {"three-byte characters in UTF-8", TXT("-Djava.class.path=") + kJapanese + TXT("\\\u8a9e.jar"), CP_UTF8,
         "-Djava.class.path=\xe6\x97\xa5\xe6\x9c\xac\\\xe8\xaa\x9e.jar"},
    };
    for (const auto& c : cases) {
        const OptionTranslation out = translateOptions({c.option}, c.codePage);
        ASSERT_EQ(out.options.size(), 1u) << c.name;
        EXPECT_EQ(bytesOf(out.options[0]), c.bytes) << c.name;
        EXPECT_TRUE(out.lateProperties.empty()) << c.name;
        EXPECT_TRUE(out.notes.empty()) << c.name;
    }
}

// Elements the code page cannot carry become their short forms; the others stay as they are.
TEST_F(Translation, PathElementsBecomeTheirShortForms) {
    const Text jar = m_scratch.path(kCyrillic + TXT("\\a.jar"));
    const Text folder = m_scratch.path(kJapanese);
    const struct {
        const char* name;
        Text option;
        Text expected;
    } cases[] = {
        {"a class-path element", TXT("-Djava.class.path=app.jar;") + jar,
         TXT("-Djava.class.path=app.jar;") + shortFormOf(jar)},
        {"a library-path option without an equals sign", TXT("-Djava.library.path;") + folder + TXT(";C:\\plain"),
         TXT("-Djava.library.path;") + shortFormOf(folder) + TXT(";C:\\plain")},
        {"the longer class-path name", TXT("-Djava.class.path.extra=1;") + jar,
         TXT("-Djava.class.path.extra=1;") + shortFormOf(jar)},
        {"a path-valued property", TXT("-Dapp.home=") + folder, TXT("-Dapp.home=") + shortFormOf(folder)},
        {"a path list in a property", TXT("-Dapp.dirs=C:\\plain;") + folder + TXT(";") + jar,
         TXT("-Dapp.dirs=C:\\plain;") + shortFormOf(folder) + TXT(";") + shortFormOf(jar)},
        {"a path-valued property the JVM reads at start", TXT("-Djava.security.policy=") + jar,
         TXT("-Djava.security.policy=") + shortFormOf(jar)},
    };
    for (const auto& c : cases) {
        const OptionTranslation out = translateOptions({TXT("-Dbefore=1"), c.option, TXT("-Xss1m")}, 1252);
        ASSERT_EQ(out.options.size(), 3u) << c.name;
        EXPECT_EQ(bytesOf(out.options[0]), "-Dbefore=1") << c.name;
        EXPECT_EQ(bytesOf(out.options[1]), westernBytes(c.expected)) << c.name;
        EXPECT_EQ(bytesOf(out.options[2]), "-Xss1m") << c.name;
        EXPECT_TRUE(out.lateProperties.empty()) << c.name;
        EXPECT_EQ(out.notes, std::vector<Text>{TXT("The JVM option ") + c.option + TXT(" is handed over as ") + c.expected})
            << c.name;
    }

    // A relative element is shortened relative to the current directory.
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(wideOf(m_scratch.path()).c_str()));
    const OptionTranslation out = translateOptions({TXT("-Dapp.lib=") + kCyrillic}, 1252);
    const Text shortForm = shortFormOf(kCyrillic);
    SetCurrentDirectoryW(saved);
    ASSERT_EQ(out.options.size(), 1u);
    EXPECT_EQ(bytesOf(out.options[0]), westernBytes(TXT("-Dapp.lib=") + shortForm));
}

// A property the code page cannot carry, and that is no existing path, is set through
// System.setProperty; its option is left out, the others keep their order.
TEST_F(Translation, PropertiesThatCannotBeCarriedAreSetLate) {
    const Text missing = m_scratch.path(TXT("\u041d\u0435\u0442"));  // Нет, not made
    const struct {
        const char* name;
        Text option;
        Text property;
        Text value;
    } cases[] = {
        {"Japanese text", TXT("-Dname=") + kJapanese, TXT("name"), kJapanese},
        {"a fullwidth backslash is no backslash", TXT("-Dname=a\uff3cb"), TXT("name"), TXT("a\uff3cb")},
        {"a fullwidth quotation mark and full stop", TXT("-Dname=\uff02x\uff0e"), TXT("name"), TXT("\uff02x\uff0e")},
        {"a path that does not exist", TXT("-Dapp.home=") + missing, TXT("app.home"), missing},
        {"a name the code page cannot carry", TXT("-D") + kJapanese + TXT("=1"), kJapanese, TXT("1")},
        {"no equals sign", TXT("-D\u0444\u043b\u0430\u0433"), TXT("\u0444\u043b\u0430\u0433"), TXT("")},
        {"a value with an equals sign", TXT("-Dname=a=") + kJapanese, TXT("name"), TXT("a=") + kJapanese},
        {"a name like a family but not one", TXT("-Djavax.name=") + kJapanese, TXT("javax.name"), kJapanese},
    };
    for (const auto& c : cases) {
        const OptionTranslation out = translateOptions({TXT("-Da=1"), c.option, TXT("-Db=2")}, 1252);
        ASSERT_EQ(out.options.size(), 2u) << c.name;
        EXPECT_EQ(bytesOf(out.options[0]), "-Da=1") << c.name;
        EXPECT_EQ(bytesOf(out.options[1]), "-Db=2") << c.name;
        ASSERT_EQ(out.lateProperties.size(), 1u) << c.name;
        EXPECT_EQ(out.lateProperties[0].name, c.property) << c.name;
        EXPECT_EQ(out.lateProperties[0].value, c.value) << c.name;
        EXPECT_EQ(out.notes,
                  std::vector<Text>{TXT("The system property ") + c.property + TXT(" is set once the JVM exists, to ") + c.value})
            << c.name;
    }
    const OptionTranslation two = translateOptions({TXT("-Dfirst=") + kJapanese, TXT("-Dsecond=") + kJapanese}, 1252);
    ASSERT_EQ(two.lateProperties.size(), 2u);
    EXPECT_EQ(two.lateProperties[0].name, TXT("first"));
    EXPECT_EQ(two.lateProperties[1].name, TXT("second"));
}

TEST_F(Translation, WhatCannotBeCarriedIsAMessageNamingTheOptionAndTheCharacters) {
    const Text missingJar = m_scratch.path(TXT("\u041d\u0435\u0442\\b.jar"));  // Нет\b.jar, not made
    const struct {
        const char* name;
        Text option;
        unsigned codePage;
        Text expected;
    } cases[] = {
        {"file.encoding", TXT("-Dfile.encoding=") + kJapanese, 1252,
         cannotCarry(1252, TXT("\u65e5 \u672c"), TXT("-Dfile.encoding=") + kJapanese)},
        {"a java.* property", TXT("-Djava.vendor.x=\u65e5\u65e5"), 1252,
         cannotCarry(1252, TXT("\u65e5"), TXT("-Djava.vendor.x=\u65e5\u65e5"))},
        {"a jdk.* property", TXT("-Djdk.x=") + kJapanese, 1252, cannotCarry(1252, TXT("\u65e5 \u672c"), TXT("-Djdk.x=") + kJapanese)},
        {"a sun.* property", TXT("-Dsun.x=\u00e9"), 1251, cannotCarry(1251, TXT("\u00e9"), TXT("-Dsun.x=\u00e9"))},
        {"a class-path element that does not exist", TXT("-Djava.class.path=a.jar;") + missingJar, 1252,
         cannotCarry(1252, TXT("\u041d \u0435 \u0442"), TXT("-Djava.class.path (the path ") + missingJar + TXT(")"))},
        {"a library-path element in a code page without its letters", TXT("-Djava.library.path=") + kJapanese + TXT("\\none"),
         1252, cannotCarry(1252, TXT("\u65e5 \u672c"), TXT("-Djava.library.path (the path ") + kJapanese + TXT("\\none)"))},
        {"an option other than -D", TXT("-Xbootclasspath/a:") + m_scratch.path(kCyrillic + TXT("\\a.jar")), 1252,
         cannotCarry(1252, TXT("\u0411 \u0438 \u0431 \u043b \u043e \u0442 \u0435 \u043a \u0430"),
                     TXT("-Xbootclasspath/a:") + m_scratch.path(kCyrillic + TXT("\\a.jar")))},
        {"a fullwidth solidus in another option", TXT("-javaagent:a\uff0fb.jar"), 1252,
         cannotCarry(1252, TXT("\uff0f"), TXT("-javaagent:a\uff0fb.jar"))},
        {"a character outside the basic plane", TXT("-Dfile.x=\U0001F600"), 1252,
         cannotCarry(1252, TXT("\U0001F600"), TXT("-Dfile.x=\U0001F600"))},
    };
    for (const auto& c : cases) EXPECT_EQ(messageOf({TXT("-Da=1"), c.option}, c.codePage), c.expected) << c.name;
}

TEST_F(Translation, APathIsCarriedAsItIsOrInItsShortForm) {
    const Text jar = m_scratch.path(kCyrillic + TXT("\\a.jar"));
    Text carried;
    AnsiText bytes;
    ASSERT_TRUE(carryPath(TXT("C:\\plain\\splash.png"), 1252, carried, bytes));
    EXPECT_EQ(carried, TXT("C:\\plain\\splash.png"));
    EXPECT_EQ(bytesOf(bytes), "C:\\plain\\splash.png");
    ASSERT_TRUE(carryPath(jar, 1251, carried, bytes));
    EXPECT_EQ(carried, jar);
    ASSERT_TRUE(carryPath(jar, 1252, carried, bytes));
    EXPECT_EQ(carried, shortFormOf(jar));
    EXPECT_EQ(bytesOf(bytes), westernBytes(shortFormOf(jar)));
    EXPECT_FALSE(carryPath(m_scratch.path(kJapanese + TXT("\\missing.png")), 1252, carried, bytes));
}
