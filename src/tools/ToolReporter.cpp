// The tool's terminal act of the shared error path: a console program reports on standard error.
// The check never lets the shared code fail on a file's content; this is what remains (memory).
#include <cstdlib>

#include "base/Reporter.h"
#include "tools/StandardStream.h"

void endWithReport(const Text& text) {
    StandardStream::err().write(TXT("launcher-tool: ") + text + TXT("\n"));
    std::exit(1);
}
