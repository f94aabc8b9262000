#include "base/DebugLog.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

TEST(DebugLog, AppendsLinesWithCarriageReturnLineFeedAndOneBytePerCharacter) {
    ScratchFolder scratch;
    const Text log = scratch.path(TXT("debuglog-append.txt"));
    appendDebugLine(log, TXT("The chosen JVM: m_jvmPath=C:\\j\\jvm.dll"));
    appendDebugLine(log, Text(TXT("caf")) + static_cast<Char>(0xE9));
    appendDebugLine(log, TXT(""));
    EXPECT_EQ(scratch.read(TXT("debuglog-append.txt")),
              std::string("The chosen JVM: m_jvmPath=C:\\j\\jvm.dll\r\ncaf\xe9\r\n\r\n"));
}

TEST(DebugLog, CharactersAboveLatin1AreWrittenAsEscapes) {
    if constexpr (!edition::kWideText) GTEST_SKIP() << "narrow texts are written as stored";
    ScratchFolder scratch;
    Text text = TXT("euro ");
    text += static_cast<Char>(0x20AC);
    appendDebugLine(scratch.path(TXT("debuglog-wide.txt")), text);
    EXPECT_EQ(scratch.read(TXT("debuglog-wide.txt")), std::string("euro \\u20AC\r\n"));
}

TEST(DebugLog, UnopenablePathsAreSkippedSilently) {
    appendDebugLine(TXT(""), TXT("nothing"));
    appendDebugLine(TXT("C:\\no\\such\\folder\\log.txt"), TXT("nothing"));
    EXPECT_EQ(GetFileAttributesA("C:\\no\\such\\folder\\log.txt"), INVALID_FILE_ATTRIBUTES);
}
