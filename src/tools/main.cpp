// launcher-tool: a console program for people and build scripts working with launcher copies.
#include <vector>

#include "tools/StandardStream.h"
#include "tools/Tool.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<Text> args(argv + 1, argv + argc);
    Tool::Output output;
    int status = Tool::run(args, output);
    StandardStream::out().write(output.out);
    StandardStream::err().write(output.err);
    return status;
}
