#include "base/DebugLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <windows.h>

namespace {
std::string tempFile(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + name;
    DeleteFileA(path.c_str());
    return path;
}
std::string bytesOf(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}
Text asText(const std::string& s) { return Text(s.begin(), s.end()); }
}  // namespace

TEST(DebugLog, AppendsLinesWithCarriageReturnLineFeedAndOneBytePerCharacter) {
    const std::string path = tempFile("debuglog-append.txt");
    appendDebugLine(asText(path), TXT("The chosen JVM: m_jvmPath=C:\\j\\jvm.dll"));
    appendDebugLine(asText(path), Text(TXT("caf")) + static_cast<Char>(0xE9));
    appendDebugLine(asText(path), TXT(""));
    EXPECT_EQ(bytesOf(path), std::string("The chosen JVM: m_jvmPath=C:\\j\\jvm.dll\r\ncaf\xe9\r\n\r\n"));
    DeleteFileA(path.c_str());
}

TEST(DebugLog, CharactersAboveLatin1AreWrittenAsEscapes) {
    if constexpr (sizeof(Char) == 1) GTEST_SKIP() << "narrow texts are written as stored";
    const std::string path = tempFile("debuglog-wide.txt");
    Text text = TXT("euro ");
    text += static_cast<Char>(0x20AC);
    appendDebugLine(asText(path), text);
    EXPECT_EQ(bytesOf(path), std::string("euro \\u20AC\r\n"));
    DeleteFileA(path.c_str());
}

TEST(DebugLog, UnopenablePathsAreSkippedSilently) {
    appendDebugLine(TXT(""), TXT("nothing"));
    appendDebugLine(TXT("C:\\no\\such\\folder\\log.txt"), TXT("nothing"));
    EXPECT_EQ(GetFileAttributesA("C:\\no\\such\\folder\\log.txt"), INVALID_FILE_ATTRIBUTES);
}
