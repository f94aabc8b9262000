// The words below a failure's message: kept as they are when short, cut at line boundaries with
// a marker when long, and never in place of the message.
#include "base/Explanation.h"

#include <gtest/gtest.h>

namespace {

Text lines(int from, int to) {
    Text text;
    for (int i = from; i <= to; ++i) {
        if (!text.empty()) text += TXT("\n");
        text += TXT("line ");
        for (Char c : std::to_string(i)) text += c;
    }
    return text;
}

TEST(Explanation, ShortWordsFollowTheMessageOnTheNextLines) {
    const struct {
        const char* name;
        Text words;
        Text shown;
    } cases[] = {
        {"none", TXT(""), TXT("M.")},
        {"blanks and line ends only", TXT(" \r\n\n\t"), TXT("M.")},
        {"one line", TXT("java.lang.Error: x"), TXT("M.\njava.lang.Error: x")},
        {"CR LF and trailing line ends", TXT("a\r\nb\r\n\r\n"), TXT("M.\na\nb")},
        {"leading line ends, indentation kept", TXT("\n\n\tat x\n"), TXT("M.\n\tat x")},
        {"the most lines", lines(1, 25), TXT("M.\n") + lines(1, 25)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(explained(TXT("M."), c.words, KeptPart::Start), c.shown) << c.name;
        EXPECT_EQ(explained(TXT("M."), c.words, KeptPart::End), c.shown) << c.name;
    }
}

TEST(Explanation, LongWordsAreCutWithAMarkerKeepingTheStartOrTheEnd) {
    EXPECT_EQ(explained(TXT("M."), lines(1, 100), KeptPart::Start), TXT("M.\n") + lines(1, 25) + TXT("\n..."));
    EXPECT_EQ(explained(TXT("M."), lines(1, 100), KeptPart::End), TXT("M.\n...\n") + lines(76, 100));

    // Too many characters on few lines: cut at a line end where the kept part has one.
    const Text longLine(3000, TXT('x'));
    const Text words = TXT("first\n") + longLine + TXT("\nlast");
    EXPECT_EQ(explained(TXT("M."), words, KeptPart::Start), TXT("M.\nfirst\n..."));
    EXPECT_EQ(explained(TXT("M."), words, KeptPart::End), TXT("M.\n...\nlast"));
    // One line longer than the bound: its start (or end) is kept.
    EXPECT_EQ(explained(TXT("M."), longLine, KeptPart::Start), TXT("M.\n") + Text(kExplanationChars, TXT('x')) + TXT("\n..."));
    EXPECT_EQ(explained(TXT("M."), longLine, KeptPart::End), TXT("M.\n...\n") + Text(kExplanationChars, TXT('x')));
}

}  // namespace
