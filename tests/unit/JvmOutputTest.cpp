// The collector of what the JVM prints: the last bytes in order, cut at a line, and safe to fill
// from several threads at once.
#include "driver/JvmOutput.h"

#include "support/Texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

void append(JvmOutput& output, const std::string& bytes) { output.append(bytes.data(), bytes.size()); }

Text textOf(const JvmOutput& output, bool& cut) { return output.text(cut); }

// Calls the hook as the JVM does, with its own arguments.
jint print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // A va_list is passed on because the hook has the signature of vfprintf, not that of fprintf.
    const jint n = collectJvmPrint(stderr, format, args);
    va_end(args);
    return n;
}

TEST(JvmOutput, KeepsWhatWasPrintedUntilItOverflows) {
    JvmOutput output;
    // Starts with the opposite of the expected value, so the check also proves that text() writes
    // it.
    bool cut = true;
    EXPECT_EQ(textOf(output, cut), TXT(""));
    EXPECT_FALSE(cut);
    append(output, "Error: one\n");
    append(output, "Error: two\n");
    EXPECT_EQ(textOf(output, cut), TXT("Error: one\nError: two\n"));
    EXPECT_FALSE(cut);
    output.clear();
    EXPECT_EQ(textOf(output, cut), TXT(""));

    // Exactly full: nothing is lost yet.
    append(output, std::string(JvmOutput::kKeptBytes - 1, 'a') + "\n");
    EXPECT_EQ(textOf(output, cut).size(), JvmOutput::kKeptBytes);
    EXPECT_FALSE(cut);
}

TEST(JvmOutput, AnOverflowKeepsTheLastBytesFromALineStart) {
    JvmOutput output;
    // Lines of 21 to 23 bytes, nearly 23,000 in all, so the ring overflows many times.
    for (int i = 0; i < 1000; ++i) append(output, "line " + std::to_string(i) + " of the output\n");
    append(output, "the last");
    bool cut = false;
    const Text text = textOf(output, cut);
    EXPECT_TRUE(cut);
    EXPECT_LE(text.size(), JvmOutput::kKeptBytes);
    // Dropping the broken first line costs at most one line of 23 bytes, so the text stays within
    // 30 of the full size.
    EXPECT_GT(text.size(), JvmOutput::kKeptBytes - 30);
    EXPECT_EQ(text.compare(0, 5, TXT("line ")), 0);
    EXPECT_EQ(text.substr(text.size() - 8), TXT("the last"));

    // One append longer than the ring keeps its own end.
    output.clear();
    // The ring then starts amid the run of x. That line has lost its start and is dropped up to
    // its newline, which leaves "end".
    append(output, std::string(10000, 'x') + "\nend\n");
    EXPECT_EQ(textOf(output, cut), TXT("end\n"));
    EXPECT_TRUE(cut);
}

TEST(JvmOutput, TheJvmsBytesAreReadInTheAnsiCodePage) {
    JvmOutput output;
    append(output, "Fehler: \xe9\x80\n");
    bool cut = false;
    // Code page 1252 under Wine here: e9 is U+00E9, 80 is U+20AC.
    EXPECT_EQ(wideOf(textOf(output, cut)), edition::kWideText ? L"Fehler: \u00e9\u20ac\n" : L"Fehler: \u00e9\u0080\n");
}

TEST(JvmOutput, TheHookFormatsAndKeepsTheStartOfAnOverlongPrint) {
    // This collector is shared by the whole process, so the test empties it before and after use.
    JvmOutput& output = jvmOutput();
    output.clear();
    // Like vfprintf, the hook returns the number of characters: 20 + 1 + 2 + 1 = 24.
    EXPECT_EQ(print("%s %d%c", "Unrecognized option:", 42, '\n'), 24);
    const std::string longText(5000, 'y');
    // The count returned is what was kept, not the 5001 characters asked for, and the closing
    // newline is lost with the rest.
    EXPECT_EQ(print("%s\n", longText.c_str()), static_cast<jint>(JvmOutput::kLongestPrint));
    bool cut = false;
    const Text text = textOf(output, cut);
    EXPECT_FALSE(cut);
    EXPECT_EQ(text, TXT("Unrecognized option: 42\n") + Text(JvmOutput::kLongestPrint, TXT('y')));
    output.clear();
}

TEST(JvmOutput, PrintsFromManyThreadsStayWhole) {
    // Each thread appends lines of one letter; no line may mix letters or lose bytes.
    JvmOutput output;
    std::vector<std::thread> threads;
    for (char letter = 'a'; letter < 'a' + 8; ++letter) {
        threads.emplace_back([&output, letter] {
            // 31 letters and a newline make 32 bytes, so a line boundary can be checked by
            // position alone.
            const std::string line = std::string(31, letter) + "\n";
            for (int i = 0; i < 2000; ++i) output.append(line.data(), line.size());
        });
    }
    for (std::thread& t : threads) t.join();
    bool cut = false;
    const Text text = textOf(output, cut);
    EXPECT_TRUE(cut);
    ASSERT_EQ(text.size() % 32, 0u);
    // All appends are 32 bytes, so the ring happens to start at a line. It still gives up its
    // first line, since after an overflow it cannot know that line is whole.
    ASSERT_EQ(text.size(), JvmOutput::kKeptBytes - 32) << "the cut line is left out";
    for (std::size_t i = 0; i < text.size(); i += 32) {
        EXPECT_EQ(text.substr(i, 31), Text(31, text[i])) << i;
        EXPECT_EQ(text[i + 31], TXT('\n')) << i;
    }
}

TEST(JvmOutput, TheHookIsTheLastOptionAndTheOthersStay) {
    JavaVMOption options[2] = {{const_cast<char*>("-Da=1"), nullptr}, {const_cast<char*>("-Xss1m"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_2, 2, options, JNI_FALSE};
    // Output from before must vanish when the hook is added, or it would be shown with a later
    // failure.
    append(jvmOutput(), "left from before\n");
    addPrintHook(args);
    ASSERT_EQ(args.nOptions, 3);
    EXPECT_STREQ(args.options[0].optionString, "-Da=1");
    EXPECT_STREQ(args.options[1].optionString, "-Xss1m");
    EXPECT_STREQ(args.options[2].optionString, "vfprintf");
    // JNI takes the function for the "vfprintf" option through extraInfo, as an untyped pointer.
    EXPECT_EQ(args.options[2].extraInfo, reinterpret_cast<void*>(&collectJvmPrint));
    bool cut = true;
    EXPECT_EQ(jvmOutput().text(cut), TXT(""));
    EXPECT_EQ(withJvmOutput(TXT("Cannot create Java VM.")), TXT("Cannot create Java VM."));
    print("%s\n", "Error: A fatal exception has occurred.");
    // The output follows on a line of its own, and its closing newline is trimmed; with no output
    // the message above stays unchanged.
    EXPECT_EQ(withJvmOutput(TXT("Cannot create Java VM.")), TXT("Cannot create Java VM.\nError: A fatal exception has occurred."));
    jvmOutput().clear();
}

}  // namespace
