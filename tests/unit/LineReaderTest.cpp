// The configuration file's lines: opening it, its size limit, its encodings and the text-mode rules
// on the decoded characters.
#include "config/LineReader.h"
#include "platform/SharedFile.h"
#include "support/EditionColumns.h"
#include "support/ScratchFolder.h"
#include "support/Texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Read {
    bool tooLarge = false;
    TextEncoding encoding = TextEncoding::Ascii;
    std::vector<Text> lines;
};

// The limit and the encoding are asked for before the first readLine, so the reader must know both
// once it is constructed. The stream stays the caller's to close.
Read readStream(std::FILE* file) {
    LineReader reader(file);
    Read read;
    read.tooLarge = reader.tooLarge();
    read.encoding = reader.encoding();
    Text line;
    while (reader.readLine(line)) read.lines.push_back(line);
    return read;
}

class LineReaderTest : public ::testing::Test {
protected:
    Read readFile(const std::string& bytes) {
        m_scratch.makeFile(TXT("in.lap"), bytes);
        return readPath(TXT("in.lap"));
    }
    Read readPath(const Text& relative) {
        const Stream file = openSharedForReading(m_scratch.path(relative));
        if (!file) {
            // ADD_FAILURE records the failure without returning, which lets a function with a
            // result go on to return an empty Read.
            ADD_FAILURE() << "cannot open the file";
            return Read();
        }
        return readStream(file.get());
    }

    ScratchFolder m_scratch;
};

// The mark is put in front by hand, in the same byte order as the units after it.
std::string utf16Le(const std::wstring& units) { return "\xFF\xFE" + utf16Bytes(units, false); }
std::string utf16Be(const std::wstring& units) { return "\xFE\xFF" + utf16Bytes(units, true); }

}  // namespace

TEST_F(LineReaderTest, TextModeRulesApplyToTheDecodedCharacters) {
    // CR LF ends a line, a lone CR stays, U+001A ends the text, in every encoding.
    const std::wstring units = L"a=\u00e9\r\nb=2\rc\r\n\x1A\nd=4\n";
    const std::vector<Text> want = {byVocabulary<Text>(TXT("a=\u00e9"), widened("a=\xE9")), TXT("b=2\rc")};
    // The narrow edition does not decode UTF-8: the two bytes C3 A9 stay as they are, while the
    // wide edition turns them into one character.
    const std::vector<Text> wantUtf8 = {byVocabulary<Text>(TXT("a=\u00e9"), widened("a=\xC3\xA9")), TXT("b=2\rc")};
    // In the case with a mark, the literal is split before "a=" because a hex escape takes in
    // every hex digit that follows, and 'a' is one.
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::vector<Text> lines;
    } cases[] = {
        {"ANSI", "a=\xE9\r\nb=2\rc\r\n\x1A\nd=4\n", TextEncoding::Ansi, want},
        {"UTF-8", "a=\xC3\xA9\r\nb=2\rc\r\n\x1A\nd=4\n", TextEncoding::Utf8, wantUtf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "a=\xC3\xA9\r\nb=2\rc\r\n\x1A\nd=4\n", TextEncoding::Utf8WithMark,
         wantUtf8},
        {"UTF-16 LE", utf16Le(units), TextEncoding::Utf16Le, want},
        {"UTF-16 BE", utf16Be(units), TextEncoding::Utf16Be, want},
    };
    for (const auto& c : cases) {
        const Read read = readFile(c.bytes);
        EXPECT_FALSE(read.tooLarge) << c.name;
        EXPECT_EQ(read.encoding, c.encoding) << c.name;
        EXPECT_EQ(read.lines, c.lines) << c.name;
    }
}

TEST_F(LineReaderTest, OnlyTheCharacterU001AEndsUtf16Text) {
    // 'Ě' (U+011A) and U+1A00 hold a byte 0x1A; the text goes on past them.
    const Read read = readFile(utf16Le(L"a=\u011A\u1A00\nb=1\n"));
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1], TXT("b=1"));
    EXPECT_EQ(read.lines[0].size(), 4u);
}

TEST_F(LineReaderTest, AMarkAloneHasNoLines) {
    for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
        const Read read = readFile(mark);
        EXPECT_FALSE(read.tooLarge);
        // No line at all is expected, not a single empty one.
        EXPECT_TRUE(read.lines.empty()) << read.lines.size();
    }
}

TEST_F(LineReaderTest, LinesOfAnyLengthAreReadWhole) {
    // The long head puts a setting's name deep inside the line. A reader that split long lines
    // could take the remainder for a setting of its own.
    const std::string head(4999, 'a');
    const Read read = readFile(head + "velto.main.argument=x" + std::string(1000, 'b') + "\r\nc=1");
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0], widened(head + "velto.main.argument=x" + std::string(1000, 'b')));
    EXPECT_EQ(read.lines[1], TXT("c=1"));
    // A line as long as the limit allows.
    const std::string whole(LineReader::kMaxFileSize, 'x');
    const Read big = readFile(whole);
    EXPECT_FALSE(big.tooLarge);
    ASSERT_EQ(big.lines.size(), 1u);
    EXPECT_EQ(big.lines[0].size(), whole.size());
}

TEST_F(LineReaderTest, AFileLargerThanTheLimitIsNotRead) {
    m_scratch.makeFile(TXT("in.lap"), "a=1\n");
    m_scratch.setFileSize(TXT("in.lap"), LineReader::kMaxFileSize + 1);
    const Read over = readPath(TXT("in.lap"));
    EXPECT_TRUE(over.tooLarge);
    EXPECT_TRUE(over.lines.empty());
    // Far larger, and sparse: refused by its size, without reading it.
    m_scratch.setFileSize(TXT("in.lap"), 5ull << 30);
    const Read sparse = readPath(TXT("in.lap"));
    EXPECT_TRUE(sparse.tooLarge);
    EXPECT_TRUE(sparse.lines.empty());
}

TEST(LineReaderStream, AStreamWithoutASizeIsReadOnlyUpToTheLimit) {
    // A pipe cannot tell its size beforehand, so the limit has to take effect while reading; the
    // cases lie far below it, on it and one byte past it.
    const struct {
        std::size_t bytes;
        bool tooLarge;
    } cases[] = {{5, false}, {LineReader::kMaxFileSize, false}, {LineReader::kMaxFileSize + 1, true}};
    for (const auto& c : cases) {
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
        // The writer stops when the reader closes its end.
        std::thread writer([&] {
            const std::string block(1 << 16, 'x');
            std::size_t left = c.bytes;
            DWORD written = 0;
            while (left > 0 && WriteFile(writeEnd, block.data(), static_cast<DWORD>(std::min(left, block.size())), &written, nullptr)) {
                left -= written;
            }
            // Closing the write end is what gives the reader its end of file.
            CloseHandle(writeEnd);
        });
        // The descriptor takes over the handle and the stream takes over the descriptor, so fclose
        // alone closes the read end.
        std::FILE* file = _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(readEnd), _O_RDONLY | _O_BINARY), "rb");
        ASSERT_NE(file, nullptr);
        const Read read = readStream(file);
        // Must come before join: a reader that stopped at the limit leaves the writer waiting on a
        // full pipe, and closing the read end makes its WriteFile fail.
        std::fclose(file);
        writer.join();
        EXPECT_EQ(read.tooLarge, c.tooLarge) << c.bytes;
        EXPECT_EQ(read.lines.size(), c.tooLarge ? 0u : 1u) << c.bytes;
    }
}

TEST(SharedFile, OnlyRegularFilesOpen) {
    ScratchFolder scratch;
    scratch.makeFile(TXT("a.lap"), "abc");
    scratch.makeFolder(TXT("folder"));
    const Stream file = openSharedForReading(scratch.path(TXT("a.lap")));
    ASSERT_TRUE(file);
    EXPECT_EQ(fileSize(file.get()), 3u);

    // The process id keeps test runs at the same time from using one pipe name.
    const Text pipeName = TXT("\\\\.\\pipe\\launcher-unit-") + widened(std::to_string(GetCurrentProcessId()));
    // Outbound means a client may open the pipe for reading, so a refusal is due to its kind and
    // not to missing access.
    HANDLE pipe = CreateNamedPipeW(wideOf(pipeName).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const Text refused[] = {scratch.path(TXT("missing.lap")), scratch.path(TXT("folder")), TXT("NUL"), pipeName};
    for (const Text& path : refused) EXPECT_FALSE(openSharedForReading(path)) << narrowed(path);
    CloseHandle(pipe);
}
