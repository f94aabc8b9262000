// Standard output or standard error of the tool: a console gets UTF-16 through WriteConsoleW,
// a pipe or a file gets UTF-8 bytes.
#pragma once

#include "editions/TextFormat.h"

class StandardStream {
public:
    static StandardStream& out();
    static StandardStream& err();

    void write(const Text& text);

    // The bytes a pipe or file receives for `text`.
    static Bytes utf8(const Text& text);

private:
    explicit StandardStream(unsigned long which) : m_which(which) {}
    unsigned long m_which;
};
