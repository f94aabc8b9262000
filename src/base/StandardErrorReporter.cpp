#include "base/Reporter.h"

#include "platform/StandardError.h"

#include <cstdlib>

void endWithReport(const Text& text) {
    // One line per line of the text, each ended with CR LF as Windows tools expect.
    Text lines;
    lines.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == TXT('\n') && (i == 0 || text[i - 1] != TXT('\r'))) lines += TXT('\r');
        lines += text[i];
    }
    lines += TXT("\r\n");
    writeStandardError(lines);
    std::exit(1);
}
